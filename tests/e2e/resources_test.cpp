// The shipped executable's resources, read back as Windows reads them: the version record
// that Explorer's properties show, the class icon with its sizes, and the manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "win32/handle_owners.h"
#include "tests/e2e/dist_paths.h"

namespace kv::e2e {
namespace {

using win32::UniqueModule;

// Both ways of failing, a zero size and a failed read, end in an empty vector, so the caller has
// one thing to check before querying it.
std::vector<BYTE> VersionRecord() {
  const std::wstring path = DistProgram();
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  std::vector<BYTE> record(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, record.data())) record.clear();
  return record;
}

std::wstring StringField(std::vector<BYTE>& record, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(record.data(), query.c_str(), &value, &length) || length == 0) return L"<none>";
  return std::wstring(static_cast<const wchar_t*>(value));  // the stored string ends with NUL
}

TEST(ProgramResources, VersionRecordCarriesTheReleaseNamesAndNumbers) {
  std::vector<BYTE> record = VersionRecord();
  ASSERT_FALSE(record.empty()) << "no version record";

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root block "\\" is the binary version; `fixed` points into `record` and is good only while
  // that lives.
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half packs two numbers, the high word first: MAKELONG(1, 0) has low word 1 and high word
  // 0, so MS reads 0.1 and LS reads 0.1, together 0.1.0.1. That is the binary form of the string
  // 0.1.0+1 below.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 0)) << "0.1";
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1, 0)) << "0.1";
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 0));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(1, 0));

  struct Field {
    const wchar_t* name;
    const wchar_t* value;
  };
  for (const Field& field : {Field{L"FileVersion", L"0.1.0+1"}, Field{L"ProductVersion", L"0.1.0+1"},
                             Field{L"CompanyName", L"Kestrov VPN"}, Field{L"ProductName", L"Kestrov VPN"},
                             Field{L"FileDescription", L"Kestrov VPN"}, Field{L"InternalName", L"Kestrov VPN"},
                             Field{L"OriginalFilename", L"Kestrov-VPN.exe"}}) {
    EXPECT_EQ(StringField(record, field.name), field.value) << field.name;
  }
}

TEST(ProgramResources, IconAndManifest) {
  // Mapped as data, the program's code does not run and its imports are not resolved. The resource
  // pointers below lead into this mapping, so `program` must outlive them.
  const UniqueModule program(
      LoadLibraryExW(DistProgram().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(program) << "error " << GetLastError();

  // The icon group's directory: reserved, type, count, then one entry per image.
  HRSRC group = FindResourceW(program.get(), MAKEINTRESOURCEW(101), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr) << "no icon 101";
  const auto* directory = static_cast<const WORD*>(LockResource(LoadResource(program.get(), group)));
  ASSERT_NE(directory, nullptr);
  // Indexes count 16-bit words: 1 is the type, where a cursor group would hold 2, and 2 is the
  // image count.
  EXPECT_EQ(directory[1], 1) << "an icon, not a cursor";
  EXPECT_EQ(directory[2], 7) << "seven sizes";

  HRSRC manifest = FindResourceW(program.get(), MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr) << "no manifest";
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program.get(), manifest)));
  // The resource is not NUL-terminated, so its length has to come from SizeofResource.
  const std::string text(bytes, SizeofResource(program.get(), manifest));
  EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(text.find(">PerMonitorV2<"), std::string::npos);
  for (const char* windows : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                              "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {
    EXPECT_NE(text.find(windows), std::string::npos) << "supported system " << windows;
  }
}

}  // namespace
}  // namespace kv::e2e
