// Where a stack puts its positioned children: each set edge is an inset from the stack's
// matching edge, two opposite edges fix the size between them, and an unset pair leaves the
// child its own size at the stack's alignment.
#include <gtest/gtest.h>

#include <optional>

#include "toolkit/layout/layout_views.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Rect;
using kv::ui::Make;
using kv::ui::Node;
using kv::ui::Positioned;
using kv::ui::SizedBox;
using kv::ui::Stack;

Node* NodeOf(Node& node, const kv::ui::View* view) {
  if (&node.view() == view) return &node;
  for (auto& child : node.children()) {
    if (Node* hit = NodeOf(*child, view)) return hit;
  }
  return nullptr;
}

TEST_F(UiFixture, PositionedChildrenKeepTheirInsetsFromEachEdge) {
  using Edge = std::optional<float>;
  const struct {
    const char* what;
    Edge left, top, right, bottom;
    Rect expected;  // in a 200×100 stack, for a child that would be 40×20
  } cases[] = {
      {"left and right", 22, std::nullopt, 18, std::nullopt, {22, 0, 160, 20}},
      {"right alone", std::nullopt, std::nullopt, 18, std::nullopt, {142, 0, 40, 20}},
      {"top and bottom", std::nullopt, 10, std::nullopt, 30, {0, 10, 40, 60}},
      {"bottom alone", std::nullopt, std::nullopt, std::nullopt, 24, {0, 56, 40, 20}},
      {"all four", 5, 6, 7, 8, {5, 6, 188, 86}},
      {"none: the stack's alignment", std::nullopt, std::nullopt, std::nullopt, std::nullopt, {0, 0, 40, 20}},
  };
  runtime().SetViewport({200, 100}, 1.0f);
  for (const auto& c : cases) {
    auto place = std::make_shared<Positioned>(Make<SizedBox>(40.0f, 20.0f));
    place->left = c.left;
    place->top = c.top;
    place->right = c.right;
    place->bottom = c.bottom;
    runtime().SetRoot(Make<Stack>(kv::ui::Views{place}, kv::ui::Alignment::TopStart(), /*expand=*/true));
    runtime().Update();
    Node* node = NodeOf(*runtime().root(), place.get());
    ASSERT_NE(node, nullptr) << c.what;
    EXPECT_EQ(node->GlobalBounds(), c.expected)
        << c.what << ": " << node->GlobalBounds().x << "," << node->GlobalBounds().y << " "
        << node->GlobalBounds().width << "x" << node->GlobalBounds().height;
  }
}

}  // namespace
}  // namespace kestrov::testing
