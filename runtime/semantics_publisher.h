#pragma once
// Hands the toolkit's semantics tree to the engine while an assistive client listens:
// built only then, and passed on only when it changed since the last time.
#include <cstdint>
#include <optional>
#include <vector>

#include "boundary/kv_app_api.h"
#include "toolkit/core/semantics.h"

namespace kv::ui {
class UiRuntime;
}

namespace kv::app {

class SemanticsPublisher {
 public:
  explicit SemanticsPublisher(const KvAppHostApi& host) : host_(host) {}

  // On: publishes the tree at once. Off: forgets it, so turning on again publishes anew.
  void Enable(ui::UiRuntime& runtime, bool enabled);
  bool enabled() const { return enabled_; }
  // After a frame: publishes the tree if it changed.
  void AfterFrame(ui::UiRuntime& runtime);
  // An action from the engine; false for an unknown action or a node that does not offer it.
  bool Perform(ui::UiRuntime& runtime, std::uint32_t id, int action, float argument);

 private:
  void Publish(ui::UiRuntime& runtime);

  const KvAppHostApi& host_;
  bool enabled_ = false;
  std::optional<std::vector<ui::SemanticsNode>> published_;
};

}  // namespace kv::app
