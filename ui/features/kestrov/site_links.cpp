/*
 * Checks a path byte by byte and appends it to the origin; UTF-8 bytes above 0x7F pass.
 */
#include "ui/features/kestrov/site_links.h"

namespace kestrov {

std::string SiteAddress(std::string_view path) {
  if (path.empty() || path.front() != '/') return {};
  for (unsigned char c : path) {
    if (c <= 0x20 || c == 0x7F) return {};
  }
  std::string address(SiteBaseUrl);
  address.append(path);
  return address;
}

}  // namespace kestrov
