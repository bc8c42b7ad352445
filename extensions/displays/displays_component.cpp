/*
 * Answers the displays channel from fresh system queries and exports a work area lookup for native
 * callers. A call enters at HandleCall, which runs Dispatch inside AnswerGuarded; Dispatch
 * compares the method name and sends one reply per branch. DisplayValue turns a DisplayInfo into
 * the map that both display methods share. No state is kept between calls.
 */
#include "extensions/displays/displays_component.h"

#include <cstring>

#include "contracts/displays_contract.h"
#include "extensions/displays/display_info.h"
#include "extensions/support/component_channel.h"

namespace kv::extensions {
namespace {

// The map has no entry for the primary flag; a caller learns which display is primary only through
// kPrimaryDisplay.
Value DisplayValue(const DisplayInfo& display) {
  Value::Map map;
  map[contract::displays::kId] = display.id;
  map[contract::displays::kName] = display.name;
  map[contract::displays::kX] = display.bounds.left;
  map[contract::displays::kY] = display.bounds.top;
  // RECT's right and bottom edges are exclusive, so plain subtraction gives the size: left -1920
  // and right 0 make a width of 1920.
  map[contract::displays::kWidth] = display.bounds.right - display.bounds.left;
  map[contract::displays::kHeight] = display.bounds.bottom - display.bounds.top;
  map[contract::displays::kWorkX] = display.work_area.left;
  map[contract::displays::kWorkY] = display.work_area.top;
  map[contract::displays::kWorkWidth] = display.work_area.right - display.work_area.left;
  map[contract::displays::kWorkHeight] = display.work_area.bottom - display.work_area.top;
  map[contract::displays::kScaleFactor] = display.scale_factor;
  return Value(std::move(map));
}

void Dispatch(const char* method, KvReply* reply) {
  if (std::strcmp(method, contract::displays::kDisplays) == 0) {
    Value::List list;
    for (const DisplayInfo& display : ListDisplays()) list.push_back(DisplayValue(display));
    ReplyWithValue(reply, Value(std::move(list)));
  } else if (std::strcmp(method, contract::displays::kPrimaryDisplay) == 0) {
    // Stays a null Value when no display is flagged primary, for instance when the enumeration
    // came back empty.
    Value primary;
    for (const DisplayInfo& display : ListDisplays()) {
      if (display.primary) primary = DisplayValue(display);
    }
    ReplyWithValue(reply, primary);
  } else if (std::strcmp(method, contract::displays::kCursorPosition) == 0) {
    const std::optional<POINT> point = CursorPosition();
    using namespace contract::displays;
    ReplyWithValue(reply, point ? Value::MakeMap({{kX, point->x}, {kY, point->y}}) : Value());
  } else {
    KvReplyNotImplemented(reply);
  }
}

void HandleCall(void*, const char* method, const std::uint8_t*, std::size_t, KvReply* reply) {
  AnswerGuarded(reply, [&] { Dispatch(method, reply); });
}

}  // namespace
}  // namespace kv::extensions

extern "C" int KvDisplaysRegister(KvRegistrar* registrar) {
  // The null test must come first, as && then skips the registration call.
  return registrar != nullptr &&
         KvRegistrarSetChannelHandler(registrar, kv::contract::displays::kChannel, kv::extensions::HandleCall, nullptr) != 0;
}

extern "C" int KvDisplaysWorkAreaForWindow(HWND window, RECT* work_area) {
  // Checked before the lookup so that the write below has a target.
  if (work_area == nullptr) return 0;
  const std::optional<RECT> area = kv::extensions::WorkAreaForWindow(window);
  if (!area) return 0;
  *work_area = *area;
  return 1;
}
