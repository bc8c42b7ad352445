/*
 * Walks a fixed table once, asking the engine for a registrar under each row's name and handing it
 * straight to that row's register function.
 */
#include "host/native_extensions.h"

#include "extensions/accent/accent_component.h"
#include "extensions/displays/displays_component.h"
#include "extensions/launcher/launcher_component.h"
#include "extensions/links/links_component.h"
#include "extensions/sharing/sharing_component.h"
#include "extensions/sqliteruntime/sqliteruntime_component.h"
#include "extensions/tray/tray_component.h"
#include "extensions/vcruntime/vcruntime_component.h"
#include "extensions/windowing/windowing_component.h"

namespace kv::host {
namespace {

struct Component {
  // Both fields of a row must belong to the same component: the functions share one type, so a
  // mismatched pair would still compile.
  const char* registrar_name;
  int (*register_with)(KvRegistrar* registrar);
};

}  // namespace

// EngineWindow calls this once its engine is known to be non-null and before the view is attached;
// the pointer is not checked again here.
void RegisterNativeExtensions(KvEngine* engine) {
  // The order is part of the contract with the UI program; do not sort.
  const Component components[] = {
      {KV_LINKS_REGISTRAR_NAME, &KvLinksRegister},
      {KV_ACCENT_REGISTRAR_NAME, &KvAccentRegister},
      {KV_DISPLAYS_REGISTRAR_NAME, &KvDisplaysRegister},
      {KV_SHARING_REGISTRAR_NAME, &KvSharingRegister},
      {KV_SQLITE_RUNTIME_REGISTRAR_NAME, &KvSqliteRuntimeRegister},
      {KV_TRAY_REGISTRAR_NAME, &KvTrayRegister},
      {KV_LAUNCHER_REGISTRAR_NAME, &KvLauncherRegister},
      {KV_VC_RUNTIME_REGISTRAR_NAME, &KvVcRuntimeRegister},
      {KV_WINDOWING_REGISTRAR_NAME, &KvWindowingRegister},
  };
  for (const Component& component : components) {
    // The returned int is not read, so the loop goes on to the next row whatever it is.
    component.register_with(KvEngineRegistrarForName(engine, component.registrar_name));
  }
}

}  // namespace kv::host
