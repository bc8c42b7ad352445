#pragma once
// The engine's view: a child window that shows the UI program's frames and turns mouse,
// wheel, keyboard and focus messages into the program's input in logical pixels.
//
// Frames are produced only when wanted (the program asked, the size or scale changed, a
// redraw was forced, or an animation runs), into the frame surface, on the ticks of the
// view's frame clock: at most one per display refresh, each drawn for the refresh it will be
// shown at. WM_PAINT presents the surface, so exposing the window again costs one BitBlt
// and no rendering; only a new size, or a redraw forced, renders there at once. A frame
// redraws and presents only the rects it changed (the program reports them). While nothing
// wants a frame, the clock sleeps: no timer, no thread wake-up.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/accessibility/view_accessibility.h"
#include "boundary/kv_app_api.h"
#include "engine/frame_clock.h"
#include "engine/frame_surface.h"

struct KvEngine;

struct KvView {
 public:
  // A WS_CHILD | WS_VISIBLE window of `parent` (HWND_MESSAGE until the host adopts it with
  // SetParent). Null when the system refused.
  static std::unique_ptr<KvView> Create(HWND parent, int width, int height, KvEngine& engine);
  // The view shown in `window`; null for any other window.
  static const KvView* FromWindow(HWND window);
  ~KvView();
  KvView(const KvView&) = delete;
  KvView& operator=(const KvView&) = delete;

  HWND window() const { return window_; }
  // Physical pixels per logical pixel: the window's DPI / 96.
  float scale() const { return scale_; }

  // The top-level window moved to a monitor of `dpi` (its WM_DPICHANGED): the program is
  // told the new scale now, and every later geometry update keeps it. Zero is ignored.
  void DpiChanged(UINT dpi);

  // A frame is wanted: it comes on the frame clock's next tick.
  void RequestFrame();
  // A fresh frame, presented: at once when the window shows, otherwise when it is shown
  // (at its size then, so that the frame shown first is not one drawn at a size the window
  // never shows).
  void ForceRedraw();
  // The displays changed (WM_DISPLAYCHANGE): their refresh rates are read again.
  void DisplayChanged();
  // Arms the one timer for the program's scheduler; negative cancels it.
  void SetProgramTimer(int64_t delayMs);
  // Reads the system's contrast theme and tells the program when it differs from what
  // the program was last told (always, the first time).
  void FollowSystemContrast();
  const kv::win32::FrameSurface& surface() const { return surface_; }
  const KvEngine& engine() const { return engine_; }
  // The tree assistive clients read; null until the window exists.
  kv::win32::ViewAccessibility* accessibility() const { return accessibility_.get(); }

 private:
  explicit KvView(KvEngine& engine) : engine_(engine) {}
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // Reads the client size and DPI and tells the program when either changed.
  void UpdateGeometry();
  void Paint();
  // The frame clock's tick: renders the wanted frame for the refresh it can make, and
  // presents it.
  void Tick(const kv::win32::RefreshSchedule& schedule);
  // A frame is wanted: asked for, or the program animates.
  bool Wanted() const;
  // Visible and not minimised.
  bool Shown() const;
  // The refresh a frame begun now is shown at (now, before the clock first ticked).
  int64_t TargetNow() const;
  // Renders into the surface for the refresh at counter time `target`; false when there
  // was nothing to render with.
  bool ProduceFrame(int64_t target);
  // Adds the rects the last frame changed to the update region.
  void InvalidateDamage();
  void AfterFrame();
  POINT ToClient(LPARAM screenPoint) const;
  float Logical(int physical) const { return static_cast<float>(physical) / scale_; }
  void UpdateCursor() const;
  // Whether a WM_DESTROY or WM_NCDESTROY is the system's, for a window that is really
  // going; a lone or foreign one is ignored.
  bool IsOwnDestruction(UINT message);
  // WM_GETOBJECT (view_accessibility_messages.cpp): the first client asks the program for
  // its semantics tree; 0 for objects the system serves itself.
  LRESULT AnswerGetObject(WPARAM flags, LPARAM objectId);
  void CarryOutAccessibilityRequests();
  // The window is going: clients still holding its objects are told they are gone.
  void ForgetAccessibility();

  KvEngine& engine_;
  HWND window_ = nullptr;
  kv::win32::FrameSurface surface_;
  std::unique_ptr<kv::win32::FrameClock> clock_;
  // The last tick's schedule, for frames made outside a tick (a new size); empty before.
  kv::win32::RefreshSchedule schedule_;
  // The refresh the last frame was made for: no refresh gets two.
  int64_t lastTarget_ = 0;
  int width_ = 0;
  int height_ = 0;
  float scale_ = 1.0f;
  bool frameWanted_ = true;
  bool forced_ = false;
  bool trackingLeave_ = false;
  bool destroying_ = false;  // the system's WM_DESTROY came
  std::shared_ptr<kv::win32::ViewAccessibility> accessibility_;
  bool semanticsEnabled_ = false;
  // The last DPI the top-level window announced, 0 before any. Wine keeps answering
  // GetDpiForWindow with the DPI the process started with, so the announcement wins.
  UINT announcedDpi_ = 0;
  bool contrastTold_ = false;
  std::optional<KvAppSystemContrast> contrast_;
};
