#pragma once
// The engine behind a view controller: the UI program's library and its running instance,
// the components' table, and what the program asks of the engine (calls, frames, wake-ups,
// timers, error text) turned into calls on the view. UI thread, except Wake().
#include <atomic>
#include <cstdint>
#include <string>

#include "boundary/kv_engine_api.h"
#include "boundary/kv_app_api.h"
#include "portable/core/result.h"
#include "engine/component_table.h"
#include "engine/program_library.h"

struct KvView;

struct KvEngine {
 public:
  explicit KvEngine(kv::win32::ProgramLibrary library);
  // Ends the program (if still running) before its library is freed.
  ~KvEngine();
  KvEngine(const KvEngine&) = delete;
  KvEngine& operator=(const KvEngine&) = delete;

  // The view the program draws into; set before the program starts.
  void AttachView(KvView* view);
  KvView* view() const { return view_; }
  kv::Status StartProgram(const KvAppStartInfo& info);
  // Detaches pending replies and destroys the program's instance; safe to repeat.
  void EndProgram();
  // The running program, or null.
  KvAppInstance* program() const { return program_; }
  // Tells the program whether the system's animations are off (after start, and on change).
  void ApplyMotionSetting();

  kv::win32::ComponentTable& components() { return components_; }

  void SetNextFrameCallback(void (*callback)(void*), void* user);
  // The view has produced a frame: counts it and runs the next-frame callback once.
  void FrameProduced();
  std::uint64_t framesProduced() const { return framesProduced_; }

  // The view's message for Wake(); it calls WakeReceived() and then the program's run_due.
  static constexpr UINT kWakeMessage = WM_APP + 1;
  void WakeReceived() { wakePosted_ = false; }

 private:
  static void CallChannel(void* context, const char* channel, const char* method, const uint8_t* args, size_t size,
                          KvAppCallDone done, void* doneContext);
  static void RequestFrame(void* context);
  static void Wake(void* context);
  static void SetTimer(void* context, int64_t delayMs);
  static void WriteError(void* context, const char* text);
  static void PublishSemantics(void* context, const KvAppSemanticsNode* nodes, size_t count);

  kv::win32::ProgramLibrary library_;
  KvAppHostApi host_{};
  KvAppInstance* program_ = nullptr;
  KvView* view_ = nullptr;
  HWND viewWindow_ = nullptr;
  std::atomic<HWND> wakeTarget_{nullptr};
  std::atomic<bool> wakePosted_{false};
  kv::win32::ComponentTable components_{&viewWindow_};
  void (*nextFrame_)(void*) = nullptr;
  void* nextFrameUser_ = nullptr;
  std::uint64_t framesProduced_ = 0;
};
