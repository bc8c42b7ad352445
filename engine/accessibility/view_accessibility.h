#pragma once
// The view's side of accessibility: the latest semantics tree the program published, the
// events it raises for what changed, the objects it hands clients, and the actions clients
// ask for. Providers (on any thread) read the tree and queue actions; the UI thread
// publishes trees and carries the actions out, on a message posted to the view.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/accessibility/accessibility_libraries.h"
#include "engine/accessibility/semantics_snapshot.h"

namespace kv::win32 {

struct AccessibilityRequest {
  std::uint32_t id;
  int action;  // a KvAppAction
  float argument;
};

class ViewAccessibility : public std::enable_shared_from_this<ViewAccessibility> {
 public:
  // The view's message that carries queued actions out.
  static constexpr UINT kActionMessage = WM_APP + 2;

  // `api`: the system's functions (tests hand in their own to see what is raised).
  explicit ViewAccessibility(HWND window, const AccessibilityLibraries& api = Accessibility())
      : window_(window), api_(api) {}

  // UI thread. Takes a new tree and raises the events (MSAA's, and UI Automation's while a
  // client listens) for what changed since the last.
  void Publish(const KvAppSemanticsNode* nodes, size_t count);
  void SetScale(float scale) { scale_ = scale; }
  // WM_GETOBJECT: the client object (MSAA) or the fragment root (UI Automation) for the
  // id the system asks for, as an LRESULT to return; 0 for every other id, and before a
  // tree was published.
  LRESULT AnswerGetObject(WPARAM flags, LPARAM objectId);
  // The window is going away: providers still held by clients answer "not available", and
  // UI Automation lets go of what it keeps for the window.
  void Disconnect();
  std::vector<AccessibilityRequest> TakeRequests();

  // Any thread.
  const AccessibilityLibraries& api() const { return api_; }
  std::shared_ptr<const SemanticsSnapshot> snapshot() const;
  HWND window() const { return window_.load(); }
  bool connected() const { return window() != nullptr; }
  // Queues an action for the UI thread; false when the window is gone.
  bool Request(std::uint32_t id, int action, float argument = 0);
  // A node's box in physical screen pixels (covering every pixel it touches).
  RECT ScreenRect(const AccessibleNode& node) const;
  // A physical screen point in the view's logical pixels.
  void ToLogical(POINT screen, float& x, float& y) const;

 private:
  std::atomic<HWND> window_;
  const AccessibilityLibraries& api_;
  std::atomic<float> scale_{1.0f};
  mutable std::mutex mutex_;
  std::shared_ptr<const SemanticsSnapshot> snapshot_ = std::make_shared<SemanticsSnapshot>();
  std::vector<AccessibilityRequest> requests_;
  bool uiaServed_ = false;  // UI thread
};

}  // namespace kv::win32
