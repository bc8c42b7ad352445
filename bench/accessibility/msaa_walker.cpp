// Walks the running program's MSAA tree from another process, as a screen reader reading the
// whole window does: the client object of the engine's view, and for every object below it
// its name, role, state, description, box and children; everything is let go after each
// walk. Prints one line per pass. bench/accessibility/run.sh reads the program's memory
// between passes.
//   kv_msaa_walker.exe [--walks N] [--passes P] [--class NAME]
// NAME is the top-level window's class (the program's by default; the yardstick's for the
// system's share, see yardstick_window.cpp).
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// Reads `object` and everything below it; how many objects that was.
int Read(IAccessible* object) {
  BSTR text = nullptr;
  for (auto get : {&IAccessible::get_accName, &IAccessible::get_accDescription, &IAccessible::get_accDefaultAction}) {
    if ((object->*get)(Self(), &text) == S_OK) SysFreeString(text);
    text = nullptr;
  }
  VARIANT value;
  VariantInit(&value);
  object->get_accRole(Self(), &value);
  VariantClear(&value);
  object->get_accState(Self(), &value);
  VariantClear(&value);
  long left, top, width, height, count = 0;
  object->accLocation(&left, &top, &width, &height, Self());
  object->get_accChildCount(&count);
  int read = 1;
  if (count <= 0) return read;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long obtained = 0;
  if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return read;
  for (long i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<size_t>(i)];
    IAccessible* accessible = nullptr;
    if (child.vt == VT_DISPATCH &&
        SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible)))) {
      read += Read(accessible);
      accessible->Release();
    }
    VariantClear(&child);
  }
  return read;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int walks = 100;
  int passes = 1;
  const wchar_t* window_class = L"KestrovVpnHostWindow";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::wcscmp(argv[i], L"--walks") == 0) walks = _wtoi(argv[i + 1]);
    if (std::wcscmp(argv[i], L"--passes") == 0) passes = _wtoi(argv[i + 1]);
    if (std::wcscmp(argv[i], L"--class") == 0) window_class = argv[i + 1];
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const HWND window = FindWindowW(window_class, nullptr);
  const HWND view = window ? GetWindow(window, GW_CHILD) : nullptr;
  if (view == nullptr) {
    std::fprintf(stderr, "no program window\n");
    return 1;
  }
  for (int pass = 1; pass <= passes; ++pass) {
    long objects = 0;
    for (int walk = 0; walk < walks; ++walk) {
      IAccessible* client = nullptr;
      if (FAILED(AccessibleObjectFromWindow(view, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&client)))) {
        std::fprintf(stderr, "no client object\n");
        return 1;
      }
      objects += Read(client);
      client->Release();
    }
    std::printf("pass %d: %d walks, %ld objects read\n", pass, walks, objects);
    std::fflush(stdout);
    // The script reads the program's memory now; it tells the next pass to start.
    if (pass < passes) {
      wchar_t line[16];
      if (std::fgetws(line, 16, stdin) == nullptr) break;
    }
  }
  CoUninitialize();
  return 0;
}
