/*
 * Stores a link only after ReadLinkMessage accepts it, so a rejected message leaves the previous
 * link in place.
 */
#include "extensions/links/latest_link.h"

#include "extensions/links/link_message.h"

namespace kv::extensions {

bool LatestLink::OfferMessage(UINT message, LPARAM lparam) {
  if (message != WM_COPYDATA) return false;
  std::optional<std::string> link = ReadLinkMessage(reinterpret_cast<const COPYDATASTRUCT*>(lparam));
  if (!link) return false;
  link_ = std::move(link);
  return true;
}

}  // namespace kv::extensions
