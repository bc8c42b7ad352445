// App links: finding this launch's link, the receiver's checks, and the forward from a
// second process to the running window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "extensions/links/latest_link.h"
#include "extensions/links/launch_link.h"
#include "extensions/links/link_message.h"
#include "tests/extensions/test_window.h"

namespace kv::extensions {
namespace {

using testing::PumpMessagesUntil;
using testing::TestWindow;

TEST(LaunchLink, TakesTheFirstArgumentThatIsAnAbsoluteUri) {
  struct Case {
    std::vector<std::wstring> arguments;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{L"--verbose", L"C:\\path\\file.txt", L"relative/x"}, std::nullopt},
      {{L"kestrov://open/home"}, "kestrov://open/home"},
      {{L"--flag", L"kestrov:promo", L"https://b.example/"}, "kestrov:promo"},
      {{L"kestrov://bad link", L"kestrov://путь"}, "kestrov://путь"},
      {{std::wstring(L"kestrov://") + std::wstring(kMaxLinkBytes, L'a')}, std::nullopt},
      {{std::wstring(L"kestrov://a\xD800")}, std::nullopt},  // lone surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(FindLaunchLink(c.arguments), c.link);
}

// A receiving window wired as the component wires it: the link store sees WM_COPYDATA
// first and the default procedure answers everything it leaves.
class LinkReceiverTest : public ::testing::Test {
 protected:
  // Returning false passes the message to DefWindowProcW, whose answer to WM_COPYDATA is 0, so a
  // refused link reads as FALSE in the tests.
  LinkReceiverTest()
      : window_([this](HWND, UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
          if (!latest_.OfferMessage(message, lparam)) return false;
          *result = TRUE;
          return true;
        }) {}

  // The window belongs to the calling thread, so SendMessageW calls its procedure directly and
  // needs no message loop. The size is passed as given, even with null data.
  LRESULT Send(ULONG_PTR tag, const void* data, DWORD size) {
    COPYDATASTRUCT message{tag, size, const_cast<void*>(data)};
    return SendMessageW(window_.window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message));
  }
  LRESULT Send(const std::string& text) { return Send(kLinkMessageTag, text.data(), static_cast<DWORD>(text.size())); }

  // Declared before window_ so that it is destroyed after it: DestroyWindow still sends messages
  // to the handler, which uses latest_.
  LatestLink latest_;
  TestWindow window_;
};

TEST_F(LinkReceiverTest, KeepsTheLatestValidLink) {
  EXPECT_FALSE(latest_.link());
  EXPECT_EQ(Send("kestrov://first"), TRUE);
  EXPECT_EQ(Send("kestrov:second"), TRUE);
  EXPECT_EQ(latest_.link(), "kestrov:second");
  // The prefix is 10 bytes, so this link is exactly kMaxLinkBytes long and the limit is inclusive.
  // The oversized row of the next test subtracts 9 and lands one byte over.
  const std::string longest = "kestrov://" + std::string(kMaxLinkBytes - 10, 'a');
  EXPECT_EQ(Send(longest), TRUE);
  EXPECT_EQ(latest_.link(), longest);
}

TEST_F(LinkReceiverTest, IgnoresEverythingElse) {
  // Stored first so that the checks below show that a refusal neither replaces nor clears the
  // link.
  ASSERT_EQ(Send("kestrov://kept"), TRUE);
  struct Case {
    const char* what;
    ULONG_PTR tag;
    std::string payload;
    bool null_data = false;
  };
  const Case cases[] = {
      {"oversized", kLinkMessageTag, "kestrov://" + std::string(kMaxLinkBytes - 9, 'a')},
      {"invalid UTF-8", kLinkMessageTag, "kestrov://\xC3\x28"},
      {"not absolute", kLinkMessageTag, "/open/home"},
      {"drive path", kLinkMessageTag, "C:/Windows"},
      {"embedded NUL", kLinkMessageTag, std::string("kestrov://a\0b", 13)},
      {"wrong tag", kLinkMessageTag + 1, "kestrov://other"},
      {"empty", kLinkMessageTag, ""},
      {"no data", kLinkMessageTag, "kestrov://x", true},
  };
  for (const Case& c : cases) {
    const DWORD size = static_cast<DWORD>(c.payload.size());
    // The "no data" row sends a null pointer while its size is still 11, so the size alone does
    // not show that the data is missing.
    EXPECT_EQ(Send(c.tag, c.null_data ? nullptr : c.payload.data(), size), FALSE) << c.what;
  }
  EXPECT_EQ(latest_.link(), "kestrov://kept");
  // Other messages pass by untouched.
  EXPECT_FALSE(latest_.OfferMessage(WM_SETTEXT, 0));
  // A pointer that names no memory of this process, or data that does not.
  for (const LPARAM bad : {LPARAM{0}, LPARAM{1}, static_cast<LPARAM>(0x7FFF0000)}) {
    EXPECT_FALSE(latest_.OfferMessage(WM_COPYDATA, bad)) << bad;
  }
  // Here the structure itself is readable and only its data pointer is bad, so checking the
  // structure alone would not be enough.
  COPYDATASTRUCT wild{kLinkMessageTag, 16, reinterpret_cast<void*>(0x7FFF0000)};
  EXPECT_FALSE(latest_.OfferMessage(WM_COPYDATA, reinterpret_cast<LPARAM>(&wild)));
  EXPECT_EQ(latest_.link(), "kestrov://kept");
}

TEST(LinkForward, SecondProcessDeliversItsLinkToTheRunningWindow) {
  LatestLink latest;
  TestWindow window([&](HWND, UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
    if (!latest.OfferMessage(message, lparam)) return false;
    *result = TRUE;
    return true;
  });
  wchar_t target[32];
  swprintf(target, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window.window())));
  // Must be set before the sender starts: CreateProcessW is given no environment block, so the
  // child inherits this one and parses the handle as hexadecimal.
  SetEnvironmentVariableW(L"KV_LINK_TARGET", target);

  // Returns the sender's exit status, or ~0u if it could not be started. After a timeout the
  // process is still running and GetExitCodeProcess gives STILL_ACTIVE (259), which matches no
  // expected status either.
  auto run_sender = [&](std::wstring arguments) -> DWORD {
    const std::wstring program = testing::ProgramFolder() + L"kv_link_sender.exe";
    std::wstring command = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
      ADD_FAILURE() << "could not start the sender: " << GetLastError();
      return ~0u;
    }
    CloseHandle(process.hThread);
    // The sender's message is handled by this thread's window, so keep pumping.
    PumpMessagesUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30000);
    DWORD status = ~0u;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return status;
  };

  EXPECT_EQ(run_sender(L"--minimised \"C:\\some file.txt\" kestrov://open/ticket?tab=2 https://x.example/"), 0u);
  EXPECT_EQ(latest.link(), "kestrov://open/ticket?tab=2");
  EXPECT_EQ(run_sender(L"--only-options"), 1u);
  EXPECT_EQ(latest.link(), "kestrov://open/ticket?tab=2");
}

TEST(LinkForward, NoWindowNoDelivery) {
  EXPECT_FALSE(SendLink(nullptr, "kestrov://x"));
  TestWindow window;  // a window that does not take links answers FALSE
  EXPECT_FALSE(SendLink(window.window(), "kestrov://x"));
}

}  // namespace
}  // namespace kv::extensions
