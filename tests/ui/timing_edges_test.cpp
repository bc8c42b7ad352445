// What the user sees in time, sampled on the runtime's clock 10 ms before and 10 ms after
// each edge: how long the tooltip, the snack bar and the scrollbar wait, and how long each
// transition runs. The milliseconds are written out here on purpose, so that a delay or a
// duration changed anywhere on its way to the screen fails below instead of being read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "portable/raster/display_list.h"
#include "toolkit/core/input.h"
#include "toolkit/core/overlay_views.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/scroll_state.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/material/fade_through.h"
#include "toolkit/material/overlays.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Milliseconds;
using kv::ui::AnimatedValue;
using kv::ui::Key;
using kv::ui::Node;

// Plays each scene on the host's clock and turns what is visible into short phrases, compared with
// the table just before and just after each edge. A case rebuilds the host, prepares its scene,
// lets the animations finish, acts at 0 ms and then moves the clock from sample to sample. The
// reader methods of TimingEdges look at the live tree and the runtime at now(), so a frame is
// drawn after the act and after each step before they are asked.
constexpr kv::Size kWide{1050, 820};
constexpr kv::Size kNarrow{420, 650};
// An edge at 500 ms is sampled at 490 and 510. Neighbouring edges must therefore lie more than 20
// ms apart, or the later one's first sample would not come after the earlier one's last.
constexpr Milliseconds kJust{10};  // how far before and after an edge the moment is sampled

// A dark system palette, as in the contrast theme's own test.
constexpr kv::ui::SystemContrast kSystem{kv::Color{0xFF000000}, kv::Color{0xFFFFFFFF}, kv::Color{0xFF1AEBFF},
                                         kv::Color{0xFF000001}, kv::Color{0xFF000002}, kv::Color{0xFFFFFF00}};

// Something that comes and goes, as far in as `presence` says at `now`.
std::string Presence(const std::string& what, const AnimatedValue* presence, kv::TimePoint now) {
  // A null presence means that there is nothing on screen to measure, which reads the same as
  // something that has left completely.
  if (!presence) return "no " + what;
  const float shown = presence->At(now);
  // The target tells the direction. A value of 0.4 on its way to 1 reads as entering, while the
  // same 0.4 on its way to 0 reads as leaving.
  if (presence->target() > 0) return what + (shown >= presence->target() ? " shown" : " entering");
  return shown > 0 ? what + " leaving" : "no " + what;
}

// The opacity groups a node records at its own top level, in order: the kinds a fade or a
// cross-fade leaves in its drawing while it runs.
std::vector<kv::GroupKind> TopLevelGroups(const Node& node) {
  // The node is painted into a list of its own, so the groups of its ancestors are not in it.
  kv::DisplayList list;
  kv::ui::PaintContext paint(list);
  node.Paint(paint);
  std::vector<kv::GroupKind> kinds;
  int depth = 0;
  for (const kv::DrawCommand& c : list.commands()) {
    // depth++ runs for each push, recorded or not, and compares the depth before the push. Push A,
    // push B, pop, pop, push C thus gives A and C; B is nested and left out.
    if (const auto* push = std::get_if<kv::draw::PushGroup>(&c); push && depth++ == 0) kinds.push_back(push->kind);
    if (std::holds_alternative<kv::draw::PopGroup>(c)) --depth;
  }
  return kinds;
}

class TimingEdges : public UiFixture {
 protected:
  // A frame at this moment, as the engine draws one (it also drops layers whose exit ended).
  void DrawFrame() {
    // The list is thrown away; the call is made for what drawing a frame does to the runtime.
    kv::DisplayList list;
    runtime().Frame(list);
  }
  kv::TimePoint now() { return runtime().now(); }
  kv::Point CentreOf(const std::string& control) {
    Node* node = FindControl(control);
    // EXPECT reports a missing control but does not stop, so the next lines fall back to an empty
    // rectangle instead of following a null pointer.
    EXPECT_NE(node, nullptr) << control;
    const kv::Rect b = node ? node->GlobalBounds() : kv::Rect{};
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  std::string Tooltip() {
    Node* layer = FindWhere([](const Node& n) { return dynamic_cast<const kv::ui::TooltipLayer*>(&n.view()); });
    // The static_cast relies on the predicate above, which accepted the node by the same type.
    return Presence("tooltip", layer ? static_cast<const kv::ui::TooltipLayer&>(layer->view()).presence.get() : nullptr,
                    now());
  }
  std::string Dialog() {
    Node* layer = FindWhere([](const Node& n) { return dynamic_cast<const kv::ui::ModalLayer*>(&n.view()); });
    return Presence("dialog", layer ? static_cast<const kv::ui::ModalLayer&>(layer->view()).presence.get() : nullptr,
                    now());
  }
  std::string SnackBar() {
    // Asks for the shown bar, not the current one that SnackBarText reads. That text is empty as
    // soon as the bar's time is up, while the table here still expects to see the bar leaving.
    const kv::ui::SnackBarEntry* bar = runtime().shownSnackBar();
    return Presence("snack bar", bar ? bar->presence.get() : nullptr, now());
  }
  // The tab's content as it fades through, and the new destination's indicator.
  std::string TabChange(const std::string& destination) {
    Node* content = FindWhere([](const Node& n) { return dynamic_cast<const kv::ui::FadeThrough*>(&n.view()); });
    Node* chosen = FindControl(destination);
    if (!content || !chosen) return "(not found)";
    const std::vector<kv::GroupKind> groups = TopLevelGroups(*content);
    // The first group decides the phase: a plain one is the old content fading, a scaled one the
    // new content growing, and none means that the transition is over.
    std::string seen = groups.empty()                              ? "new content shown"
                       : groups.front() == kv::GroupKind::kPlain  ? "old content fading out"
                       : groups.front() == kv::GroupKind::kScaled ? "new content growing in"
                                                                   : "(unexpected group)";
    // Its outlined and filled icons cross-fade while the indicator grows.
    return seen + " · indicator " + (TopLevelGroups(*chosen).empty() ? "grown" : "growing");
  }
  std::string StateLayer(const std::string& control) {
    Node* node = FindControl(control);
    if (!node) return "(not found)";
    const AnimatedValue& layer = node->motion.layer;
    // Comparing with the target instead of a fixed value makes this work for a layer fading in as
    // well as out.
    return layer.At(now()) == layer.target() ? "state layer at rest" : "state layer fading";
  }
  std::string Ripple(const std::string& control) {
    Node* node = FindControl(control);
    if (!node || !node->motion.ripple) return "no ripple";
    // A ripple record that is still present but has faded to zero counts as none.
    const float shown = node->motion.ripple->presence.At(now());
    return shown >= 1 ? "ripple spreading" : shown > 0 ? "ripple fading" : "no ripple";
  }
  std::string ListAndThumb() {
    Node* list = List();
    if (!list) return "(no list)";
    const auto& s = list->Local<kv::ui::ScrollState>();
    const float thumb = s.ThumbVisibility(now());
    // The list is still only when its offset equals its target exactly; the thumb is judged
    // separately, since it outlasts the glide by a second before it starts to fade.
    return std::string(s.offset == s.target() ? "list still" : "list gliding") + " · thumb " +
           (thumb >= 1 ? "shown" : thumb > 0 ? "fading" : "hidden");
  }
  std::string Colours() {
    const float shown = runtime().theme().systemContrastShown;
    // Without a system palette the answer is the brand's colours, whatever the shown fraction
    // says.
    return !runtime().theme().systemContrast ? "brand colours"
           : shown >= 1                      ? "contrast colours"
                                             : "colours changing";
  }
};

TEST_F(TimingEdges, EachDelayAndTransitionEndsOnItsMillisecond) {
  struct Edge {
    int ms;  // after the act
    const char* before;
    const char* after;
  };
  // The functions capture the fixture, not its host, so they stay usable when the loop below
  // replaces the host between cases.
  const struct Case {
    const char* what;
    kv::Size window;
    std::function<void()> prepare;  // the scene, left to settle before the act
    std::function<void()> act;      // at 0 ms
    std::function<std::string()> seen;
    std::vector<Edge> edges;  // in time order
  } cases[] = {
      {"the pointer rests on the information button", kWide, [] {},
       [this] { runtime().PointerMove(CentreOf("О предварительной версии")); }, [this] { return Tooltip(); },
       {{500, "no tooltip", "tooltip entering"}, {650, "tooltip entering", "tooltip shown"}}},
      {"keyboard focus stays on the information button", kWide, [] {},
       [this] { runtime().KeyDown(Key::Tab); }, [this] { return Tooltip(); },
       {{500, "no tooltip", "tooltip entering"}, {650, "tooltip entering", "tooltip shown"}}},
      {"the pointer leaves the information button's tooltip", kWide,
       [this] {
         runtime().PointerMove(CentreOf("О предварительной версии"));
         // One second is well past the 650 ms at which the tooltip is fully shown, so its exit is
         // measured from a complete tooltip.
         host().Advance(Milliseconds(1000));
       },
       [this] { runtime().PointerLeave(); }, [this] { return Tooltip(); },
       {{100, "tooltip leaving", "no tooltip"}}},
      {"a launch fails and the snack bar says so", kWide,
       [this] {
         ServeLauncher(LaunchAnswer::NotLaunched);
         Show(Scene::Locations);
         // Focus is placed during preparation, which leaves a single key press for the act.
         TabTo("Открыть сайт");
       },
       [this] {
         runtime().KeyDown(Key::Enter);
         // Lets the launcher's answer arrive within the act, before the first frame is drawn. The
         // 4000 ms in the table count from the act too, not from the end of the bar's entrance.
         host().Settle();
       },
       [this] { return SnackBar(); },
       {{250, "snack bar entering", "snack bar shown"},
        {4000, "snack bar shown", "snack bar leaving"},
        {4150, "snack bar leaving", "no snack bar"}}},
      {"Enter opens the dialog", kWide, [this] { TabTo("Подключение готовится"); },
       [this] {
         runtime().KeyDown(Key::Enter);
         host().Settle();
       },
       [this] { return Dialog(); }, {{400, "dialog entering", "dialog shown"}}},
      {"Escape closes the dialog", kWide, [this] { Show(Scene::Dialog); }, [this] { runtime().KeyDown(Key::Escape); },
       [this] { return Dialog(); }, {{200, "dialog leaving", "no dialog"}}},
      {"a destination is clicked", kWide, [] {}, [this] { ClickText("Локации"); },
       [this] { return TabChange("Локации"); },
       {{90, "old content fading out · indicator growing", "new content growing in · indicator growing"},
        {300, "new content growing in · indicator growing", "new content shown · indicator grown"}}},
      {"the pointer comes onto a button", kWide, [] {},
       [this] { runtime().PointerMove(CentreOf("Мой билет в интернет")); },
       [this] { return StateLayer("Мой билет в интернет"); }, {{150, "state layer fading", "state layer at rest"}}},
      {"Space presses a button", kWide,
       [this] {
         // A successful launch keeps a failure's snack bar out of this scene.
         ServeLauncher(LaunchAnswer::Launched);
         Show(Scene::Locations);
         TabTo("Открыть сайт");
       },
       [this] { runtime().KeyDown(Key::Space); }, [this] { return Ripple("Открыть сайт"); },
       {{300, "ripple spreading", "ripple fading"}, {450, "ripple fading", "no ripple"}}},
      {"Down scrolls the list", kNarrow, [] {}, [this] { runtime().KeyDown(Key::Down); },
       [this] { return ListAndThumb(); },
       {{200, "list gliding · thumb shown", "list still · thumb shown"},
        {1200, "list still · thumb shown", "list still · thumb fading"},
        {1350, "list still · thumb fading", "list still · thumb hidden"}}},
      {"the pointer leaves the scrollbar", kNarrow,
       [this] {
         Node* list = List();
         ASSERT_NE(list, nullptr);
         const kv::Rect box = list->GlobalBounds();
         const auto bar = kv::ui::ScrollbarOf(list->Local<kv::ui::ScrollState>(), {0, 0, box.width, box.height},
                                              runtime().theme().components.scrollbar);
         // The track is measured from the list's own corner, because the viewport passed above
         // starts at 0,0; adding the box's position turns it into window coordinates. The pointer
         // lands in the middle of the track's width, 10 below its top.
         runtime().PointerMove({box.x + bar.track.x + bar.track.width / 2, box.y + bar.track.y + 10});
       },
       [this] { runtime().PointerMove({20, 300}); }, [this] { return ListAndThumb(); },
       {{1000, "list still · thumb shown", "list still · thumb fading"},
        {1150, "list still · thumb fading", "list still · thumb hidden"}}},
      {"the system's contrast theme is turned on", kWide, [] {},
       [this] { runtime().SetSystemContrast(kSystem); }, [this] { return Colours(); },
       {{200, "colours changing", "contrast colours"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already called SetUp once. Repeating the pair gives each case a new
    // host, so focus, pointer and scroll position do not carry over.
    TearDown();
    SetUp();
    StartProgram(c.window);
    c.prepare();
    // Whatever the preparation set moving must come to rest first, or its transitions would mix
    // with the one being timed.
    host().FinishAnimations();
    DrawFrame();
    const kv::TimePoint start = now();
    c.act();
    DrawFrame();  // the frame that follows the input starts what it changed
    for (const Edge& e : c.edges) {
      for (const auto& [at, expected] : {std::pair{Milliseconds(e.ms) - kJust, e.before},
                                          std::pair{Milliseconds(e.ms) + kJust, e.after}}) {
        ASSERT_TRUE(start + at > now()) << "edges out of order";
        // Advance takes a distance, so the step is worked out from the current time. Edges at 500
        // and 650 give steps of 490, 20, 130 and 20 ms.
        host().Advance(std::chrono::duration_cast<Milliseconds>(start + at - now()));
        DrawFrame();
        EXPECT_EQ(c.seen(), expected) << "at " << at.count() << " ms";
      }
    }
  }
}

}  // namespace
}  // namespace kestrov::testing
