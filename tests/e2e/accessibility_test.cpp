// The shipped program as assistive technology sees it from another process, through MSAA
// (the path that carries actions and events across processes under Wine) and UI
// Automation's flat functions (reading only, under Wine): every tab as a document with its
// headings, names and descriptions, the keys that name the controls, a button pressed by
// its default action, the focus where a reader needs it (on the page at activation, on the
// window's content when nothing else has it, kept when its control goes), the events of the
// tooltip and the snack bar, and the information dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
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

std::wstring TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* object,
                    VARIANT child = Self()) {
  BSTR text = nullptr;
  if ((object->*get)(child, &text) != S_OK || text == nullptr) return L"";
  std::wstring read(text, SysStringLen(text));
  SysFreeString(text);
  return read;
}

std::wstring NameOf(IAccessible* object, VARIANT child = Self()) { return TextOf(&IAccessible::get_accName, object, child); }

// A role as a reader gets it: MSAA's number, or the text it gives for a role MSAA has no
// number for (a heading: "h1", "h2").
std::wstring RoleOf(IAccessible* object) {
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object->get_accRole(Self(), &role))) return L"?";
  std::wstring text = role.vt == VT_I4 ? std::to_wstring(role.lVal) : role.vt == VT_BSTR ? role.bstrVal : L"?";
  VariantClear(&role);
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

// One line per object: indentation for depth, its role, its name and its description.
struct Line {
  Line(int depth, std::wstring role, std::wstring name, std::wstring description = {}, long state = 0)
      : depth(depth), role(std::move(role)), name(std::move(name)), description(std::move(description)), state(state) {}
  Line(int depth, long role, std::wstring name, std::wstring description = {})
      : Line(depth, std::to_wstring(role), std::move(name), std::move(description)) {}
  int depth;
  std::wstring role;
  std::wstring name;
  std::wstring description;
  long state;
};

void Read(IAccessible* object, int depth, std::vector<Line>& out) {
  out.emplace_back(depth, RoleOf(object), NameOf(object), TextOf(&IAccessible::get_accDescription, object),
                   LongOf(&IAccessible::get_accState, object));
  for (Accessible& child : ChildrenOf(object)) Read(child.get(), depth + 1, out);
}

// Finds the first object with `role` and `name` under `object` (itself included).
Accessible Find(IAccessible* object, long role, const std::wstring& name) {
  if (RoleOf(object) == std::to_wstring(role) && NameOf(object) == name) {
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
    text += std::wstring(static_cast<size_t>(line.depth) * 2, L' ') + line.role + L" " + line.name;
    if (!line.description.empty()) text += L" (" + line.description + L")";
    text += L"\n";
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
const std::wstring kOpensBrowser = L"Открывает сайт в браузере";
const std::wstring kDialogText =
    L"Это предварительная версия приложения. VPN не подключён и трафик не защищён. Авторизация, промокоды и серверы "
    L"появятся после запуска нового сервиса.";

// The top bar and the navigation around a tab's body, inside the page: a document named by
// the tab and described by the warning.
std::wstring Screen(const std::wstring& tab, const std::vector<Line>& body) {
  std::vector<Line> lines{{0, ROLE_SYSTEM_CLIENT, kUiTitle},
                          {1, ROLE_SYSTEM_STATICTEXT, L"КЕСТРОВ VPN"},
                          {1, ROLE_SYSTEM_PUSHBUTTON, L"О предварительной версии"},
                          {1, ROLE_SYSTEM_DOCUMENT, tab, kBanner},
                          {2, ROLE_SYSTEM_STATICTEXT, kBanner}};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.emplace_back(1, ROLE_SYSTEM_PAGETABLIST, L"Разделы");
  for (const wchar_t* label : {L"Главная", L"Локации", L"Мой билет"}) lines.emplace_back(2, ROLE_SYSTEM_PAGETAB, label);
  return Outline(lines);
}

const std::wstring kHome = Screen(
    L"Главная",
    {
        {2, L"h1", L"МОЩЬ. СКОРОСТЬ.\nСВОБОДА."},
        {2, L"h2", L"Ваш интернет.\nВаш маршрут."},
        {2, ROLE_SYSTEM_STATICTEXT,
         L"Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит проверить в "
         L"реальных сетях."},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Подключение готовится"},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Мой билет в интернет"},
    });
const std::wstring kLocations = Screen(
    L"Локации",
    {
        {2, L"h2", L"Новые маршруты\nскоро здесь."},
        {2, ROLE_SYSTEM_STATICTEXT,
         L"Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после запуска VPN."},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Открыть сайт", kOpensBrowser},
    });
const std::wstring kTicket = Screen(
    L"Мой билет",
    {
        {2, L"h2", L"ВАШ БИЛЕТ.\nВАШ МАРШРУТ."},
        {2, ROLE_SYSTEM_STATICTEXT,
         L"Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода ещё "
         L"недоступны."},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Войти / зарегистрироваться на сайте", kOpensBrowser},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Промокод на сайте", kOpensBrowser},
        {2, ROLE_SYSTEM_STATICTEXT,
         L"Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ автоматически."},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Персональные данные", kOpensBrowser},
    });

// The same screens as UI Automation reads them: control types (a heading's with its level)
// instead of MSAA roles, and help texts for descriptions.
std::wstring Type(int type, int heading = 0) {
  return std::to_wstring(type) + (heading ? L" h" + std::to_wstring(heading) : L"");
}

std::wstring UiaScreen(const std::wstring& tab, const std::vector<Line>& body) {
  std::vector<Line> lines{{0, Type(uia::kPane), kUiTitle},
                          {1, Type(uia::kText), L"КЕСТРОВ VPN"},
                          {1, Type(uia::kButton), L"О предварительной версии"},
                          {1, Type(uia::kDocument), tab, kBanner},
                          {2, Type(uia::kText), kBanner}};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.emplace_back(1, Type(uia::kTab), L"Разделы");
  for (const wchar_t* label : {L"Главная", L"Локации", L"Мой билет"}) lines.emplace_back(2, Type(uia::kTabItem), label);
  return Outline(lines);
}

const std::wstring kUiaHome = UiaScreen(
    L"Главная",
    {
        {2, Type(uia::kText, 1), L"МОЩЬ. СКОРОСТЬ.\nСВОБОДА."},
        {2, Type(uia::kText, 2), L"Ваш интернет.\nВаш маршрут."},
        {2, Type(uia::kText),
         L"Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит проверить в "
         L"реальных сетях."},
        {2, Type(uia::kButton), L"Подключение готовится"},
        {2, Type(uia::kButton), L"Мой билет в интернет"},
    });
const std::wstring kUiaLocations = UiaScreen(
    L"Локации",
    {
        {2, Type(uia::kText, 2), L"Новые маршруты\nскоро здесь."},
        {2, Type(uia::kText),
         L"Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после запуска VPN."},
        {2, Type(uia::kButton), L"Открыть сайт", kOpensBrowser},
    });
const std::wstring kUiaTicket = UiaScreen(
    L"Мой билет",
    {
        {2, Type(uia::kText, 2), L"ВАШ БИЛЕТ.\nВАШ МАРШРУТ."},
        {2, Type(uia::kText),
         L"Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода ещё "
         L"недоступны."},
        {2, Type(uia::kButton), L"Войти / зарегистрироваться на сайте", kOpensBrowser},
        {2, Type(uia::kButton), L"Промокод на сайте", kOpensBrowser},
        {2, Type(uia::kText),
         L"Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ автоматически."},
        {2, Type(uia::kButton), L"Персональные данные", kOpensBrowser},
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

std::wstring TextProperty(const UiaNode& node, PROPERTYID property) {
  VARIANT value = UiaProperty(node, property);
  std::wstring text = value.vt == VT_BSTR && value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"";
  VariantClear(&value);
  return text;
}

void ReadUia(const UiaNode& node, int depth, std::vector<Line>& out) {
  VARIANT type = UiaProperty(node, uia::kControlTypeProperty);
  VARIANT heading = UiaProperty(node, uia::kHeadingLevelProperty);
  const int level = heading.vt == VT_I4 && heading.lVal > uia::kHeadingLevelNone ? heading.lVal - uia::kHeadingLevelNone : 0;
  out.emplace_back(depth, Type(type.vt == VT_I4 ? type.lVal : -1, level), TextProperty(node, uia::kNameProperty),
                   TextProperty(node, uia::kHelpTextProperty));
  for (UiaNode child = Step(node, NavigateDirection_FirstChild); child.handle;
       child = Step(child, NavigateDirection_NextSibling)) {
    ReadUia(child, depth + 1, out);
  }
}

// What the WinEvents of this test's hook named: the event, the child id and the name of the
// object (when it can still be found).
struct Heard {
  DWORD event;
  LONG child;
  std::wstring name;
};
std::vector<Heard>* heard = nullptr;

void CALLBACK HeardEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (heard == nullptr || object != OBJID_CLIENT) return;
  std::wstring name;
  IAccessible* accessible = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                          &which))) {
    name = NameOf(accessible, which);
    VariantClear(&which);
    accessible->Release();
  }
  heard->push_back({event, child, name});
}

class AccessibleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    ASSERT_TRUE(program_.Start(DistProgram())) << "cannot start, error " << program_.StartError();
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
    // The window was shown and activated: the page has the focus before anything is pressed.
    ASSERT_TRUE(PollUntil([&] { return Focused() == L"Главная"; }, kChangeTimeoutMs)) << Narrow(Focused());
  }

  void TearDown() override {
    Unhook();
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

  // The name of what the client area says has the focus; "(self)" for the client itself.
  std::wstring Focused() {
    VARIANT focus;
    VariantInit(&focus);
    if (client_->get_accFocus(&focus) != S_OK) return L"(none)";
    std::wstring name = L"(?)";
    if (focus.vt == VT_I4 && focus.lVal == CHILDID_SELF) name = L"(self)";
    if (focus.vt == VT_DISPATCH) {
      IAccessible* object = nullptr;
      if (SUCCEEDED(focus.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
        name = NameOf(object);
        object->Release();
      }
    }
    VariantClear(&focus);
    return name;
  }

  void DefaultAction(long role, const std::wstring& name) {
    Accessible control = Find(client_.get(), role, name);
    ASSERT_NE(control, nullptr) << Narrow(name);
    BSTR action = nullptr;
    ASSERT_EQ(control->get_accDefaultAction(Self(), &action), S_OK);
    SysFreeString(action);
    EXPECT_EQ(control->accDoDefaultAction(Self()), S_OK);
  }

  void PressKey(WPARAM key) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(view_, WM_KEYDOWN, key, scan | 1);
    PostMessageW(view_, WM_KEYUP, key, scan | 1 | (1LL << 30) | (1LL << 31));
  }
  void PressTab() { PressKey(VK_TAB); }

  // Hears the WinEvents `first`..`last` of the program from now on.
  void Hear(DWORD first, DWORD last) {
    heard = &events_;
    hook_ = SetWinEventHook(first, last, nullptr, &HeardEvent, program_.Id(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void Unhook() {
    if (hook_) UnhookWinEvent(std::exchange(hook_, nullptr));
    heard = nullptr;
  }
  // Waits until an event of `kind` naming `name` was heard.
  bool WaitToHear(DWORD kind, const std::wstring& name) {
    return PollUntil(
        [&] {
          return std::any_of(events_.begin(), events_.end(),
                             [&](const Heard& e) { return e.event == kind && e.name == name; });
        },
        kChangeTimeoutMs);
  }
  std::vector<std::string> Names(DWORD kind) const {
    std::vector<std::string> names;
    for (const Heard& e : events_) {
      if (e.event == kind) names.push_back(Narrow(e.name));
    }
    return names;
  }

  ProgramProcess program_;
  HWND window_ = nullptr;
  HWND view_ = nullptr;
  Accessible client_;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<Heard> events_;
};

TEST_F(AccessibleProgram, ReadsEveryTabAsADocumentWithHeadingsAndSwitchesTabsByDefaultAction) {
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

TEST_F(AccessibleProgram, UiAutomationReadsEveryTabAsADocumentWithHeadingsAndTheControlsKeys) {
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
  // Automation ids, in reading order: the keys the program gives its controls.
  const auto ids = [&] {
    std::vector<std::string> read;
    std::function<void(const UiaNode&)> walk = [&](const UiaNode& node) {
      read.push_back(Narrow(TextProperty(node, uia::kAutomationIdProperty)));
      for (UiaNode child = Step(node, NavigateDirection_FirstChild); child.handle;
           child = Step(child, NavigateDirection_NextSibling)) {
        walk(child);
      }
    };
    walk(root);
    return std::vector<std::string>(read.begin() + 1, read.end());  // the root's is the window's
  };
  const std::vector<std::string> frame{"text0", "about", "page", "page/banner"};
  const std::vector<std::string> navigation{"destinations", "destinations/tab0", "destinations/tab1",
                                            "destinations/tab2"};
  const auto screen = [&](std::vector<std::string> content) {
    std::vector<std::string> all = frame;
    all.insert(all.end(), content.begin(), content.end());
    all.insert(all.end(), navigation.begin(), navigation.end());
    return all;
  };
  EXPECT_EQ(read(kUiaHome), Narrow(kUiaHome));
  EXPECT_EQ(ids(), screen({"page/home/hero", "page/home/title", "page/home/intro", "page/home/connect",
                           "page/home/to-ticket"}));

  // The top bar's button: focusable, not focused.
  UiaNode button = Step(Step(root, NavigateDirection_FirstChild), NavigateDirection_NextSibling);
  ASSERT_NE(button.handle, nullptr);
  VARIANT focusable = UiaProperty(button, uia::kIsKeyboardFocusableProperty);
  VARIANT focused = UiaProperty(button, uia::kHasKeyboardFocusProperty);
  EXPECT_EQ(focusable.vt == VT_BOOL && focusable.boolVal == VARIANT_TRUE, true);
  EXPECT_EQ(focused.vt == VT_BOOL && focused.boolVal == VARIANT_FALSE, true);

  DefaultAction(ROLE_SYSTEM_PAGETAB, L"Локации");
  EXPECT_EQ(read(kUiaLocations), Narrow(kUiaLocations));
  EXPECT_EQ(ids(), screen({"page/locations/title", "page/locations/intro", "page/locations/open-site"}));
  DefaultAction(ROLE_SYSTEM_PAGETAB, L"Мой билет");
  EXPECT_EQ(read(kUiaTicket), Narrow(kUiaTicket));
}

TEST_F(AccessibleProgram, TabRaisesAFocusEventForTheControlThatTookTheFocus) {
  Hear(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
  PressTab();
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_FOCUS, L"О предварительной версии"));
  PressTab();
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_FOCUS, L"Подключение готовится"));
  EXPECT_EQ(Names(EVENT_OBJECT_FOCUS), (std::vector<std::string>{"О предварительной версии", "Подключение готовится"}));

  Accessible focused = Find(client_.get(), ROLE_SYSTEM_PUSHBUTTON, L"Подключение готовится");
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(LongOf(&IAccessible::get_accState, focused.get()) & STATE_SYSTEM_FOCUSED);
}

// Enter on "Мой билет в интернет" takes its button away with the Home tab: the focus goes
// to the destination it chose, and a reader hears so; the next Tab goes on from there.
TEST_F(AccessibleProgram, TheFocusMovesToTheNewDestinationWhenItsButtonGoes) {
  Hear(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
  for (int i = 0; i < 3; ++i) PressTab();
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_FOCUS, L"Мой билет в интернет"));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_FOCUS, L"Мой билет"));
  EXPECT_EQ(Names(EVENT_OBJECT_FOCUS).back(), "Мой билет");
  EXPECT_EQ(Focused(), L"Мой билет");
  PressTab();
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_FOCUS, L"О предварительной версии")) << "Tab goes on from the destination";
}

// A click where there is no control takes the focus off the controls: the window's
// content says it has it, with a focus event naming itself.
TEST_F(AccessibleProgram, TheWindowsContentHasTheFocusWhenNothingInsideHasIt) {
  WaitFor(kHome);
  Hear(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
  Accessible banner = Find(client_.get(), ROLE_SYSTEM_STATICTEXT, kBanner);
  ASSERT_NE(banner, nullptr);
  long left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(banner->accLocation(&left, &top, &width, &height, Self()), S_OK);
  POINT at{left + width / 2, top + height / 2};
  ScreenToClient(view_, &at);
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(view_, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(view_, WM_LBUTTONUP, 0, where);
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_FOCUS, kUiTitle));
  EXPECT_EQ(events_.back().child, CHILDID_SELF);
  EXPECT_EQ(Focused(), L"(self)");
}

// The tooltip of the top bar's button, shown on keyboard focus: readers hear it shown and
// hidden, by the same child id.
TEST_F(AccessibleProgram, TheTooltipIsShownAndHiddenToReaders) {
  Hear(EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE);
  PressTab();
  ASSERT_TRUE(WaitToHear(EVENT_OBJECT_SHOW, L"О предварительной версии"));
  const LONG tooltip = events_.back().child;
  PressTab();
  ASSERT_TRUE(PollUntil(
      [&] {
        return std::any_of(events_.begin(), events_.end(),
                           [&](const Heard& e) { return e.event == EVENT_OBJECT_HIDE && e.child == tooltip; });
      },
      kChangeTimeoutMs));
}

TEST_F(AccessibleProgram, ReadsTheDialogAloneDescribedByItsTextAndClosesItWithItsButton) {
  WaitFor(kHome);
  Hear(EVENT_SYSTEM_DIALOGSTART, EVENT_SYSTEM_DIALOGEND);
  DefaultAction(ROLE_SYSTEM_PUSHBUTTON, L"О предварительной версии");
  // The page under the dialog's barrier is out of reach, and out of the tree. The dialog is
  // named by its title, which heads it, and described by its text.
  const std::wstring dialog = Outline({{0, ROLE_SYSTEM_CLIENT, kUiTitle},
                                       {1, ROLE_SYSTEM_DIALOG, L"Подключение готовится", kDialogText},
                                       {2, L"h2", L"Подключение готовится"},
                                       {2, ROLE_SYSTEM_STATICTEXT, kDialogText},
                                       {2, ROLE_SYSTEM_PUSHBUTTON, L"Понятно"}});
  EXPECT_EQ(Narrow(WaitFor(dialog)), Narrow(dialog));
  EXPECT_TRUE(WaitToHear(EVENT_SYSTEM_DIALOGSTART, L"Подключение готовится"));

  DefaultAction(ROLE_SYSTEM_PUSHBUTTON, L"Понятно");
  EXPECT_EQ(Narrow(WaitFor(kHome)), Narrow(kHome)) << "the dialog is gone";
  EXPECT_EQ(Focused(), L"О предварительной версии") << "back on its opener";
  EXPECT_TRUE(PollUntil(
      [&] {
        return std::any_of(events_.begin(), events_.end(), [](const Heard& e) { return e.event == EVENT_SYSTEM_DIALOGEND; });
      },
      kChangeTimeoutMs));
}

}  // namespace
}  // namespace kv::e2e
