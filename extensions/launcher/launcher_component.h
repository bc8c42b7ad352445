#pragma once
/* URL launching component (kvlauncher.dll). Channel "kestrov/launcher", method "launch"
 * {url: string, mode: "externalApplication" (the default)} → true when the address went
 * to the user's default browser, false when it did not or is not an absolute http or
 * https address. Other modes answer the error "unsupported-mode". */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVLAUNCHER_BUILDING)
#define KV_LAUNCHER_API KV_COMPONENT_EXPORT
#else
#define KV_LAUNCHER_API KV_COMPONENT_IMPORT
#endif

#define KV_LAUNCHER_REGISTRAR_NAME "Launcher"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_LAUNCHER_API int KvLauncherRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
