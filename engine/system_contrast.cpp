/*
 * Reads the contrast theme's state and palette from the system and recognises the window messages
 * after which they should be read again.
 */
#include "engine/system_contrast.h"

namespace kv::win32 {
namespace {

uint32_t SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  // COLORREF keeps red in its low byte, the reverse of the 0xAARRGGBB built here: 0x000080FF
  // becomes 0xFFFF8000.
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

}  // namespace

std::optional<KvAppSystemContrast> ReadSystemContrast() {
  HIGHCONTRASTW contrast{};
  // The system checks the structure's size, so it must be set before the call.
  contrast.cbSize = sizeof(contrast);
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) return std::nullopt;
  if ((contrast.dwFlags & HCF_HIGHCONTRASTON) == 0) return std::nullopt;
  // The contrast theme sets the classic system colours; they are its palette.
  return KvAppSystemContrast{SystemColour(COLOR_WINDOW),    SystemColour(COLOR_WINDOWTEXT),
                             SystemColour(COLOR_HIGHLIGHT), SystemColour(COLOR_HIGHLIGHTTEXT),
                             SystemColour(COLOR_BTNFACE),   SystemColour(COLOR_BTNTEXT)};
}

bool AnnouncesSystemContrast(UINT message, WPARAM wparam) {
  return (message == WM_SETTINGCHANGE && wparam == SPI_SETHIGHCONTRAST) || message == WM_SYSCOLORCHANGE;
}

}  // namespace kv::win32
