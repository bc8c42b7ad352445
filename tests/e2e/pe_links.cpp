/*
 * Lists what a 64-bit PE file imports and exports by reading its bytes, without having Windows
 * load it. ReadPeLinks takes the whole file into a PeImage, whose Parse checks the headers and
 * collects the sections; ReadImports and ReadExports then walk their tables through it. Those
 * tables point at things by RVA, so each lookup is first turned into a file offset by way of the
 * sections. A read that falls outside the file, or an RVA in no section, makes the whole result
 * empty instead of a partial list.
 */
#include "tests/e2e/pe_links.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace kv::e2e {
namespace {

// The file's bytes and its sections, to read what an RVA points at.
class PeImage {
 public:
  explicit PeImage(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  // Must succeed before the other public methods are used: they rely on the headers and sections
  // it fills in.
  bool Parse() {
    IMAGE_DOS_HEADER dos{};
    // e_lfanew is signed, so it is checked before the cast to size_t, which would turn a negative
    // value into a huge offset.
    if (!Read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0) return false;
    if (!Read(static_cast<size_t>(dos.e_lfanew), nt_) || nt_.Signature != IMAGE_NT_SIGNATURE ||
        nt_.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
      return false;
    }
    // The section table follows the optional header, whose length the file itself states. With
    // e_lfanew 128 and a 240-byte optional header it starts at 128 + 24 + 240 = 392.
    size_t at = static_cast<size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                nt_.FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt_.FileHeader.NumberOfSections; ++i, at += sizeof(IMAGE_SECTION_HEADER)) {
      IMAGE_SECTION_HEADER section{};
      if (!Read(at, section)) return false;
      sections_.push_back(section);
    }
    return true;
  }

  const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_.OptionalHeader.DataDirectory[index]; }

  // The file offset of `rva`; nothing when no section holds it.
  std::optional<size_t> Offset(DWORD rva) const {
    for (const IMAGE_SECTION_HEADER& s : sections_) {
      const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size) {
        // For example, RVA 0x2010 in a section at 0x2000 whose data starts at file offset 0x600
        // gives 0x610.
        return static_cast<size_t>(rva - s.VirtualAddress) + s.PointerToRawData;
      }
    }
    return std::nullopt;
  }

  template <typename T>
  bool ReadAt(DWORD rva, T& value) const {
    const std::optional<size_t> at = Offset(rva);
    return at && Read(*at, value);
  }

  std::optional<std::string> StringAt(DWORD rva) const {
    const std::optional<size_t> at = Offset(rva);
    if (!at || *at >= bytes_.size()) return std::nullopt;
    const char* start = bytes_.data() + *at;
    // The search stops at the end of the file, so an unterminated string gives nothing.
    const void* end = std::memchr(start, '\0', bytes_.size() - *at);
    if (end == nullptr) return std::nullopt;
    return std::string(start, static_cast<const char*>(end));
  }

 private:
  template <typename T>
  bool Read(size_t at, T& value) const {
    // Comparing in this order keeps the subtraction from wrapping. In a 100-byte file, four bytes
    // at 98 are refused, as only two remain.
    if (at > bytes_.size() || bytes_.size() - at < sizeof(T)) return false;
    // Copied rather than cast, since the offset need not be aligned for T.
    std::memcpy(&value, bytes_.data() + at, sizeof(T));
    return true;
  }

  std::vector<char> bytes_;
  IMAGE_NT_HEADERS64 nt_{};
  std::vector<IMAGE_SECTION_HEADER> sections_;
};

bool ReadImports(const PeImage& image, std::vector<PeImport>& imports) {
  const IMAGE_DATA_DIRECTORY& directory = image.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  // No import directory is a valid file with nothing to list, not a failure.
  if (directory.VirtualAddress == 0) return true;
  for (DWORD at = directory.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor{};
    if (!image.ReadAt(at, descriptor)) return false;
    // A descriptor without a name ends the list; the directory's Size is not consulted.
    if (descriptor.Name == 0) return true;
    const std::optional<std::string> library = image.StringAt(descriptor.Name);
    if (!library) return false;
    PeImport import{*library, {}};
    // The lookup table (the address table before binding when there is none).
    const DWORD table = descriptor.OriginalFirstThunk != 0 ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
    for (DWORD entry = table;; entry += sizeof(ULONGLONG)) {
      ULONGLONG thunk = 0;
      if (!image.ReadAt(entry, thunk)) return false;
      if (thunk == 0) break;
      // The top bit marks an import by number, kept as "#" and the low 16 bits: 0x8000000000000010
      // becomes "#16".
      if ((thunk & IMAGE_ORDINAL_FLAG64) != 0) {
        import.functions.push_back(std::string(1, '#').append(std::to_string(thunk & 0xFFFF)));
        continue;
      }
      // IMAGE_IMPORT_BY_NAME: a two-byte hint, then the name.
      const std::optional<std::string> name = image.StringAt(static_cast<DWORD>(thunk) + sizeof(WORD));
      if (!name) return false;
      import.functions.push_back(*name);
    }
    imports.push_back(std::move(import));
  }
}

bool ReadExports(const PeImage& image, std::vector<std::string>& exports) {
  const IMAGE_DATA_DIRECTORY& directory = image.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  if (directory.VirtualAddress == 0) return true;
  IMAGE_EXPORT_DIRECTORY table{};
  if (!image.ReadAt(directory.VirtualAddress, table)) return false;
  // Walks the name table only, so functions exported by ordinal alone are not listed.
  for (DWORD i = 0; i < table.NumberOfNames; ++i) {
    DWORD name_rva = 0;
    if (!image.ReadAt(table.AddressOfNames + i * sizeof(DWORD), name_rva)) return false;
    const std::optional<std::string> name = image.StringAt(name_rva);
    if (!name) return false;
    exports.push_back(*name);
  }
  return true;
}

}  // namespace

std::optional<PeLinks> ReadPeLinks(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  if (!file) return std::nullopt;
  PeImage image(std::vector<char>(std::istreambuf_iterator<char>(file), {}));
  PeLinks links;
  // The order matters: Parse runs first, and the first failure skips the rest.
  if (!image.Parse() || !ReadImports(image, links.imports) || !ReadExports(image, links.exports)) return std::nullopt;
  return links;
}

}  // namespace kv::e2e
