#include "runtime/headless_host.h"

#include "portable/raster/render_to_buffer.h"

namespace kv::ui {

Result<std::unique_ptr<HeadlessHost>> HeadlessHost::Create(const Utf8Path& dataDirectory,
                                                           app::ProgramRuntime::PictureDecoding decoding) {
  std::unique_ptr<HeadlessHost> host(new HeadlessHost());
  auto program = app::ProgramRuntime::Create(dataDirectory, host->scheduler_, host->channels_, decoding);
  if (!program.ok()) return program.error();
  host->program_ = std::move(program).value();
  return host;
}

HeadlessHost::~HeadlessHost() { program_.reset(); }

void HeadlessHost::Advance(Milliseconds amount) {
  // Step through every deadline on the way, so timers fire at their own time.
  const TimePoint end = clock_.Now() + amount;
  scheduler_.RunUntilIdle();
  while (auto next = scheduler_.NextDeadline()) {
    if (*next > end) break;
    clock_.Advance(std::chrono::duration_cast<Milliseconds>(*next - clock_.Now()));
    scheduler_.RunUntilIdle();
  }
  clock_.Advance(std::chrono::duration_cast<Milliseconds>(end - clock_.Now()));
  scheduler_.RunUntilIdle();
}

void HeadlessHost::FinishAnimations() {
  // Rebuilds start transitions too (a new selection), so each round builds first, as a
  // frame would. Bounded: a transition that keeps starting new ones is a fault, not a
  // reason to hang.
  scheduler_.RunUntilIdle();
  program_->ui().Update();
  for (int i = 0; i < 100 && clock_.Now() < program_->ui().animationsEnd(); ++i) {
    Advance(std::chrono::ceil<Milliseconds>(program_->ui().animationsEnd() - clock_.Now()));
    program_->ui().Update();
  }
}

PixelBuffer HeadlessHost::Render() {
  program_->ui().Frame(frame_);
  auto pixels = RenderToBuffer(frame_, program_->ui().viewport(), program_->ui().scale(), program_->ui().theme().pageBackground);
  program_->FrameRasterised(program_->ui().scale());
  return pixels.ok() ? std::move(pixels).value() : PixelBuffer{};
}

}  // namespace kv::ui
