#include "engine/view_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "engine/engine_instance.h"
#include "engine/system_contrast.h"
#include "win32/dpi.h"
#include "win32/window_creation.h"
#include "win32/window_destruction.h"

namespace {

constexpr wchar_t kViewClassName[] = L"KestrovEngineView";
constexpr UINT_PTR kProgramTimer = 1;
// The frame clock's tick (WM_APP + 1 and + 2 are the wake-up and accessibility messages).
constexpr UINT kTickMessage = WM_APP + 3;
// WM_DPICHANGED_AFTERPARENT (Windows 10 1703); named here for older SDK headers.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// Registered once per process and kept: views come and go with controllers, and the engine
// DLL stays loaded as long as the host that imports it.
bool RegisterViewClass(HINSTANCE module, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(WNDCLASSEXW);
  if (GetClassInfoExW(module, kViewClassName, &existing)) return true;
  WNDCLASSEXW view{};
  view.cbSize = sizeof(WNDCLASSEXW);
  view.lpfnWndProc = procedure;
  view.hInstance = module;
  view.hCursor = nullptr;        // chosen in WM_SETCURSOR
  view.hbrBackground = nullptr;  // every pixel comes from the frame
  view.lpszClassName = kViewClassName;
  return RegisterClassExW(&view) != 0;
}

int KeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_TAB: return KV_APP_KEY_TAB;
    case VK_RETURN: return KV_APP_KEY_ENTER;
    case VK_SPACE: return KV_APP_KEY_SPACE;
    case VK_ESCAPE: return KV_APP_KEY_ESCAPE;
    case VK_PRIOR: return KV_APP_KEY_PAGE_UP;
    case VK_NEXT: return KV_APP_KEY_PAGE_DOWN;
    case VK_HOME: return KV_APP_KEY_HOME;
    case VK_END: return KV_APP_KEY_END;
    case VK_UP: return KV_APP_KEY_UP;
    case VK_DOWN: return KV_APP_KEY_DOWN;
    case VK_LEFT: return KV_APP_KEY_LEFT;
    case VK_RIGHT: return KV_APP_KEY_RIGHT;
    default: return -1;
  }
}

unsigned HeldModifiers() {
  unsigned held = 0;
  if (GetKeyState(VK_SHIFT) < 0) held |= KV_APP_MODIFIER_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) held |= KV_APP_MODIFIER_CONTROL;
  if (GetKeyState(VK_MENU) < 0) held |= KV_APP_MODIFIER_ALT;
  return held;
}

}  // namespace

std::unique_ptr<KvView> KvView::Create(HWND parent, int width, int height, KvEngine& engine) {
  const HINSTANCE module = ThisModule();
  if (!RegisterViewClass(module, &KvView::WindowProc)) return nullptr;
  std::unique_ptr<KvView> view(new KvView(engine));
  // The object stores itself at WM_NCCREATE (window_ is set there too).
  const kv::win32::WindowCreation creation(view.get());
  if (CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, std::max(width, 0),
                      std::max(height, 0), parent, nullptr, module, view.get()) == nullptr) {
    return nullptr;
  }
  view->clock_ = std::make_unique<kv::win32::FrameClock>(view->window_, kTickMessage,
                                                         std::make_unique<kv::win32::SystemDisplayTiming>());
  view->UpdateGeometry();
  return view;
}

const KvView* KvView::FromWindow(HWND window) {
  wchar_t name[64] = {};
  if (window == nullptr || GetClassNameW(window, name, 64) == 0 || lstrcmpW(name, kViewClassName) != 0) return nullptr;
  // Our class in another module (another copy of the engine) is not ours to read.
  if (reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE)) != ThisModule()) return nullptr;
  return reinterpret_cast<const KvView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

KvView::~KvView() {
  clock_.reset();  // its thread posts to the window
  ForgetAccessibility();
  if (window_ == nullptr) return;
  const HWND window = window_;
  window_ = nullptr;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

LRESULT CALLBACK KvView::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE || message == WM_CREATE) {
    // Only Create's own creation: another process can send either message with a pointer
    // and a text of its choosing, and neither may reach the object or DefWindowProc.
    if (message == WM_NCCREATE) {
      auto* created = static_cast<KvView*>(kv::win32::WindowCreation::Claim(window, lparam));
      if (created == nullptr) return FALSE;
      created->window_ = window;
      created->accessibility_ = std::make_shared<kv::win32::ViewAccessibility>(window);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    } else if (!kv::win32::WindowCreation::IsCreating(window)) {
      return 0;
    }
  }
  auto* view = reinterpret_cast<KvView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return view->HandleMessage(message, wparam, lparam);
}

LRESULT KvView::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = window_;
  KvAppInstance* const program = engine_.program();
  const KvAppFunctions* const call = program ? program->functions : nullptr;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the frame covers everything; erasing first would flicker
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
    case kDpiChangedAfterParent:
      UpdateGeometry();
      return 0;
    case WM_TIMER:
      if (wparam == kProgramTimer) {
        KillTimer(window, kProgramTimer);
        if (call) call->run_due(program);
      }
      return 0;
    case kTickMessage:
      if (clock_) {
        clock_->Received();
        Tick(kv::win32::FrameClock::ScheduleOf(wparam, lparam));
      }
      return 0;
    case KvEngine::kWakeMessage:
      engine_.WakeReceived();
      if (call) call->run_due(program);
      return 0;
    case WM_MOUSEMOVE:
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      if (call) call->pointer_move(program, Logical(GET_X_LPARAM(lparam)), Logical(GET_Y_LPARAM(lparam)));
      UpdateCursor();
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      // While the button is held the pointer is captured and still ours.
      if (call && GetCapture() != window) call->pointer_leave(program);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      SetCapture(window);
      if (call) call->pointer_down(program, Logical(GET_X_LPARAM(lparam)), Logical(GET_Y_LPARAM(lparam)));
      UpdateCursor();
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      if (call) call->pointer_up(program, Logical(GET_X_LPARAM(lparam)), Logical(GET_Y_LPARAM(lparam)));
      UpdateCursor();
      return 0;
    case WM_MOUSEWHEEL: {
      // Wheel messages carry screen coordinates, unlike the other mouse messages.
      const POINT at = ToClient(lparam);
      const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA;
      if (call) call->wheel(program, Logical(at.x), Logical(at.y), notches);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;  // Tab, Enter and Escape reach us even inside a dialog loop
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const int key = KeyOf(wparam);
      if (key >= 0 && call && call->key_down(program, key, HeldModifiers()) != 0) return 0;
      // Keys the program does not use (Alt+F4 and the system menu among them) go on.
      return DefWindowProcW(window, message, wparam, lparam);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (call) call->focus_changed(program, message == WM_SETFOCUS ? 1 : 0);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT) {
        UpdateCursor();
        return TRUE;
      }
      break;
    case WM_GETOBJECT:
      if (const LRESULT object = AnswerGetObject(wparam, lparam)) return object;
      break;
    case kv::win32::ViewAccessibility::kActionMessage:
      CarryOutAccessibilityRequests();
      return 0;
    case WM_DESTROY:
    case WM_NCDESTROY:
      if (!IsOwnDestruction(message)) return 0;
      if (message == WM_DESTROY) break;
      // The parent went away with us still inside: forget the window, keep the object.
      ForgetAccessibility();
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      engine_.AttachView(this);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool KvView::IsOwnDestruction(UINT message) {
  // The system sends both, WM_DESTROY first. A window that is not going must keep its
  // object, or the UI would stop answering in a window that is still there.
  if (!kv::win32::IsSystemDestruction(window_)) return false;
  if (message == WM_DESTROY) destroying_ = true;
  return destroying_;
}

void KvView::UpdateGeometry() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const UINT dpi = announcedDpi_ != 0 ? announcedDpi_ : kv::win32::WindowDpi(window_);
  const float scale = static_cast<float>(dpi) / USER_DEFAULT_SCREEN_DPI;
  if (width == width_ && height == height_ && scale == scale_) return;
  width_ = width;
  height_ = height;
  scale_ = scale;
  if (accessibility_) accessibility_->SetScale(scale);
  if (KvAppInstance* program = engine_.program()) program->functions->resize(program, width, height, scale);
  RequestFrame();
}

void KvView::DpiChanged(UINT dpi) {
  if (dpi == 0) return;
  announcedDpi_ = dpi;
  // The host resizes the window to the suggested rectangle next, which updates the size;
  // a rectangle of the same size would bring no WM_SIZE, so the scale goes out now.
  UpdateGeometry();
}

void KvView::RequestFrame() {
  frameWanted_ = true;
  // Requests between two ticks (every pointer move among them) make one frame.
  if (clock_) clock_->Want();
}

void KvView::ForceRedraw() {
  frameWanted_ = true;
  forced_ = true;
  if (window_ == nullptr) return;
  // The host forces its first frame while its window is still hidden; the program sizes
  // the window before it shows it. Showing the window paints it, and the frame is made
  // then, at the size the window is shown at.
  if (!IsWindowVisible(window_)) {
    InvalidateRect(window_, nullptr, FALSE);
    return;
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void KvView::DisplayChanged() {
  if (clock_) clock_->DisplayChanged();
}

void KvView::SetProgramTimer(int64_t delayMs) {
  if (window_ == nullptr) return;
  if (delayMs < 0) {
    KillTimer(window_, kProgramTimer);
    return;
  }
  // SetTimer clamps below USER_TIMER_MINIMUM (10 ms) itself; above the maximum it would
  // fail, so long waits are cut short: run_due then arms the timer again.
  const auto delay = static_cast<UINT>(std::clamp<int64_t>(delayMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM));
  SetTimer(window_, kProgramTimer, delay, nullptr);
}

void KvView::FollowSystemContrast() {
  KvAppInstance* const program = engine_.program();
  if (program == nullptr) return;
  const std::optional<KvAppSystemContrast> now = kv::win32::ReadSystemContrast();
  const bool same = now.has_value() == contrast_.has_value() &&
                    (!now || std::memcmp(&*now, &*contrast_, sizeof(KvAppSystemContrast)) == 0);
  if (contrastTold_ && same) return;
  contrastTold_ = true;
  contrast_ = now;
  program->functions->system_contrast(program, contrast_ ? &*contrast_ : nullptr);
}

bool KvView::Wanted() const {
  KvAppInstance* const program = engine_.program();
  return frameWanted_ || (program && program->functions->needs_frame(program) != 0);
}

bool KvView::Shown() const {
  // A minimised window is still "visible", but nobody sees its frames.
  return window_ != nullptr && IsWindowVisible(window_) && !IsIconic(GetAncestor(window_, GA_ROOT));
}

void KvView::Paint() {
  // Frames come on the clock's ticks. Only a surface of another size than the window (the
  // first paint after showing, a resize, where the system shows what is painted now) or a
  // forced redraw renders here, before BeginPaint, so that what the frame changed joins the
  // update region beside whatever the system asked to be repainted.
  const bool stale = surface_.width() != width_ || surface_.height() != height_;
  const bool produced = (stale || forced_) && ProduceFrame(TargetNow());
  if (produced) InvalidateDamage();
  PAINTSTRUCT paint{};
  const HDC target = BeginPaint(window_, &paint);
  if (target) surface_.Present(target, paint.rcPaint);
  EndPaint(window_, &paint);
  if (produced) {
    AfterFrame();
  } else if (Wanted() && clock_) {
    // Shown again (restored, uncovered) with a frame still wanted: the next tick makes it.
    clock_->Want();
  }
}

void KvView::Tick(const kv::win32::RefreshSchedule& schedule) {
  schedule_ = schedule;
  // Hidden or minimised: the wish stays, and showing the window paints it (above).
  if (!Shown() || !Wanted()) return;
  const int64_t target = kv::win32::FrameTarget(schedule, kv::win32::CounterNow());
  if (target <= lastTarget_) {
    // Late: that refresh has its frame already. This one is skipped, for the next tick.
    clock_->Want();
    return;
  }
  if (!ProduceFrame(target)) return;
  InvalidateDamage();
  UpdateWindow(window_);  // WM_PAINT is sent now, and presents what the frame changed
  AfterFrame();
}

int64_t KvView::TargetNow() const {
  const int64_t now = kv::win32::CounterNow();
  return schedule_.period > 0 ? kv::win32::FrameTarget(schedule_, now) : now;
}

void KvView::InvalidateDamage() {
  KvAppInstance* const program = engine_.program();
  KvAppRect rects[KV_APP_MAX_DAMAGE_RECTS];
  const size_t count = program ? program->functions->frame_damage(program, rects, KV_APP_MAX_DAMAGE_RECTS) : 0;
  if (count > KV_APP_MAX_DAMAGE_RECTS) {
    InvalidateRect(window_, nullptr, FALSE);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const RECT r{rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height};
    InvalidateRect(window_, &r, FALSE);
  }
}

bool KvView::ProduceFrame(int64_t target) {
  KvAppInstance* const program = engine_.program();
  if (program == nullptr || !surface_.Resize(width_, height_)) return false;
  surface_.BeginWriting();
  // Motion is drawn as it will stand when the frame is shown.
  const int64_t ahead = std::max<int64_t>(target - kv::win32::CounterNow(), 0);
  const int64_t presentInUs = ahead * 1'000'000 / kv::win32::CounterFrequency();
  const bool drew = program->functions->render(program, surface_.bits(), surface_.width(), surface_.height(),
                                               surface_.width(), presentInUs) != 0;
  // Cleared after rendering: what the program asks for meanwhile, it still needs after it.
  frameWanted_ = false;
  forced_ = false;
  lastTarget_ = std::max(lastTarget_, target);
  return drew;
}

void KvView::AfterFrame() {
  KvAppInstance* const program = engine_.program();
  if (clock_ && program && program->functions->needs_frame(program) != 0) clock_->Want();
  engine_.FrameProduced();
}

POINT KvView::ToClient(LPARAM screenPoint) const {
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  ScreenToClient(window_, &at);
  return at;
}

void KvView::UpdateCursor() const {
  KvAppInstance* const program = engine_.program();
  const bool hand = program && program->functions->cursor(program) == KV_APP_CURSOR_HAND;
  SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
}
