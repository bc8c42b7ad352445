#include "extensions/sqliteruntime/sqliteruntime_component.h"

#include "extensions/support/component_channel.h"

extern "C" int KvSqliteRuntimeRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, KV_SQLITE_RUNTIME_CHANNEL) ? 1 : 0;
}
