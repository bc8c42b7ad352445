#include "gdi_text.h"

#include <cmath>
#include <algorithm>
#include <memory>
#include <type_traits>

#include "win32/top_down_dib.h"

namespace kv::tools {
namespace {

using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, win32::GdiObjectCloser>;

}  // namespace

PrivateFont::PrivateFont(const std::vector<uint8_t>& bytes) {
  DWORD fonts = 0;
  if (!bytes.empty()) {
    handle_ = AddFontMemResourceEx(const_cast<uint8_t*>(bytes.data()), DWORD(bytes.size()), nullptr, &fonts);
  }
}

PrivateFont::~PrivateFont() {
  if (handle_) RemoveFontMemResourceEx(handle_);
}

GdiCanvas::GdiCanvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)), width_(width), height_(height) {
  if (!dc_ || width <= 0 || height <= 0) return;
  BITMAPINFO info = kv::win32::TopDownDibInfo(width, height);
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || !bits) return;
  SelectObject(dc_.get(), bitmap_.get());
  bits_ = static_cast<uint32_t*>(bits);
  // GDI text leaves the alpha byte alone: start opaque white so the pixels read as such.
  std::fill(bits_, bits_ + size_t(width) * size_t(height), 0xFFFFFFFFu);
  SetBkMode(dc_.get(), TRANSPARENT);
  SetTextColor(dc_.get(), RGB(0, 0, 0));
  SetTextAlign(dc_.get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

void GdiCanvas::Flush() const { GdiFlush(); }

bool GdiCanvas::DrawText(const std::wstring& text, const wchar_t* family, float emPixels, int x, int baseline) {
  if (!bits_ || !(emPixels > 0)) return false;
  // A negative height asks for the em size, not the cell's. Heights are whole pixels: a
  // program at 125 % asks for MulDiv(14, 120, 96) = 18 px, as a native one would.
  UniqueFont font(CreateFontW(-int(std::lround(emPixels)), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, family));
  if (!font) return false;
  const HGDIOBJ previous = SelectObject(dc_.get(), font.get());
  const BOOL drawn = TextOutW(dc_.get(), x, baseline, text.c_str(), int(text.size()));
  SelectObject(dc_.get(), previous);
  return drawn != FALSE;
}

}  // namespace kv::tools
