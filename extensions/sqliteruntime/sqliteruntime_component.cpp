/*
 * Registers the SQLite runtime channel with the common handler that answers each call as not
 * implemented.
 */
#include "extensions/sqliteruntime/sqliteruntime_component.h"

#include "contracts/sqlite_runtime_contract.h"
#include "extensions/support/component_channel.h"

extern "C" int KvSqliteRuntimeRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, kv::contract::sqlite_runtime::kChannel) ? 1 : 0;
}
