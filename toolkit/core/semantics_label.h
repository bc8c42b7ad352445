#pragma once
// Gives a group of views one meaning for assistive technology, e.g. a picture with its
// headline printed over it: one image named by the headline. What is inside gives no
// nodes of its own.
#include "toolkit/core/semantics.h"
#include "toolkit/core/view.h"

namespace kv::ui {

class SemanticsLabel : public View {
 public:
  SemanticsLabel(SemanticsRole role, std::string name, ViewPtr child)
      : role(role), name(std::move(name)), child(std::move(child)) {}
  SemanticsRole role;
  std::string name;
  ViewPtr child;

  Views Children() const override { return {child}; }
  bool Describe(const Node&, SemanticsInfo& info) const override {
    info.role = role;
    info.name = name;
    info.mergesDescendants = true;
    return true;
  }
};

}  // namespace kv::ui
