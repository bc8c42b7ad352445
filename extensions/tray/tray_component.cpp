/*
 * Registers the tray channel through the shared no-operations handler, turning its bool into 1 or
 * 0.
 */
#include "extensions/tray/tray_component.h"

#include "contracts/tray_contract.h"
#include "extensions/support/component_channel.h"

extern "C" int KvTrayRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, kv::contract::tray::kChannel) ? 1 : 0;
}
