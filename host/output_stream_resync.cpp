#include "host/output_stream_resync.h"

namespace kv::host {
namespace {
OutputStreamResync current = nullptr;  // main thread only, like all of the host
}

void SetOutputStreamResync(OutputStreamResync resync) { current = resync; }

void ResyncEngineOutputStreams() {
  if (current != nullptr) current();
}

}  // namespace kv::host
