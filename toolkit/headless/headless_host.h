#pragma once
// Runs the toolkit without a window: a manual clock, the engine's services loaded from a
// data directory, and frames rendered into pixel buffers. The snapshot tool, the UI tests
// and the benchmarks drive the UI program through it, with fake component handlers.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/asset_bundle.h"
#include "engine/core/channels.h"
#include "engine/core/clock.h"
#include "engine/core/result.h"
#include "engine/core/scheduler.h"
#include "engine/image/image_cache.h"
#include "engine/image/picture_loader.h"
#include "engine/raster/display_list.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/text/font_collection.h"
#include "engine/text/line_break_table.h"
#include "toolkit/app/binding.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

class HeadlessHost {
 public:
  // Loads the fonts, the line-break data and the bundle from `dataDirectory`.
  static Result<std::unique_ptr<HeadlessHost>> Create(const std::filesystem::path& dataDirectory);
  ~HeadlessHost();

  ManualClock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Channels& channels() { return channels_; }
  UiRuntime& runtime() { return *runtime_; }

  // Lets `milliseconds` pass, running every task and timer that falls due on the way.
  void Advance(Milliseconds amount);
  // Runs what is due now.
  void Settle() { scheduler_.RunUntilIdle(); }

  void SetViewport(Size logical, float scale) { runtime_->SetViewport(logical, scale); }
  // Builds, lays out and paints a frame, and rasterises it at the viewport's scale.
  PixelBuffer Render();
  const DisplayList& lastFrame() const { return frame_; }

 private:
  HeadlessHost(const std::filesystem::path& dataDirectory, std::shared_ptr<const text::FontCollection> fonts,
               std::shared_ptr<const text::LineBreakTable> lineBreaks);

  ManualClock clock_;
  Scheduler scheduler_{clock_};
  Channels channels_{scheduler_};
  AssetBundle assets_;
  image::ImageCache images_{64u << 20};
  // Inline: a rendered frame shows every picture, as a snapshot must.
  image::PictureLoader pictures_{images_, nullptr};
  std::unique_ptr<UiRuntime> runtime_;
  std::unique_ptr<Binding> binding_;
  DisplayList frame_;
};

}  // namespace kv::ui
