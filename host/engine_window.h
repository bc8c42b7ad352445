#pragma once
// The top-level window that hosts the UI engine: when the native window exists it starts
// the engine with the project, puts the engine's view in the client area, registers the
// native extension components and lets the engine see every window message first. It
// never shows itself: the UI program does, through the window-management component.
#include <windows.h>

#include <string>

#include "host/engine_project.h"
#include "host/view_controller.h"
#include "host/win32_window.h"

namespace kv::host {

class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(EngineProject project);
  // Releases the engine while the native window still exists; Win32Window then destroys
  // the window (its hooks no longer reach this class from there).
  ~EngineWindow() override;

  // Why the engine did not start (one line of UTF-8), or empty.
  const std::string& StartFailure() const { return start_failure_; }

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnWindowCreated() override;
  void OnWindowDestroyed() override;

 private:
  EngineProject project_;
  // Empty before OnWindowCreated and after OnWindowDestroyed. A controller that lacks an
  // engine or a view is kept until then too.
  UniqueViewController controller_;
  std::string start_failure_;
};

}  // namespace kv::host
