#pragma once
// A snack bar: a short message on the inverse surface, fading in when it appears.
#include <string>

#include "portable/core/clock.h"
#include "toolkit/core/view.h"

namespace kv::ui {

class SnackBarView : public StatelessView {
 public:
  SnackBarView(std::string text, TimePoint shownAt) : text(std::move(text)), shownAt(shownAt) {}
  std::string text;
  TimePoint shownAt;
  ViewPtr build(BuildContext& context) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
  // A live announcement: it is read out when it appears.
  bool Describe(const Node& node, SemanticsInfo& info) const override;
};

}  // namespace kv::ui
