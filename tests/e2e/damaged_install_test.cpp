// A damaged installation, on a copy of the dist folder: the UI library, the line-break
// data, every font and both pictures deleted, emptied, cut in half or overwritten with
// random bytes. Each launch must end (never hang): with status 1, no window and a line
// on standard error naming the file when the program cannot run without it; with the
// window and the broken-picture look when a picture is damaged. And a failed start tells
// the user in one message box.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/start_failure.h"
#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"

namespace kv::e2e {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;

struct DamagedFile {
  const wchar_t* path;    // in the dist folder
  const char* named_as;   // how the error line names it
  bool fatal;             // the program cannot run without it
};

const DamagedFile kFiles[] = {
    {L"data\\app.so", "app.so", true},
    {L"data\\line-breaks.bin", "line-break", true},
    {L"data\\bundle\\fonts\\Roboto-Regular.ttf", "fonts/Roboto-Regular.ttf", true},
    {L"data\\bundle\\fonts\\Roboto-Medium.ttf", "fonts/Roboto-Medium.ttf", true},
    {L"data\\bundle\\fonts\\Roboto-ExtraBold.ttf", "fonts/Roboto-ExtraBold.ttf", true},
    {L"data\\bundle\\fonts\\Roboto-Black.ttf", "fonts/Roboto-Black.ttf", true},
    {L"data\\bundle\\fonts\\MaterialIcons-Regular.ttf", "fonts/MaterialIcons-Regular.ttf", true},
    {L"data\\bundle\\fonts\\MaterialIconsOutlined-Regular.ttf", "fonts/MaterialIconsOutlined-Regular.ttf", true},
    {L"data\\bundle\\assets\\images\\kestrov-icon.png", nullptr, false},
    {L"data\\bundle\\assets\\images\\kestrov-train.webp", nullptr, false},
};

std::vector<char> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

const Damage kDamages[] = {
    {"deleted", [](const fs::path& file) { fs::remove(file); }},
    {"empty", [](const fs::path& file) { WriteAll(file, {}); }},
    {"cut in half",
     [](const fs::path& file) {
       std::vector<char> bytes = ReadAll(file);
       bytes.resize(bytes.size() / 2);
       WriteAll(file, bytes);
     }},
    {"random bytes",
     [](const fs::path& file) {
       std::vector<char> bytes = ReadAll(file);
       std::mt19937 random(20261216);
       for (char& byte : bytes) byte = static_cast<char>(random());
       WriteAll(file, bytes);
     }},
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class DamagedInstall : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(Copy());
    fs::copy(DistFolder(), Copy(), fs::copy_options::recursive);
  }
  static void TearDownTestSuite() { fs::remove_all(Copy()); }
  static fs::path Copy() { return WindowsPathOf(KV_SCRATCH_FOLDER) + L"\\damaged"; }

  void SetUp() override {
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    SetEnvironmentVariableW(host::kNoStartFailureBoxVariable, L"1");
  }
  void TearDown() override { SetEnvironmentVariableW(host::kNoStartFailureBoxVariable, nullptr); }

  // Puts the shipped file back.
  static void Restore(const DamagedFile& file) {
    // Removed first: MinGW's copy_file refuses to overwrite under Wine.
    fs::remove(Copy() / file.path);
    fs::copy_file(fs::path(DistFolder()) / file.path, Copy() / file.path);
  }

  // Launches the copy with standard error going to a file; returns what it wrote there.
  static std::string Launch(ProgramProcess& program) {
    const fs::path log = Copy() / L"stderr.txt";
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const HANDLE file = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(program.Start((Copy() / L"Kestrov-VPN.exe").wstring(), L"", file));
    CloseHandle(file);
    return log.string();
  }
};

TEST_F(DamagedInstall, EveryDamagedFileEndsTheLaunchWithAClearWord) {
  for (const DamagedFile& file : kFiles) {
    for (const Damage& damage : kDamages) {
      const std::string what = Narrow(file.path) + " " + damage.name;
      SCOPED_TRACE(what);
      Restore(file);
      damage.apply(Copy() / file.path);

      ProgramProcess program;
      const fs::path log = Launch(program);
      if (file.fatal) {
        bool shown = false;
        const bool ended = PollUntil(
            [&] {
              for (const HostWindow& window : HostWindows()) {
                shown = shown || (window.process == program.Id() && window.visible);
              }
              return !program.Running();
            },
            kExitTimeoutMs);
        ASSERT_TRUE(ended) << "the launch hung";
        EXPECT_EQ(program.WaitExit(0), 1u);
        EXPECT_FALSE(shown) << "a window was shown";
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        EXPECT_NE(text.str().find(file.named_as), std::string::npos) << "standard error: " << text.str();
      } else {
        const HWND shown = ShownWindowOf(program.Id(), kStartTimeoutMs);
        ASSERT_NE(shown, nullptr) << "no window; exit status " << program.WaitExit(0);
        PostMessageW(shown, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitExit(kExitTimeoutMs), 0u);
      }
    }
    Restore(file);
  }
}

// The message box of a failed start, found from here: its caption, no owner, the reason in
// both languages; the program waits for it and ends with 1 once it is closed.
struct Box {
  HWND handle = nullptr;
  int count = 0;
};

BOOL CALLBACK CollectBox(HWND window, LPARAM found) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wstring(class_name) != L"#32770") return TRUE;
  auto* box = reinterpret_cast<std::pair<DWORD, Box>*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != box->first) return TRUE;
  box->second.handle = window;
  ++box->second.count;
  return TRUE;
}

TEST_F(DamagedInstall, AFailedStartShowsOneErrorBox) {
  SetEnvironmentVariableW(host::kNoStartFailureBoxVariable, nullptr);
  const DamagedFile& library = kFiles[0];
  Restore(library);
  fs::remove(Copy() / library.path);

  ProgramProcess program;
  Launch(program);
  std::pair<DWORD, Box> found{program.Id(), {}};
  PollUntil(
      [&] {
        found.second = {};
        EnumWindows(&CollectBox, reinterpret_cast<LPARAM>(&found));
        return (found.second.handle != nullptr && IsWindowVisible(found.second.handle)) || !program.Running();
      },
      kStartTimeoutMs);
  const HWND box = found.second.handle;
  ASSERT_NE(box, nullptr) << "no message box; exit status " << program.WaitExit(0);
  EXPECT_EQ(found.second.count, 1);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  wchar_t caption[64] = {};
  GetWindowTextW(box, caption, 64);
  EXPECT_STREQ(caption, L"Kestrov VPN");
  // The message text is the box's static control 0xFFFF.
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  const std::wstring message = text;
  EXPECT_NE(message.find(L"не удалось запустить: "), std::wstring::npos) << Narrow(message);
  EXPECT_NE(message.find(L"could not start: "), std::wstring::npos) << Narrow(message);
  EXPECT_NE(message.find(L"app.so"), std::wstring::npos) << Narrow(message);
  EXPECT_TRUE(program.Running()) << "the program ended before the box was closed";

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.WaitExit(kExitTimeoutMs), 1u);
  Restore(library);
}

}  // namespace
}  // namespace kv::e2e
