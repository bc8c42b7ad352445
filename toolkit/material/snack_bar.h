#pragma once
// A snack bar: a short message on the inverse surface, fading and rising in when it
// appears, fading and sinking out when it goes.
#include <memory>
#include <string>

#include "portable/core/clock.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/view.h"

namespace kv::ui {

class SnackBarView : public StatelessView {
 public:
  SnackBarView(std::string text, std::shared_ptr<const AnimatedValue> presence)
      : text(std::move(text)), presence(std::move(presence)) {}
  std::string text;
  std::shared_ptr<const AnimatedValue> presence;  // null: fully shown
  ViewPtr build(BuildContext& context) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
  // A live announcement: it is read out when it appears.
  bool Describe(const Node& node, SemanticsInfo& info) const override;
};

}  // namespace kv::ui
