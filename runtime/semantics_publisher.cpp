/*
 * Turns the toolkit's semantics nodes into the flat C structs of the host API and hands them over
 * through the host's publish callback. Enabling publishes at once, and each later frame describes
 * the tree again but passes it on only if it differs from the copy kept in published_. That copy
 * also owns the strings the flat nodes point to. Actions travel the other way, from an engine
 * integer to the toolkit.
 */
#include "runtime/semantics_publisher.h"

#include "toolkit/core/semantics_tree.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::app {
namespace {

using ui::SemanticsAction;
using ui::SemanticsRole;
namespace state = ui::semantics_state;

// The toolkit's values cross the boundary as they are.
static_assert(int(SemanticsRole::Pane) == KV_APP_ROLE_PANE && int(SemanticsRole::ScrollArea) == KV_APP_ROLE_SCROLL_AREA &&
              int(SemanticsRole::Button) == KV_APP_ROLE_BUTTON && int(SemanticsRole::TabList) == KV_APP_ROLE_TAB_LIST &&
              int(SemanticsRole::Tab) == KV_APP_ROLE_TAB && int(SemanticsRole::Text) == KV_APP_ROLE_TEXT &&
              int(SemanticsRole::Image) == KV_APP_ROLE_IMAGE && int(SemanticsRole::Dialog) == KV_APP_ROLE_DIALOG &&
              int(SemanticsRole::Status) == KV_APP_ROLE_STATUS && int(SemanticsRole::Tooltip) == KV_APP_ROLE_TOOLTIP &&
              int(SemanticsRole::Document) == KV_APP_ROLE_DOCUMENT);
// Publish copies the state bits as one mask, so each flag must have the same value on both sides.
static_assert(state::kFocusable == KV_APP_STATE_FOCUSABLE && state::kFocused == KV_APP_STATE_FOCUSED &&
              state::kSelected == KV_APP_STATE_SELECTED && state::kDisabled == KV_APP_STATE_DISABLED &&
              state::kModal == KV_APP_STATE_MODAL && state::kOffscreen == KV_APP_STATE_OFFSCREEN);
// Perform casts the engine's integer straight to SemanticsAction, which is right only while these
// values agree.
static_assert(int(SemanticsAction::Press) == KV_APP_ACTION_PRESS && int(SemanticsAction::Select) == KV_APP_ACTION_SELECT &&
              int(SemanticsAction::Focus) == KV_APP_ACTION_FOCUS &&
              int(SemanticsAction::ScrollIntoView) == KV_APP_ACTION_SCROLL_INTO_VIEW &&
              int(SemanticsAction::Dismiss) == KV_APP_ACTION_DISMISS &&
              int(SemanticsAction::ScrollTo) == KV_APP_ACTION_SCROLL_TO);

}  // namespace

// Dropping the kept tree means the comparison in Publish has nothing to match, so switching on
// sends the tree even if it is the same as before.
void SemanticsPublisher::Enable(ui::UiRuntime& runtime, bool enabled) {
  enabled_ = enabled;
  published_.reset();
  if (enabled_) Publish(runtime);
}

void SemanticsPublisher::AfterFrame(ui::UiRuntime& runtime) {
  if (enabled_) Publish(runtime);
}

bool SemanticsPublisher::Perform(ui::UiRuntime& runtime, std::uint32_t id, int action, float argument) {
  // Checked before the cast, so an integer outside the range from press to scroll-to does not
  // reach the toolkit as an action.
  if (action < KV_APP_ACTION_PRESS || action > KV_APP_ACTION_SCROLL_TO) return false;
  return ui::PerformSemanticsAction(runtime, id, static_cast<SemanticsAction>(action), argument);
}

void SemanticsPublisher::Publish(ui::UiRuntime& runtime) {
  std::vector<ui::SemanticsNode> nodes = ui::DescribeSemantics(runtime);
  if (published_ && nodes == *published_) return;
  // Kept before the flat array is built, because the C strings below must point into the stored
  // nodes and not into a local that ends with this call.
  published_ = std::move(nodes);
  std::vector<KvAppSemanticsNode> flat;
  flat.reserve(published_->size());
  for (const auto& n : *published_) {
    KvAppSemanticsNode c{};
    c.id = n.id;
    c.parent = n.parent;
    c.role = static_cast<int32_t>(n.role);
    c.states = n.states;
    c.actions = n.actions;
    c.x = n.bounds.x;
    c.y = n.bounds.y;
    c.width = n.bounds.width;
    c.height = n.bounds.height;
    c.scroll_offset = n.scrollOffset;
    c.scroll_max = n.scrollMax;
    c.scroll_viewport = n.scrollViewport;
    // These four pointers borrow from published_ and hold until the next changed tree or the next
    // Enable replaces it.
    c.name = n.name.c_str();
    c.value = n.value.c_str();
    c.automation_id = n.automationId.c_str();
    c.description = n.description.c_str();
    c.heading_level = n.headingLevel;
    flat.push_back(c);
  }
  // The array itself is local and ends with this function, so the host can use it only during the
  // call.
  host_.publish_semantics(host_.context, flat.data(), flat.size());
}

}  // namespace kv::app
