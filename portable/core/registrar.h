#pragma once
// Registrars: how a native component plugs into the engine. A component asks for a
// registrar under its own name (once), then sets its channel handlers and, on Windows,
// delegates that see the top-level window's messages before the host handles them.
// UI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "portable/core/channels.h"
#include "portable/core/result.h"

namespace kv {

// Sees one top-level window message (window handle, message, wParam, lParam, as integers so
// this stays portable). Returns the message's result when it handled it, nullopt otherwise.
using TopLevelMessageDelegate =
    std::function<std::optional<std::intptr_t>(std::uintptr_t window, std::uint32_t message,
                                               std::uintptr_t wparam, std::intptr_t lparam)>;
using DelegateId = int;  // positive; 0 is never an id

class Registrars;

class Registrar {
 public:
  const std::string& name() const { return name_; }
  Status SetChannelHandler(std::string channel, ChannelHandler handler);
  DelegateId AddTopLevelDelegate(TopLevelMessageDelegate delegate);
  // Removing an id that is not this registrar's, or already removed, does nothing.
  void RemoveTopLevelDelegate(DelegateId id);

 private:
  friend class Registrars;
  Registrar(Registrars& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  Registrars& owner_;
  std::string name_;
};

class Registrars {
 public:
  explicit Registrars(Channels& channels) : channels_(channels) {}
  Registrars(const Registrars&) = delete;
  Registrars& operator=(const Registrars&) = delete;

  // The registrar for a component; fails for an empty name or one already taken. The
  // registrar lives as long as this object.
  Result<Registrar*> Register(std::string name);

  // Offers a message to the delegates in the order they were added; the first that
  // handles it wins. A delegate may add or remove delegates while it runs: added ones see
  // the next message, removed ones are not asked again.
  std::optional<std::intptr_t> OfferTopLevelMessage(std::uintptr_t window, std::uint32_t message,
                                                    std::uintptr_t wparam, std::intptr_t lparam);

 private:
  friend class Registrar;
  struct DelegateEntry {
    DelegateId id;
    const Registrar* owner;
    TopLevelMessageDelegate delegate;
    bool removed = false;
  };

  Channels& channels_;
  std::vector<std::unique_ptr<Registrar>> registrars_;
  std::vector<std::shared_ptr<DelegateEntry>> delegates_;
  DelegateId next_delegate_id_ = 1;
};

}  // namespace kv
