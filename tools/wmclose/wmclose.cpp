// wmclose CLASS [TITLE]: asks a window to close, as its close button does: WM_CLOSE is
// posted to the top-level window of class CLASS (and title TITLE, if given). Exit status 0
// when such a window was found, 2 when none, 1 on a bad command line.
//
// Run under Wine this closes a program politely; closing its X window from outside
// (xdotool windowclose) destroys the window under the program instead.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) {
    std::fwprintf(stderr, L"usage: wmclose CLASS [TITLE]\n");
    return 1;
  }
  const HWND window = FindWindowW(argv[1], argc == 3 ? argv[2] : nullptr);
  if (window == nullptr) return 2;
  return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 2;
}
