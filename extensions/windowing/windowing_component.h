#pragma once
/* Window management component (kvwindowing.dll), for the process's one top-level window
 * (the root of the engine's view). Channel "kestrov/windowing":
 *   "initialise"     → null
 *   "waitUntilReady" {width, height, centre, minWidth, minHeight, title} → null, once the
 *                    options are applied (see window_preparation.h)
 *   "show"           {inactive: bool} → null
 *   "focus"          → null
 * Errors: "bad-arguments", "no-window" (the view has no top-level window),
 * "window-failed" (the system refused a step). */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVWINDOWING_BUILDING)
#define KV_WINDOWING_API KV_COMPONENT_EXPORT
#else
#define KV_WINDOWING_API KV_COMPONENT_IMPORT
#endif

#define KV_WINDOWING_REGISTRAR_NAME "Windowing"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the channel and the delegate that answers WM_GETMINMAXINFO. Nonzero on
 * success. */
KV_WINDOWING_API int KvWindowingRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
