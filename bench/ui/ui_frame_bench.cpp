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
    for (const kv::DrawCommand& c : list.commands()) {
      if (c.op != kv::DrawOp::kGlyphRun) continue;
      kv::GlyphSource& source = *list.glyphSources()[c.resource];
      for (const kv::GlyphPlacement& g : list.glyphs().subspan(c.first, c.count)) {
        benchmark::DoNotOptimize(source.Mask(g.glyph, c.value, int(std::lround(g.baseline.x * kv::kGlyphSubpixelPhases)) % kv::kGlyphSubpixelPhases));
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
  for (const kv::DrawCommand& c : list.commands()) {
    switch (c.op) {
      case kv::DrawOp::kGlyphRun:
        text.DrawGlyphs(list.glyphSources()[c.resource], c.value, c.color, list.glyphs().subspan(c.first, c.count));
        break;
      case kv::DrawOp::kPushClipRect: text.PushClipRect(c.rect); break;
      case kv::DrawOp::kPushClipRoundedRect: text.PushClipRoundedRect(c.rect, c.radii); break;
      case kv::DrawOp::kPopClip: text.PopClip(); break;
      case kv::DrawOp::kPushOpacity: text.PushOpacity(c.value); break;
      case kv::DrawOp::kPopOpacity: text.PopOpacity(); break;
      case kv::DrawOp::kPushTranslation: text.PushTranslation(c.from.x, c.from.y); break;
      case kv::DrawOp::kPopTranslation: text.PopTranslation(); break;
      default: break;
    }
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

// A frame in the middle of a transition (build, layout, paint and rasterise), at scale 1.0
// and 1.5: a ripple on the Home tab's first button 100 ms after its press, and the tab
// change (indicator growing, content fading through) 100 ms after it began.
void BM_TransitionFrame(benchmark::State& st) {
  const bool tabChange = st.range(0) == 1;
  const float scale = float(st.range(1)) / 10;
  auto host = StartedHost(0, scale);
  auto& home = Home(*host);
  kv::PixelBuffer target(int(1050 * scale), int(820 * scale));
  kv::DisplayList list;
  kv::Rasterizer raster;
  host->runtime().Frame(list);
  const kv::Point press{525, 600};
  int tab = 0;
  for (auto _ : st) {
    st.PauseTiming();
    if (tabChange) {
      tab = (tab + 1) % 3;
      home.RequestRebuild([&] { home.selectedTab = tab; });
      host->runtime().Update();
    } else {
      host->runtime().PointerMove(press);
      host->runtime().PointerDown(press);
      host->runtime().PointerUp(press);
    }
    host->Advance(kv::Milliseconds(100));
    st.ResumeTiming();
    host->runtime().Frame(list);
    raster.Render(list, target.view(), scale);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_TransitionFrame)->ArgsProduct({{0, 1}, {10, 15}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
