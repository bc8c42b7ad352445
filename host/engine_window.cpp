#include "host/engine_window.h"

#include <string>
#include <utility>
#include <vector>

#include "host/native_extensions.h"
#include "host/startup_trace.h"

namespace kv::host {
namespace {

// The first frame changes nothing about visibility: the UI shows the window when it is
// ready, not the host when something has been drawn. It is only marked for the trace.
void NothingAfterFirstFrame(void*) { StartupMark("first frame"); }

}  // namespace

EngineWindow::EngineWindow(EngineProject project) : project_(std::move(project)) {}

EngineWindow::~EngineWindow() { controller_.reset(); }

bool EngineWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) return false;
  StartupMark("host window created");

  const RECT area = ClientArea();
  // The engine copies what it keeps; these pointers need to live only for the call.
  std::vector<const char*> arguments;
  arguments.reserve(project_.arguments.size());
  for (const std::string& argument : project_.arguments) arguments.push_back(argument.c_str());
  const KvProject project{project_.data_directory.c_str(), arguments.data(), arguments.size()};
  controller_.reset(KvCreateViewController(area.right - area.left, area.bottom - area.top, &project));

  KvEngine* const engine = KvViewControllerEngine(controller_.get());
  KvView* const view = KvViewControllerView(controller_.get());
  if (engine == nullptr || view == nullptr) {
    const char* const reason = KvViewControllerStartError(controller_.get());
    start_failure_ = reason != nullptr && *reason != '\0' ? reason : "the engine did not start";
    return false;
  }

  StartupMark("engine started");
  RegisterNativeExtensions(engine);
  StartupMark("components registered");
  AttachContent(KvViewWindow(view));
  StartupMark("view adopted");
  KvEngineSetNextFrameCallback(engine, &NothingAfterFirstFrame, nullptr);
  KvViewControllerForceRedraw(controller_.get());
  return true;
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_SHOWWINDOW) != 0) {
    StartupMarkShown();
  }
  if (controller_) {
    LRESULT result = 0;
    if (KvViewControllerOfferMessage(controller_.get(), window, message, wparam, lparam, &result) != 0) {
      return result;
    }
    if (message == WM_FONTCHANGE) {
      // Null only for a controller that failed to start; it is never given a font reload.
      if (KvEngine* const engine = KvViewControllerEngine(controller_.get())) KvEngineReloadSystemFonts(engine);
    }
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::OnWindowDestroyed() { controller_.reset(); }

}  // namespace kv::host
