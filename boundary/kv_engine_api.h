#pragma once
/* The engine's exported C boundary, used by the host (Kestrov-VPN.exe) and by the native
 * extension components (one DLL each). Plain C types only: no C++ object, exception or
 * allocator crosses it. Everything here is called on the UI thread (the host's main
 * thread) unless a function says otherwise.
 *
 * Structured values cross as bytes in the engine's value encoding (portable/core's codec),
 * which both sides link statically. */
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KV_ENGINE_BUILDING)
#define KV_ENGINE_API __declspec(dllexport)
#else
#define KV_ENGINE_API __declspec(dllimport)
#endif

typedef struct KvViewController KvViewController; /* owns the engine and its view */
typedef struct KvEngine KvEngine;
typedef struct KvView KvView;
typedef struct KvRegistrar KvRegistrar;           /* one per component, by name */
typedef struct KvReply KvReply;                   /* a pending channel call's answer */

/* What the host hands the engine. The data directory is resolved against the folder of
 * the executable when relative. Arguments are UTF-8 and handed to the UI program. */
typedef struct KvProject {
  const wchar_t* data_directory;
  const char* const* arguments;
  size_t argument_count;
} KvProject;

/* ---- host side ---- */

/* Creates the engine and its view at a physical size. Never null; a controller whose
 * engine or view could not be made answers null to the two getters below, and the
 * reason has gone to standard error. */
KV_ENGINE_API KvViewController* KvCreateViewController(int width, int height, const KvProject* project);
KV_ENGINE_API void KvDestroyViewController(KvViewController* controller);
KV_ENGINE_API KvEngine* KvViewControllerEngine(KvViewController* controller);
KV_ENGINE_API KvView* KvViewControllerView(KvViewController* controller);
/* Why the engine or its view could not start: one line of UTF-8 owned by the controller,
 * empty when both started. */
KV_ENGINE_API const char* KvViewControllerStartError(KvViewController* controller);
KV_ENGINE_API HWND KvViewWindow(KvView* view);
/* Offers a top-level window message to the engine and its components' delegates first.
 * Returns nonzero when handled, with the result in *result. */
KV_ENGINE_API int KvViewControllerOfferMessage(KvViewController* controller, HWND window, UINT message,
                                               WPARAM wparam, LPARAM lparam, LRESULT* result);
KV_ENGINE_API void KvViewControllerForceRedraw(KvViewController* controller);
KV_ENGINE_API void KvEngineReloadSystemFonts(KvEngine* engine);
/* The callback runs once, after the next frame has been presented. */
KV_ENGINE_API void KvEngineSetNextFrameCallback(KvEngine* engine, void (*callback)(void* user), void* user);
KV_ENGINE_API KvRegistrar* KvEngineRegistrarForName(KvEngine* engine, const char* name);
/* A monitor's DPI, 96 at 100 % scaling. */
KV_ENGINE_API UINT KvMonitorDpi(HMONITOR monitor);
/* Re-binds the engine's own output streams to the process's current standard streams. */
KV_ENGINE_API void KvResyncOutputStreams(void);

/* ---- component side ---- */

/* Handles one call on a channel: `method` is UTF-8, `args` an encoded value. The handler
 * must answer `reply` exactly once, now or later (on the UI thread), with one of the
 * KvReply* functions; the reply object is freed by that answer. */
typedef void (*KvChannelHandler)(void* user, const char* method, const uint8_t* args, size_t args_size,
                                 KvReply* reply);
/* Returns nonzero on success; a channel name can have one handler. */
KV_ENGINE_API int KvRegistrarSetChannelHandler(KvRegistrar* registrar, const char* channel,
                                               KvChannelHandler handler, void* user);
KV_ENGINE_API void KvReplySuccess(KvReply* reply, const uint8_t* value, size_t value_size);
KV_ENGINE_API void KvReplyError(KvReply* reply, const char* code, const char* message);
/* The standard answer to a method the component does not implement. */
KV_ENGINE_API void KvReplyNotImplemented(KvReply* reply);

/* Sees top-level window messages before the host does; returns nonzero when it handled
 * the message (result in *result). Delegates are asked in the order they were added. */
typedef int (*KvTopLevelMessageDelegate)(void* user, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                         LRESULT* result);
KV_ENGINE_API int KvRegistrarAddTopLevelDelegate(KvRegistrar* registrar, KvTopLevelMessageDelegate delegate,
                                                 void* user);
/* The engine's view window; GetAncestor(view, GA_ROOT) is the top-level window. */
KV_ENGINE_API HWND KvRegistrarViewWindow(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
