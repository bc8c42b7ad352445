// Random runs of frames through the frame renderer: random scenes (shapes, gradients,
// pictures, text, clips, translations, plain, scaled, upcoming and kept groups, pops without
// pushes and groups left open) changed a little from frame to frame, as a UI changes. Each
// frame, drawn from its damage over the pixels of the frame before, must equal the same
// frame drawn whole, pixel for pixel, and no pixel may change outside the damage reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "portable/raster/frame_renderer.h"
#include "portable/raster/render_to_buffer.h"
#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

// Each scale the test uses gives whole pixel sizes here (64 x 48 at 1.25 is 80 x 60), so cutting
// the products to int loses nothing and the retained buffer has the size of the frame drawn whole.
constexpr Size kLogical{64, 48};

// One element of a scene: a drawing, or a container of elements.
struct Element {
  // The order carries meaning. Kinds before kClip have no children, and Make picks only from those
  // at its deepest level; kClip to kUpcomingGroup are containers; Record closes everything from
  // kGroup on with PopOpacity. A new kind must go into the right range.
  enum Kind {
    kFill,
    kRoundedFill,
    kStroke,
    kGradient,
    kPicture,
    kText,
    kClip,
    kRoundedClip,
    kTranslation,
    kGroup,
    kScaledGroup,
    kUpcomingGroup,
    kStrayPop,  // a pop without its push (which of the three: `variant`)
  };
  // The defaults make a plain square-cornered fill, which MakeScene relies on for its background
  // element.
  Kind kind = kFill;
  Rect rect;
  float radius = 0;
  float value = 0;  // stroke width, em size or opacity
  float scale = 1;
  Point point;  // gradient end, translation, scale centre
  Color color;
  int variant = 0;     // which picture, fit or pop
  bool open = false;   // a container whose pop is left out
  std::vector<Element> children;

  bool IsContainer() const { return kind >= kClip && kind <= kUpcomingGroup; }
};

struct Scene {
  Color background{0xFFF4F4F4};
  bool kept = false;            // the page as a kept group, the overlay over it
  std::vector<Element> page, overlay;
};

// Every random choice comes from one engine, so a seed replays a whole run with the same build.
// Adding, removing or reordering a draw changes everything drawn after it, and standard libraries
// may map the same engine output to different values.
class SceneMaker {
 public:
  explicit SceneMaker(uint32_t seed) : random_(seed) {}

  // Gives 0 to below - 1; `below` must be at least 1, so callers picking from a list rule out an
  // empty one first.
  int Int(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  bool Chance(int percent) { return Int(100) < percent; }
  // Mostly quarters of a pixel (as layouts give), sometimes any fraction.
  float Coord(float lo, float hi) {
    const float v = std::uniform_real_distribution<float>(lo, hi)(random_);
    // For example 10.3 becomes 41.2, rounds to 41 and gives 10.25.
    return Chance(70) ? std::round(v * 4) / 4 : v;
  }
  Color AnyColor() {
    static const uint32_t kAlphas[] = {0xFF, 0xFF, 0xC0, 0x80, 0x30};
    const uint32_t rgb = std::uniform_int_distribution<uint32_t>(0, 0xFFFFFF)(random_);
    return Color{kAlphas[Int(5)] << 24 | rgb};
  }
  // Starts up to 8 units before the left and top edges and may run past the right and bottom ones,
  // so clipping at the frame's border is exercised too.
  Rect AnyRect() {
    const float x = Coord(-8, kLogical.width), y = Coord(-8, kLogical.height);
    return {x, y, Coord(1, 36), Coord(1, 28)};
  }
  // Half the values come from the table, because a uniform draw would hardly ever hit exactly 0 or
  // 1, or land just below 1.
  float Opacity() {
    static const float kOpacities[] = {0, 1, 0.999f, 0.5f, 0.25f, 0.8f};
    return Chance(50) ? kOpacities[Int(6)] : Coord(0, 1);
  }
  float Scale() {
    static const float kScales[] = {1, 0.92f, 0.96f, 1.1f, 0.5f};
    return kScales[Int(5)];
  }

  Element Make(int depth) {
    Element e;
    // Below depth 3 all 13 kinds are possible; at depth 3 only the six drawings are, which ends
    // the recursion.
    const int kinds = depth < 3 ? Element::kStrayPop + 1 : Element::kClip;
    e.kind = static_cast<Element::Kind>(Int(kinds));
    // Seven in ten stray pops become fills, which leaves about 2 % of the elements as pops that
    // could upset the nesting around them.
    if (e.kind == Element::kStrayPop && !Chance(30)) e.kind = Element::kFill;
    e.rect = AnyRect();
    e.radius = Chance(30) ? 0 : Coord(0, 12);
    e.color = AnyColor();
    e.point = {Coord(-10, 74), Coord(-10, 58)};
    e.variant = Int(3);
    switch (e.kind) {
      case Element::kStroke: e.value = Coord(0.5f, 4); break;
      case Element::kText: e.value = Coord(6, 16); break;
      // Replaces the wide point drawn above: a shift of up to 74 units would push most children
      // out of the frame.
      case Element::kTranslation: e.point = {Coord(-12, 12), Coord(-12, 12)}; break;
      case Element::kGroup: e.value = Opacity(); break;
      case Element::kScaledGroup:
        e.value = Opacity();
        e.scale = Scale();
        break;
      default: break;
    }
    if (e.IsContainer()) {
      e.open = Chance(3);
      // One to four children, so a new container is never empty.
      for (int i = Int(4) + 1; i > 0; --i) e.children.push_back(Make(depth + 1));
    }
    return e;
  }

  std::vector<Element> MakeList(int count) {
    std::vector<Element> list;
    for (int i = 0; i < count; ++i) list.push_back(Make(0));
    return list;
  }

  Scene MakeScene() {
    Scene s;
    s.kept = Chance(30);
    if (Chance(50)) {
      // A page that paints its own background first.
      Element background;
      background.rect = {0, 0, kLogical.width, kLogical.height};
      background.color = Color{0xFF101418};
      s.page.push_back(background);
    }
    // The temporary list lives until the loop ends, so its elements can be moved out. The page
    // gets two to seven of them, after the background if there is one.
    for (Element& e : MakeList(Int(6) + 2)) s.page.push_back(std::move(e));
    s.overlay = MakeList(Int(3));
    return s;
  }

  // Every element, containers' children included, with the list that holds it.
  void Collect(std::vector<Element>& list, std::vector<std::pair<std::vector<Element>*, size_t>>& out) {
    for (size_t i = 0; i < list.size(); ++i) {
      // Stores list and index rather than the element, since erasing and swapping need the list.
      // An insertion or erasure makes the entries stale, so Change collects afresh each time and
      // makes at most one such edit.
      out.emplace_back(&list, i);
      if (list[i].IsContainer()) Collect(list[i].children, out);
    }
  }

  // One small change, as a frame of a UI makes.
  void Change(Scene& s) {
    std::vector<std::pair<std::vector<Element>*, size_t>> all;
    Collect(s.page, all);
    Collect(s.overlay, all);
    // One roll decides: 0-3 toggles `kept`, 4-5 the background, 6-13 inserts, 14-19 erases, 20-24
    // swaps with the next element, and the rest changes a field.
    const int what = Int(100);
    if (what < 4) {
      s.kept = !s.kept;
      return;
    }
    if (what < 6) {
      s.background = AnyColor().WithOpacity(1);
      return;
    }
    // With no elements left the only edit possible is an insertion; going on would call Int(0)
    // below.
    if (all.empty() || what < 14) {
      std::vector<Element>& into = Chance(70) ? s.page : s.overlay;
      // The position runs from 0 to size inclusive, so appending and inserting into an empty list
      // both work. Make(1) starts one level down and so nests less deeply than a top-level
      // element.
      into.insert(into.begin() + Int(int(into.size()) + 1), Make(1));
      return;
    }
    auto [list, index] = all[size_t(Int(int(all.size())))];
    Element& e = (*list)[index];
    if (what < 20) {
      // A container takes its children with it. `e` dangles from here on, hence the return.
      list->erase(list->begin() + std::ptrdiff_t(index));
      return;
    }
    // The last element has no next one, so the roll falls through to a field change.
    if (what < 25 && index + 1 < list->size()) {
      std::swap((*list)[index], (*list)[index + 1]);
      return;
    }
    // The field may be one that the element's kind doesn't record, such as the scale of a fill.
    // The list then stays the same, which tests a frame without changes.
    switch (Int(7)) {
      case 0: e.color = AnyColor(); break;
      case 1: e.rect = e.rect.Translated(Coord(-3, 3), Coord(-3, 3)); break;
      case 2:
        e.rect.width = Coord(1, 36);
        e.radius = Coord(0, 12);
        break;
      // Text gets a new em size; every other kind gets a value from 0 to 1, so a stroke may end up
      // with width 0.
      case 3: e.value = e.kind == Element::kText ? Coord(6, 16) : Opacity(); break;
      case 4: e.scale = Scale(); break;
      case 5: e.point = {e.point.x + Coord(-2, 2), e.point.y + Coord(-2, 2)}; break;
      default: e.variant = Int(3); break;
    }
  }

 private:
  std::mt19937 random_;
};

// Turns a scene into draw commands. Glyphs and pictures live as long as the recorder, so an
// unchanged element refers to the same objects in every frame instead of to equal copies.
class Recorder {
 public:
  Recorder()
      : glyphs_(std::make_shared<test::BlockGlyphs>(0)),
        pictures_{test::SolidPicture(3, 2, 0xFF2040C0u), std::make_shared<const PixelBuffer>(test::FourColours()),
                  test::SolidPicture(5, 4, 0x80402010u)} {}

  void Record(const Scene& s, DisplayList& list) const {
    list.Clear();
    if (s.kept) list.PushKeptGroup();
    for (const Element& e : s.page) Record(e, list);
    // Kept groups are closed by PopOpacity like the other groups. If the page holds a stray pop or
    // an open group, this pop may not pair with the push above.
    if (s.kept) list.PopOpacity();
    for (const Element& e : s.overlay) Record(e, list);
  }

 private:
  void Record(const Element& e, DisplayList& list) const {
    const CornerRadii radii = CornerRadii::All(e.radius);
    // Drawings and stray pops return from the switch; containers only push there and break, to
    // reach the children and the pop below.
    switch (e.kind) {
      case Element::kFill: list.FillRect(e.rect, e.color); return;
      case Element::kRoundedFill: list.FillRoundedRect(e.rect, radii, e.color); return;
      case Element::kStroke: list.StrokeRoundedRect(e.rect, radii, e.value, e.color); return;
      case Element::kGradient: {
        // The second stop inverts red and green and keeps alpha and blue: 0xFF102030 becomes
        // 0xFFEFDF30.
        const GradientStop stops[] = {{0, e.color}, {1, Color{e.color.argb ^ 0x00FFFF00u}}};
        list.FillLinearGradient(e.rect, {e.rect.x, e.rect.y}, e.point, stops);
        return;
      }
      case Element::kPicture:
        // `variant` selects picture and fit together. The alignment reuses fields made for other
        // kinds: a radius of 0 to 12 maps to -1 to 1, and a point.y of 58 to 1.
        list.DrawPicture(pictures_[size_t(e.variant)], e.rect, PictureFit(e.variant),
                         {e.radius / 6 - 1, e.point.y / 29 - 1});
        return;
      case Element::kText: {
        // Variant 0 gives glyphs 1, 0 and 3 on the rectangle's bottom edge. The uneven steps of
        // 4.1 and 7.3 put the three at different fractions of a pixel.
        const GlyphPlacement run[] = {{uint32_t(e.variant + 1), {e.rect.x, e.rect.bottom()}},
                                      {0, {e.rect.x + 4.1f, e.rect.bottom()}},
                                      {uint32_t(e.variant + 3), {e.rect.x + 7.3f, e.rect.bottom()}}};
        list.DrawGlyphs(glyphs_, e.value, e.color, run);
        return;
      }
      case Element::kStrayPop:
        if (e.variant == 0) list.PopClip();
        if (e.variant == 1) list.PopOpacity();
        if (e.variant == 2) list.PopTranslation();
        return;
      case Element::kClip: list.PushClipRect(e.rect); break;
      case Element::kRoundedClip: list.PushClipRoundedRect(e.rect, radii); break;
      case Element::kTranslation: list.PushTranslation(e.point.x, e.point.y); break;
      case Element::kGroup: list.PushOpacity(e.value); break;
      case Element::kScaledGroup: list.PushScaledGroup(e.value, e.scale, e.point); break;
      case Element::kUpcomingGroup: list.PushUpcomingGroup(); break;
    }
    for (const Element& child : e.children) Record(child, list);
    // Without its pop the container stays open, and the elements recorded after it follow inside
    // it.
    if (e.open) return;
    if (e.kind == Element::kClip || e.kind == Element::kRoundedClip) list.PopClip();
    if (e.kind == Element::kTranslation) list.PopTranslation();
    // Covers all three group kinds. kStrayPop also compares greater than kGroup, but has returned
    // from the switch already.
    if (e.kind >= Element::kGroup) list.PopOpacity();
  }

  std::shared_ptr<test::BlockGlyphs> glyphs_;
  std::shared_ptr<const PixelBuffer> pictures_[3];
};

// The list as text, for a failure's message.
std::string Describe(const DisplayList& list) {
  std::ostringstream out;
  auto rect = [&](const Rect& r) { out << " " << r.x << "," << r.y << " " << r.width << "x" << r.height; };
  for (const DrawCommand& command : list.commands()) {
    // The visitor needs a handler for each command type, so a new command must get a line here.
    std::visit(Overloaded{
                   [&](const draw::FillRect& c) { out << "fill", rect(c.rect), out << std::hex << " " << c.color.argb; },
                   [&](const draw::FillRoundedRect& c) { out << "rounded fill", rect(c.rect), out << " r" << c.radii.topLeft; },
                   [&](const draw::StrokeRoundedRect& c) { out << "stroke", rect(c.rect), out << " w" << c.width; },
                   [&](const draw::LinearGradient& c) { out << "gradient", rect(c.rect); },
                   [&](const draw::Picture& c) { out << "picture " << c.picture, rect(c.destination); },
                   [&](const draw::GlyphRun& c) { out << "text at " << list.glyphs(c.glyphs)[0].baseline.x << " size " << c.emSize; },
                   [&](const draw::PushClipRect& c) { out << "clip", rect(c.rect); },
                   [&](const draw::PushClipRoundedRect& c) { out << "rounded clip", rect(c.rect); },
                   [&](const draw::PopClip&) { out << "pop clip"; },
                   [&](const draw::PushGroup& c) {
                     out << "group kind " << int(c.kind) << " opacity " << c.opacity << " scale " << c.scale;
                   },
                   [&](const draw::PopGroup&) { out << "pop group"; },
                   [&](const draw::PushTranslation& c) { out << "translate " << c.offset.x << "," << c.offset.y; },
                   [&](const draw::PopTranslation&) { out << "pop translation"; },
               },
               command);
    // A fill leaves the stream in hexadecimal, which would otherwise carry over to a later group's
    // kind.
    out << std::dec << "\n";
  }
  return out.str();
}

// Each seed has its own scene, renderer and retained buffer, and the buffer is carried from frame
// to frame so that damage has earlier pixels to build on. The test stops after three failures to
// keep the output readable.
TEST(FrameDifferential, EveryFrameFromItsDamageEqualsTheFrameDrawnWhole) {
  // KV_FRAME_RUNS=30000 searches further (about two minutes) after a change to the raster.
  const char* runs = std::getenv("KV_FRAME_RUNS");
  // Text that isn't a number reads as 0, which means no runs at all.
  const uint32_t kRuns = runs ? uint32_t(std::strtoul(runs, nullptr, 10)) : 300;
  constexpr int kFrames = 10;
  const float kScales[] = {1, 1.25f, 1.5f, 2};
  Recorder recorder;
  int failures = 0;
  for (uint32_t seed = 1; seed <= kRuns && failures < 3; ++seed) {
    SceneMaker maker(seed);
    Scene scene = maker.MakeScene();
    float scale = kScales[maker.Int(4)];
    FrameRenderer renderer;
    PixelBuffer retained(int(kLogical.width * scale), int(kLogical.height * scale));
    DisplayList before, list;
    for (int frame = 0; frame < kFrames && failures < 3; ++frame) {
      if (frame > 0) {
        for (int changes = maker.Int(3) + 1; changes > 0; --changes) maker.Change(scene);
        // A rest between two frames must not show in the pixels either.
        if (maker.Chance(5)) renderer.Rest();
        if (maker.Chance(3)) {
          // One time in four this picks the same scale again. The buffer is replaced all the same
          // and no longer holds the previous frame, yet the result must still match.
          scale = kScales[maker.Int(4)];
          retained = PixelBuffer(int(kLogical.width * scale), int(kLogical.height * scale));
        }
      }
      // Keeps the last frame's commands for the failure message; Record clears the older list and
      // refills it.
      std::swap(before, list);
      recorder.Record(scene, list);
      // Must be taken before Render paints into the buffer, as it stands for what was on screen
      // until now.
      const PixelBuffer shown = retained;
      const std::span<const IntRect> damage = renderer.Render(list, retained.view(), scale, scene.background);
      const std::vector<IntRect> rects(damage.begin(), damage.end());
      auto whole = RenderToBuffer(list, kLogical, scale, scene.background);
      ASSERT_TRUE(whole.ok());
      int differing = 0, unpresented = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < retained.height(); ++y) {
        for (int x = 0; x < retained.width(); ++x) {
          const uint32_t now = retained.view().At(x, y);
          // The increment runs only for a differing pixel, so the position stored is the first one
          // in row order.
          if (now != whole->view().At(x, y) && differing++ == 0) firstX = x, firstY = y;
          // Counts changed pixels that no damage rectangle holds. Rectangles are half open: x0 =
          // 2, x1 = 4 covers columns 2 and 3.
          unpresented += now != shown.view().At(x, y) &&
                         std::none_of(rects.begin(), rects.end(), [&](const IntRect& r) {
                           return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                         });
        }
      }
      if (differing == 0 && unpresented == 0) continue;
      // The run goes on with the wrong pixels still in `retained`, so later failures of the same
      // seed may only follow from the first.
      ++failures;
      ADD_FAILURE() << "seed " << seed << ", frame " << frame << " at scale " << scale << ": " << differing
                    << " pixels differ from the frame drawn whole (first at " << firstX << "," << firstY << "), "
                    << unpresented << " changed outside the damage\nframe before:\n"
                    << Describe(before) << "this frame:\n"
                    << Describe(list);
    }
  }
}

}  // namespace
}  // namespace kv
