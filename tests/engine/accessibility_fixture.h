#pragma once
// What the view accessibility tests share: published nodes written briefly, and a window
// the objects belong to that answers WM_GETOBJECT and carries queued actions out on its
// thread, as the engine's view does.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/accessibility/view_accessibility.h"

namespace kv::test {

using win32::AccessibilityLibraries;
using win32::AccessibilityRequest;
using win32::ViewAccessibility;

constexpr std::uint32_t Bit(int action) { return 1u << action; }

// One published node; the rest of its fields are set by the calls that follow.
struct Published : KvAppSemanticsNode {
  Published(std::uint32_t id, std::uint32_t parent, int role, const char* name);
  Published& Box(float x, float y, float width, float height);
  Published& States(std::uint32_t states);
  Published& Actions(std::uint32_t actions);
  Published& Scrolled(float offset, float max, float viewport);
  Published& AutomationId(const char* id);
  Published& Description(const char* text);
  Published& Heading(int level);
};

// Publishes `nodes` on `view` (raising what changed).
void Publish(ViewAccessibility& view, const std::vector<Published>& nodes);

class AccessibilityWindow {
 public:
  explicit AccessibilityWindow(const AccessibilityLibraries& api = win32::Accessibility());
  ~AccessibilityWindow();
  AccessibilityWindow(const AccessibilityWindow&) = delete;
  AccessibilityWindow& operator=(const AccessibilityWindow&) = delete;

  HWND window = nullptr;
  std::shared_ptr<ViewAccessibility> view;
  std::vector<AccessibilityRequest> carried;  // the actions carried out, in order
  std::vector<DWORD> threads;                 // and the thread each ran on

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static inline AccessibilityWindow* current = nullptr;
};

}  // namespace kv::test
