#pragma once
/* A component for tests (kvfailingtest.dll) built as the shipped ones are, with their
 * throw points: each method of channel "test/failing" fails in one way the C++ runtime
 * reports, inside the boundary guard that every component's handler uses. */
#include "boundary/kv_engine_api.h"
#include "extensions/support/component_export.h"

#if defined(KVFAILINGTEST_BUILDING)
#define KV_FAILING_TEST_API KV_COMPONENT_EXPORT
#else
#define KV_FAILING_TEST_API KV_COMPONENT_IMPORT
#endif

#define KV_FAILING_TEST_CHANNEL "test/failing"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero on success. */
KV_FAILING_TEST_API int KvFailingTestRegister(KvRegistrar* registrar);

#ifdef __cplusplus
}
#endif
