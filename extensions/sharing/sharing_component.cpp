/*
 * Registers the sharing channel with the common handler that answers each call as not implemented.
 */
#include "extensions/sharing/sharing_component.h"

#include "contracts/sharing_contract.h"
#include "extensions/support/component_channel.h"

extern "C" int KvSharingRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, kv::contract::sharing::kChannel) ? 1 : 0;
}
