#pragma once
// The UI program's side of the engine boundary: the scheduler on the steady clock, channels
// routed to the engine DLL's components, and the program's runtime on them, behind the
// plain C table of kv_app_api.h. One session per process: the toolkit's binding is
// process-wide.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "boundary/kv_app_api.h"
#include "portable/core/channels.h"
#include "portable/core/clock.h"
#include "portable/core/result.h"
#include "portable/core/scheduler.h"
#include "portable/core/task.h"
#include "portable/raster/display_list.h"
#include "portable/raster/frame_renderer.h"
#include "runtime/program_runtime.h"
#include "runtime/semantics_publisher.h"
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
  // Redraws what changed since the last render into the same pixels (all of them when
  // they are others), with motion as it stands `presentInUs` from now, when the frame is
  // shown; Damage() says where.
  bool Render(uint32_t* pixels, int width, int height, int stride, int64_t presentInUs);
  size_t Damage(KvAppRect* rects, size_t capacity) const;
  ui::UiRuntime& runtime() { return program_->ui(); }
  void RunDue();
  bool NeedsFrame() const { return program_->ui().NeedsFrame(); }
  void WriteError(const std::string& text) const;
  SemanticsPublisher& semantics() { return semantics_; }

 private:
  struct PendingCall {
    AppSession* session;
    std::uint64_t id;
    Reply reply;
  };

  explicit AppSession(const KvAppHostApi& host);
  // Takes the program's runtime and connects its frames and the scheduler to the engine.
  void Attach(std::unique_ptr<ProgramRuntime> program);
  void CallHost(const std::string& channel, const std::string& method, const Value& args, Reply reply);
  static void CallDone(void* context, int ok, const uint8_t* value, size_t size, const char* code,
                       const char* message);
  // Arms the engine's one timer for the scheduler's earliest deadline (or cancels it).
  void ArmTimer(std::optional<TimePoint> deadline) const;

  KvAppHostApi host_;
  SteadyClock clock_;
  Scheduler scheduler_{clock_};
  Channels channels_{scheduler_};
  std::unique_ptr<ProgramRuntime> program_;
  DisplayList frame_;
  FrameRenderer renderer_;
  std::vector<KvAppRect> damage_;
  // Calls the engine has not answered yet, by id; their replies go with the session.
  std::unordered_map<std::uint64_t, std::unique_ptr<PendingCall>> pending_;
  std::uint64_t nextCallId_ = 1;
  SemanticsPublisher semantics_{host_};
  // Whether a frame with the program's content has been rendered: the first waits a while
  // for the pictures it shows.
  bool contentRendered_ = false;
};

}  // namespace kv::app
