// Frames drawn for the moment they are shown, and pictures that arrive after the first
// frame: the engine renders each frame a display refresh ahead of the clock, and decodes
// pictures away from the UI thread.
#include <gtest/gtest.h>

#include <chrono>
#include <variant>
#include <vector>

#include "contracts/windowing_contract.h"
#include "ui/main_kestrov_preview.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Milliseconds;

kv::Point CentreOf(kv::ui::Node* node) {
  const kv::Rect b = node->GlobalBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// A frame shown ahead of the clock shows motion as it stands then; input before it is
// shown continues from what it shows; the frame shown at a transition's end is its last.
TEST_F(UiFixture, MotionIsDrawnForTheMomentTheFrameIsShown) {
  StartProgram();
  host().FinishAnimations();
  kv::DisplayList list;
  runtime().Frame(list);
  kv::ui::Node* button = FindControl("Мой билет в интернет");
  ASSERT_NE(button, nullptr);
  const kv::ui::AnimatedValue& layer = button->motion.layer;
  const kv::TimePoint start = runtime().now();

  runtime().PointerMove(CentreOf(button));
  runtime().Frame(list, start + Milliseconds(100));
  const float shown = layer.At(start + Milliseconds(100));
  EXPECT_GT(shown, layer.At(start + Milliseconds(10)));

  // The pointer leaves 10 ms later by the clock, before that frame is on the screen: the
  // fade back starts from what the frame shows.
  host().Advance(Milliseconds(10));
  runtime().PointerLeave();
  EXPECT_EQ(layer.At(runtime().now()), shown);

  runtime().Frame(list, layer.end());
  EXPECT_FALSE(runtime().NeedsFrame()) << "a frame was wanted after the one that shows the end";
  EXPECT_LT(host().clock().Now(), layer.end());
}

// Each picture the list draws, with the opacity of the group it is drawn in (1 outside any).
std::vector<float> PictureOpacities(const kv::DisplayList& list) {
  std::vector<float> groups{1.0f};
  std::vector<float> pictures;
  for (const kv::DrawCommand& command : list.commands()) {
    if (const auto* push = std::get_if<kv::draw::PushGroup>(&command)) groups.push_back(push->opacity);
    if (std::holds_alternative<kv::draw::PopGroup>(command) && groups.size() > 1) groups.pop_back();
    if (std::holds_alternative<kv::draw::Picture>(command)) pictures.push_back(groups.back());
  }
  return pictures;
}

// Decoded away from the UI thread, as in a window: a picture that arrives after its place
// was drawn empty fades in over it, and is drawn plainly once it has.
TEST(PictureArrival, ALatePictureFadesInOverItsPlaceholder) {
  auto made = kv::ui::HeadlessHost::Create(KV_TEST_DATA_DIR, kv::app::ProgramRuntime::PictureDecoding::kOffThread);
  ASSERT_TRUE(made.ok()) << made.error().message;
  kv::ui::HeadlessHost& host = **made;
  (void)host.channels().SetHandler(kv::contract::windowing::kChannel,
                                   [](const std::string&, const kv::Value&, kv::Reply reply) { reply.Success(nullptr); });
  host.SetViewport({1050, 820}, 1.0f);
  kv::Start(host.scheduler(), kestrov::main());
  host.Settle();
  kv::DisplayList list;
  host.runtime().Frame(list);
  EXPECT_TRUE(PictureOpacities(list).empty()) << "the pictures were there before they were decoded";

  ASSERT_TRUE(host.runtime().services().pictures->AwaitPending(std::chrono::seconds(10)));
  host.runtime().Frame(list);
  const std::vector<float> arriving = PictureOpacities(list);
  ASSERT_FALSE(arriving.empty());
  for (float opacity : arriving) EXPECT_EQ(opacity, 0.0f) << "popped in instead of fading in";

  host.Advance(Milliseconds(100));
  host.runtime().Frame(list);
  for (float opacity : PictureOpacities(list)) {
    EXPECT_GT(opacity, 0.0f);
    EXPECT_LT(opacity, 1.0f);
  }

  host.FinishAnimations();
  host.runtime().Frame(list);
  EXPECT_EQ(PictureOpacities(list), std::vector<float>(arriving.size(), 1.0f));
  EXPECT_FALSE(host.runtime().NeedsFrame());
}

}  // namespace
}  // namespace kestrov::testing
