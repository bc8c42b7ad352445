#pragma once
// What the UI program runs on, set up in one place for every embedding (the UI program's
// library in the engine DLL, and the headless host): the asset bundle, fonts and line
// breaking from the data directory, the picture cache and its loader, the toolkit's runtime
// with the Material overlays, and the installed binding. The embedding owns the clock, scheduler
// and channels, which must outlive this.
#include <memory>

#include "portable/core/asset_bundle.h"
#include "portable/core/channels.h"
#include "portable/core/result.h"
#include "portable/core/utf8_path.h"
#include "portable/core/scheduler.h"
#include "portable/image/image_cache.h"
#include "portable/image/picture_loader.h"
#include "toolkit/app/binding.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::app {

class ProgramRuntime {
 public:
  // How pictures are decoded: on a worker thread, delivered through the scheduler (a
  // window must never wait for a picture), or inline (a headless frame shows every picture).
  enum class PictureDecoding { kOffThread, kInline };

  // Loads the data the program cannot run without; fails with a message naming what is
  // missing or broken.
  static Result<std::unique_ptr<ProgramRuntime>> Create(const Utf8Path& dataDirectory,
                                                        Scheduler& scheduler, Channels& channels,
                                                        PictureDecoding decoding);
  // Removes the binding before the runtime goes.
  ~ProgramRuntime();
  ProgramRuntime(const ProgramRuntime&) = delete;
  ProgramRuntime& operator=(const ProgramRuntime&) = delete;

  ui::UiRuntime& ui() { return *runtime_; }
  const ui::UiRuntime& ui() const { return *runtime_; }
  image::PictureLoader& pictures() { return pictures_; }

  // The embedding has rasterised a frame at `scale`. The first frame at a new scale is
  // drawn whole, so the glyph sizes it did not draw belong to scales no longer shown and
  // are let go, and pictures decoded larger than it needed are decoded again smaller; a
  // window moved between monitors keeps only what its current one needs.
  void FrameRasterised(float scale);
  // The bytes held by the caches that grow with what is drawn: glyph masks and decoded
  // pictures.
  size_t cacheBytes() const;

 private:
  ProgramRuntime(const Utf8Path& dataDirectory, image::PictureLoader::Deliver deliver);

  AssetBundle assets_;
  image::ImageCache images_{64u << 20};
  image::PictureLoader pictures_;
  std::unique_ptr<ui::UiRuntime> runtime_;
  std::unique_ptr<ui::Binding> binding_;
  float rasterisedScale_ = 0;  // of the last frame rasterised; 0 before the first
};

}  // namespace kv::app
