#include "runtime/app_session.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "portable/core/exception_text.h"

namespace kv::app {
namespace {

// The toolkit's binding is one per process, so is the session.
std::atomic<bool> sessionLive{false};

// The engine makes room for as many damage rects as the raster merges a frame's into.
static_assert(FrameDamage::kMaxRects == KV_APP_MAX_DAMAGE_RECTS, "one limit on a frame's damage rects");

// The furthest ahead a frame's present time is taken (a tenth of a second: a few refreshes
// of the slowest display).
constexpr int64_t kMaxPresentAheadUs = 100'000;

// How long the first frame with content waits for the pictures it shows. A picture later
// than that fades in when it arrives.
constexpr Milliseconds kFirstFramePictureWait{100};

}  // namespace

Result<std::unique_ptr<AppSession>> AppSession::Create(const KvAppHostApi& host, const KvAppStartInfo& info) {
  if (info.data_directory == nullptr || *info.data_directory == '\0') return MakeError("no data directory was given");
  if (sessionLive.exchange(true)) return MakeError("the UI program is already running in this process");
  std::unique_ptr<AppSession> session(new AppSession(host));
  auto program = ProgramRuntime::Create(Utf8Path(info.data_directory), session->scheduler_, session->channels_,
                                         ProgramRuntime::PictureDecoding::kOffThread);
  if (!program.ok()) return program.error();  // the session's destructor frees the process's slot
  session->Attach(std::move(program).value());
  return session;
}

AppSession::AppSession(const KvAppHostApi& host) : host_(host) {
  scheduler_.SetErrorReporter([this](std::exception_ptr error) {
    WriteError("kestrov: unhandled error in the UI program: " + DescribeException(error));
  });
  channels_.SetFallbackHandler([this](const std::string& channel, const std::string& method, const Value& args,
                                      Reply reply) { CallHost(channel, method, args, std::move(reply)); });
}

void AppSession::Attach(std::unique_ptr<ProgramRuntime> program) {
  program_ = std::move(program);
  program_->ui().SetFrameRequestHook([this] { host_.request_frame(host_.context); });
  scheduler_.SetWakeHooks(WakeHooks{
      .ready = [this] { host_.wake(host_.context); },
      .deadline_changed = [this](std::optional<TimePoint> deadline) { ArmTimer(deadline); },
  });
}

AppSession::~AppSession() {
  // Quiet towards the engine from here on: its window may already be going away.
  scheduler_.SetWakeHooks({});
  if (program_) program_->ui().SetFrameRequestHook(nullptr);
  // Replies still pending tell their callers "no reply" through the scheduler, which is
  // still here; the program's frames go with the scheduler.
  pending_.clear();
  program_.reset();
  sessionLive = false;
}

void AppSession::Run(ProgramMain main) {
  // Started from the first run_due, i.e. from the embedding's message loop: the host
  // registers its components after the engine has started, and the program's first calls
  // go to them.
  scheduler_.Post([this, main] { Start(scheduler_, main()); });
}

void AppSession::Resize(int width, int height, float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
  const Size logical{static_cast<float>(std::max(width, 0)) / scale, static_cast<float>(std::max(height, 0)) / scale};
  if (logical.width == program_->ui().viewport().width && logical.height == program_->ui().viewport().height &&
      scale == program_->ui().scale()) {
    return;
  }
  program_->ui().SetViewport(logical, scale);
  program_->ui().RequestFrame();
}

bool AppSession::Render(uint32_t* pixels, int width, int height, int stride, int64_t presentInUs) {
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) return false;
  // A frame is shown within a refresh or two; anything further is not a present time.
  const auto ahead = std::chrono::microseconds(std::clamp<int64_t>(presentInUs, 0, kMaxPresentAheadUs));
  if (!contentRendered_ && program_->ui().root() != nullptr) {
    // The first frame shown with content shows its pictures: laid out first, so that the
    // pictures it draws are asked for, and then waited for.
    contentRendered_ = true;
    program_->ui().Update();
    program_->pictures().AwaitPending(kFirstFramePictureWait);
  }
  program_->ui().Frame(frame_, clock_.Now() + std::chrono::duration_cast<TimePoint::duration>(ahead));
  const PixelView target{pixels, width, height, stride};
  damage_.clear();
  for (const IntRect& r : renderer_.Render(frame_, target, program_->ui().scale(), program_->ui().theme().pageBackground)) {
    damage_.push_back({r.x0, r.y0, r.width(), r.height()});
  }
  program_->FrameRasterised(program_->ui().scale());
  semantics_.AfterFrame(program_->ui());
  // The last frame of a transition, or a frame after some change: nothing asks for another.
  if (!program_->ui().NeedsFrame()) renderer_.Rest();
  return true;
}

size_t AppSession::Damage(KvAppRect* rects, size_t capacity) const {
  if (rects != nullptr) std::copy_n(damage_.begin(), std::min(capacity, damage_.size()), rects);
  return damage_.size();
}

void AppSession::RunDue() {
  scheduler_.RunDue();
  // A system timer may fire a little before the deadline it was armed for, and the
  // scheduler announces only changed deadlines: arming again keeps the deadline alive.
  if (const auto next = scheduler_.NextDeadline()) ArmTimer(next);
  if (scheduler_.HasReadyWork()) host_.wake(host_.context);
}

void AppSession::WriteError(const std::string& text) const { host_.write_error(host_.context, text.c_str()); }

void AppSession::ArmTimer(std::optional<TimePoint> deadline) const {
  if (!deadline) {
    host_.set_timer(host_.context, -1);
    return;
  }
  // Rounded up, so the timer never fires before the deadline it stands for.
  const auto delay = std::chrono::ceil<Milliseconds>(*deadline - clock_.Now());
  host_.set_timer(host_.context, std::max<int64_t>(delay.count(), 0));
}

}  // namespace kv::app
