#pragma once
// The pressable shell shared by every button: container, outline, state layer (hover,
// press, focus), keyboard focus ring, and the content laid out inside its padding.
// Behaviour (what a press does) is the Interaction; the look is the colours given here.
#include "portable/raster/color.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/insets.h"

namespace kv::ui {

struct ButtonLook {
  Color container;       // transparent for text and icon buttons
  Color content;         // label and icon colour; also the state layer's colour
  Color outline;         // transparent when there is none
  float outlineWidth = 0;
  float radius = 0;      // a radius token: kFullyRounded makes a pill
  Insets padding;
  Size minimumSize{0, 40};
};

class ButtonFrame : public View {
 public:
  ButtonFrame(Interaction behaviour, ButtonLook look, ViewPtr child, std::string hint = {})
      : behaviour(std::move(behaviour)), look(look), child(std::move(child)), hint(std::move(hint)) {}
  Interaction behaviour;
  ButtonLook look;
  ViewPtr child;
  std::string hint;  // the button's description for assistive technology

  Views Children() const override { return {child}; }
  const Interaction* interaction() const override { return &behaviour; }
  // A button named by the texts inside it (its tooltip when it has none), described by its hint.
  bool Describe(const Node& node, SemanticsInfo& info) const override;
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

}  // namespace kv::ui
