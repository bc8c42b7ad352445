#pragma once
// Keyboard focus: on a control (pressable and focusable), or on the page a reader reads (a
// view that describes itself as a document), or on nothing. It knows the Tab order of the
// current scope, moves among a group's choices, starts a reader on the page when the window
// is activated, and hands the focus on when its control leaves the tree
// (focus_continuity.cpp).
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/core/input.h"
#include "toolkit/core/node_handle.h"

namespace kv::ui {

class Node;

// What the focus needs from the runtime around it.
class FocusHost {
 public:
  // Where the focus can go: the top dialog's layer, or the whole tree (null: no tree).
  virtual Node* ScopeRoot() const = 0;
  // The control's interaction state changed (its ring shown or hidden).
  virtual void InteractionChanged(Node* node) = 0;
  // The focus moved to `node` (or nothing), its ring shown when `visible`.
  virtual void FocusMoved(Node* node, bool visible) = 0;

 protected:
  ~FocusHost() = default;
};

class Focus {
 public:
  explicit Focus(FocusHost& host) : host_(host) {}

  Node* focused() const { return focused_.get(); }
  bool visible() const { return visible_; }
  void Set(Node* node, bool visible);
  // The scope's controls in Tab order.
  std::vector<Node*> Order() const;
  // Left/Right/Home/End inside the choice group that holds the focus, choosing the choice
  // reached; false outside one.
  bool MoveAmongChoices(Key key);

  // While the window has the focus and nothing inside has it, the focus goes, unseen, to the
  // scope's document, if there is one.
  void SetWindowFocused(bool focused) { windowFocused_ = focused; }
  void FocusReadingStartIfNone();

  // Before nodes are replaced (once per outermost rebuild) while a control has the focus:
  // what follows it and which choices are selected. After, if its node went, the focus
  // moves on to the control that takes its place.
  void NoteBeforeRebuild();
  void MoveOnIfLost();

 private:
  // The scope's document (where a reader starts), or null.
  Node* ReadingStart() const;

  FocusHost& host_;
  NodeHandle focused_;  // expired: its control left the tree, and the focus moves on
  bool visible_ = false;
  bool windowFocused_ = false;
  // What was around the focus when a rebuild began (serials, which outlive no node: nodes
  // that went are simply not found again).
  struct Surroundings {
    bool visible = false;
    std::vector<std::uint32_t> following;  // the controls after it in the Tab order, nearest first
    std::vector<std::uint32_t> preceding;  // and before it, nearest first
    std::vector<std::pair<std::uint32_t, std::uint32_t>> choices;  // a choice group, its selected choice
  };
  std::optional<Surroundings> surroundings_;
};

}  // namespace kv::ui
