/*
 * Points the process's standard error at a file from construction to destruction and resyncs the
 * engine's stream after each switch. Text rereads the whole file at each call.
 */
#include "tests/engine/standard_error_capture.h"

#include <fstream>
#include <sstream>

#include "boundary/kv_engine_api.h"

namespace kv::test {

StandardErrorCapture::StandardErrorCapture(std::filesystem::path file)
    : file_(std::move(file)), previous_(GetStdHandle(STD_ERROR_HANDLE)) {
  std::filesystem::create_directories(file_.parent_path());
  // Sharing for reading lets Text open the file while this handle is still writing to it.
  handle_ = CreateFileW(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  SetStdHandle(STD_ERROR_HANDLE, handle_);
  KvResyncOutputStreams();
}

StandardErrorCapture::~StandardErrorCapture() {
  // The previous handle goes back before the file is closed, so the standard handle does not go on
  // naming a closed one.
  SetStdHandle(STD_ERROR_HANDLE, previous_);
  KvResyncOutputStreams();
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

std::string StandardErrorCapture::Text() const {
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kv::test
