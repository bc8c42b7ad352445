#pragma once
/* App links component (kvlinks.dll): keeps the newest link a second launch forwarded to
 * this process's window, and does that forward when this process is the second launch.
 * Channel "kestrov/links", method "latestLink" → the link as a string, or null. */
#include <windows.h>

#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVLINKS_BUILDING)
#define KV_LINKS_API KV_COMPONENT_EXPORT
#else
#define KV_LINKS_API KV_COMPONENT_IMPORT
#endif

#define KV_LINKS_REGISTRAR_NAME "Links"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the channel and the top-level delegate that receives forwarded links.
 * Nonzero on success. */
KV_LINKS_API int KvLinksRegister(KvRegistrar* registrar);

/* Sends this process's link (the first command-line argument that is an absolute URI) to
 * `target`, a running instance's top-level window. Nonzero when the window took it; zero
 * when there is no link, no window, or it refused or did not answer in time. */
KV_LINKS_API int KvLinksForward(HWND target);

#ifdef __cplusplus
}
#endif
