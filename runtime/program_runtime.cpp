/*
 * Builds what a UI program runs on and takes it down again. Create loads the line-break data and
 * the bundle's fonts, stops with a message if either fails, then joins them with the scheduler,
 * channels and pictures into the toolkit's runtime and installs the process-wide binding. After
 * each rasterised frame, FrameRasterised closes a round in the glyph and picture caches.
 */
#include "runtime/program_runtime.h"

#include "portable/core/data_directory.h"
#include "portable/text/font_collection.h"
#include "portable/text/line_break_table.h"
#include "portable/text/typesetter.h"
#include "toolkit/material/overlays.h"
#include "toolkit/theme/theme.h"

namespace kv::app {

Result<std::unique_ptr<ProgramRuntime>> ProgramRuntime::Create(const Utf8Path& dataDirectory,
                                                               Scheduler& scheduler, Channels& channels,
                                                               PictureDecoding decoding) {
  auto breaks = text::LineBreakTable::FromFile(dataDirectory / text::kLineBreakFileName);
  if (!breaks.ok()) return MakeError("the line-break data cannot be used: " + breaks.error().message);
  image::PictureLoader::Deliver deliver;
  if (decoding == PictureDecoding::kOffThread) {
    // Held by reference, so the scheduler must outlive the program. With inline decoding `deliver`
    // stays empty.
    deliver = [&scheduler](std::function<void()> task) { scheduler.Post(std::move(task)); };
  }
  // Created before the fonts, which are read through its assets. If they fail, it is destroyed
  // without a runtime or binding.
  std::unique_ptr<ProgramRuntime> program(new ProgramRuntime(dataDirectory, std::move(deliver)));
  auto fonts = text::FontCollection::Load([&](std::string_view path) { return program->assets_.Read(path); });
  if (!fonts.ok()) return MakeError("the bundle's fonts cannot be used: " + fonts.error().message);

  ui::Services services;
  services.scheduler = &scheduler;
  services.channels = &channels;
  services.assets = &program->assets_;
  // Copies the shared font pointer, so it has to come before the move out of `fonts` below.
  services.typesetter = std::make_shared<const text::Typesetter>(
      *fonts, std::make_shared<const text::LineBreakTable>(std::move(breaks).value()));
  services.fonts = std::move(fonts).value();
  services.pictures = &program->pictures_;
  program->runtime_ = std::make_unique<ui::UiRuntime>(services, ui::Theme{}, ui::MaterialOverlayViews());
  program->pictures_.SetReadyHook([runtime = program->runtime_.get()] { runtime->RequestFrame(); });
  program->binding_ = std::make_unique<ui::Binding>(*program->runtime_);
  ui::InstallBinding(program->binding_.get());
  return program;
}

ProgramRuntime::ProgramRuntime(const Utf8Path& dataDirectory, image::PictureLoader::Deliver deliver)
    : assets_(dataDirectory / kBundleFolderName), pictures_(images_, std::move(deliver)) {}

void ProgramRuntime::FrameRasterised(float scale) {
  // Frames at scales 1, 1.5 and 1.5 pass true for the second and false for the third. The scale is
  // stored only after both caches were told.
  runtime_->services().fonts->EndGlyphRound(scale != rasterisedScale_);
  pictures_.EndFrame(scale != rasterisedScale_);
  rasterisedScale_ = scale;
}

size_t ProgramRuntime::cacheBytes() const { return runtime_->services().fonts->glyphBytes() + images_.bytes(); }

ProgramRuntime::~ProgramRuntime() {
  // The hook and the binding refer to the runtime, so both go before it. Without a binding of its
  // own, the program leaves the installed one alone.
  pictures_.SetReadyHook(nullptr);
  if (binding_) ui::InstallBinding(nullptr);
  binding_.reset();
  runtime_.reset();
}

}  // namespace kv::app
