#pragma once
/* Screen retrieval component (kvdisplays.dll). Channel "kestrov/displays":
 *   "displays"       → list of {id, name, x, y, width, height, workX, workY, workWidth,
 *                      workHeight, scaleFactor}, physical pixels of the virtual screen
 *   "primaryDisplay" → one such map, or null
 *   "cursorPosition" → {x, y}, or null
 * and, for window management's centring, the work area of a window's display. */
#include <windows.h>

#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVDISPLAYS_BUILDING)
#define KV_DISPLAYS_API KV_COMPONENT_EXPORT
#else
#define KV_DISPLAYS_API KV_COMPONENT_IMPORT
#endif

#define KV_DISPLAYS_REGISTRAR_NAME "Displays"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_DISPLAYS_API int KvDisplaysRegister(KvRegistrar* registrar);

/* The work area of the display holding most of `window` (the nearest one when it is on
 * none), in physical pixels. Nonzero on success; *work_area is untouched otherwise. */
KV_DISPLAYS_API int KvDisplaysWorkAreaForWindow(HWND window, RECT* work_area);

#ifdef __cplusplus
}
#endif
