#pragma once
// The side of a helper program started by a test: where it writes what it found and how it
// says it is ready. Both are named by the test in the environment, so the helper's own
// command line stays free for what is under test.
#include <string>

namespace kv::host::test {

// Appends one line to the file named by KV_TEST_OUTPUT (nothing when unset).
void ReportLine(const std::string& line);

// Sets the event named by KV_TEST_READY (nothing when unset).
void SignalReady();

}  // namespace kv::host::test
