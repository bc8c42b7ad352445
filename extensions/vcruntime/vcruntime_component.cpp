#include "extensions/vcruntime/vcruntime_component.h"

#include "extensions/support/component_channel.h"

extern "C" int KvVcRuntimeRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, KV_VC_RUNTIME_CHANNEL) ? 1 : 0;
}
