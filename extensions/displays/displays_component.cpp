#include "extensions/displays/displays_component.h"

#include <cstring>

#include "extensions/displays/display_info.h"
#include "extensions/support/component_channel.h"

namespace kv::extensions {
namespace {

Value DisplayValue(const DisplayInfo& display) {
  Value::Map map;
  map["id"] = display.id;
  map["name"] = display.name;
  map["x"] = display.bounds.left;
  map["y"] = display.bounds.top;
  map["width"] = display.bounds.right - display.bounds.left;
  map["height"] = display.bounds.bottom - display.bounds.top;
  map["workX"] = display.work_area.left;
  map["workY"] = display.work_area.top;
  map["workWidth"] = display.work_area.right - display.work_area.left;
  map["workHeight"] = display.work_area.bottom - display.work_area.top;
  map["scaleFactor"] = display.scale_factor;
  return Value(std::move(map));
}

void Dispatch(const char* method, KvReply* reply) {
  if (std::strcmp(method, "displays") == 0) {
    Value::List list;
    for (const DisplayInfo& display : ListDisplays()) list.push_back(DisplayValue(display));
    ReplyWithValue(reply, Value(std::move(list)));
  } else if (std::strcmp(method, "primaryDisplay") == 0) {
    Value primary;
    for (const DisplayInfo& display : ListDisplays()) {
      if (display.primary) primary = DisplayValue(display);
    }
    ReplyWithValue(reply, primary);
  } else if (std::strcmp(method, "cursorPosition") == 0) {
    const std::optional<POINT> point = CursorPosition();
    ReplyWithValue(reply, point ? Value::MakeMap({{"x", point->x}, {"y", point->y}}) : Value());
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
  return registrar != nullptr &&
         KvRegistrarSetChannelHandler(registrar, KV_DISPLAYS_CHANNEL, kv::extensions::HandleCall, nullptr) != 0;
}

extern "C" int KvDisplaysWorkAreaForWindow(HWND window, RECT* work_area) {
  if (work_area == nullptr) return 0;
  const std::optional<RECT> area = kv::extensions::WorkAreaForWindow(window);
  if (!area) return 0;
  *work_area = *area;
  return 1;
}
