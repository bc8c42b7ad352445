#pragma once
/* Dynamic colour component (kvaccent.dll). Channel "kestrov/accent_colour":
 *  - "accentColour" → the system accent colour as an ARGB integer (0xAARRGGBB), or null
 *    when the system has none;
 *  - "nextAccentColour" → the same, answered only once the colour has changed (Windows
 *    announces it to the top-level window, which the component watches). */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVACCENT_BUILDING)
#define KV_ACCENT_API KV_COMPONENT_EXPORT
#else
#define KV_ACCENT_API KV_COMPONENT_IMPORT
#endif

#define KV_ACCENT_REGISTRAR_NAME "AccentColour"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_ACCENT_API int KvAccentRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
