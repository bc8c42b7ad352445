/*
 * Builds semantics nodes through chained setters and hosts a popup window with a ViewAccessibility
 * to publish them on. The window procedure finds the live fixture through the static pointer
 * current, so one AccessibilityWindow can be served at a time. It passes WM_GETOBJECT to the view
 * and, on kActionMessage, records the requests the view has queued together with the thread they
 * ran on.
 */
#include "accessibility_fixture.h"

namespace kv::test {

Published::Published(std::uint32_t id, std::uint32_t parent, int role, const char* name) : KvAppSemanticsNode{} {
  this->id = id;
  this->parent = parent;
  this->role = role;
  this->name = name;
  value = "";
  automation_id = "";
  description = "";
}

Published& Published::Box(float x, float y, float width, float height) {
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
  return *this;
}

Published& Published::States(std::uint32_t states) {
  this->states = states;
  return *this;
}

Published& Published::Actions(std::uint32_t actions) {
  this->actions = actions;
  return *this;
}

Published& Published::Scrolled(float offset, float max, float viewport) {
  scroll_offset = offset;
  scroll_max = max;
  scroll_viewport = viewport;
  return *this;
}

Published& Published::AutomationId(const char* id) {
  automation_id = id;
  return *this;
}

Published& Published::Description(const char* text) {
  description = text;
  return *this;
}

Published& Published::Heading(int level) {
  heading_level = level;
  return *this;
}

void Publish(ViewAccessibility& view, const std::vector<Published>& nodes) {
  // Copying slices each Published down to its base, giving the plain array that the view takes as
  // pointer and count. The array dies when this function returns.
  const std::vector<KvAppSemanticsNode> plain(nodes.begin(), nodes.end());
  view.Publish(plain.data(), plain.size());
}

AccessibilityWindow::AccessibilityWindow(const AccessibilityLibraries& api) {
  WNDCLASSW type{};
  type.lpfnWndProc = &Procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"KvAccessibilityTestWindow";
  // From the second fixture on this fails because the class already exists, and the first
  // registration goes on serving.
  RegisterClassW(&type);
  window = CreateWindowExW(0, type.lpszClassName, L"", WS_POPUP, 300, 200, 400, 300, nullptr, nullptr, type.hInstance,
                           nullptr);
  view = std::make_shared<ViewAccessibility>(window, api);
  // Set last, so messages sent during CreateWindowExW, while view is still null, go to
  // DefWindowProcW.
  current = this;
}

AccessibilityWindow::~AccessibilityWindow() {
  // Cleared first, so messages sent while the window is destroyed no longer reach the view.
  // Elements sharing the view may live on, and Disconnect makes them answer that they are not
  // available.
  current = nullptr;
  view->Disconnect();
  DestroyWindow(window);
}

LRESULT CALLBACK AccessibilityWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (current != nullptr && current->window == window) {
    if (message == ViewAccessibility::kActionMessage) {
      for (const auto& request : current->view->TakeRequests()) {
        current->carried.push_back(request);
        current->threads.push_back(GetCurrentThreadId());
      }
      return 0;
    }
    if (message == WM_GETOBJECT) {
      // Zero means the view does not serve the object asked for, and the default procedure answers
      // instead.
      if (const LRESULT object = current->view->AnswerGetObject(wparam, lparam)) return object;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace kv::test
