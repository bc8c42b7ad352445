#pragma once
/* Tray management component (kvtray.dll). This program uses none of its operations, so
 * it offers none: channel "kestrov/tray" answers every method as not implemented. */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVTRAY_BUILDING)
#define KV_TRAY_API KV_COMPONENT_EXPORT
#else
#define KV_TRAY_API KV_COMPONENT_IMPORT
#endif

#define KV_TRAY_REGISTRAR_NAME "Tray"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_TRAY_API int KvTrayRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
