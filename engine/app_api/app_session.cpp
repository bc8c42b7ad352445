/*
 * Wires the UI program to its host and carries work both ways. Create loads the data and claims
 * the process-wide session; the constructor then connects scheduler, channels, pictures and
 * toolkit runtime to the host's callbacks. The host drives the session through RunDue, Resize and
 * Render, while the session asks for attention through wake, timer and frame requests. Channel
 * calls without a handler in the program go out through CallHost and come back through CallDone,
 * matched by a table of pending calls. Teardown silences the hooks before it takes anything apart.
 */
#include "engine/app_api/app_session.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <span>

#include "engine/core/data_directory.h"
#include "engine/core/exception_text.h"
#include "engine/core/utf8_path.h"
#include "engine/core/value_codec.h"
#include "engine/raster/pixel_math.h"
#include "engine/text/typesetter.h"
#include "toolkit/theme/theme.h"

namespace kv::app {
namespace {

// The toolkit's binding is one per process, so is the session.
std::atomic<bool> sessionLive{false};

}  // namespace

// Everything that can fail with a message is loaded before the session is claimed, so a missing
// file leaves the process free to try again.
Result<std::unique_ptr<AppSession>> AppSession::Create(const KvAppHostApi& host, const KvAppStartInfo& info) {
  if (info.data_directory == nullptr || *info.data_directory == '\0') return MakeError("no data directory was given");
  const std::filesystem::path data = PathFromUtf8(info.data_directory);
  auto breaks = text::LineBreakTable::FromFile(data / text::kLineBreakFileName);
  if (!breaks.ok()) return MakeError("the line-break data cannot be used: " + breaks.error().message);
  const AssetBundle bundle(data / kBundleFolderName);
  auto fonts = text::FontCollection::Load([&](std::string_view path) { return bundle.Read(path); });
  if (!fonts.ok()) return MakeError("the bundle's fonts cannot be used: " + fonts.error().message);
  // Tests and claims in one step, so of two simultaneous callers just one gets through. The
  // destructor gives the claim back.
  if (sessionLive.exchange(true)) return MakeError("the UI program is already running in this process");
  return std::unique_ptr<AppSession>(new AppSession(
      host, data, std::move(fonts).value(), std::make_shared<const text::LineBreakTable>(std::move(breaks).value())));
}

AppSession::AppSession(const KvAppHostApi& host, const std::filesystem::path& dataDirectory,
                       std::shared_ptr<const text::FontCollection> fonts,
                       std::shared_ptr<const text::LineBreakTable> breaks)
    : host_(host), assets_(dataDirectory / kBundleFolderName) {
  scheduler_.SetErrorReporter([this](std::exception_ptr error) {
    WriteError("kestrov: unhandled error in the UI program: " + DescribeException(error));
  });
  channels_.SetFallbackHandler([this](const std::string& channel, const std::string& method, const Value& args,
                                      Reply reply) { CallHost(channel, method, args, std::move(reply)); });

  // The services hold pointers to members of this session, so the runtime built on them must not
  // outlive it; the destructor resets it explicitly.
  ui::Services services;
  services.scheduler = &scheduler_;
  services.channels = &channels_;
  services.assets = &assets_;
  services.typesetter = std::make_shared<const text::Typesetter>(fonts, std::move(breaks));
  services.fonts = std::move(fonts);
  services.pictures = &pictures_;
  runtime_ = std::make_unique<ui::UiRuntime>(services, ui::Theme{});
  binding_ = std::make_unique<ui::Binding>(*runtime_);
  ui::InstallBinding(binding_.get());

  // Installed once the runtime exists, because the picture hook goes through it: a picture that is
  // ready requests a frame from the runtime, whose own hook passes requests on to the host.
  runtime_->SetFrameRequestHook([this] { host_.request_frame(host_.context); });
  pictures_.SetReadyHook([this] { runtime_->RequestFrame(); });
  scheduler_.SetWakeHooks(WakeHooks{
      .ready = [this] { host_.wake(host_.context); },
      .deadline_changed = [this](std::optional<TimePoint> deadline) { ArmTimer(deadline); },
  });
}

AppSession::~AppSession() {
  // Quiet towards the engine from here on: its window may already be going away.
  scheduler_.SetWakeHooks({});
  runtime_->SetFrameRequestHook(nullptr);
  pictures_.SetReadyHook(nullptr);
  ui::InstallBinding(nullptr);
  // Replies still pending tell their callers "no reply" through the scheduler, which is
  // still here; the program's frames go with the scheduler.
  pending_.clear();
  // The binding was built on the runtime, so it goes first.
  binding_.reset();
  runtime_.reset();
  sessionLive = false;
}

void AppSession::Run(ProgramMain main) {
  // Started from the first run_due, i.e. from the embedding's message loop: the host
  // registers its components after the engine has started, and the program's first calls
  // go to them.
  scheduler_.Post([this, main] { Start(scheduler_, main()); });
}

void AppSession::Resize(int width, int height, float scale) {
  // Written as a negation so that NaN is caught along with zero and negative scales; infinity
  // needs the second test.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
  // The host gives physical pixels, the runtime lays out in logical ones: 1500 by 900 at scale 1.5
  // becomes 1000 by 600. Negative sizes count as 0.
  const Size logical{static_cast<float>(std::max(width, 0)) / scale, static_cast<float>(std::max(height, 0)) / scale};
  // An unchanged size and scale costs no frame.
  if (logical.width == runtime_->viewport().width && logical.height == runtime_->viewport().height &&
      scale == runtime_->scale()) {
    return;
  }
  runtime_->SetViewport(logical, scale);
  runtime_->RequestFrame();
}

bool AppSession::Render(uint32_t* pixels, int width, int height, int stride) {
  // A refused target is left untouched, and no frame is produced for it.
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) return false;
  runtime_->Frame(frame_);
  const PixelView target{pixels, width, height, stride};
  const uint32_t background = Premultiply(runtime_->theme().pageBackground);
  // The whole visible width of each row is overwritten before the display list is drawn over it,
  // so nothing of the buffer's earlier content shows through.
  for (int y = 0; y < height; ++y) std::fill_n(target.Row(y), width, background);
  rasterizer_.Render(frame_, target, runtime_->scale());
  return true;
}

void AppSession::RunDue() {
  scheduler_.RunDue();
  // A system timer may fire a little before the deadline it was armed for, and the
  // scheduler announces only changed deadlines: arming again keeps the deadline alive.
  if (const auto next = scheduler_.NextDeadline()) ArmTimer(next);
  // Work that is still ready waits for another wake instead of a loop here, so the host's message
  // loop gets its turn in between.
  if (scheduler_.HasReadyWork()) host_.wake(host_.context);
}

void AppSession::WriteError(const std::string& text) const { host_.write_error(host_.context, text.c_str()); }

void AppSession::ArmTimer(std::optional<TimePoint> deadline) const {
  if (!deadline) {
    // A delay of -1 cancels the timer, whereas 0 means due now.
    host_.set_timer(host_.context, -1);
    return;
  }
  // Rounded up, so the timer never fires before the deadline it stands for.
  const auto delay = std::chrono::ceil<Milliseconds>(*deadline - clock_.Now());
  // A deadline 2.3 ms away arms 3 ms; one already 5 ms past gives -5, raised to 0 so that it
  // cannot be taken for the cancelling -1.
  host_.set_timer(host_.context, std::max<int64_t>(delay.count(), 0));
}

// Arguments that cannot be encoded fail the reply at once, without reaching the host or using up
// an id.
void AppSession::CallHost(const std::string& channel, const std::string& method, const Value& args, Reply reply) {
  auto encoded = Encode(args);
  if (!encoded.ok()) {
    reply.Failure("bad-arguments", "the arguments cannot be encoded: " + encoded.error().message);
    return;
  }
  const std::uint64_t id = nextCallId_++;
  auto call = std::make_unique<PendingCall>(PendingCall{this, id, std::move(reply)});
  PendingCall* context = call.get();
  // Entered before the host is called, because the answer may arrive during that call, as it does
  // for a channel without a handler. The map owns the call through a pointer, so the context keeps
  // its address when the map grows.
  pending_.emplace(id, std::move(call));
  host_.call_channel(host_.context, channel.c_str(), method.c_str(), encoded->data(), encoded->size(),
                     &AppSession::CallDone, context);
}

void AppSession::CallDone(void* context, int ok, const uint8_t* value, size_t size, const char* code,
                          const char* message) {
  auto* call = static_cast<PendingCall*>(context);
  AppSession& session = *call->session;
  const auto found = session.pending_.find(call->id);
  if (found == session.pending_.end()) return;
  // Taken out of the table before the reply runs, so a reply that leads to another host call finds
  // the table consistent. The local owner keeps the call alive until the function returns.
  const std::unique_ptr<PendingCall> owned = std::move(found->second);
  session.pending_.erase(found);
  if (!ok) {
    owned->reply.Failure(code ? code : "failed", message ? message : "the component gave no reason");
    return;
  }
  // A null value is read as empty, whatever size came with it.
  auto decoded = Decode(std::span<const uint8_t>(value, value ? size : 0));
  if (decoded.ok()) {
    owned->reply.Success(std::move(decoded).value());
  } else {
    owned->reply.Failure("bad-answer", "the component's answer cannot be decoded: " + decoded.error().message);
  }
}

}  // namespace kv::app
