// The engine DLL with the real UI program library (data/app.so) and with broken data
// directories, driven through its C boundary the way the host and the components use it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "boundary/kv_engine_api.h"
#include "boundary/kv_engine_diagnostics.h"
#include "tests/engine/message_pump.h"
#include "tests/engine/standard_error_capture.h"
#include "tests/engine/test_window.h"
#include "win32/handle_owners.h"
#include "win32/top_down_dib.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kPageBackground = 0xFF111719;  // the program's page colour, opaque
const uint8_t kEncodedNull[] = {0};
const uint8_t kEncodedTrue[] = {2};

fs::path Scratch(const char* name) { return fs::path(KV_TEST_SCRATCH_DIR) / name; }

// MinGW's copy_file refuses to overwrite even when told to, so the old copy goes first.
void CopyFresh(const fs::path& from, const fs::path& to) {
  fs::remove(to);
  fs::copy_file(from, to);
}

KvViewController* StartEngine(const fs::path& data, int width, int height) {
  const std::wstring directory = data.wstring();
  const char* arguments[] = {"--from-test"};
  const KvProject project{directory.c_str(), arguments, 1};
  return KvCreateViewController(width, height, &project);
}

struct ControllerDeleter {
  void operator()(KvViewController* controller) const { KvDestroyViewController(controller); }
};
using Controller = std::unique_ptr<KvViewController, ControllerDeleter>;

std::vector<uint32_t> CopyFrame(KvEngine* engine, int* width = nullptr, int* height = nullptr) {
  int w = 0, h = 0;
  if (!KvEngineFrameSize(engine, &w, &h)) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  if (!KvEngineCopyFrame(engine, pixels.data(), pixels.size())) return {};
  if (width) *width = w;
  if (height) *height = h;
  return pixels;
}

size_t CountDifferent(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t different = 0;
  for (size_t i = 0; i < a.size(); ++i) different += a[i] != b[i];
  return different;
}

// What the window itself shows (not the engine's frame): its pixels read back through a
// window DC, as opaque 0xAARRGGBB. GDI leaves the alpha byte undefined.
std::vector<uint32_t> ReadWindowPixels(HWND window, int width, int height) {
  const win32::ScreenDc source(window);
  const win32::UniqueMemoryDc memory(CreateCompatibleDC(source.get()));
  BITMAPINFO info = win32::TopDownDibInfo(width, height);
  void* bits = nullptr;
  const win32::UniqueBitmap bitmap(CreateDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!source || !memory || !bitmap || bits == nullptr) return {};
  const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
  const bool copied = BitBlt(memory.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY) != FALSE;
  SelectObject(memory.get(), previous);
  if (!copied) return {};
  GdiFlush();
  const auto* first = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(first, first + static_cast<size_t>(width) * height);
  for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  return pixels;
}

// ---- starting, and failing to ----

TEST(EngineStart, BrokenDataDirectoriesLeaveNoEngineAndSayWhy) {
  const fs::path realProgram = fs::path(KV_TEST_DATA_DIR) / "app.so";
  const fs::path noProgram = Scratch("no-program");
  fs::create_directories(noProgram);
  fs::remove(noProgram / "app.so");

  const fs::path corruptProgram = Scratch("corrupt-program");
  fs::create_directories(corruptProgram);
  std::ofstream(corruptProgram / "app.so", std::ios::binary) << "MZ but nothing a loader could use";

  const fs::path corruptBreaks = Scratch("corrupt-breaks");
  fs::create_directories(corruptBreaks);
  CopyFresh(realProgram, corruptBreaks / "app.so");
  std::ofstream(corruptBreaks / "line-breaks.bin", std::ios::binary) << "not line-break data";

  const fs::path noFonts = Scratch("no-fonts");
  fs::create_directories(noFonts / "bundle");
  CopyFresh(realProgram, noFonts / "app.so");
  CopyFresh(fs::path(KV_TEST_DATA_DIR) / "line-breaks.bin", noFonts / "line-breaks.bin");

  const struct {
    fs::path data;
    const char* reason;
  } cases[] = {
      {noProgram, "app.so"},
      {corruptProgram, "app.so"},
      {corruptBreaks, "line-break"},
      {noFonts, "font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.string());
    std::string errors;
    {
      StandardErrorCapture capture(Scratch("stderr.txt"));
      Controller controller(StartEngine(c.data, 400, 300));
      ASSERT_NE(controller, nullptr) << "a controller even when nothing could start";
      EXPECT_EQ(KvViewControllerEngine(controller.get()), nullptr);
      EXPECT_EQ(KvViewControllerView(controller.get()), nullptr);
      // What the host does with a controller it is going to drop must be harmless.
      KvViewControllerForceRedraw(controller.get());
      LRESULT result = 0;
      EXPECT_EQ(KvViewControllerOfferMessage(controller.get(), nullptr, WM_SIZE, 0, 0, &result), 0);
      // The same reason, one line, for the host's message box.
      const std::string reason = KvViewControllerStartError(controller.get());
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
      EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
      // A system text names its subject itself, with no insert left unfilled.
      EXPECT_EQ(reason.find('%'), std::string::npos) << reason;
      errors = capture.Text();
    }
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
  }
}

// ---- the components' side ----

void AnswerNull(void* calls, const char* method, const uint8_t*, size_t, KvReply* reply) {
  static_cast<std::vector<std::string>*>(calls)->push_back(method);
  KvReplySuccess(reply, kEncodedNull, sizeof kEncodedNull);
}

void AnswerTrue(void* calls, const char* method, const uint8_t*, size_t, KvReply* reply) {
  static_cast<std::vector<std::string>*>(calls)->push_back(method);
  KvReplySuccess(reply, kEncodedTrue, sizeof kEncodedTrue);
}

struct EngineWithProgram : ::testing::Test {
  void Start(bool visible) {
    window = std::make_unique<TestWindow>(900, 700, visible);
    ASSERT_NE(window->window(), nullptr);
    RECT client{};
    GetClientRect(window->window(), &client);
    width = client.right;
    height = client.bottom;
    controller.reset(StartEngine(KV_TEST_DATA_DIR, width, height));
    engine = KvViewControllerEngine(controller.get());
    view = KvViewControllerView(controller.get());
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(KvViewWindow(view), nullptr);
  }

  // What the host does after creating the controller.
  void RegisterAndAdopt() {
    KvRegistrar* windowing = KvEngineRegistrarForName(engine, "Windowing");
    KvRegistrar* launcher = KvEngineRegistrarForName(engine, "Launcher");
    ASSERT_TRUE(KvRegistrarSetChannelHandler(windowing, "kestrov/windowing", &AnswerNull, &windowingCalls));
    ASSERT_TRUE(KvRegistrarSetChannelHandler(launcher, "kestrov/launcher", &AnswerTrue, &launcherCalls));
    window->Adopt(KvViewWindow(view));
    KvEngineSetNextFrameCallback(engine, [](void* fired) { *static_cast<bool*>(fired) = true; }, &firstFrame);
    KvViewControllerForceRedraw(controller.get());
  }

  // Until no frame has come for a while (animations of a press or a focus change end).
  void Settle() {
    uint64_t before = 0;
    for (int round = 0; round < 20; ++round) {
      before = KvEngineFramesProduced(engine);
      PumpFor(400);
      if (KvEngineFramesProduced(engine) == before) return;
    }
    FAIL() << "frames keep coming";
  }

  void Click(float xFraction, int fromBottom) {
    const HWND target = KvViewWindow(view);
    const LPARAM at = MAKELPARAM(static_cast<int>(width * xFraction), height - fromBottom);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(target, WM_LBUTTONUP, 0, at);
  }

  void Press(WPARAM key) { SendMessageW(KvViewWindow(view), WM_KEYDOWN, key, 1); }

  // The view still has `target` and answers: a resize reaches the program and is drawn.
  void ExpectViewAnswers(HWND target) {
    EXPECT_EQ(KvViewWindow(view), target);
    MoveWindow(target, 0, 0, width / 2, height / 2, TRUE);
    Settle();
    int frameWidth = 0, frameHeight = 0;
    CopyFrame(engine, &frameWidth, &frameHeight);
    EXPECT_EQ(frameWidth, width / 2);
    EXPECT_EQ(frameHeight, height / 2);
  }

  std::unique_ptr<TestWindow> window;
  Controller controller;
  KvEngine* engine = nullptr;
  KvView* view = nullptr;
  int width = 0;
  int height = 0;
  bool firstFrame = false;
  std::vector<std::string> windowingCalls;
  std::vector<std::string> launcherCalls;
};

TEST_F(EngineWithProgram, RunsTheProgramDrawsItAndFollowsInput) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000)) << "no first frame";
  ASSERT_TRUE(PumpUntil([&] { return windowingCalls.size() >= 4; }, 10000));
  EXPECT_EQ(windowingCalls, (std::vector<std::string>{"initialise", "waitUntilReady", "show", "focus"}));
  Settle();

  int frameWidth = 0, frameHeight = 0;
  const std::vector<uint32_t> home = CopyFrame(engine, &frameWidth, &frameHeight);
  EXPECT_EQ(frameWidth, width);
  EXPECT_EQ(frameHeight, height);
  ASSERT_FALSE(home.empty());
  size_t drawn = 0;
  for (uint32_t pixel : home) drawn += pixel != kPageBackground;
  EXPECT_GT(drawn, home.size() / 10) << "the page shows next to nothing";

  if (const char* hold = std::getenv("KV_ENGINE_TEST_HOLD_MS")) PumpFor(static_cast<DWORD>(std::atoi(hold)));

  // The navigation bar's last destination, "My ticket", near the bottom at 5/6 of the width.
  Click(5.0f / 6.0f, 40);
  Settle();
  const std::vector<uint32_t> ticket = CopyFrame(engine);
  EXPECT_GT(CountDifferent(home, ticket), home.size() / 20) << "the tab did not change";

  // Idle: no frame at all while nothing happens.
  const uint64_t frames = KvEngineFramesProduced(engine);
  PumpFor(1200);
  EXPECT_EQ(KvEngineFramesProduced(engine), frames);

  // Keyboard: Tab shows a focus ring somewhere, Enter presses what has the focus.
  Press(VK_TAB);
  Settle();
  const std::vector<uint32_t> focused = CopyFrame(engine);
  EXPECT_GT(CountDifferent(ticket, focused), 0u) << "Tab showed no focus";
  Press(VK_RETURN);
  Settle();
  EXPECT_GT(CountDifferent(focused, CopyFrame(engine)), 0u) << "Enter pressed nothing";
}

// Anyone can send the creation messages to the view with a pointer and a text of their
// own: the pointer is never taken for the view's object, nor the text for the window's.
TEST_F(EngineWithProgram, CreationMessagesFromOutsideTheCreationChangeNothing) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000)) << "no first frame";
  const HWND target = KvViewWindow(view);
  CREATESTRUCTW none{};
  none.lpszName = L"kv taken over";
  CREATESTRUCTW wild = none;
  wild.lpCreateParams = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7FFF0000));
  for (CREATESTRUCTW* create : {&none, &wild}) {
    for (const UINT message : {UINT{WM_NCCREATE}, UINT{WM_CREATE}}) {
      SendMessageW(target, message, 0, reinterpret_cast<LPARAM>(create));
      SendFromAnotherThread(target, message, 0, reinterpret_cast<LPARAM>(create));
    }
  }
  wchar_t text[64] = {};
  GetWindowTextW(target, text, 64);
  EXPECT_STREQ(text, L"");
  ExpectViewAnswers(target);
}

// Another process can send or post the destruction messages to a view that stays: it
// keeps its window and goes on answering (it used to let go of it and freeze).
TEST_F(EngineWithProgram, DestroyMessagesFromOutsideLeaveTheViewAnswering) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000)) << "no first frame";
  const HWND target = KvViewWindow(view);
  SendFromAnotherThread(target, WM_NCDESTROY, 0, 0);
  SendFromAnotherThread(target, WM_DESTROY, 0, 0);
  SendFromAnotherThread(target, WM_NCDESTROY, 0, 0);
  ASSERT_TRUE(PostMessageW(target, WM_NCDESTROY, 0, 0));
  PumpFor(200);
  ExpectViewAnswers(target);
}

TEST_F(EngineWithProgram, WheelScrollsTowardsTheEndOnlyWhenTurnedTowardsTheUser) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
  Settle();
  const HWND target = KvViewWindow(view);
  POINT inList{width / 2, height / 2};
  ClientToScreen(target, &inList);  // wheel messages carry screen coordinates
  const std::vector<uint32_t> top = CopyFrame(engine);

  SendMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(inList.x, inList.y));
  Settle();
  EXPECT_EQ(CountDifferent(top, CopyFrame(engine)), 0u) << "away from the user at the top: nothing to scroll";

  SendMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(inList.x, inList.y));
  Settle();
  const std::vector<uint32_t> scrolled = CopyFrame(engine);
  EXPECT_GT(CountDifferent(top, scrolled), top.size() / 10) << "towards the user: the list moves on";
}

TEST_F(EngineWithProgram, HandCursorOverPressableControlsOnly) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
  Settle();
  const HWND target = KvViewWindow(view);
  const auto cursorAt = [&](int x, int y) {
    SendMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  EXPECT_EQ(cursorAt(width * 5 / 6, height - 40), LoadCursorW(nullptr, IDC_HAND)) << "over a destination";
  EXPECT_EQ(cursorAt(width / 2, 30), LoadCursorW(nullptr, IDC_ARROW)) << "over the top bar's empty middle";
}

TEST_F(EngineWithProgram, ArrowKeysMoveBetweenDestinations) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
  Settle();
  // "My ticket" clicked, then Left: "Locations" with its own content.
  Click(5.0f / 6.0f, 40);
  Settle();
  const std::vector<uint32_t> ticket = CopyFrame(engine);
  Press(VK_LEFT);
  Settle();
  const std::vector<uint32_t> locations = CopyFrame(engine);
  EXPECT_GT(CountDifferent(ticket, locations), ticket.size() / 20) << "Left changed no tab";
  Press(VK_RIGHT);
  Settle();
  EXPECT_GT(CountDifferent(locations, CopyFrame(engine)), ticket.size() / 20) << "Right changed no tab";
}

// The system's contrast theme and its highlight colour, as the system keeps them while a
// test runs (neither persisted nor announced: the test offers the announcement itself, as
// the host passes it on from its top-level window); put back as they were afterwards.
class SystemContrastSetting {
 public:
  SystemContrastSetting() {
    original_.cbSize = sizeof(original_);
    readable_ = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(original_), &original_, 0) != FALSE;
    highlight_ = GetSysColor(COLOR_HIGHLIGHT);
  }
  ~SystemContrastSetting() {
    if (switched_) SetOn((original_.dwFlags & HCF_HIGHCONTRASTON) != 0);
    SetHighlight(highlight_);
  }
  bool readable() const { return readable_; }
  // Wine 8 does not implement SPI_SETHIGHCONTRAST (and always reads it as off).
  bool SetOn(bool on) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    contrast.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    switched_ = SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != FALSE;
    return switched_;
  }
  static bool SetHighlight(COLORREF highlight) {
    const INT element = COLOR_HIGHLIGHT;
    return SetSysColors(1, &element, &highlight) != FALSE;
  }

 private:
  HIGHCONTRASTW original_{};
  COLORREF highlight_ = 0;
  bool readable_ = false;
  bool switched_ = false;
};

size_t CountPixels(const std::vector<uint32_t>& frame, uint32_t argb) {
  size_t count = 0;
  for (uint32_t pixel : frame) count += pixel == argb;
  return count;
}

constexpr uint32_t kGreen = 0xFF00FF00;  // a highlight no brand colour comes near
constexpr uint32_t kBlue = 0xFF0000FF;

struct EngineWithFocusRing : EngineWithProgram {
  void SetUp() override {
    ASSERT_TRUE(setting.readable());
    Start(true);
    RegisterAndAdopt();
    ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
    Settle();
    // A focus ring on the second control (the first has a tooltip, which would come
    // later and change the frame by itself).
    Press(VK_TAB);
    Press(VK_TAB);
    Settle();
    brand = CopyFrame(engine);
    ASSERT_EQ(CountPixels(brand, kGreen), 0u);
  }
  void Announce(UINT message, WPARAM wparam) {
    LRESULT result = 0;
    KvViewControllerOfferMessage(controller.get(), window->window(), message, wparam, 0, &result);
    Settle();
  }
  SystemContrastSetting setting;
  std::vector<uint32_t> brand;
};

TEST_F(EngineWithFocusRing, WhileTheContrastThemeIsOffSystemColoursChangeNothing) {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0));
  if (contrast.dwFlags & HCF_HIGHCONTRASTON) GTEST_SKIP() << "the contrast theme is on in this session";
  ASSERT_TRUE(SystemContrastSetting::SetHighlight(RGB(0, 255, 0)));
  Announce(WM_SYSCOLORCHANGE, 0);
  Announce(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST);
  EXPECT_EQ(CountDifferent(brand, CopyFrame(engine)), 0u);
}

TEST_F(EngineWithFocusRing, FollowsTheContrastThemeWhileRunning) {
  if (!setting.SetOn(true)) GTEST_SKIP() << "the system does not let the contrast theme be switched (Wine 8)";
  ASSERT_TRUE(SystemContrastSetting::SetHighlight(RGB(0, 255, 0)));
  Announce(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST);
  EXPECT_GT(CountPixels(CopyFrame(engine), kGreen), 50u) << "the ring is not in the system's highlight colour";

  // A changed colour alone comes as WM_SYSCOLORCHANGE.
  ASSERT_TRUE(SystemContrastSetting::SetHighlight(RGB(0, 0, 255)));
  Announce(WM_SYSCOLORCHANGE, 0);
  const std::vector<uint32_t> blue = CopyFrame(engine);
  EXPECT_EQ(CountPixels(blue, kGreen), 0u);
  EXPECT_GT(CountPixels(blue, kBlue), 50u);

  ASSERT_TRUE(setting.SetOn(false));
  Announce(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST);
  EXPECT_EQ(CountDifferent(brand, CopyFrame(engine)), 0u) << "turned off, the brand's look is back";
}

TEST_F(EngineWithProgram, ASecondEngineInTheProcessIsRefusedWhileOneRuns) {
  Start(false);
  std::string errors;
  {
    StandardErrorCapture capture(Scratch("second-engine.txt"));
    Controller second(StartEngine(KV_TEST_DATA_DIR, 300, 200));
    EXPECT_EQ(KvViewControllerEngine(second.get()), nullptr);
    errors = capture.Text();
  }
  EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
  // Once the first is gone, a new one starts.
  controller.reset();
  Controller again(StartEngine(KV_TEST_DATA_DIR, 300, 200));
  EXPECT_NE(KvViewControllerEngine(again.get()), nullptr);
}

TEST_F(EngineWithProgram, FollowsTheWindowSize) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
  Settle();
  MoveWindow(KvViewWindow(view), 0, 0, 500, 650, TRUE);
  int frameWidth = 0, frameHeight = 0;
  ASSERT_TRUE(PumpUntil(
      [&] { return KvEngineFrameSize(engine, &frameWidth, &frameHeight) && frameWidth == 500 && frameHeight == 650; },
      5000))
      << frameWidth << " x " << frameHeight;
}

// A hover changes one destination; only its pixels may be copied to the window. The window
// is painted over with a marker behind the engine's back (nothing invalidated), so every
// pixel a later paint copies shows: the marker must survive outside the destination, and
// what was copied must be the engine's frame.
TEST_F(EngineWithProgram, PaintingCopiesOnlyWhatTheFrameChanged) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
  Settle();
  const HWND target = KvViewWindow(view);
  constexpr uint32_t kMarker = 0xFFFF00FF;
  {
    const win32::ScreenDc dc(target);
    const win32::UniqueBrush brush(CreateSolidBrush(RGB(0xFF, 0x00, 0xFF)));
    const RECT all{0, 0, width, height};
    FillRect(dc.get(), &all, brush.get());
    GdiFlush();
  }
  ASSERT_EQ(ReadWindowPixels(target, width, height), std::vector<uint32_t>(static_cast<size_t>(width) * height, kMarker))
      << "the marker did not reach the window";

  // The pointer over the last destination ("My ticket"): its state layer fades in.
  const int hoverX = width * 5 / 6, hoverY = height - 40;
  SendMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(hoverX, hoverY));
  Settle();
  const std::vector<uint32_t> shown = ReadWindowPixels(target, width, height);
  const std::vector<uint32_t> frame = CopyFrame(engine);
  ASSERT_EQ(shown.size(), frame.size());

  size_t copied = 0, wrong = 0;
  RECT reach{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      if (shown[i] == kMarker) continue;
      ++copied;
      wrong += shown[i] != (frame[i] | 0xFF000000u);
      reach = {std::min<LONG>(reach.left, x), std::min<LONG>(reach.top, y), std::max<LONG>(reach.right, x + 1),
               std::max<LONG>(reach.bottom, y + 1)};
    }
  }
  EXPECT_GT(copied, 0u) << "the hover reached nothing";
  EXPECT_EQ(wrong, 0u) << "copied pixels differ from the engine's frame";
  EXPECT_LT(copied, frame.size() / 20) << "far more than one destination was copied";
  EXPECT_TRUE(reach.left <= hoverX && hoverX < reach.right && reach.top <= hoverY && hoverY < reach.bottom)
      << "copied " << reach.left << "," << reach.top << " - " << reach.right << "," << reach.bottom;
}

// The host forces its first frame while its window is still hidden, and the program sizes
// the window before it shows it: the frame is made when the window shows, at its size then,
// and it is the first the engine makes.
TEST_F(EngineWithProgram, AHiddenWindowsForcedFrameIsMadeWhenItShowsAtItsSizeThen) {
  Start(false);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return windowingCalls.size() >= 4; }, 10000)) << "the program did not run its entry";
  PumpFor(200);
  EXPECT_FALSE(firstFrame);
  EXPECT_EQ(KvEngineFramesProduced(engine), 0u);

  // What the window component and the host do for the program: a new size, the view
  // filling the client area, then showing.
  struct First {
    KvEngine* engine;
    uint64_t count = 0;
    int width = 0, height = 0;
  } first{engine};
  KvEngineSetNextFrameCallback(
      engine,
      [](void* user) {
        auto* f = static_cast<First*>(user);
        f->count = KvEngineFramesProduced(f->engine);
        KvEngineFrameSize(f->engine, &f->width, &f->height);
      },
      &first);
  SetWindowPos(window->window(), nullptr, 0, 0, 640, 560, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window->window(), &client);
  MoveWindow(KvViewWindow(view), 0, 0, client.right, client.bottom, FALSE);
  EXPECT_EQ(KvEngineFramesProduced(engine), 0u) << "nothing is drawn for a hidden window";
  ShowWindow(window->window(), SW_SHOWNORMAL);
  ASSERT_TRUE(PumpUntil([&] { return first.count != 0; }, 10000)) << "showing made no frame";
  EXPECT_EQ(first.count, 1u);
  EXPECT_EQ(first.width, client.right);
  EXPECT_EQ(first.height, client.bottom);
}

// ---- frames paced to the display ----

// The refresh rate the engine's clock keeps to where no compositor reports one (Wine): the
// monitor's, 60 Hz when it does not say.
double RefreshPeriodMs(HWND window) {
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof monitor;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  int hz = 60;
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor) &&
      EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1) {
    hz = static_cast<int>(mode.dmDisplayFrequency);
  }
  return 1000.0 / hz;
}

// A transition makes at most one frame per display refresh while its longest motion runs,
// plus two (the frame the input asks for, and the one where it ends). The longest motions
// are the theme's durations (toolkit/theme/motion.h). A loaded machine makes frames late and
// fewer, never more.
TEST_F(EngineWithProgram, TransitionsMakeAtMostOneFramePerDisplayRefresh) {
  Start(true);
  RegisterAndAdopt();
  ASSERT_TRUE(PumpUntil([&] { return firstFrame; }, 10000));
  Settle();
  const double periodMs = RefreshPeriodMs(window->window());
  const HWND target = KvViewWindow(view);
  const LPARAM myTicket = MAKELPARAM(width * 5 / 6, height - 40);
  struct Case {
    const char* what;
    std::function<void()> before;  // not counted
    std::function<void()> input;
    double longestMs;
  } cases[] = {
      {"the pointer onto a destination: its state layer fades in (150 ms)", nullptr,
       [&] { SendMessageW(target, WM_MOUSEMOVE, 0, myTicket); }, 150},
      {"a click on it: the tab changes (300 ms) and the ripple grows (300 ms) and fades (150 ms)", nullptr,
       [&] {
         SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, myTicket);
         SendMessageW(target, WM_LBUTTONUP, 0, myTicket);
       },
       450},
      {"Enter on the information button: the dialog enters (400 ms), the ripple as above",
       [&] { Press(VK_TAB); }, [&] { Press(VK_RETURN); }, 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) {
      c.before();
      Settle();
    }
    const uint64_t before = KvEngineFramesProduced(engine);
    c.input();
    Settle();
    const uint64_t frames = KvEngineFramesProduced(engine) - before;
    EXPECT_LE(static_cast<double>(frames), c.longestMs / periodMs + 2) << frames << " frames";
    EXPECT_GE(frames, 3u) << "the transition was not drawn";
  }
}

TEST_F(EngineWithProgram, AMissingComponentFailsTheProgramWithAMessageNamingTheChannel) {
  StandardErrorCapture capture(Scratch("missing-component.txt"));
  Start(true);
  window->Adopt(KvViewWindow(view));  // no handlers registered
  ASSERT_TRUE(PumpUntil([&] { return capture.Text().find("kestrov/windowing") != std::string::npos; }, 10000))
      << capture.Text();
  EXPECT_NE(capture.Text().find("no handler"), std::string::npos) << capture.Text();
}

TEST_F(EngineWithProgram, RegistrarsAreOnePerNameAndChannelsOneHandlerEach) {
  Start(false);
  KvRegistrar* first = KvEngineRegistrarForName(engine, "Windowing");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KvEngineRegistrarForName(engine, "Windowing"), first);
  EXPECT_NE(KvEngineRegistrarForName(engine, "Launcher"), first);
  EXPECT_EQ(KvEngineRegistrarForName(engine, ""), nullptr);
  EXPECT_EQ(KvRegistrarViewWindow(first), KvViewWindow(view));

  std::vector<std::string> calls;
  EXPECT_TRUE(KvRegistrarSetChannelHandler(first, "kestrov/windowing", &AnswerNull, &calls));
  EXPECT_FALSE(KvRegistrarSetChannelHandler(first, "kestrov/windowing", &AnswerTrue, &calls));
  EXPECT_FALSE(KvRegistrarSetChannelHandler(first, "kestrov/other", nullptr, &calls));
}

struct DelegateLog {
  std::vector<int> asked;
};

template <int Id, int Handles>
int Delegate(void* log, HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
  static_cast<DelegateLog*>(log)->asked.push_back(Id);
  if (message != static_cast<UINT>(Handles)) return 0;
  *result = Id * 100;
  return 1;
}

TEST_F(EngineWithProgram, TopLevelMessagesGoToDelegatesInOrderUntilOneHandlesThem) {
  Start(false);
  DelegateLog log;
  KvRegistrar* links = KvEngineRegistrarForName(engine, "Links");
  KvRegistrar* windowing = KvEngineRegistrarForName(engine, "Windowing");
  KvRegistrarAddTopLevelDelegate(links, &Delegate<1, WM_COPYDATA>, &log);
  KvRegistrarAddTopLevelDelegate(windowing, &Delegate<2, WM_GETMINMAXINFO>, &log);
  KvRegistrarAddTopLevelDelegate(links, &Delegate<3, WM_GETMINMAXINFO>, &log);

  LRESULT result = 0;
  EXPECT_EQ(KvViewControllerOfferMessage(controller.get(), window->window(), WM_GETMINMAXINFO, 0, 0, &result), 1);
  EXPECT_EQ(result, 200);
  EXPECT_EQ(log.asked, (std::vector<int>{1, 2}));

  log.asked.clear();
  EXPECT_EQ(KvViewControllerOfferMessage(controller.get(), window->window(), WM_SIZE, 0, 0, &result), 0);
  EXPECT_EQ(log.asked, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace kv::test
