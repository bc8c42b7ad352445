/*
 * Carries traffic both ways between the view and a running UI program. The constructor fills a
 * table of static callbacks with this object as their context, StartProgram hands that table to
 * the library, and the callbacks cast the context back to reach the view or the component table.
 * Frame and timer requests that arrive while no view is attached are dropped.
 */
#include "engine/engine_instance.h"

#include "engine/error_output.h"
#include "engine/motion_setting.h"
#include "engine/view_window.h"

KvEngine::KvEngine(kv::win32::ProgramLibrary library) : library_(std::move(library)) {
  host_.version = KV_APP_API_VERSION;
  host_.context = this;
  host_.call_channel = &KvEngine::CallChannel;
  host_.request_frame = &KvEngine::RequestFrame;
  host_.wake = &KvEngine::Wake;
  host_.set_timer = &KvEngine::SetTimer;
  host_.write_error = &KvEngine::WriteError;
  host_.publish_semantics = &KvEngine::PublishSemantics;
}

KvEngine::~KvEngine() { EndProgram(); }

void KvEngine::AttachView(KvView* view) {
  view_ = view;
  viewWindow_ = view ? view->window() : nullptr;
  // components_ was given the address of viewWindow_, not its value, so that member is updated in
  // place; wakeTarget_ is the atomic copy that Wake reads from other threads.
  wakeTarget_ = viewWindow_;
}

kv::Status KvEngine::StartProgram(const KvAppStartInfo& info) {
  char error[1024] = "";
  KvAppInstance* instance = nullptr;
  // The null checks come first because the version is read through the instance; program_ is set
  // only once every test has passed.
  if (library_.start()(&host_, &info, &instance, error, sizeof error) == 0 || instance == nullptr ||
      instance->functions == nullptr || instance->functions->version != KV_APP_API_VERSION) {
    // The buffer starts out empty, so a first character other than zero means the program wrote a
    // reason.
    return kv::MakeError(std::string("the UI program did not start: ") + (*error ? error : "no reason given"));
  }
  program_ = instance;
  ApplyMotionSetting();
  return kv::Ok{};
}

void KvEngine::ApplyMotionSetting() {
  if (program_) program_->functions->set_reduced_motion(program_, kv::win32::SystemAnimationsOff() ? 1 : 0);
}

void KvEngine::EndProgram() {
  if (program_ == nullptr) return;
  // Replies are detached while the instance still exists, so that none is left to reach a
  // destroyed program.
  components_.DetachReplies();
  KvAppInstance* const ending = program_;
  program_ = nullptr;  // the program's last calls (if any) find no program
  ending->functions->destroy(ending);
}

void KvEngine::SetNextFrameCallback(void (*callback)(void*), void* user) {
  nextFrame_ = callback;
  nextFrameUser_ = user;
}

void KvEngine::FrameProduced() {
  ++framesProduced_;
  if (nextFrame_ == nullptr) return;
  // Cleared first: the callback may set the next one.
  const auto callback = nextFrame_;
  void* const user = nextFrameUser_;
  nextFrame_ = nullptr;
  nextFrameUser_ = nullptr;
  callback(user);
}

void KvEngine::CallChannel(void* context, const char* channel, const char* method, const uint8_t* args, size_t size,
                           KvAppCallDone done, void* doneContext) {
  static_cast<KvEngine*>(context)->components_.Call(channel, method, args, size, done, doneContext);
}

void KvEngine::RequestFrame(void* context) {
  if (KvView* view = static_cast<KvEngine*>(context)->view_) view->RequestFrame();
}

void KvEngine::Wake(void* context) {
  // Any thread. One wake-up message in the queue is enough: run_due takes all that is ready.
  auto* engine = static_cast<KvEngine*>(context);
  if (engine->wakePosted_.exchange(true)) return;
  const HWND target = engine->wakeTarget_.load();
  // A failed post must give the flag back: no message will arrive to clear it through
  // WakeReceived, and every later wake would stop at the exchange above.
  if (target == nullptr || !PostMessageW(target, kWakeMessage, 0, 0)) engine->wakePosted_ = false;
}

void KvEngine::SetTimer(void* context, int64_t delayMs) {
  if (KvView* view = static_cast<KvEngine*>(context)->view_) view->SetProgramTimer(delayMs);
}

void KvEngine::WriteError(void*, const char* text) { kv::win32::WriteErrorLine(text ? text : ""); }

void KvEngine::PublishSemantics(void* context, const KvAppSemanticsNode* nodes, size_t count) {
  KvView* view = static_cast<KvEngine*>(context)->view_;
  // Nodes published while the view has no accessibility object are dropped, not kept for later.
  if (view && view->accessibility()) view->accessibility()->Publish(nodes, count);
}
