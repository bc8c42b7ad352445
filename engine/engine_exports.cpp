// The engine DLL's exported C boundary (boundary/kv_engine_api.h) and its diagnostics.
// Nothing may unwind through these functions into the host or a component: the few that
// allocate catch everything and answer with their failure value.
#include <cstring>
#include <new>

#include "boundary/kv_engine_api.h"
#include "engine/component_table.h"
#include "engine/error_output.h"
#include "engine/system_contrast.h"
#include "boundary/kv_engine_diagnostics.h"
#include "engine/view_controller.h"
#include "win32/dpi_change.h"
#include "win32/dpi.h"

extern "C" {

KV_ENGINE_API KvViewController* KvCreateViewController(int width, int height, const KvProject* project) {
  // Never null (short of memory for the empty controller itself): a failure to start
  // leaves it without engine and view.
  auto* controller = new (std::nothrow) KvViewController();
  if (controller == nullptr) return nullptr;
  try {
    controller->Start(width, height, project);
  } catch (const std::exception& error) {
    controller->Fail(std::string("cannot start: ") + error.what());
  } catch (...) {
    controller->Fail("cannot start");
  }
  return controller;
}

KV_ENGINE_API void KvDestroyViewController(KvViewController* controller) { delete controller; }

KV_ENGINE_API KvEngine* KvViewControllerEngine(KvViewController* controller) {
  return controller ? controller->engine() : nullptr;
}

KV_ENGINE_API KvView* KvViewControllerView(KvViewController* controller) {
  return controller ? controller->view() : nullptr;
}

KV_ENGINE_API const char* KvViewControllerStartError(KvViewController* controller) {
  return controller ? controller->startError().c_str() : "";
}

KV_ENGINE_API HWND KvViewWindow(KvView* view) { return view ? view->window() : nullptr; }

KV_ENGINE_API int KvViewControllerOfferMessage(KvViewController* controller, HWND window, UINT message,
                                               WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (controller == nullptr || controller->engine() == nullptr) return 0;
  // The view follows the size through its own WM_SIZE, but the DPI of a WM_DPICHANGED
  // only from here: its wParam is the one answer that is right under Wine too. Not
  // handled: the host still resizes the window, and the components see it as well.
  if (message == WM_DPICHANGED && controller->view()) {
    if (const auto change = kv::win32::SystemDpiChange(wparam, lparam)) controller->view()->DpiChanged(change->dpi);
  }
  // "Show animations" in Windows' settings changed: transitions follow it at once.
  if (message == WM_SETTINGCHANGE && wparam == SPI_SETCLIENTAREAANIMATION) controller->engine()->ApplyMotionSetting();
  // A display's mode changed (its refresh rate perhaps): the frame clock reads it again.
  if (message == WM_DISPLAYCHANGE && controller->view()) controller->view()->DisplayChanged();
  // A change of the system's contrast theme is announced to top-level windows only.
  if (kv::win32::AnnouncesSystemContrast(message, wparam) && controller->view()) controller->view()->FollowSystemContrast();
  const auto handled = controller->engine()->components().OfferMessage(window, message, wparam, lparam);
  if (!handled) return 0;
  if (result) *result = *handled;
  return 1;
}

KV_ENGINE_API void KvViewControllerForceRedraw(KvViewController* controller) {
  if (controller && controller->view()) controller->view()->ForceRedraw();
}

KV_ENGINE_API void KvEngineReloadSystemFonts(KvEngine* engine) {
  // The engine draws only with the fonts of its bundle, never the system's, so a change
  // of the installed fonts changes nothing it draws; a fresh frame is all there is to do.
  if (engine && engine->view()) engine->view()->RequestFrame();
}

KV_ENGINE_API void KvEngineSetNextFrameCallback(KvEngine* engine, void (*callback)(void* user), void* user) {
  if (engine) engine->SetNextFrameCallback(callback, user);
}

KV_ENGINE_API KvRegistrar* KvEngineRegistrarForName(KvEngine* engine, const char* name) {
  try {
    return engine ? engine->components().RegistrarFor(name) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

KV_ENGINE_API UINT KvMonitorDpi(HMONITOR monitor) { return kv::win32::MonitorDpi(monitor); }

KV_ENGINE_API void KvResyncOutputStreams(void) { kv::win32::ResyncOutputStreams(); }

KV_ENGINE_API int KvRegistrarSetChannelHandler(KvRegistrar* registrar, const char* channel, KvChannelHandler handler,
                                               void* user) {
  try {
    return registrar && registrar->table->SetChannelHandler(channel, handler, user) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

KV_ENGINE_API void KvReplySuccess(KvReply* reply, const uint8_t* value, size_t value_size) {
  kv::win32::AnswerSuccess(reply, value, value_size);
}

KV_ENGINE_API void KvReplyError(KvReply* reply, const char* code, const char* message) {
  kv::win32::AnswerError(reply, code, message);
}

KV_ENGINE_API void KvReplyNotImplemented(KvReply* reply) {
  kv::win32::AnswerError(reply, "not-implemented", "the method is not implemented");
}

KV_ENGINE_API int KvRegistrarAddTopLevelDelegate(KvRegistrar* registrar, KvTopLevelMessageDelegate delegate,
                                                 void* user) {
  try {
    return registrar ? registrar->table->AddDelegate(delegate, user) : 0;
  } catch (...) {
    return 0;
  }
}

KV_ENGINE_API HWND KvRegistrarViewWindow(KvRegistrar* registrar) {
  return registrar ? registrar->table->view() : nullptr;
}

KV_ENGINE_API uint64_t KvEngineFramesProduced(KvEngine* engine) { return engine ? engine->framesProduced() : 0; }

KV_ENGINE_API int KvEngineFrameSize(KvEngine* engine, int* width, int* height) {
  if (engine == nullptr || engine->view() == nullptr || engine->view()->surface().Empty()) return 0;
  if (width) *width = engine->view()->surface().width();
  if (height) *height = engine->view()->surface().height();
  return 1;
}

KV_ENGINE_API float KvViewWindowScale(HWND view_window) {
  const KvView* view = KvView::FromWindow(view_window);
  return view != nullptr ? view->scale() : 0.0f;
}

KV_ENGINE_API uint64_t KvViewWindowFramesProduced(HWND view_window) {
  const KvView* view = KvView::FromWindow(view_window);
  return view != nullptr ? view->engine().framesProduced() : 0;
}

KV_ENGINE_API int KvEngineCopyFrame(KvEngine* engine, uint32_t* pixels, size_t capacity) {
  if (engine == nullptr || engine->view() == nullptr || pixels == nullptr) return 0;
  const kv::win32::FrameSurface& surface = engine->view()->surface();
  if (surface.Empty()) return 0;
  const size_t count = static_cast<size_t>(surface.width()) * static_cast<size_t>(surface.height());
  if (count > capacity) return 0;
  surface.BeginWriting();
  std::memcpy(pixels, surface.bits(), count * sizeof(uint32_t));
  return 1;
}

}  // extern "C"
