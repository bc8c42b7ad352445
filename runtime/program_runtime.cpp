#include "runtime/program_runtime.h"

#include "portable/core/data_directory.h"
#include "portable/text/font_collection.h"
#include "portable/text/line_break_table.h"
#include "portable/text/typesetter.h"
#include "toolkit/material/overlays.h"
#include "toolkit/theme/theme.h"

namespace kv::app {

Result<std::unique_ptr<ProgramRuntime>> ProgramRuntime::Create(const std::filesystem::path& dataDirectory,
                                                               Scheduler& scheduler, Channels& channels) {
  auto breaks = text::LineBreakTable::FromFile(dataDirectory / text::kLineBreakFileName);
  if (!breaks.ok()) return MakeError("the line-break data cannot be used: " + breaks.error().message);
  std::unique_ptr<ProgramRuntime> program(new ProgramRuntime(dataDirectory));
  auto fonts = text::FontCollection::Load([&](std::string_view path) { return program->assets_.Read(path); });
  if (!fonts.ok()) return MakeError("the bundle's fonts cannot be used: " + fonts.error().message);

  ui::Services services;
  services.scheduler = &scheduler;
  services.channels = &channels;
  services.assets = &program->assets_;
  services.typesetter = std::make_shared<const text::Typesetter>(
      *fonts, std::make_shared<const text::LineBreakTable>(std::move(breaks).value()));
  services.fonts = std::move(fonts).value();
  services.images = &program->images_;
  program->runtime_ = std::make_unique<ui::UiRuntime>(services, ui::Theme{}, ui::MaterialOverlayViews());
  program->binding_ = std::make_unique<ui::Binding>(*program->runtime_);
  ui::InstallBinding(program->binding_.get());
  return program;
}

ProgramRuntime::ProgramRuntime(const std::filesystem::path& dataDirectory)
    : assets_(dataDirectory / kBundleFolderName) {}

ProgramRuntime::~ProgramRuntime() {
  if (binding_) ui::InstallBinding(nullptr);
  binding_.reset();
  runtime_.reset();
}

}  // namespace kv::app
