#pragma once
// The receiving side: keeps the newest valid link that reached the top-level window.
#include <windows.h>

#include <optional>
#include <string>

namespace kv::extensions {

class LatestLink {
 public:
  // Takes a top-level window message. Returns true (the message's answer is TRUE) when it
  // was a valid link message; anything else is left alone for the host.
  bool OfferMessage(UINT message, LPARAM lparam);

  const std::optional<std::string>& link() const { return link_; }

 private:
  std::optional<std::string> link_;
};

}  // namespace kv::extensions
