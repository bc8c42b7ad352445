/*
 * Gives each component a named Registrar that forwards to state kept in the shared Registrars: the
 * channels, the delegate list and the id counter. Entries remember which registrar added them, so
 * one component cannot remove another's delegate. Messages go through the list in order until a
 * delegate returns a result.
 */
#include "portable/core/registrar.h"

#include <algorithm>

namespace kv {

Status Registrar::SetChannelHandler(std::string channel, ChannelHandler handler) {
  return owner_.channels_.SetHandler(std::move(channel), std::move(handler));
}

DelegateId Registrar::AddTopLevelDelegate(TopLevelMessageDelegate delegate) {
  // Ids count up from 1 and are not reused after a removal.
  const DelegateId id = owner_.next_delegate_id_++;
  owner_.delegates_.push_back(
      std::make_shared<Registrars::DelegateEntry>(Registrars::DelegateEntry{id, this, std::move(delegate)}));
  return id;
}

void Registrar::RemoveTopLevelDelegate(DelegateId id) {
  auto& list = owner_.delegates_;
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const auto& entry) { return entry->id == id && entry->owner == this; });
  if (found == list.end()) return;
  (*found)->removed = true;  // an offer in progress holds its own reference
  list.erase(found);
}

Result<Registrar*> Registrars::Register(std::string name) {
  if (name.empty()) return MakeError("a component registrar needs a name");
  const bool taken = std::any_of(registrars_.begin(), registrars_.end(),
                                 [&](const auto& registrar) { return registrar->name() == name; });
  if (taken) return MakeError("a component registrar named \"" + name + "\" already exists");
  // The constructor is private, which rules out make_unique. Held by pointer, a registrar keeps
  // its address when the vector grows, so the pointer returned below stays valid.
  registrars_.push_back(std::unique_ptr<Registrar>(new Registrar(*this, std::move(name))));
  return registrars_.back().get();
}

std::optional<std::intptr_t> Registrars::OfferTopLevelMessage(std::uintptr_t window, std::uint32_t message,
                                                              std::uintptr_t wparam, std::intptr_t lparam) {
  // A snapshot, since delegates may change the list while they run.
  const std::vector<std::shared_ptr<DelegateEntry>> snapshot = delegates_;
  for (const auto& entry : snapshot) {
    // The snapshot still lists a delegate that an earlier one has just removed; the flag skips it.
    if (entry->removed) continue;
    // Tests for presence, not value: a result of 0 also counts as handled and ends the offer.
    if (auto handled = entry->delegate(window, message, wparam, lparam)) return handled;
  }
  return std::nullopt;
}

}  // namespace kv
