#pragma once
/* VC libraries component (kvvcruntime.dll). This program uses none of its operations, so
 * it offers none: channel "kestrov/vc_runtime" answers every method as not implemented. */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVVCRUNTIME_BUILDING)
#define KV_VC_RUNTIME_API KV_COMPONENT_EXPORT
#else
#define KV_VC_RUNTIME_API KV_COMPONENT_IMPORT
#endif

#define KV_VC_RUNTIME_REGISTRAR_NAME "VcRuntime"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_VC_RUNTIME_API int KvVcRuntimeRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
