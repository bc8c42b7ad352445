#pragma once
/* SQLite libraries component (kvsqliteruntime.dll). This program uses none of its
 * operations, so it offers none: channel "kestrov/sqlite_runtime" answers every method
 * as not implemented. */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVSQLITERUNTIME_BUILDING)
#define KV_SQLITE_RUNTIME_API KV_COMPONENT_EXPORT
#else
#define KV_SQLITE_RUNTIME_API KV_COMPONENT_IMPORT
#endif

#define KV_SQLITE_RUNTIME_REGISTRAR_NAME "SqliteRuntime"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_SQLITE_RUNTIME_API int KvSqliteRuntimeRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
