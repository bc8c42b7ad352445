/*
 * Builds a UI runtime that needs no window and drives it by hand. Create loads the line breaks and
 * fonts first and returns the first error, so the constructor only has to wire services together.
 * Advance then moves the manual clock and runs timers, and Render turns the tree into pixels.
 */
#include "toolkit/headless/headless_host.h"

#include "engine/raster/headless.h"
#include "engine/text/typesetter.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

Result<std::unique_ptr<HeadlessHost>> HeadlessHost::Create(const std::filesystem::path& dataDirectory) {
  auto lineBreaks = text::LineBreakTable::FromFile(dataDirectory / text::kLineBreakFileName);
  if (!lineBreaks.ok()) return lineBreaks.error();
  AssetBundle bundle(dataDirectory / "bundle");
  auto fonts = text::FontCollection::Load([&](std::string_view path) { return bundle.Read(path); });
  if (!fonts.ok()) return fonts.error();
  return std::unique_ptr<HeadlessHost>(new HeadlessHost(
      dataDirectory, *fonts, std::make_shared<const text::LineBreakTable>(std::move(lineBreaks).value())));
}

HeadlessHost::HeadlessHost(const std::filesystem::path& dataDirectory,
                           std::shared_ptr<const text::FontCollection> fonts,
                           std::shared_ptr<const text::LineBreakTable> lineBreaks)
    : assets_(dataDirectory / "bundle") {
  Services services;
  services.scheduler = &scheduler_;
  services.channels = &channels_;
  services.assets = &assets_;
  // The typesetter copies the font pointer here, before the next line moves `fonts` away.
  services.typesetter = std::make_shared<const text::Typesetter>(fonts, std::move(lineBreaks));
  services.fonts = std::move(fonts);
  services.pictures = &pictures_;
  runtime_ = std::make_unique<UiRuntime>(services, Theme{});
  binding_ = std::make_unique<Binding>(*runtime_);
  InstallBinding(binding_.get());
}

HeadlessHost::~HeadlessHost() {
  // The runtime goes while the binding object still exists; member order alone would destroy the
  // binding first.
  InstallBinding(nullptr);
  runtime_.reset();
}

void HeadlessHost::Advance(Milliseconds amount) {
  // Step through every deadline on the way, so timers fire at their own time.
  const TimePoint end = clock_.Now() + amount;
  scheduler_.RunUntilIdle();
  // Asked anew each round, so a timer set by another one still fires if due by `end`. With timers
  // at 100 and 250, Advance(300) from 0 stops at 100, 250 and 300.
  while (auto next = scheduler_.NextDeadline()) {
    if (*next > end) break;
    clock_.Advance(std::chrono::duration_cast<Milliseconds>(*next - clock_.Now()));
    scheduler_.RunUntilIdle();
  }
  clock_.Advance(std::chrono::duration_cast<Milliseconds>(end - clock_.Now()));
  scheduler_.RunUntilIdle();
}

PixelBuffer HeadlessHost::Render() {
  runtime_->Frame(frame_);
  auto pixels = RenderToBuffer(frame_, runtime_->viewport(), runtime_->scale(), runtime_->theme().pageBackground);
  // A failed rasterisation comes back as an empty buffer.
  return pixels.ok() ? std::move(pixels).value() : PixelBuffer{};
}

}  // namespace kv::ui
