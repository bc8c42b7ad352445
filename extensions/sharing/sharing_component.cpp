#include "extensions/sharing/sharing_component.h"

#include "extensions/support/component_channel.h"

extern "C" int KvSharingRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, KV_SHARING_CHANNEL) ? 1 : 0;
}
