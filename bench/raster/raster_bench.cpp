// A full Home-like frame against one plain fill of the same buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "bench/raster/home_frame.h"
#include "portable/raster/rasterizer.h"

namespace kv::bench {
namespace {

PixelBuffer FrameBuffer(float scale) {
  return PixelBuffer(static_cast<int>(kFrameWidth * scale), static_cast<int>(kFrameHeight * scale));
}

void Fill(PixelBuffer& buffer) {
  std::fill(buffer.data(), buffer.data() + static_cast<size_t>(buffer.width()) * buffer.height(), kPageBackground);
}

// CPU seconds for one fill, averaged over enough repetitions to be stable. CPU time, like
// the benchmark's own figures, so the ratio holds on a machine shared with other work.
double FillSeconds(PixelBuffer& buffer) {
  Fill(buffer);
  const int reps = 500;
  std::clock_t start = std::clock();
  for (int i = 0; i < reps; ++i) {
    Fill(buffer);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / reps;
}

void BM_Fill(benchmark::State& state) {
  float scale = static_cast<float>(state.range(0)) / 100;
  PixelBuffer buffer = FrameBuffer(scale);
  for (auto _ : state) {
    Fill(buffer);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}

// Home frames drawn one after another by one rasteriser. Still: the same frame again, as
// when only a button's state changes, so the hero picture's samples are kept. Scrolling:
// the content moves by a fraction of a pixel every frame, so the picture is resampled.
void HomeFrame(benchmark::State& state, bool scrolling) {
  float scale = static_cast<float>(state.range(0)) / 100;
  PixelBuffer buffer = FrameBuffer(scale);
  std::shared_ptr<const PixelBuffer> photo = SyntheticPhoto(1600, 900);
  auto icon = std::make_shared<const PixelBuffer>(64, 64, 0xFFD92328u);
  auto text = BlockTextRecorder(std::make_shared<BlockGlyphSource>());
  DisplayList lists[2];
  for (int i = 0; i < 2; ++i) {
    lists[i].PushTranslation(0, scrolling ? -0.37f * i : 0);
    RecordHomeFrame(lists[i], photo, icon, text);
    lists[i].PopTranslation();
  }
  Rasterizer rasterizer;
  const double fill = FillSeconds(buffer);
  int frame = 0;
  for (auto _ : state) {
    Fill(buffer);
    rasterizer.Render(lists[frame++ & 1], buffer.view(), scale);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.counters["fill_ms"] = fill * 1e3;
  // Frame time over fill time: (seconds / (fill x iterations)).
  state.counters["x_fill"] =
      benchmark::Counter(fill, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["commands"] = static_cast<double>(lists[0].commands().size());
}

void BM_HomeFrame(benchmark::State& state) { HomeFrame(state, false); }
void BM_HomeFrameScrolling(benchmark::State& state) { HomeFrame(state, true); }

void BM_RecordHomeFrame(benchmark::State& state) {
  std::shared_ptr<const PixelBuffer> photo = SyntheticPhoto(160, 90);
  auto text = BlockTextRecorder(std::make_shared<BlockGlyphSource>());
  DisplayList list;
  for (auto _ : state) {
    list.Clear();
    RecordHomeFrame(list, photo, nullptr, text);
    benchmark::DoNotOptimize(list.commands().data());
  }
}

BENCHMARK(BM_Fill)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFrame)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFrameScrolling)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordHomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv::bench

BENCHMARK_MAIN();
