#pragma once
// What the views mean to someone who cannot see them: the roles, states and actions a view
// describes, and the nodes of the semantics tree built from them (semantics_tree.h) for
// assistive technology. The values of the enums cross the engine boundary as they are.
#include <cstdint>
#include <string>

#include "portable/raster/geometry.h"

namespace kv::ui {

enum class SemanticsRole : std::uint8_t {
  Pane,        // the window's content
  ScrollArea,  // a scrolling list
  Button,
  TabList,     // the navigation bar
  Tab,         // one of its destinations
  Text,
  Image,
  Dialog,      // a modal window
  Status,      // a live announcement (the snack bar)
  Tooltip,
  Document,    // content read as a page (a reader's browse mode); it may scroll
};

// Bits of SemanticsNode::states.
namespace semantics_state {
inline constexpr std::uint32_t kFocusable = 1u << 0;
inline constexpr std::uint32_t kFocused = 1u << 1;
inline constexpr std::uint32_t kSelected = 1u << 2;
inline constexpr std::uint32_t kDisabled = 1u << 3;
inline constexpr std::uint32_t kModal = 1u << 4;
inline constexpr std::uint32_t kOffscreen = 1u << 5;  // wholly outside what its scrolling view shows
}  // namespace semantics_state

enum class SemanticsAction : std::uint8_t {
  Press = 0,
  Select,
  Focus,
  ScrollIntoView,
  Dismiss,
  ScrollTo,  // a scrolling list to an offset in logical pixels
};
constexpr std::uint32_t ActionBit(SemanticsAction action) { return 1u << static_cast<unsigned>(action); }

// What a view says about itself (View::Describe).
struct SemanticsInfo {
  SemanticsRole role = SemanticsRole::Pane;
  std::string name;
  std::string value;
  // Read after the name: what a control does beyond its label, a page's or a dialog's text.
  std::string description;
  int headingLevel = 0;  // 1 (the top) to 6 for a heading
  bool selected = false;
  bool modal = false;
  // The node stands for everything inside it: the texts below give its name (when it has
  // none of its own) and no nodes of their own.
  bool mergesDescendants = false;
};

// One node of the tree, as published.
struct SemanticsNode {
  std::uint32_t id = 0;      // stable while its view's node lives; never 0
  std::uint32_t parent = 0;  // 0 for the root
  SemanticsRole role = SemanticsRole::Pane;
  std::string name;
  std::string value;
  std::string description;
  int headingLevel = 0;
  std::string automationId;  // the keys of the views it is inside, and its own (see semantics_tree.h)
  std::uint32_t states = 0;
  std::uint32_t actions = 0;  // ActionBit()s
  Rect bounds;                // logical pixels of the window
  // Scroll areas only, logical pixels: offset in 0..scrollMax, the visible extent.
  float scrollOffset = 0;
  float scrollMax = 0;
  float scrollViewport = 0;

  bool operator==(const SemanticsNode&) const = default;
};

}  // namespace kv::ui
