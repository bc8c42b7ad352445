#pragma once
// Runs the toolkit without a window: a manual clock, the program's runtime loaded from a
// data directory, and frames rendered into pixel buffers. The snapshot tool, the UI tests
// and the benchmarks drive the UI program through it, with fake component handlers.
#include <memory>
#include <string>

#include "portable/core/channels.h"
#include "portable/core/clock.h"
#include "portable/core/result.h"
#include "portable/core/utf8_path.h"
#include "portable/core/scheduler.h"
#include "portable/raster/display_list.h"
#include "portable/raster/pixel_buffer.h"
#include "runtime/program_runtime.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

class HeadlessHost {
 public:
  // Loads the fonts, the line-break data and the bundle from `dataDirectory`. Pictures are
  // decoded inline (every frame shows its pictures), or off the thread as in a window.
  static Result<std::unique_ptr<HeadlessHost>> Create(
      const Utf8Path& dataDirectory,
      app::ProgramRuntime::PictureDecoding decoding = app::ProgramRuntime::PictureDecoding::kInline);
  ~HeadlessHost();

  ManualClock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Channels& channels() { return channels_; }
  UiRuntime& runtime() { return program_->ui(); }
  app::ProgramRuntime& program() { return *program_; }

  // Lets `milliseconds` pass, running every task and timer that falls due on the way.
  void Advance(Milliseconds amount);
  // Runs what is due now.
  void Settle() { scheduler_.RunUntilIdle(); }
  // Lets time pass until every running transition has ended (and what they start in turn).
  void FinishAnimations();

  void SetViewport(Size logical, float scale) { program_->ui().SetViewport(logical, scale); }
  // Builds, lays out and paints a frame, and rasterises it at the viewport's scale.
  PixelBuffer Render();
  const DisplayList& lastFrame() const { return frame_; }

 private:
  HeadlessHost() = default;

  ManualClock clock_;
  Scheduler scheduler_{clock_};
  Channels channels_{scheduler_};
  std::unique_ptr<app::ProgramRuntime> program_;
  DisplayList frame_;
};

}  // namespace kv::ui
