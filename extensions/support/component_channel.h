#pragma once
// The DLL side of a channel call: decoding its arguments, encoding its answer.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>

#include "boundary/kv_engine_api.h"
#include "contracts/channel_errors.h"
#include "portable/core/value.h"

namespace kv::extensions {

// Error codes every component may answer with.
inline constexpr const char* kErrorBadArguments = contract::kBadArguments;

// A call's arguments; no bytes at all count as null. Nothing when the bytes are not one
// well-formed value.
std::optional<Value> DecodeArguments(const std::uint8_t* args, std::size_t args_size);

// Answers `reply` with `value` (an error reply if it cannot be encoded).
void ReplyWithValue(KvReply* reply, const Value& value);

// Answers `reply` with the component-failed error, saying what failed: "the component
// failed: " and `what`, or only "the component failed" when `what` is null. Allocates
// nothing, so that it can answer while memory is short.
void ReplyFailed(KvReply* reply, const char* what) noexcept;

// Runs a handler's body so that no exception unwinds into the engine across the DLL
// boundary: it becomes a component-failed answer that tells running out of memory apart
// from a failed operation (an index out of range, a length beyond the maximum, an empty
// function called: see runtime_failures.cpp).
template <typename Body>
void AnswerGuarded(KvReply* reply, Body&& body) noexcept {
  try {
    body();
  } catch (const std::bad_alloc&) {
    KvReplyError(reply, contract::kComponentFailed, "the component ran out of resources");
  } catch (const std::exception& failure) {
    ReplyFailed(reply, failure.what());
  } catch (...) {
    ReplyFailed(reply, nullptr);
  }
}

// The same for exported functions and delegates that answer an int: 0 on an exception.
template <typename Body>
int ReturnGuarded(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return 0;
  }
}

// Registers `channel` with a handler that answers every method as not implemented: what
// an honest component without operations does.
bool RegisterWithoutOperations(KvRegistrar* registrar, const char* channel);

}  // namespace kv::extensions
