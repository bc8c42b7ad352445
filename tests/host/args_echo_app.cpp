// Helper program: reports the argument list it was started with, as the host prepares it
// for the UI. First line: the count; then each argument's UTF-8 bytes in hex ("" for an
// empty argument), so that every byte comes back unchanged.
#include <cstdio>
#include <string>

#include "host/console_utils.h"
#include "tests/host/child_report.h"

namespace {

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof(digits), "%02x", byte);
    hex += digits;
  }
  return hex;
}

}  // namespace

int main() {
  const std::vector<std::string> arguments = kv::host::CommandLineArgumentsUtf8();
  kv::host::test::ReportLine(std::to_string(arguments.size()));
  for (const std::string& argument : arguments) kv::host::test::ReportLine(Hex(argument));
  return 0;
}
