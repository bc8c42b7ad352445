#include "tests/extensions/failing_component.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/support/component_channel.h"

namespace {

// Sizes and pointers go through volatiles so that the compiler neither sees the failure
// coming nor warns about it.
std::size_t Opaque(std::size_t value) {
  volatile std::size_t kept = value;
  return kept;
}

void Fail(std::string_view method) {
  if (method == "index-out-of-range") {
    const std::vector<int> values(2);
    static_cast<void>(values.at(Opaque(2)));
  } else if (method == "length-beyond-maximum") {
    std::string text;
    text.reserve(Opaque(text.max_size()) + 1);
  } else if (method == "empty-function") {
    const std::function<void()> empty;
    empty();
  } else if (method == "string-from-null") {
    const char* volatile null = nullptr;
    const std::string text(null);
    static_cast<void>(text);
  } else if (method == "huge-allocation") {
    // Half the address space: a length the containers accept, memory no process gets.
    std::vector<char> huge;
    huge.reserve(Opaque(SIZE_MAX / 4));
  } else if (method == "array-length-overflow") {
    std::allocator<std::uint64_t> allocator;
    static_cast<void>(allocator.allocate(Opaque(SIZE_MAX / sizeof(std::uint64_t)) + 1));
  } else if (method == "not-an-exception") {
    throw 42;
  }
}

void Handle(void*, const char* method, const std::uint8_t*, std::size_t, KvReply* reply) {
  kv::extensions::AnswerGuarded(reply, [&] {
    Fail(method);
    KvReplySuccess(reply, nullptr, 0);
  });
}

}  // namespace

extern "C" int KvFailingTestRegister(KvRegistrar* registrar) {
  return registrar != nullptr && KvRegistrarSetChannelHandler(registrar, KV_FAILING_TEST_CHANNEL, Handle, nullptr) != 0;
}
