// The component DLLs as the host uses them: registered in the host's order with the
// engine (a stand-in here), then driven through their channels with encoded values.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>

#include "contracts/accent_contract.h"
#include "contracts/displays_contract.h"
#include "contracts/launcher_contract.h"
#include "contracts/links_contract.h"
#include "contracts/sharing_contract.h"
#include "contracts/sqlite_runtime_contract.h"
#include "contracts/tray_contract.h"
#include "contracts/vc_runtime_contract.h"
#include "contracts/windowing_contract.h"
#include "extensions/accent/accent_colour.h"
#include "portable/core/value_codec.h"
#include "extensions/accent/accent_component.h"
#include "extensions/displays/display_info.h"
#include "extensions/displays/displays_component.h"
#include "extensions/launcher/launcher_component.h"
#include "extensions/links/link_message.h"
#include "extensions/links/links_component.h"
#include "extensions/sharing/sharing_component.h"
#include "extensions/sqliteruntime/sqliteruntime_component.h"
#include "extensions/support/wide_text.h"
#include "extensions/tray/tray_component.h"
#include "extensions/vcruntime/vcruntime_component.h"
#include "extensions/windowing/logical_size.h"
#include "extensions/windowing/windowing_component.h"
#include "extensions/windowing/work_area.h"
#include "tests/extensions/test_engine.h"
#include "tests/extensions/test_window.h"
#include "tests/host/registry_value_guard.h"

namespace kv::extensions {
namespace {

using testing::PumpMessagesUntil;
using testing::TestWindow;

// The host's window: every message goes to the engine's delegates first.
TestWindow& HostWindow() {
  // Made on first use and shared by every test here, because the components are registered once,
  // against this window's view. The lambda passes each message on to the test engine, which is how
  // the components' delegates get to see it.
  static TestWindow window([](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    return KvTestOfferMessage(hwnd, message, wparam, lparam, result) != 0;
  });
  return window;
}

// Registers nine components once, then sends encoded arguments to their channels and decodes what
// comes back. Call is for expected successes and ErrorCode for expected errors; both go through
// Answer, which encodes, and AnswerBytes, which sends. The window and whatever the components
// remember carry over from one test to the next, so a test that needs a starting state has to set
// it up itself.
class ComponentsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The checks are EXPECT rather than ASSERT, so one
  // failed registration is reported and the others are still tried.
  static void SetUpTestSuite() {
    const HWND view = HostWindow().view();
    // The host's order.
    EXPECT_EQ(KvLinksRegister(KvTestMakeRegistrar(KV_LINKS_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvAccentRegister(KvTestMakeRegistrar(KV_ACCENT_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvDisplaysRegister(KvTestMakeRegistrar(KV_DISPLAYS_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvSharingRegister(KvTestMakeRegistrar(KV_SHARING_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvSqliteRuntimeRegister(KvTestMakeRegistrar(KV_SQLITE_RUNTIME_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvTrayRegister(KvTestMakeRegistrar(KV_TRAY_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvLauncherRegister(KvTestMakeRegistrar(KV_LAUNCHER_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvVcRuntimeRegister(KvTestMakeRegistrar(KV_VC_RUNTIME_REGISTRAR_NAME, view)), 1);
    EXPECT_EQ(KvWindowingRegister(KvTestMakeRegistrar(KV_WINDOWING_REGISTRAR_NAME, view)), 1);
  }

  // Calls and expects a value back.
  static Value Call(const char* channel, const char* method, const Value& args = Value()) {
    const KvTestAnswer& answer = Answer(channel, method, args);
    EXPECT_EQ(answer.kind, KV_TEST_SUCCESS) << channel << " " << method << ": " << answer.code << " " << answer.message;
    // The failure is already recorded by now; an empty Value lets the calling test run on instead
    // of decoding bytes that are not there.
    if (answer.kind != KV_TEST_SUCCESS) return Value();
    Result<Value> value = Decode(std::span<const std::uint8_t>(answer.value, answer.value_size));
    EXPECT_TRUE(value.ok());
    return value.ok() ? value.value() : Value();
  }

  // Arguments left out are still sent, as an encoded default Value; they are not the same as
  // passing no bytes.
  static const KvTestAnswer& Answer(const char* channel, const char* method, const Value& args = Value()) {
    const auto bytes = Encode(args);
    EXPECT_TRUE(bytes.ok());
    return AnswerBytes(channel, method, bytes->data(), bytes->size());
  }

  static const KvTestAnswer& AnswerBytes(const char* channel, const char* method, const std::uint8_t* bytes,
                                         size_t size) {
    // One static answer serves all calls, so the returned reference is valid after the function
    // ends but shows the newest call's answer. Read what you need from it before calling again.
    static KvTestAnswer answer;
    // Cleared first, so that the kind left by the previous call cannot pass for an answer to this
    // one.
    answer = KvTestAnswer{};
    EXPECT_EQ(KvTestCall(channel, method, bytes, size, &answer), 1) << channel;
    return answer;
  }

  static std::string ErrorCode(const char* channel, const char* method, const Value& args) {
    const KvTestAnswer& answer = Answer(channel, method, args);
    EXPECT_EQ(answer.kind, KV_TEST_ERROR) << channel << " " << method;
    // Returned as a string of its own, so the code stays readable after a later call overwrites
    // the shared answer.
    return answer.code;
  }

  static HWND Window() { return HostWindow().window(); }
  static HWND View() { return HostWindow().view(); }
};

TEST_F(ComponentsTest, UnknownMethodsAndComponentsWithoutOperationsAnswerNotImplemented) {
  // These four channels have no methods at all, so ordinary names and the empty one must get the
  // same reply.
  for (const char* channel : {contract::sharing::kChannel, contract::sqlite_runtime::kChannel, contract::tray::kChannel,
                              contract::vc_runtime::kChannel}) {
    for (const char* method : {"share", "open", "", "initialise"}) {
      EXPECT_EQ(Answer(channel, method).kind, KV_TEST_NOT_IMPLEMENTED) << channel << " " << method;
    }
  }
  // Components that do have methods must also answer a name they do not know, rather than leave
  // the caller waiting.
  for (const char* channel :
       {contract::links::kChannel, contract::accent::kChannel, contract::displays::kChannel,
        contract::launcher::kChannel, contract::windowing::kChannel}) {
    EXPECT_EQ(Answer(channel, "noSuchMethod").kind, KV_TEST_NOT_IMPLEMENTED) << channel;
  }
}

TEST_F(ComponentsTest, LinksKeepsWhatReachesTheWindow) {
  // Asked before this test sends anything, so it holds only while no earlier test has sent a link
  // to the shared window.
  EXPECT_EQ(Call(contract::links::kChannel, "latestLink"), Value());
  ASSERT_TRUE(SendLink(Window(), "kestrov://open/ticket"));
  // The refused text comes after the accepted link on purpose: the next check then shows that it
  // did not replace the link already kept.
  EXPECT_FALSE(SendLink(Window(), "not a link"));
  EXPECT_EQ(Call(contract::links::kChannel, "latestLink"), Value("kestrov://open/ticket"));
}

TEST_F(ComponentsTest, AccentIsAnArgbIntegerOrNull) {
  const Value accent = Call(contract::accent::kChannel, contract::accent::kAccentColour);
  if (const std::int64_t* argb = accent.AsInt()) {
    // The colour is an unsigned 32-bit number carried in a signed 64-bit one. An opaque colour
    // such as 0xFFD92328 would come out negative if it were widened from a signed 32-bit integer,
    // and this range catches that.
    EXPECT_GE(*argb, 0);
    EXPECT_LE(*argb, 0xFFFFFFFFll);
  } else {
    EXPECT_TRUE(accent.IsNull()) << Describe(accent);
  }
}

// Windows tells every top-level window, by broadcast, that a setting changed.
void BroadcastSettingChange(UINT message, const wchar_t* section) {
  DWORD_PTR ignored = 0;
  // Sending waits for the receivers, so the section name stays valid while they read it. The time
  // limit and SMTO_ABORTIFHUNG keep a window that does not respond from blocking the test for
  // good.
  SendMessageTimeoutW(HWND_BROADCAST, message, 0, reinterpret_cast<LPARAM>(section), SMTO_ABORTIFHUNG, 5000, &ignored);
}

TEST_F(ComponentsTest, AccentReportsTheNewColourOnceTheSystemAnnouncesAChange) {
  host::test::RegistryValueGuard saved{L"Software\\Microsoft\\Windows\\DWM", L"AccentColor"};
  // A known starting colour is needed for the first case, whose first announcement must find the
  // colour unchanged.
  ASSERT_TRUE(saved.SetDword(0xFF2823D9));
  struct Case {
    const char* name;
    UINT message;
    const wchar_t* section;
    DWORD abgr;
  };
  // Each case starts from the colour the one before it left, so neighbouring values must differ.
  // Green reads the same in both byte orders, while 0xFF123456 must arrive as 0xFF563412 and so
  // shows that red and blue were swapped.
  const Case cases[] = {
      {"personalisation setting", WM_SETTINGCHANGE, L"ImmersiveColorSet", 0xFF00FF00},
      {"colorization message", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, 0xFF123456},
  };
  for (const Case& c : cases) {
    static KvTestAnswer next;  // answered later, so it outlives the call
    next = KvTestAnswer{};
    ASSERT_EQ(KvTestCall(contract::accent::kChannel, contract::accent::kNextAccentColour, nullptr, 0, &next), 1);
    // The call itself was accepted, but its reply is held back until the colour changes.
    EXPECT_EQ(next.kind, KV_TEST_UNANSWERED) << c.name;

    // Announcements that change nothing, or name another setting, answer nobody.
    BroadcastSettingChange(c.message, c.section);
    BroadcastSettingChange(WM_SETTINGCHANGE, L"intl");
    // The condition is never true, so this pumps for the full 100 ms and gives a mistaken reply
    // time to arrive before the next check.
    PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(next.kind, KV_TEST_UNANSWERED) << c.name;

    // The registry is written before the broadcast, so that a component reading the value when the
    // message arrives finds the new colour.
    ASSERT_TRUE(saved.SetDword(c.abgr));
    BroadcastSettingChange(c.message, c.section);
    ASSERT_TRUE(PumpMessagesUntil([] { return next.kind != KV_TEST_UNANSWERED; }, 5000)) << c.name;
    ASSERT_EQ(next.kind, KV_TEST_SUCCESS) << c.name;
    const Result<Value> colour = Decode(std::span<const std::uint8_t>(next.value, next.value_size));
    ASSERT_TRUE(colour.ok()) << c.name;
    EXPECT_EQ(colour.value(), Value(static_cast<std::int64_t>(ArgbFromAbgr(c.abgr)))) << c.name;
    // The colour delivered by the held reply and the one read on request must agree.
    EXPECT_EQ(Call(contract::accent::kChannel, contract::accent::kAccentColour), colour.value()) << c.name;
  }
}

TEST_F(ComponentsTest, DisplaysDescribeEveryDisplay) {
  const Value displays = Call(contract::displays::kChannel, "displays");
  const std::vector<DisplayInfo> expected = ListDisplays();
  // AsList gives a null pointer for other kinds of value, so this has to stop the test before the
  // size is read.
  ASSERT_TRUE(displays.AsList());
  ASSERT_EQ(displays.AsList()->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const DisplayInfo& d = expected[i];
    // The expected map is built from ListDisplays, in the same order as the channel's list.
    // Rectangles become a position and a size: edges at 1920 and 3840 give x 1920 and width 1920.
    const Value want = Value::MakeMap({{"id", d.id},
                                       {"name", d.name},
                                       {"x", d.bounds.left},
                                       {"y", d.bounds.top},
                                       {"width", d.bounds.right - d.bounds.left},
                                       {"height", d.bounds.bottom - d.bounds.top},
                                       {"workX", d.work_area.left},
                                       {"workY", d.work_area.top},
                                       {"workWidth", d.work_area.right - d.work_area.left},
                                       {"workHeight", d.work_area.bottom - d.work_area.top},
                                       {"scaleFactor", d.scale_factor}});
    EXPECT_EQ((*displays.AsList())[i], want) << Describe((*displays.AsList())[i]);
    if (d.primary) {
      EXPECT_EQ(Call(contract::displays::kChannel, "primaryDisplay"), want);
    }
  }
  // Two different numbers, so that swapped coordinates would show.
  ASSERT_TRUE(SetCursorPos(321, 54));
  EXPECT_EQ(Call(contract::displays::kChannel, "cursorPosition"), Value::MakeMap({{"x", 321}, {"y", 54}}));

  RECT area{};
  // The same work area is also offered as a plain C function, which reports 0 for a null window or
  // a null result pointer.
  ASSERT_EQ(KvDisplaysWorkAreaForWindow(Window(), &area), 1);
  const RECT want = *WorkAreaForWindow(Window());
  EXPECT_TRUE(EqualRect(&area, &want));
  EXPECT_EQ(KvDisplaysWorkAreaForWindow(nullptr, &area), 0);
  EXPECT_EQ(KvDisplaysWorkAreaForWindow(Window(), nullptr), 0);
}

// Accepted addresses reaching the browser are the launcher test's; here the channel's
// answers, none of which opens anything.
TEST_F(ComponentsTest, LauncherRefusesBadCallsAndAddresses) {
  // A well-formed call with a refused address succeeds with the value false; errors are kept for
  // calls that are themselves malformed, as below.
  EXPECT_EQ(Call(contract::launcher::kChannel, "launch",
                 Value::MakeMap({{"url", "javascript:alert(1)"}, {"mode", "externalApplication"}})),
            Value(false));
  EXPECT_EQ(Call(contract::launcher::kChannel, "launch", Value::MakeMap({{"url", "file:///C:/windows/notepad.exe"}})),
            Value(false));
  EXPECT_EQ(ErrorCode(contract::launcher::kChannel, "launch", Value()), "bad-arguments");
  EXPECT_EQ(ErrorCode(contract::launcher::kChannel, "launch", Value::MakeMap({{"url", 5}})), "bad-arguments");
  // The address is an ordinary https one, so the error can only come from the mode.
  EXPECT_EQ(ErrorCode(contract::launcher::kChannel, "launch",
                      Value::MakeMap({{"url", "https://kestrov.example/"}, {"mode", "inAppWebView"}})),
            "unsupported-mode");
  // Sent through AnswerBytes because Encode would produce only well-formed input. Bytes that
  // cannot be decoded must give the same code as arguments of the wrong type.
  const std::uint8_t garbage[] = {0x05, 0xFF, 0xFF};
  const KvTestAnswer& answer = AnswerBytes(contract::launcher::kChannel, "launch", garbage, sizeof(garbage));
  EXPECT_EQ(answer.kind, KV_TEST_ERROR);
  EXPECT_STREQ(answer.code, "bad-arguments");
}

TEST_F(ComponentsTest, WindowingPreparesShowsAndFocusesTheHostWindow) {
  ShowWindow(Window(), SW_SHOWNORMAL);
  // Starts the window minimised, so that the later IsIconic check proves waitUntilReady restored
  // it.
  ShowWindow(Window(), SW_SHOWMINIMIZED);
  PumpMessagesUntil([] { return false; }, 200);

  EXPECT_EQ(Call(contract::windowing::kChannel, "initialise"), Value());
  // As the UI sends them: sizes as doubles.
  Value::Map options;
  options["width"] = 1050.0;
  options["height"] = 820.0;
  options["centre"] = true;
  options["minWidth"] = 420.0;
  options["minHeight"] = 650.0;
  options["title"] = "Кестров VPN · Preview";
  EXPECT_EQ(Call(contract::windowing::kChannel, "waitUntilReady", Value(options)), Value());
  PumpMessagesUntil([] { return false; }, 200);

  const UINT dpi = GetDpiForWindow(Window());
  RECT frame{};
  GetWindowRect(Window(), &frame);
  EXPECT_FALSE(IsIconic(Window()));
  // The requested size is that of the whole frame, not the client area, and is converted from
  // logical units for the window's dpi before comparing.
  EXPECT_EQ(frame.right - frame.left, PhysicalFromLogical(1050, dpi));
  EXPECT_EQ(frame.bottom - frame.top, PhysicalFromLogical(820, dpi));
  // Uses the frame's actual size, so a wrong size fails the two checks above and this one judges
  // the position alone.
  const RECT centred =
      CentredFrame(*WorkAreaForWindow(Window()), SIZE{frame.right - frame.left, frame.bottom - frame.top});
  EXPECT_TRUE(EqualRect(&frame, &centred));
  wchar_t title[64] = {};
  GetWindowTextW(Window(), title, 64);
  EXPECT_EQ(Utf8FromWide(title), "Кестров VPN · Preview");
  // The minimum size is answered by the component's delegate.
  MINMAXINFO info{};
  // The message passes through the host window's callback to the delegates. SendMessageW returns
  // once it has been handled, so the local structure can be read at once.
  SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, PhysicalFromLogical(420, dpi));
  EXPECT_EQ(info.ptMinTrackSize.y, PhysicalFromLogical(650, dpi));

  EXPECT_EQ(Call(contract::windowing::kChannel, "show", Value::MakeMap({{"inactive", false}})), Value());
  PumpMessagesUntil([] { return false; }, 200);
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_FALSE(IsIconic(Window()));
  EXPECT_EQ(GetForegroundWindow(), Window());
  // Focus is cleared first, so the call has to move it. It must land on the view inside the
  // window, not on the window itself.
  SetFocus(nullptr);
  EXPECT_EQ(Call(contract::windowing::kChannel, "focus"), Value());
  EXPECT_EQ(GetFocus(), View());
}

TEST_F(ComponentsTest, WindowingRefusesMalformedOptions) {
  // Each entry breaks one rule: not a map, text for a number, a missing height, a negative or
  // enormous size, a flag or title of the wrong type. NaN is there because every ordering
  // comparison with it is false, so a check written as "less than the minimum" would let it
  // through.
  const Value bad[] = {
      Value("1050x820"),
      Value::MakeMap({{"width", "1050"}, {"height", 820}}),
      Value::MakeMap({{"width", 1050}}),  // half a size
      Value::MakeMap({{"width", -5}, {"height", 820}}),
      Value::MakeMap({{"width", 1050}, {"height", 1e9}}),
      Value::MakeMap({{"minWidth", 420.0}, {"minHeight", std::numeric_limits<double>::quiet_NaN()}}),
      Value::MakeMap({{"centre", "yes"}}),
      Value::MakeMap({{"title", 7}}),
  };
  for (const Value& args : bad)
    EXPECT_EQ(ErrorCode(contract::windowing::kChannel, "waitUntilReady", args), "bad-arguments") << Describe(args);
  // The integer 1 does not count as a boolean.
  EXPECT_EQ(ErrorCode(contract::windowing::kChannel, "show", Value::MakeMap({{"inactive", 1}})), "bad-arguments");
}

}  // namespace
}  // namespace kv::extensions
