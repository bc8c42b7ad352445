// The UI program's frames at 1050×820: the first frame of each tab (build, layout, paint
// and rasterise from a fresh page) and the steady state (the page described again after a
// state change, laid out, painted and rasterised).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "contracts/windowing_contract.h"
#include "portable/core/task.h"
#include "portable/raster/frame_renderer.h"
#include "portable/raster/rasterizer.h"
#include "toolkit/core/node.h"
#include "runtime/headless_host.h"
#include "ui/features/kestrov/preview_app.h"
#include "ui/main_kestrov_preview.h"

namespace {

kestrov::PreviewHomeState& Home(kv::ui::HeadlessHost& host) {
  std::function<kv::ui::Node*(kv::ui::Node&)> find = [&](kv::ui::Node& n) -> kv::ui::Node* {
    if (dynamic_cast<const kestrov::PreviewHome*>(&n.view())) return &n;
    for (auto& c : n.children())
      if (auto* hit = find(*c)) return hit;
    return nullptr;
  };
  auto* node = static_cast<kv::ui::StatefulNode*>(find(*host.runtime().root()));
  return static_cast<kestrov::PreviewHomeState&>(node->state());
}

std::unique_ptr<kv::ui::HeadlessHost> StartedHost(int tab, float scale) {
  auto created = kv::ui::HeadlessHost::Create(KV_BENCH_DATA_DIR);
  if (!created.ok()) {
    std::fprintf(stderr, "%s\n", created.error().message.c_str());
    std::abort();
  }
  auto host = std::move(created).value();
  (void)host->channels().SetHandler(kv::contract::windowing::kChannel,
                                    [](const std::string&, const kv::Value&, kv::Reply r) { r.Success(nullptr); });
  host->SetViewport({1050, 820}, scale);
  kv::Start(host->scheduler(), kestrov::main());
  host->Settle();
  host->runtime().Update();
  // Select the tab through the page's state, as the navigation bar would.
  auto& state = Home(*host);
  state.RequestRebuild([&] { state.selectedTab = tab; });
  return host;
}

void BM_FirstFrame(benchmark::State& st) {
  const int tab = int(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    auto host = StartedHost(tab, 1.0f);
    kv::PixelBuffer target(1050, 820);
    kv::DisplayList list;
    kv::Rasterizer raster;
    st.ResumeTiming();
    host->runtime().Frame(list);
    raster.Render(list, target.view(), 1.0f);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_FirstFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SteadyFrame(benchmark::State& st) {
  const int tab = int(st.range(0));
  auto host = StartedHost(tab, 1.0f);
  auto& home = Home(*host);
  kv::PixelBuffer target(1050, 820);
  kv::DisplayList list;
  kv::Rasterizer raster;
  host->runtime().Frame(list);
  raster.Render(list, target.view(), 1.0f);
  for (auto _ : st) {
    home.RequestRebuild();
    host->runtime().Frame(list);
    raster.Render(list, target.view(), 1.0f);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_SteadyFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Build and layout alone, and paint (recording) alone, of a steady frame.
void BM_SteadyBuildLayout(benchmark::State& st) {
  auto host = StartedHost(int(st.range(0)), 1.0f);
  auto& home = Home(*host);
  host->runtime().Update();
  for (auto _ : st) {
    home.RequestRebuild();
    host->runtime().Update();
  }
}
BENCHMARK(BM_SteadyBuildLayout)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_SteadyPaint(benchmark::State& st) {
  auto host = StartedHost(int(st.range(0)), 1.0f);
  kv::DisplayList list;
  host->runtime().Frame(list);
  for (auto _ : st) {
    host->runtime().Frame(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(BM_SteadyPaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The glyph cache's hit path: every glyph of the My ticket tab's frame asked for again at
// the size and subpixel phase it was drawn with (all masks already made).
void BM_GlyphCacheHit(benchmark::State& st) {
  auto host = StartedHost(2, 1.0f);
  kv::DisplayList list;
  host->runtime().Frame(list);
  kv::PixelBuffer target(1050, 820);
  kv::Rasterizer().Render(list, target.view(), 1.0f);
  int64_t glyphs = 0;
  for (auto _ : st) {
    for (const kv::DrawCommand& command : list.commands()) {
      const auto* run = std::get_if<kv::draw::GlyphRun>(&command);
      if (!run) continue;
      kv::GlyphSource& source = *list.glyphSource(run->source);
      for (const kv::GlyphPlacement& g : list.glyphs(run->glyphs)) {
        benchmark::DoNotOptimize(source.Mask(g.glyph, run->emSize, int(std::lround(g.baseline.x * kv::kGlyphSubpixelPhases)) % kv::kGlyphSubpixelPhases));
        ++glyphs;
      }
    }
  }
  st.SetItemsProcessed(glyphs);
}
BENCHMARK(BM_GlyphCacheHit)->Unit(benchmark::kNanosecond);

// The text of the My ticket tab's steady frame alone, rasterised onto a white frame: the
// glyph runs with the clips, opacities and translations around them, nothing else. Isolates
// the text path from the rest of the page, whose content changes between versions.
kv::DisplayList TextOnly(const kv::DisplayList& list) {
  kv::DisplayList text;
  for (const kv::DrawCommand& command : list.commands()) {
    std::visit(kv::Overloaded{
                   [&](const kv::draw::GlyphRun& c) {
                     text.DrawGlyphs(list.glyphSources()[c.source], c.emSize, c.color, list.glyphs(c.glyphs));
                   },
                   [&](const kv::draw::PushClipRect& c) { text.PushClipRect(c.rect); },
                   [&](const kv::draw::PushClipRoundedRect& c) { text.PushClipRoundedRect(c.rect, c.radii); },
                   [&](const kv::draw::PopClip&) { text.PopClip(); },
                   [&](const kv::draw::PushGroup& c) { text.PushOpacity(c.opacity); },
                   [&](const kv::draw::PopGroup&) { text.PopOpacity(); },
                   [&](const kv::draw::PushTranslation& c) { text.PushTranslation(c.offset.x, c.offset.y); },
                   [&](const kv::draw::PopTranslation&) { text.PopTranslation(); },
                   [](const kv::OneOf<kv::draw::FillRect, kv::draw::FillRoundedRect, kv::draw::StrokeRoundedRect,
                                      kv::draw::LinearGradient, kv::draw::Picture> auto&) {},
               },
               command);
  }
  return text;
}

void BM_TextFrame(benchmark::State& st) {
  auto host = StartedHost(2, 1.0f);
  kv::DisplayList list;
  host->runtime().Frame(list);
  const kv::DisplayList text = TextOnly(list);
  kv::PixelBuffer target(1050, 820);
  kv::Rasterizer raster;
  raster.Render(text, target.view(), 1.0f);
  for (auto _ : st) {
    std::fill(target.data(), target.data() + size_t(target.width()) * size_t(target.height()), 0xFFFFFFFFu);
    raster.Render(text, target.view(), 1.0f);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_TextFrame)->Unit(benchmark::kMicrosecond);

// A frame in the middle of a transition (build, layout, paint and rasterise what changed
// since the frame 16 ms before), at scale 1.0 and 1.5: a hover's state layer fading in on
// the Home tab's first button 50 ms after the pointer came, a held press's ripple on it
// 100 ms after the press, and the tab change (indicator growing, content fading through)
// 50 ms after it began (the old content fading out while the new one's layer is drawn
// ahead, a band a frame), 100 ms after (the first frame of the new content) and 150 ms
// after (the layer composited again at a new opacity); the dialog opened by that button,
// 0, 50 and 200 ms into its entry (the scrim fading in over the page, the dialog rising),
// and closed by Escape, 50 and 150 ms into its exit. "redrawn" is the fraction of the
// window's pixels the frame redrew.
void BM_TransitionFrame(benchmark::State& st) {
  enum Transition { kRipple, kTabChange, kHover, kDialog, kDialogExit };
  const auto transition = Transition(st.range(0));
  const float scale = float(st.range(1)) / 10;
  auto host = StartedHost(0, scale);
  auto& home = Home(*host);
  kv::PixelBuffer target(int(1050 * scale), int(820 * scale));
  kv::DisplayList list;
  kv::FrameRenderer renderer;
  const kv::Color background = host->runtime().theme().pageBackground;
  host->runtime().Frame(list);
  renderer.Render(list, target.view(), scale, background);
  const kv::Point press{525, 626};  // on "Подключение готовится"
  int tab = 0;
  double redrawn = 0;
  // A frame after which nothing moves: the engine's session then lets the kept pixels go.
  const auto RestingFrame = [&] {
    host->runtime().Frame(list);
    renderer.Render(list, target.view(), scale, background);
    renderer.Rest();
  };
  for (auto _ : st) {
    st.PauseTiming();
    switch (transition) {
      case kTabChange:
        tab = (tab + 1) % 3;
        home.RequestRebuild([&] { home.selectedTab = tab; });
        host->runtime().Update();
        break;
      case kRipple:
        // Held (a release would open the button's dialog), then let go off the button.
        host->runtime().PointerUp({5, 5});
        host->FinishAnimations();
        RestingFrame();
        host->runtime().PointerMove(press);
        host->runtime().PointerDown(press);
        break;
      case kHover:
        host->runtime().PointerLeave();
        host->FinishAnimations();
        RestingFrame();
        host->runtime().PointerMove(press);
        break;
      case kDialog:
        // Closed (its exit ended), then opened by its button: the scrim fades in over the
        // whole window while the dialog rises.
        host->runtime().KeyDown(kv::ui::Key::Escape);
        host->FinishAnimations();
        RestingFrame();
        host->runtime().PointerMove(press);
        host->runtime().PointerDown(press);
        host->runtime().PointerUp(press);
        break;
      case kDialogExit:
        // Closed (its exit ended), opened by its button and settled, then closed by Escape.
        host->FinishAnimations();
        RestingFrame();
        host->runtime().PointerMove(press);
        host->runtime().PointerDown(press);
        host->runtime().PointerUp(press);
        host->FinishAnimations();
        RestingFrame();
        host->runtime().KeyDown(kv::ui::Key::Escape);
        break;
    }
    // Frames every 16 ms from the start, as the window asks for them, the last one 16 ms
    // before the frame measured.
    const int64_t moment = st.range(2);
    host->Advance(kv::Milliseconds(moment % 16));
    for (int64_t t = moment % 16; t < moment; t += 16) {
      host->runtime().Frame(list);
      renderer.Render(list, target.view(), scale, background);
      host->Advance(kv::Milliseconds(16));
    }
    st.ResumeTiming();
    host->runtime().Frame(list);
    const auto rects = renderer.Render(list, target.view(), scale, background);
    benchmark::DoNotOptimize(target.data());
    st.PauseTiming();
    double area = 0;
    for (const kv::IntRect& r : rects) area += double(r.width()) * r.height();
    redrawn += area / (double(target.width()) * target.height());
    st.ResumeTiming();
  }
  st.counters["redrawn"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}
// Arguments: the transition, the scale x 10, the moment measured in milliseconds.
BENCHMARK(BM_TransitionFrame)
    ->ArgsProduct({{0}, {10, 15}, {100}})
    ->ArgsProduct({{1}, {10, 15}, {50, 100, 150}})
    ->ArgsProduct({{2}, {10, 15}, {50}})
    ->ArgsProduct({{3}, {10, 15}, {0, 50, 200}})
    ->ArgsProduct({{4}, {10, 15}, {50, 150}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
