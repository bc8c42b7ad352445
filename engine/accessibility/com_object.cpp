/*
 * Keeps one process-wide count, which ComObject's constructor raises and its destructor lowers.
 */
#include "engine/accessibility/com_object.h"

namespace kv::win32 {
namespace {

// Signed, since CountObject also adds -1.
std::atomic<std::ptrdiff_t> liveObjects{0};

}  // namespace

std::size_t LiveAccessibilityObjects() { return static_cast<std::size_t>(liveObjects.load()); }

namespace detail {
void CountObject(int change) { liveObjects += change; }
}  // namespace detail

}  // namespace kv::win32
