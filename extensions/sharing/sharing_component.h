#pragma once
/* Sharing component (kvsharing.dll). This program uses none of its operations, so it
 * offers none: channel "kestrov/sharing" answers every method as not implemented. */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVSHARING_BUILDING)
#define KV_SHARING_API KV_COMPONENT_EXPORT
#else
#define KV_SHARING_API KV_COMPONENT_IMPORT
#endif

#define KV_SHARING_REGISTRAR_NAME "Sharing"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_SHARING_API int KvSharingRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
