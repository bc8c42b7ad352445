#include "extensions/tray/tray_component.h"

#include "extensions/support/component_channel.h"

extern "C" int KvTrayRegister(KvRegistrar* registrar) {
  return kv::extensions::RegisterWithoutOperations(registrar, KV_TRAY_CHANNEL) ? 1 : 0;
}
