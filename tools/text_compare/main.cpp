// text-compare [output folder] [data folder]
// Draws the same strings with GDI's antialiased grayscale text (the font's own hinting,
// whole-pixel glyph positions) and with our engine at 100, 125, 150 and 200 %, in line pairs
// (GDI above, ours below) into compare-<percent>.png, and prints per renderer the share of
// solid pixels among inked ones and the ink profile across the stem of an "l".
// The text headers come before <windows.h>: its macros (IN, ...) clash with names there.
#include "engine_text.h"
#include "portable/text/font_collection.h"
#include "portable/text/line_break_table.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdi_text.h"
#include "ink_measure.h"
#include "portable/raster/png_file.h"

using namespace kv;

namespace {

// The last entry has to begin with the "l": the stem profile is read from the last pair of lines.
constexpr const char* kStrings[] = {
    "Мой билет: поездка до 12 марта",
    "локации — после входа в аккаунт",
    "Hamburg · Frankfurt — Berlin, 10:45",
    "minimum illumination 0123456789",
    "Подключение защищено. Трафик идёт через VPN.",
    "l l",  // the stem measured
};
constexpr float kLogicalEm = 14;
constexpr float kScales[] = {1.0f, 1.25f, 1.5f, 2.0f};

// The first call only asks for the length, the second fills the string. Empty input makes the
// first return 0 and gives an empty string.
std::wstring Wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
  return wide;
}

Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError("cannot read " + path.string());
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Profile(const std::vector<int>& ink) {
  std::string s;
  for (int v : ink) {
    if (!s.empty()) s.push_back(' ');
    s.append(std::to_string(v));
  }
  return s;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(".");
  const std::filesystem::path data = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::path(KV_DEFAULT_DATA_DIR);
  auto fonts = text::FontCollection::Load([&](std::string_view file) { return ReadFile(data / "bundle" / file); });
  // u8string gives char8_t, which does not convert to std::string, so the bytes are copied over
  // one by one.
  const std::u8string breaks_file = (data / text::kLineBreakFileName).u8string();
  auto breaks = text::LineBreakTable::FromFile(Utf8Path(std::string(breaks_file.begin(), breaks_file.end())));
  auto regular = ReadFile(data / "bundle" / "fonts/Roboto-Regular.ttf");
  if (!fonts.ok() || !breaks.ok() || !regular.ok()) {
    std::fprintf(stderr, "text-compare: the data folder %s lacks the fonts or line-break data\n", data.string().c_str());
    return 1;
  }
  // Has to outlive the drawing below: the canvas asks for the font by its family name, and the
  // destructor takes it away from GDI again.
  const tools::PrivateFont gdiFont(regular.value());
  if (!gdiFont) {
    std::fprintf(stderr, "text-compare: GDI refused the font\n");
    return 1;
  }
  const text::Typesetter setter(fonts.value(), std::make_shared<const text::LineBreakTable>(std::move(breaks).value()));

  for (float scale : kScales) {
    // GDI gets this physical size, the engine the logical size and the scale. At 125 % it is 17.5,
    // which GdiCanvas rounds to 18 while the engine is asked for 17.5, so the lines can differ in
    // width.
    const float em = kLogicalEm * scale;
    const int line = int(std::ceil(em * 1.6f));
    const int pairs = int(std::size(kStrings));
    const int left = int(std::lround(8 * scale));
    // Two slots per string and half a line to spare. At 100 % a line is 23 pixels, so six strings
    // need 2 * 6 * 23 + 11 = 287 rows.
    tools::GdiCanvas canvas(int(std::ceil(360 * scale)), 2 * pairs * line + line / 2);
    if (!canvas) return 1;
    // Slot n covers rows n * line up to (n + 1) * line, the same bands CountInk is given below. At
    // 100 % slot 0 is rows 0 to 22 with its baseline at 18.
    auto baseline = [&](int slot) { return (slot + 1) * line - line / 4; };
    for (int i = 0; i < pairs; ++i) canvas.DrawText(Wide(kStrings[i]), L"Roboto", em, left, baseline(2 * i));
    // GDI may hold drawing calls back in a batch; they have to reach the bitmap before its pixels
    // are touched directly.
    canvas.Flush();
    const PixelView view = canvas.view();
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width; ++x) view.At(x, y) |= 0xFF000000u;  // GDI clears alpha where it draws
    }
    Rasterizer raster;
    // Draws into the odd slots of the same bitmap, after the alpha is restored, so the engine
    // blends onto opaque white.
    for (int i = 0; i < pairs; ++i) {
      tools::DrawEngineText(setter, raster, view, kStrings[i], kLogicalEm, scale, left, baseline(2 * i + 1));
    }
    tools::InkCount gdi, ours;
    for (int i = 0; i < pairs; ++i) {
      const tools::InkCount g = tools::CountInk(view, 2 * i * line, (2 * i + 1) * line);
      const tools::InkCount o = tools::CountInk(view, (2 * i + 1) * line, (2 * i + 2) * line);
      // Adds up the counts rather than averaging each string's share, so a string weighs in by its
      // number of inked pixels.
      gdi.inked += g.inked, gdi.solid += g.solid, gdi.total += g.total;
      ours.inked += o.inked, ours.solid += o.solid, ours.total += o.total;
    }
    // Half the x-height above the baseline crosses the first "l" of the last pair.
    const int stemRise = int(std::lround(em * 0.26f));
    // At 100 % the profile covers columns 6 to 13, from two left of the pen, and is read 4 rows
    // above the baseline.
    const int stemRight = left + int(std::lround(em * 0.4f));
    const std::wstring percent = std::to_wstring(int(std::lround(scale * 100)));
    std::printf("scale %.2f (%.1f px/em): solid/inked GDI %.1f %% of %d px, ink %.0f; ours %.1f %% of %d px, ink %.0f\n",
                scale, em, 100 * gdi.SolidFraction(), gdi.inked, gdi.total, 100 * ours.SolidFraction(), ours.inked,
                ours.total);
    // Slots 2 * pairs - 2 and 2 * pairs - 1 are the last string as drawn by GDI and by the engine.
    // A row without inked pixels prints as empty brackets.
    std::printf("  stem of l: GDI [%s], ours [%s]\n",
                Profile(tools::InkProfile(view, baseline(2 * pairs - 2) - stemRise, left - 2, stemRight)).c_str(),
                Profile(tools::InkProfile(view, baseline(2 * pairs - 1) - stemRise, left - 2, stemRight)).c_str());
    // A failed write ends the run; pictures of earlier scales stay on disk.
    if (Status written = WritePng(view, out / (L"compare-" + percent + L".png")); !written.ok()) {
      std::fprintf(stderr, "text-compare: %s\n", written.error().message.c_str());
      return 1;
    }
  }
  return 0;
}
