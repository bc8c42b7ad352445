#pragma once
// The view's side of accessibility: the latest semantics tree the program published, the
// events it raises for what changed, and the actions clients ask for. Providers (on any
// thread) read the tree and queue actions; the UI thread publishes trees and carries the
// actions out, on a message posted to the view.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

  explicit ViewAccessibility(HWND window) : window_(window) {}

  // UI thread. Takes a new tree and raises the events (MSAA's, and UI Automation's while a
  // client listens) for what changed since the last.
  void Publish(const KvAppSemanticsNode* nodes, size_t count);
  void SetScale(float scale) { scale_ = scale; }
  // The window is going away: providers still held by clients answer "not available".
  void Disconnect();
  std::vector<AccessibilityRequest> TakeRequests();

  // Any thread.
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
  void RaiseWinEvents(const SemanticsSnapshot& before, const SemanticsSnapshot& after) const;

  std::atomic<HWND> window_;
  std::atomic<float> scale_{1.0f};
  mutable std::mutex mutex_;
  std::shared_ptr<const SemanticsSnapshot> snapshot_ = std::make_shared<SemanticsSnapshot>();
  std::vector<AccessibilityRequest> requests_;
};

}  // namespace kv::win32
