/*
 * Registers the VC runtime channel through the shared no-operations handler, turning its bool into
 * 1 or 0.
 */
#include "extensions/vcruntime/vcruntime_component.h"

#include "contracts/vc_runtime_contract.h"
#include "extensions/support/component_channel.h"

extern "C" int KvVcRuntimeRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, kv::contract::vc_runtime::kChannel) ? 1 : 0;
}
