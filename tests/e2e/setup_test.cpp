// The setup program beside dist/, run under Wine as a user or an administrator's script
// would: silent installation into the user's profile or a folder of their choosing, the
// Start menu shortcut's program, upgrades over an earlier and over the same version while
// the program runs, an upgrade that cannot finish, and silent removal, which returns before
// it has finished (the uninstaller reruns itself from a temporary copy), so the test polls
// for its end.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/window_class_name.h"
#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/screen_capture.h"
#include "win32/handle_owners.h"

namespace kv::e2e {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kUninstallRoot[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KestrovVPN";
constexpr wchar_t kVersion[] = L"0.1.0+1";
constexpr wchar_t kEarlierVersion[] = L"0.0.9+1";
// A file only the earlier version ships.
constexpr wchar_t kRetiredFile[] = L"data\\retired.txt";
constexpr wchar_t kUninstaller[] = L"Uninstall.exe";
// The setup program's work folders inside the installation folder, gone when it ends.
constexpr const wchar_t* kWorkFolders[] = {L"~kestrov-setup-new", L"~kestrov-setup-old"};
// Spaces, a lone %, a %VARIABLE% that a second expansion would replace, and Cyrillic letters.
constexpr wchar_t kAwkwardName[] = L"Кестров VPN 100% %USERNAME%";
// Generous: a busy machine under Wine; nothing waits this long when things work.
constexpr DWORD kSetupTimeoutMs = 180000;
constexpr DWORD kStartTimeoutMs = 60000;

fs::path KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  fs::path result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

fs::path InstallFolder() { return KnownFolder(FOLDERID_LocalAppData) / L"Programs" / L"Kestrov VPN"; }
fs::path StartMenuShortcut() { return KnownFolder(FOLDERID_Programs) / L"Kestrov VPN.lnk"; }
fs::path DesktopShortcut() { return KnownFolder(FOLDERID_Desktop) / L"Kestrov VPN.lnk"; }

bool UninstallKeyExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::optional<std::wstring> ReadString(const wchar_t* key, const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(value);
}

std::optional<DWORD> ReadDword(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

// Entries in the user's list of installed programs that name Kestrov VPN, whatever their key.
int EntriesNamedKestrov() {
  HKEY root = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallRoot, 0, KEY_READ, &root) != ERROR_SUCCESS) return 0;
  int count = 0;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::wstring key = std::wstring(kUninstallRoot) + L"\\" + name;
    if (ReadString(key.c_str(), L"DisplayName") == L"Kestrov VPN") ++count;
  }
  RegCloseKey(root);
  return count;
}

// Every file below `folder`, relative, sorted.
std::vector<std::wstring> FilesUnder(const fs::path& folder) {
  std::vector<std::wstring> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).wstring());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::wstring> ShippedFilesAndUninstaller(const std::vector<std::wstring>& more = {}) {
  std::vector<std::wstring> files = FilesUnder(DistFolder());
  files.push_back(kUninstaller);
  files.insert(files.end(), more.begin(), more.end());
  std::sort(files.begin(), files.end());
  return files;
}

// Every file below `folder` with its bytes.
std::map<std::wstring, std::string> ContentsUnder(const fs::path& folder) {
  std::map<std::wstring, std::string> contents;
  for (const std::wstring& file : FilesUnder(folder)) {
    std::ifstream in(folder / file, std::ios::binary);
    contents[file].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return contents;
}

// The user's temporary folder (TMP or TEMP, as this process sees them now).
fs::path TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  return folder;
}

// The names in the user's temporary folder, sorted.
std::vector<std::wstring> TemporaryEntries() {
  std::vector<std::wstring> names;
  std::error_code error;
  for (fs::directory_iterator it(TemporaryFolder(), error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().wstring());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The names in the temporary folder that `before` (from TemporaryEntries) did not have.
std::vector<std::wstring> TemporaryEntriesAddedSince(const std::vector<std::wstring>& before) {
  std::vector<std::wstring> added;
  for (const std::wstring& name : TemporaryEntries()) {
    if (!std::binary_search(before.begin(), before.end(), name)) added.push_back(name);
  }
  return added;
}

// This process's temporary folder (TMP and TEMP) is a new folder `name` inside the usual one
// while the object lives.
class TemporaryFolderInside {
 public:
  explicit TemporaryFolderInside(const wchar_t* name) {
    usual_ = TemporaryFolder();
    folder_ = usual_ / name;
    fs::create_directories(folder_);
    SetEnvironmentVariableW(L"TMP", folder_.c_str());
    SetEnvironmentVariableW(L"TEMP", folder_.c_str());
  }
  ~TemporaryFolderInside() {
    SetEnvironmentVariableW(L"TMP", usual_.c_str());
    SetEnvironmentVariableW(L"TEMP", usual_.c_str());
    std::error_code ignored;
    fs::remove(folder_, ignored);  // empty unless the test found something left
  }
  TemporaryFolderInside(const TemporaryFolderInside&) = delete;
  TemporaryFolderInside& operator=(const TemporaryFolderInside&) = delete;

 private:
  fs::path usual_;
  fs::path folder_;
};

// A file opened as another program may hold it: others may read it, but not write, rename
// or remove it.
win32::UniqueKernelHandle HoldOpen(const fs::path& file) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  return win32::UniqueKernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Waits for `process` with this thread's messages handled (a program closing may send to
// every top-level window, and COM gives this thread a hidden one).
DWORD WaitExit(ProgramProcess& process, DWORD milliseconds) {
  PollUntil([&] { return !process.Running(); }, milliseconds);
  return process.WaitExit(0);
}

DWORD RunSetup(const std::wstring& setup, const std::wstring& arguments = L"/S") {
  ProgramProcess process;
  if (!process.Start(setup, arguments)) return ~0u;
  return WaitExit(process, kSetupTimeoutMs);
}

// Runs QuietUninstallString as a management tool would, then polls until everything the
// installer made is gone (or the time runs out), calling `meanwhile` as it polls.
void UninstallQuietly(const std::function<void()>& meanwhile = [] {}) {
  const std::optional<std::wstring> command = ReadString(kUninstallKey, L"QuietUninstallString");
  ASSERT_TRUE(command.has_value());
  // "FOLDER\Uninstall.exe" /S
  ASSERT_EQ(command->front(), L'"');
  const size_t close = command->find(L'"', 1);
  ASSERT_NE(close, std::wstring::npos);
  const std::wstring file = command->substr(1, close - 1);
  const std::wstring arguments = command->substr(close + 2);
  const bool program_ran = !HostWindows().empty();
  const std::vector<std::wstring> temporary_before = TemporaryEntries();
  ProgramProcess uninstaller;
  ASSERT_TRUE(uninstaller.Start(file, arguments)) << "cannot start, error " << uninstaller.StartError();
  DWORD status = WaitExit(uninstaller, kSetupTimeoutMs);
  // The uninstaller runs from a copy of itself in the temporary folder and ends with 2 when
  // that copy does not start, which Wine now and then fails to do (see ProgramProcess).
  // The copy gives up with 2 only while our window stays, so with no program running
  // before or after, a 2 is that failed start: the copy left behind goes, and the
  // uninstaller runs once more.
  if (status == 2 && !program_ran && HostWindows().empty()) {
    std::fprintf(stderr, "the uninstaller's copy did not start; running it once more\n");
    for (const std::wstring& name : TemporaryEntriesAddedSince(temporary_before)) {
      std::error_code ignored;
      fs::remove_all(TemporaryFolder() / name, ignored);
    }
    ProgramProcess again;
    ASSERT_TRUE(again.Start(file, arguments)) << "cannot start, error " << again.StartError();
    status = WaitExit(again, kSetupTimeoutMs);
  }
  EXPECT_EQ(status, 0u);
  PollUntil(
      [&] {
        meanwhile();
        return !UninstallKeyExists();
      },
      kSetupTimeoutMs);
}

struct ShortcutLink {
  std::wstring target;
  std::wstring folder;
  std::wstring icon;
  int icon_index = -1;
};

// The target is read from the link's item list, the shell's own record of it: Wine writes
// the path kept beside it in the ANSI code page, where Cyrillic letters become '?'.
std::optional<ShortcutLink> ReadShortcut(const fs::path& file) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return std::nullopt;
  }
  std::optional<ShortcutLink> result;
  IPersistFile* persist = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
    PIDLIST_ABSOLUTE items = nullptr;
    if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ)) && SUCCEEDED(link->GetIDList(&items)) && items != nullptr) {
      wchar_t text[MAX_PATH] = {};
      ShortcutLink read;
      if (SHGetPathFromIDListW(items, text)) read.target = text;
      link->GetWorkingDirectory(text, MAX_PATH);
      read.folder = text;
      link->GetIconLocation(text, MAX_PATH, &read.icon_index);
      read.icon = text;
      result = read;
    }
    CoTaskMemFree(items);
    persist->Release();
  }
  link->Release();
  return result;
}

// The visible window of `process`, once the UI shows it; null if it never does.
HWND ShownWindowOf(const ProgramProcess& process) {
  HWND shown = nullptr;
  PollUntil(
      [&] {
        for (const HostWindow& window : HostWindows()) {
          if (window.process == process.Id() && window.visible && window.title == kUiTitle) shown = window.handle;
        }
        return shown != nullptr || !process.Running();
      },
      kStartTimeoutMs);
  return shown;
}

// Removes an installation by force: one that a failed run left, or that this run's test
// left on failure. Only the installer's own paths are touched.
fs::path AwkwardFolder() { return InstallFolder().parent_path() / kAwkwardName; }

void RemoveAnyInstallation() {
  std::error_code ignored;
  fs::remove_all(InstallFolder(), ignored);
  fs::remove_all(AwkwardFolder(), ignored);
  fs::remove(StartMenuShortcut(), ignored);
  fs::remove(DesktopShortcut(), ignored);
  RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
}

class SetupProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    RemoveAnyInstallation();
    ASSERT_EQ(EntriesNamedKestrov(), 0);
    temporary_before_ = TemporaryEntries();
  }
  void TearDown() override {
    for (const HostWindow& window : HostWindows()) PostMessageW(window.handle, WM_CLOSE, 0, 0);
    PollUntil([] { return HostWindows().empty(); }, 30000);
    RemoveAnyInstallation();
    CoUninitialize();
  }

  // Starts the installed program and waits until its window is shown.
  HWND StartInstalled(ProgramProcess& program) {
    if (!program.Start((folder_ / L"Kestrov-VPN.exe").wstring())) return nullptr;
    return ShownWindowOf(program);
  }

  // Everything the installer writes (and `more`), nothing of the earlier version, and no
  // work folder left.
  void ExpectInstalled(const wchar_t* version, const std::vector<std::wstring>& more = {}) {
    EXPECT_EQ(FilesUnder(folder_), ShippedFilesAndUninstaller(more));
    for (const wchar_t* work : kWorkFolders) EXPECT_FALSE(fs::exists(folder_ / work)) << work;
    EXPECT_EQ(ReadString(kUninstallKey, L"DisplayVersion"), version);
    EXPECT_EQ(ReadString(kUninstallKey, L"InstallLocation"), folder_.wstring());
    EXPECT_EQ(EntriesNamedKestrov(), 1);
    EXPECT_TRUE(fs::exists(StartMenuShortcut()));
  }

  // Everything gone, including the uninstaller's temporary copy, which removes itself a
  // moment after it has ended.
  void ExpectNothingLeft() {
    PollUntil([&] { return TemporaryEntriesAddedSince(temporary_before_).empty(); }, kSetupTimeoutMs);
    EXPECT_EQ(TemporaryEntriesAddedSince(temporary_before_), std::vector<std::wstring>{});
    EXPECT_FALSE(fs::exists(folder_)) << "left in the folder: " << FilesUnder(folder_).size();
    EXPECT_FALSE(fs::exists(StartMenuShortcut()));
    EXPECT_FALSE(fs::exists(DesktopShortcut()));
    EXPECT_FALSE(UninstallKeyExists());
    EXPECT_EQ(EntriesNamedKestrov(), 0);
  }

  fs::path folder_ = InstallFolder();
  std::vector<std::wstring> temporary_before_;
};

TEST_F(SetupProgram, InstallsSilentlyForTheUserStartsFromTheStartMenuAndUninstallsWithoutTrace) {
  ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 0u);

  const std::wstring folder = InstallFolder().wstring();
  const std::wstring program = folder + L"\\Kestrov-VPN.exe";
  ExpectInstalled(kVersion);
  // Same bytes as the shipped folder: every file's size.
  for (const std::wstring& file : FilesUnder(DistFolder())) {
    EXPECT_EQ(fs::file_size(fs::path(DistFolder()) / file), fs::file_size(InstallFolder() / file)) << file;
  }

  struct Value {
    const wchar_t* name;
    std::wstring expected;
  };
  for (const Value& value : {Value{L"DisplayName", L"Kestrov VPN"}, Value{L"DisplayVersion", kVersion},
                             Value{L"Publisher", L"Kestrov VPN"}, Value{L"DisplayIcon", program + L",0"},
                             Value{L"InstallLocation", folder},
                             Value{L"UninstallString", L"\"" + folder + L"\\Uninstall.exe\""},
                             Value{L"QuietUninstallString", L"\"" + folder + L"\\Uninstall.exe\" /S"}}) {
    EXPECT_EQ(ReadString(kUninstallKey, value.name), value.expected) << value.name;
  }
  // KiB: the shipped files' sizes, each rounded up.
  const std::optional<DWORD> size = ReadDword(L"EstimatedSize");
  ASSERT_TRUE(size.has_value());
  uintmax_t shipped = 0;
  const std::vector<std::wstring> shipped_files = FilesUnder(DistFolder());
  for (const std::wstring& file : shipped_files) shipped += fs::file_size(fs::path(DistFolder()) / file);
  EXPECT_GE(*size, shipped / 1024);
  EXPECT_LE(*size, shipped / 1024 + shipped_files.size() + 1);

  // The Start menu shortcut: the program with its icon, started in its folder. The desktop
  // shortcut is off unless asked for.
  const std::optional<ShortcutLink> link = ReadShortcut(StartMenuShortcut());
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, program);
  EXPECT_EQ(link->folder, folder);
  EXPECT_EQ(link->icon, program);
  EXPECT_EQ(link->icon_index, 0);
  EXPECT_FALSE(fs::exists(DesktopShortcut()));

  ProgramProcess started;
  ASSERT_TRUE(started.Start(link->target)) << "cannot start, error " << started.StartError();
  const HWND window = ShownWindowOf(started);
  ASSERT_NE(window, nullptr) << "the installed program showed no window; exit status " << started.WaitExit(0);
  Sleep(1000);  // the first frame follows the showing
  SaveScreenPng(ScreenshotPath(L"e2e-installed-program"));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitExit(started, kStartTimeoutMs), 0u);

  UninstallQuietly();
  ExpectNothingLeft();
}

TEST_F(SetupProgram, UpgradesInPlaceOverAnEarlierAndTheSameVersionClosingTheRunningProgram) {
  ASSERT_EQ(RunSetup(WindowsPathOf(KV_EARLIER_SETUP_PROGRAM)), 0u);
  ASSERT_EQ(ReadString(kUninstallKey, L"DisplayVersion"), kEarlierVersion);
  ASSERT_TRUE(fs::exists(InstallFolder() / kRetiredFile));
  // The user's own file in the program's folder stays through every upgrade.
  const std::wstring notes = L"data\\заметки 100%.txt";
  std::ofstream(InstallFolder() / notes) << "mine";

  for (const wchar_t* over : {L"an earlier version", L"the same version"}) {
    SCOPED_TRACE(over);
    ProgramProcess running;
    ASSERT_NE(StartInstalled(running), nullptr);

    ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 0u);
    // Asked to close and waited for: it had ended, with its own status, before the
    // setup program did.
    EXPECT_FALSE(running.Running());
    EXPECT_EQ(running.WaitExit(0), 0u);
    ExpectInstalled(kVersion, {notes});  // the retired file went with the earlier version
  }

  UninstallQuietly();
  EXPECT_EQ(FilesUnder(InstallFolder()), std::vector<std::wstring>{notes});
  for (const fs::path& mine : {InstallFolder() / notes, InstallFolder() / L"data", InstallFolder()}) fs::remove(mine);
  ExpectNothingLeft();
}

// An upgrade that cannot replace a file (another program holds it open) puts everything
// back: the earlier version stays installed byte for byte, listed once, and starts; the
// setup program ends with 2. Once the file is free, the same upgrade goes through. The
// held file is at the top of the folder in one case and deep in it in the other, where the
// setup has moved every other file of the top before it meets it: those must go back.
TEST_F(SetupProgram, AnUpgradeThatCannotReplaceAFileLeavesTheEarlierVersionWorking) {
  for (const wchar_t* held : {L"Kestrov-VPN.exe", L"data\\bundle\\fonts\\Roboto-Regular.ttf"}) {
    SCOPED_TRACE(held);
    RemoveAnyInstallation();
    ASSERT_EQ(RunSetup(WindowsPathOf(KV_EARLIER_SETUP_PROGRAM)), 0u);
    const std::map<std::wstring, std::string> earlier = ContentsUnder(InstallFolder());
    ASSERT_EQ(earlier.count(kRetiredFile), 1u);
    {
      const win32::UniqueKernelHandle hold = HoldOpen(InstallFolder() / held);
      ASSERT_NE(hold, nullptr);
      EXPECT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 2u);
    }

    EXPECT_TRUE(ContentsUnder(InstallFolder()) == earlier) << "the earlier installation's files changed";
    for (const wchar_t* work : kWorkFolders) EXPECT_FALSE(fs::exists(InstallFolder() / work)) << work;
    EXPECT_EQ(ReadString(kUninstallKey, L"DisplayVersion"), kEarlierVersion);
    EXPECT_EQ(ReadString(kUninstallKey, L"UninstallString"),
              L"\"" + (InstallFolder() / kUninstaller).wstring() + L"\"");
    EXPECT_EQ(EntriesNamedKestrov(), 1);
    EXPECT_TRUE(fs::exists(StartMenuShortcut()));
    ProgramProcess earlier_program;
    const HWND window = StartInstalled(earlier_program);
    ASSERT_NE(window, nullptr) << "the earlier version does not start";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(earlier_program, kStartTimeoutMs), 0u);

    ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 0u);
    ExpectInstalled(kVersion);
  }
}

// Spaces, a % and Cyrillic letters in the installation folder and in the temporary folder
// where the uninstaller's copy runs and its clean-up script lies.
TEST_F(SetupProgram, InstallsRunsAndUninstallsInFoldersWithSpacesPercentAndCyrillicNames) {
  folder_ = AwkwardFolder();
  const TemporaryFolderInside awkward_temporary(kAwkwardName);  // the programs started inherit it
  temporary_before_ = TemporaryEntries();

  ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM), L"/S /D=" + folder_.wstring()), 0u);
  ExpectInstalled(kVersion);
  EXPECT_EQ(ReadString(kUninstallKey, L"QuietUninstallString"),
            L"\"" + (folder_ / kUninstaller).wstring() + L"\" /S");
  const std::optional<ShortcutLink> link = ReadShortcut(StartMenuShortcut());
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, (folder_ / L"Kestrov-VPN.exe").wstring());
  ProgramProcess started;
  const HWND window = StartInstalled(started);
  ASSERT_NE(window, nullptr) << "the program does not start from " << folder_.wstring();
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitExit(started, kStartTimeoutMs), 0u);

  UninstallQuietly();
  ExpectNothingLeft();
}

// Two uninstalls one after the other, the first one's clean-up still waiting (its copy is
// held open, as a virus scanner might hold it): each clean-up removes its own copy.
TEST_F(SetupProgram, TwoUninstallsInARowEachRemoveTheirTemporaryCopy) {
  ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 0u);
  std::vector<win32::UniqueKernelHandle> held;
  UninstallQuietly([&] {
    // The copy of the uninstaller, in a folder of its own in the temporary folder.
    if (!held.empty()) return;
    const fs::path folder = TemporaryFolder();
    for (const std::wstring& name : TemporaryEntriesAddedSince(temporary_before_)) {
      for (const std::wstring& file : FilesUnder(folder / name)) {
        if (fs::path(file).extension() != L".exe") continue;
        if (win32::UniqueKernelHandle hold = HoldOpen(folder / name / file)) held.push_back(std::move(hold));
      }
    }
  });
  ASSERT_FALSE(held.empty()) << "the first uninstaller's copy was never seen";

  ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 0u);
  UninstallQuietly();
  Sleep(3000);  // the second clean-up has run its course; the first still waits
  held.clear();
  ExpectNothingLeft();
}

// A window of the program's class that ignores WM_CLOSE, as a hung program would.
class UnclosableWindow {
 public:
  UnclosableWindow() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &Procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = host::kWindowClassName;
    RegisterClassExW(&window_class);
    window_ = CreateWindowExW(0, host::kWindowClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  }
  ~UnclosableWindow() {
    DestroyWindow(window_);
    UnregisterClassW(host::kWindowClassName, GetModuleHandleW(nullptr));
  }
  UnclosableWindow(const UnclosableWindow&) = delete;
  UnclosableWindow& operator=(const UnclosableWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  HWND window_ = nullptr;
};

TEST_F(SetupProgram, SilentInstallGivesUpWithTwoAndWritesNothingWhenTheProgramDoesNotClose) {
  UnclosableWindow hung;
  ASSERT_NE(hung.Handle(), nullptr);
  // The setup program waits for it (20 s), then a silent run cancels.
  EXPECT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM)), 2u);
  EXPECT_TRUE(IsWindow(hung.Handle()));
  EXPECT_FALSE(fs::exists(InstallFolder()));
  EXPECT_FALSE(UninstallKeyExists());
  EXPECT_FALSE(fs::exists(StartMenuShortcut()));
}

TEST_F(SetupProgram, UninstallerClosesTheProgramAndRemovesOnlyWhatTheInstallerMade) {
  ASSERT_EQ(RunSetup(WindowsPathOf(KV_SETUP_PROGRAM), L"/S /DesktopShortcut"), 0u);
  const std::optional<ShortcutLink> desktop = ReadShortcut(DesktopShortcut());
  ASSERT_TRUE(desktop.has_value());
  EXPECT_EQ(desktop->target, (InstallFolder() / L"Kestrov-VPN.exe").wstring());

  // The user's own files in the program's folder and a folder of theirs beside it.
  std::ofstream(InstallFolder() / L"data" / L"notes.txt") << "mine";
  const fs::path neighbour = InstallFolder().parent_path() / L"Kestrov VPN notes";
  fs::create_directories(neighbour);

  ProgramProcess running;
  ASSERT_NE(StartInstalled(running), nullptr);
  UninstallQuietly();
  EXPECT_EQ(WaitExit(running, kStartTimeoutMs), 0u);

  EXPECT_EQ(FilesUnder(InstallFolder()), std::vector<std::wstring>{L"data\\notes.txt"});
  EXPECT_TRUE(fs::exists(neighbour));
  EXPECT_FALSE(fs::exists(StartMenuShortcut()));
  EXPECT_FALSE(fs::exists(DesktopShortcut()));
  EXPECT_EQ(EntriesNamedKestrov(), 0);
  std::error_code ignored;
  fs::remove(neighbour, ignored);
}

}  // namespace
}  // namespace kv::e2e
