// The UI program library's one export: the engine DLL loads data/app.so and calls it.
#include "runtime/app_start.h"
#include "boundary/kv_app_api.h"
#include "ui/main_kestrov_preview.h"

extern "C" KV_APP_EXPORT int KvAppStart(const KvAppHostApi* host, const KvAppStartInfo* info,
                                        KvAppInstance** instance, char* error, size_t error_size) {
  return kv::app::StartProgram(&kestrov::main, host, info, instance, error, error_size);
}
