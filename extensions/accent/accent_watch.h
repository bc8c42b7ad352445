#pragma once
// Calls that wait for the system's accent colour to change. Windows announces a change with
// WM_DWMCOLORIZATIONCOLORCHANGED, or with WM_SETTINGCHANGE naming "ImmersiveColorSet" (the
// personalisation settings); the top-level window's messages reach the watch, and every
// waiting call is answered with the new colour once it differs from the one it started
// from. A message that changed nothing of the accent answers nobody.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "boundary/kv_engine_api.h"

namespace kv::extensions {

class AccentWatch {
 public:
  using ColourReader = std::function<std::optional<std::uint32_t>()>;
  // Answers one waiting call with the colour (null when the system has none).
  using Answer = std::function<void(KvReply*, std::optional<std::uint32_t>)>;

  AccentWatch(ColourReader read, Answer answer) : read_(std::move(read)), answer_(std::move(answer)) {}

  // Keeps `reply` until the colour changes.
  void Wait(KvReply* reply);
  // Looks at a top-level window message; never handles it (the host's frame follows the
  // same messages).
  void OfferMessage(UINT message, LPARAM lparam);

 private:
  ColourReader read_;
  Answer answer_;
  std::vector<KvReply*> waiting_;
  std::optional<std::uint32_t> from_;  // the colour when the first waiting call came
};

// True for WM_DWMCOLORIZATIONCOLORCHANGED and for WM_SETTINGCHANGE naming "ImmersiveColorSet".
bool AnnouncesColourChange(UINT message, LPARAM lparam);

}  // namespace kv::extensions
