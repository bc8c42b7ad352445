#pragma once
// The UI program's side of the engine boundary: everything the program runs on (scheduler
// on the steady clock, channels routed to the engine DLL's components, asset bundle, fonts,
// line breaking, pictures, the toolkit's runtime and binding), behind the plain C table of
// kv_app_api.h. One session per process: the toolkit's binding is process-wide.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/app_api/kv_app_api.h"
#include "engine/core/asset_bundle.h"
#include "engine/core/channels.h"
#include "engine/core/clock.h"
#include "engine/core/result.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"
#include "engine/image/image_cache.h"
#include "engine/image/picture_loader.h"
#include "engine/raster/display_list.h"
#include "engine/raster/rasterizer.h"
#include "engine/text/font_collection.h"
#include "engine/text/line_break_table.h"
#include "toolkit/app/binding.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::app {

using ProgramMain = Task<void> (*)();

class AppSession final : public KvAppInstance {
 public:
  // Loads the data the program cannot run without, then sets up the services. Fails with a
  // message naming what is missing or broken; a second live session is refused.
  static Result<std::unique_ptr<AppSession>> Create(const KvAppHostApi& host, const KvAppStartInfo& info);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // Runs the program's entry as a detached task, once the embedding first runs what is due.
  void Run(ProgramMain main);

  void Resize(int width, int height, float scale);
  bool Render(uint32_t* pixels, int width, int height, int stride);
  ui::UiRuntime& runtime() { return *runtime_; }
  void RunDue();
  bool NeedsFrame() const { return runtime_->NeedsFrame(); }
  void WriteError(const std::string& text) const;

 private:
  struct PendingCall {
    AppSession* session;
    std::uint64_t id;
    Reply reply;
  };

  AppSession(const KvAppHostApi& host, const std::filesystem::path& dataDirectory,
             std::shared_ptr<const text::FontCollection> fonts, std::shared_ptr<const text::LineBreakTable> breaks);
  void CallHost(const std::string& channel, const std::string& method, const Value& args, Reply reply);
  static void CallDone(void* context, int ok, const uint8_t* value, size_t size, const char* code,
                       const char* message);
  // Arms the engine's one timer for the scheduler's earliest deadline (or cancels it).
  void ArmTimer(std::optional<TimePoint> deadline) const;

  KvAppHostApi host_;
  SteadyClock clock_;
  Scheduler scheduler_{clock_};
  Channels channels_{scheduler_};
  AssetBundle assets_;
  image::ImageCache images_{64u << 20};
  // Decodes on its own thread; what arrives comes back through the scheduler.
  image::PictureLoader pictures_{images_, [this](std::function<void()> task) { scheduler_.Post(std::move(task)); }};
  std::unique_ptr<ui::UiRuntime> runtime_;
  std::unique_ptr<ui::Binding> binding_;
  DisplayList frame_;
  Rasterizer rasterizer_;
  // Calls the engine has not answered yet, by id; their replies go with the session.
  std::unordered_map<std::uint64_t, std::unique_ptr<PendingCall>> pending_;
  std::uint64_t nextCallId_ = 1;
};

}  // namespace kv::app
