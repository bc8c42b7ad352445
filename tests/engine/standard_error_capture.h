#pragma once
// Sends the process's standard error to a file for a while, including the engine DLL's
// stream (through KvResyncOutputStreams), and reads back what arrived.
#include <windows.h>

#include <filesystem>
#include <string>

namespace kv::test {

class StandardErrorCapture {
 public:
  explicit StandardErrorCapture(std::filesystem::path file);
  ~StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  std::string Text() const;

 private:
  std::filesystem::path file_;
  HANDLE handle_;
  HANDLE previous_;
};

}  // namespace kv::test
