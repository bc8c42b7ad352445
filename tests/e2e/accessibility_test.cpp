// The shipped program as assistive technology sees it from another process, through MSAA
// (the path that carries actions and events across processes under Wine): every tab's
// controls by role and name, a button pressed by its default action, the focus event of a
// Tab key, and the information dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/uia_client.h"

namespace kv::e2e {
namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kChangeTimeoutMs = 20000;

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Releaser>;

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

std::wstring NameOf(IAccessible* object, VARIANT child = Self()) {
  BSTR name = nullptr;
  if (object->get_accName(child, &name) != S_OK || name == nullptr) return L"";
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

long LongOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object) {
  VARIANT out;
  VariantInit(&out);
  if (FAILED((object->*get)(Self(), &out)) || out.vt != VT_I4) return -1;
  return out.lVal;
}

std::vector<Accessible> ChildrenOf(IAccessible* object) {
  long count = 0;
  object->get_accChildCount(&count);
  std::vector<VARIANT> items(static_cast<size_t>(count));
  long obtained = 0;
  std::vector<Accessible> children;
  if (count == 0 || FAILED(AccessibleChildren(object, 0, count, items.data(), &obtained))) return children;
  for (long i = 0; i < obtained; ++i) {
    VARIANT& item = items[static_cast<size_t>(i)];
    if (item.vt == VT_DISPATCH && item.pdispVal) {
      IAccessible* child = nullptr;
      if (SUCCEEDED(item.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child)))) {
        children.emplace_back(child);
      }
    }
    VariantClear(&item);
  }
  return children;
}

// One line per object: indentation for depth, its MSAA role and its name.
struct Line {
  int depth;
  long role;
  std::wstring name;
  long state;
};

void Read(IAccessible* object, int depth, std::vector<Line>& out) {
  out.push_back({depth, LongOf(&IAccessible::get_accRole, object), NameOf(object),
                 LongOf(&IAccessible::get_accState, object)});
  for (Accessible& child : ChildrenOf(object)) Read(child.get(), depth + 1, out);
}

// Finds the first object with `role` and `name` under `object` (itself included).
Accessible Find(IAccessible* object, long role, const std::wstring& name) {
  if (LongOf(&IAccessible::get_accRole, object) == role && NameOf(object) == name) {
    object->AddRef();
    return Accessible(object);
  }
  for (Accessible& child : ChildrenOf(object)) {
    if (Accessible found = Find(child.get(), role, name)) return found;
  }
  return nullptr;
}

std::wstring Outline(const std::vector<Line>& lines) {
  std::wstring text;
  for (const Line& line : lines) {
    text += std::wstring(static_cast<size_t>(line.depth) * 2, L' ') + std::to_wstring(line.role) + L" " + line.name + L"\n";
  }
  return text;
}

std::string Narrow(const std::wstring& wide) {
  std::string text(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
  if (!text.empty()) text.pop_back();
  return text;
}

const std::wstring kBanner = L"ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.";

// The top bar and the navigation around a tab's body (inside the scrolling pane).
std::wstring Screen(const std::vector<std::pair<long, std::wstring>>& body) {
  std::vector<Line> lines{{0, ROLE_SYSTEM_CLIENT, kUiTitle, 0},
                          {1, ROLE_SYSTEM_STATICTEXT, L"КЕСТРОВ VPN", 0},
                          {1, ROLE_SYSTEM_PUSHBUTTON, L"О предварительной версии", 0},
                          {1, ROLE_SYSTEM_PANE, L"", 0},
                          {2, ROLE_SYSTEM_STATICTEXT, kBanner, 0}};
  for (const auto& [role, name] : body) lines.push_back({2, role, name, 0});
  lines.push_back({1, ROLE_SYSTEM_PAGETABLIST, L"", 0});
  for (const wchar_t* tab : {L"Главная", L"Локации", L"Мой билет"}) lines.push_back({2, ROLE_SYSTEM_PAGETAB, tab, 0});
  return Outline(lines);
}

const std::wstring kHome = Screen({
    {ROLE_SYSTEM_GRAPHIC, L"МОЩЬ. СКОРОСТЬ.\nСВОБОДА."},
    {ROLE_SYSTEM_STATICTEXT, L"Ваш интернет.\nВаш маршрут."},
    {ROLE_SYSTEM_STATICTEXT,
     L"Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит проверить в "
     L"реальных сетях."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Подключение готовится"},
    {ROLE_SYSTEM_PUSHBUTTON, L"Мой билет в интернет"},
});
const std::wstring kLocations = Screen({
    {ROLE_SYSTEM_STATICTEXT, L"Новые маршруты\nскоро здесь."},
    {ROLE_SYSTEM_STATICTEXT,
     L"Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после запуска VPN."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Открыть сайт"},
});
const std::wstring kTicket = Screen({
    {ROLE_SYSTEM_STATICTEXT, L"ВАШ БИЛЕТ.\nВАШ МАРШРУТ."},
    {ROLE_SYSTEM_STATICTEXT,
     L"Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода ещё "
     L"недоступны."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Войти / зарегистрироваться на сайте"},
    {ROLE_SYSTEM_PUSHBUTTON, L"Промокод на сайте"},
    {ROLE_SYSTEM_STATICTEXT,
     L"Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ автоматически."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Персональные данные"},
});

// The same screens as UI Automation reads them: control types instead of MSAA roles.
std::wstring UiaScreen(const std::vector<std::pair<int, std::wstring>>& body) {
  std::vector<Line> lines{{0, uia::kPane, kUiTitle, 0},
                          {1, uia::kText, L"КЕСТРОВ VPN", 0},
                          {1, uia::kButton, L"О предварительной версии", 0},
                          {1, uia::kPane, L"", 0},
                          {2, uia::kText, kBanner, 0}};
  for (const auto& [type, name] : body) lines.push_back({2, type, name, 0});
  lines.push_back({1, uia::kTab, L"", 0});
  for (const wchar_t* tab : {L"Главная", L"Локации", L"Мой билет"}) lines.push_back({2, uia::kTabItem, tab, 0});
  return Outline(lines);
}

const std::wstring kUiaHome = UiaScreen({
    {uia::kImage, L"МОЩЬ. СКОРОСТЬ.\nСВОБОДА."},
    {uia::kText, L"Ваш интернет.\nВаш маршрут."},
    {uia::kText,
     L"Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит проверить в "
     L"реальных сетях."},
    {uia::kButton, L"Подключение готовится"},
    {uia::kButton, L"Мой билет в интернет"},
});
const std::wstring kUiaLocations = UiaScreen({
    {uia::kText, L"Новые маршруты\nскоро здесь."},
    {uia::kText,
     L"Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после запуска VPN."},
    {uia::kButton, L"Открыть сайт"},
});
const std::wstring kUiaTicket = UiaScreen({
    {uia::kText, L"ВАШ БИЛЕТ.\nВАШ МАРШРУТ."},
    {uia::kText,
     L"Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода ещё "
     L"недоступны."},
    {uia::kButton, L"Войти / зарегистрироваться на сайте"},
    {uia::kButton, L"Промокод на сайте"},
    {uia::kText,
     L"Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ автоматически."},
    {uia::kButton, L"Персональные данные"},
});

// A UI Automation node of the program, released with the reader.
struct UiaNode {
  uia::HUIANODE handle = nullptr;
  explicit UiaNode(uia::HUIANODE node) : handle(node) {}
  UiaNode(UiaNode&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  UiaNode& operator=(UiaNode&& other) noexcept {
    std::swap(handle, other.handle);
    return *this;
  }
  ~UiaNode() {
    if (handle) uia::UiaNodeRelease(handle);
  }
};

// The node one step from `from`, or none.
UiaNode Step(const UiaNode& from, NavigateDirection direction) {
  uia::UiaCondition all{uia::ConditionType_True};
  uia::UiaCacheRequest request{&all, uia::TreeScope_Element, nullptr, 0, nullptr, 0, uia::AutomationElementMode_Full};
  SAFEARRAY* data = nullptr;
  BSTR structure = nullptr;
  if (FAILED(uia::UiaNavigate(from.handle, direction, &all, &request, &data, &structure)) || data == nullptr) {
    return UiaNode(nullptr);
  }
  SysFreeString(structure);
  LONG first[2] = {0, 0};
  VARIANT element;
  VariantInit(&element);
  uia::HUIANODE node = nullptr;
  // The copy's reference becomes the node's, released by UiaNodeRelease.
  if (SUCCEEDED(SafeArrayGetElement(data, first, &element))) uia::UiaHUiaNodeFromVariant(&element, &node);
  SafeArrayDestroy(data);
  return UiaNode(node);
}

VARIANT UiaProperty(const UiaNode& node, PROPERTYID property) {
  VARIANT value;
  VariantInit(&value);
  uia::UiaGetPropertyValue(node.handle, property, &value);
  return value;
}

void ReadUia(const UiaNode& node, int depth, std::vector<Line>& out) {
  VARIANT type = UiaProperty(node, uia::kControlTypeProperty);
  VARIANT name = UiaProperty(node, uia::kNameProperty);
  out.push_back({depth, type.vt == VT_I4 ? type.lVal : -1,
                 name.vt == VT_BSTR && name.bstrVal ? std::wstring(name.bstrVal, SysStringLen(name.bstrVal)) : L"",
                 0});
  VariantClear(&name);
  for (UiaNode child = Step(node, NavigateDirection_FirstChild); child.handle;
       child = Step(child, NavigateDirection_NextSibling)) {
    ReadUia(child, depth + 1, out);
  }
}

// What the focus events named, from this test's hook.
std::vector<std::wstring>* focusNames = nullptr;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  IAccessible* accessible = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (focusNames == nullptr || FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                                                 static_cast<DWORD>(child), &accessible, &which))) {
    return;
  }
  focusNames->push_back(NameOf(accessible, which));
  VariantClear(&which);
  accessible->Release();
}

class AccessibleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    ASSERT_TRUE(program_.Start(DistProgram()));
    ASSERT_TRUE(PollUntil(
        [&] {
          for (const HostWindow& w : HostWindows()) {
            if (w.process == program_.Id() && w.visible) window_ = w.handle;
          }
          return window_ != nullptr;
        },
        kStartTimeoutMs));
    view_ = GetWindow(window_, GW_CHILD);
    ASSERT_NE(view_, nullptr);
    IAccessible* client = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(view_, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&client)),
              S_OK);
    client_.reset(client);
  }

  void TearDown() override {
    client_.reset();
    if (window_) {
      PostMessageW(window_, WM_CLOSE, 0, 0);
      EXPECT_EQ(program_.WaitExit(30000), 0u);
    }
    CoUninitialize();
  }

  std::vector<Line> Tree() {
    std::vector<Line> lines;
    Read(client_.get(), 0, lines);
    return lines;
  }

  // Waits until the client area reads as `outline`; what it read last.
  std::wstring WaitFor(const std::wstring& outline) {
    std::wstring read;
    PollUntil(
        [&] {
          read = Outline(Tree());
          return read == outline;
        },
        kChangeTimeoutMs);
    return read;
  }

  void DefaultAction(long role, const std::wstring& name) {
    Accessible control = Find(client_.get(), role, name);
    ASSERT_NE(control, nullptr) << Narrow(name);
    BSTR action = nullptr;
    ASSERT_EQ(control->get_accDefaultAction(Self(), &action), S_OK);
    SysFreeString(action);
    EXPECT_EQ(control->accDoDefaultAction(Self()), S_OK);
  }

  void PressTab() {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(VK_TAB, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(view_, WM_KEYDOWN, VK_TAB, scan | 1);
    PostMessageW(view_, WM_KEYUP, VK_TAB, scan | 1 | (1LL << 30) | (1LL << 31));
  }

  ProgramProcess program_;
  HWND window_ = nullptr;
  HWND view_ = nullptr;
  Accessible client_;
};

TEST_F(AccessibleProgram, ReadsEveryTabAndSwitchesTabsByDefaultAction) {
  EXPECT_EQ(Narrow(WaitFor(kHome)), Narrow(kHome));
  const std::vector<Line> home = Tree();
  ASSERT_EQ(home.back().name, L"Мой билет");
  EXPECT_EQ(home[home.size() - 3].state & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED) << "Главная is selected";
  EXPECT_EQ(home.back().state & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_SELECTABLE), STATE_SYSTEM_SELECTABLE);

  DefaultAction(ROLE_SYSTEM_PUSHBUTTON, L"Мой билет в интернет");
  EXPECT_EQ(Narrow(WaitFor(kTicket)), Narrow(kTicket));
  EXPECT_TRUE(Tree().back().state & STATE_SYSTEM_SELECTED) << "Мой билет is selected";

  DefaultAction(ROLE_SYSTEM_PAGETAB, L"Локации");
  EXPECT_EQ(Narrow(WaitFor(kLocations)), Narrow(kLocations));
}

TEST_F(AccessibleProgram, UiAutomationReadsEveryTabsControlsByControlType) {
  uia::HUIANODE handle = nullptr;
  ASSERT_EQ(uia::UiaNodeFromHandle(view_, &handle), S_OK);
  const UiaNode root(handle);
  const auto read = [&](const std::wstring& expected) {
    std::wstring outline;
    PollUntil(
        [&] {
          std::vector<Line> lines;
          ReadUia(root, 0, lines);
          outline = Outline(lines);
          return outline == expected;
        },
        kChangeTimeoutMs);
    return Narrow(outline);
  };
  EXPECT_EQ(read(kUiaHome), Narrow(kUiaHome));

  // The button that switches to the ticket: focusable, not focused, with its stable id.
  UiaNode button = Step(Step(root, NavigateDirection_FirstChild), NavigateDirection_NextSibling);
  ASSERT_NE(button.handle, nullptr);
  VARIANT focusable = UiaProperty(button, uia::kIsKeyboardFocusableProperty);
  VARIANT focused = UiaProperty(button, uia::kHasKeyboardFocusProperty);
  VARIANT id = UiaProperty(button, uia::kAutomationIdProperty);
  EXPECT_EQ(focusable.vt == VT_BOOL && focusable.boolVal == VARIANT_TRUE, true);
  EXPECT_EQ(focused.vt == VT_BOOL && focused.boolVal == VARIANT_FALSE, true);
  ASSERT_EQ(id.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(id.bstrVal), L"pane/button0");
  VariantClear(&id);

  DefaultAction(ROLE_SYSTEM_PAGETAB, L"Локации");
  EXPECT_EQ(read(kUiaLocations), Narrow(kUiaLocations));
  DefaultAction(ROLE_SYSTEM_PAGETAB, L"Мой билет");
  EXPECT_EQ(read(kUiaTicket), Narrow(kUiaTicket));
}

TEST_F(AccessibleProgram, TabRaisesAFocusEventForTheControlThatTookTheFocus) {
  std::vector<std::wstring> names;
  focusNames = &names;
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &FocusEvent,
                                             program_.Id(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  PressTab();
  PollUntil([&] { return !names.empty(); }, kChangeTimeoutMs);
  PressTab();
  PollUntil([&] { return names.size() >= 2; }, kChangeTimeoutMs);
  UnhookWinEvent(hook);
  focusNames = nullptr;
  std::vector<std::string> said;
  for (const auto& name : names) said.push_back(Narrow(name));
  EXPECT_EQ(said, (std::vector<std::string>{"О предварительной версии", "Подключение готовится"}));

  Accessible focused = Find(client_.get(), ROLE_SYSTEM_PUSHBUTTON, L"Подключение готовится");
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(LongOf(&IAccessible::get_accState, focused.get()) & STATE_SYSTEM_FOCUSED);
}

TEST_F(AccessibleProgram, ReadsTheDialogAloneAndClosesItWithItsButton) {
  WaitFor(kHome);
  DefaultAction(ROLE_SYSTEM_PUSHBUTTON, L"О предварительной версии");
  // The page under the dialog's barrier is out of reach, and out of the tree.
  const std::wstring dialog =
      Outline({{0, ROLE_SYSTEM_CLIENT, kUiTitle, 0},
               {1, ROLE_SYSTEM_DIALOG, L"Подключение готовится", 0},
               {2, ROLE_SYSTEM_STATICTEXT, L"Подключение готовится", 0},
               {2, ROLE_SYSTEM_STATICTEXT,
                L"Это предварительная версия приложения. VPN не подключён и трафик не защищён. Авторизация, "
                L"промокоды и серверы появятся после запуска нового сервиса.",
                0},
               {2, ROLE_SYSTEM_PUSHBUTTON, L"Понятно", 0}});
  EXPECT_EQ(Narrow(WaitFor(dialog)), Narrow(dialog));

  DefaultAction(ROLE_SYSTEM_PUSHBUTTON, L"Понятно");
  EXPECT_EQ(Narrow(WaitFor(kHome)), Narrow(kHome)) << "the dialog is gone";
}

}  // namespace
}  // namespace kv::e2e
