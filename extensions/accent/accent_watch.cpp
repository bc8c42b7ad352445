#include "extensions/accent/accent_watch.h"

#include <utility>

namespace kv::extensions {

bool AnnouncesColourChange(UINT message, LPARAM lparam) {
  if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
  if (message != WM_SETTINGCHANGE) return false;
  // lParam is a section name, or null for changes that have none.
  const auto* section = reinterpret_cast<const wchar_t*>(lparam);
  return section != nullptr && lstrcmpW(section, L"ImmersiveColorSet") == 0;
}

void AccentWatch::Wait(KvReply* reply) {
  if (waiting_.empty()) from_ = read_();
  waiting_.push_back(reply);
}

void AccentWatch::OfferMessage(UINT message, LPARAM lparam) {
  if (waiting_.empty() || !AnnouncesColourChange(message, lparam)) return;
  const std::optional<std::uint32_t> now = read_();
  if (now == from_) return;
  // Taken out first: an answer may lead to a new Wait.
  const std::vector<KvReply*> answered = std::exchange(waiting_, {});
  for (KvReply* reply : answered) answer_(reply, now);
}

}  // namespace kv::extensions
