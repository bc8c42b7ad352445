// The page's measurements, read from the laid-out tree and from the frame's recorded drawing
// instead of hoped for in a picture: gaps, inner spacing, insets, alignment, corner radii and
// the focus ring, at the opening size and at the minimum size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "painted_commands.h"
#include "portable/raster/display_list.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/scroll_view.h"
#include "toolkit/material/fade_through.h"
#include "toolkit/material/icon_view.h"
#include "toolkit/material/picture_view.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/theme.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Rect;
using kv::ui::Node;

// The strings from here down are lookup keys for the measurements below. They must match the
// page's text, line breaks included, so a change of wording in the app has to be made here as
// well.
const std::string kBanner = "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.";
const std::string kHeadline = "МОЩЬ. СКОРОСТЬ.\nСВОБОДА.";
const std::string kHomeHeading = "Ваш интернет.\nВаш маршрут.";
const std::string kHomeBody =
    "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит проверить в "
    "реальных сетях.";
const std::string kLocationsHeading = "Новые маршруты\nскоро здесь.";
const std::string kLocationsBody =
    "Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после запуска VPN.";
const std::string kTicketHeading = "ВАШ БИЛЕТ.\nВАШ МАРШРУТ.";
const std::string kTicketText =
    "Один аккаунт для сайта и приложения. В этой предварительной версии вход и активация промокода ещё недоступны.";
const std::string kPayment =
    "Оплата не подключена. Приложение не списывает деньги и не выдаёт тестовый доступ автоматически.";
const std::string kDialogText =
    "Это предварительная версия приложения. VPN не подключён и трафик не защищён. Авторизация, промокоды и серверы "
    "появятся после запуска нового сервиса.";

// Depth-first search that tests a node before its children and the children in order, so the first
// match in tree order wins. DialogTitle relies on this to get the title ahead of the text, and
// IconNode takes the first icon of the wanted size.
Node* FindNode(Node* node, const std::function<bool(const Node&)>& want) {
  // A null start gives null, so a caller may pass the tree's root unchecked and report the missing
  // node itself.
  if (!node) return nullptr;
  if (want(*node)) return node;
  for (auto& child : node->children()) {
    // The first hit ends the search at once; later siblings are not looked at.
    if (Node* hit = FindNode(child.get(), want)) return hit;
  }
  return nullptr;
}

// Compares all four fields with a tolerance that absorbs float rounding between the laid-out box
// and the drawn one. An x of 10.005 matches 10, while 10.02 does not.
bool Near(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
         std::abs(a.height - b.height) < 0.01f;
}

// Measurements of the page as it stands; public so that the case tables can call them.
class Metrics : public UiFixture {
 public:
  using UiFixture::runtime;
  // The box of the text node alone, without the padding of whatever holds it. A missing text
  // records a failure naming it and yields a zero rect, because gtest's ASSERT macros cannot be
  // used in a function that returns a value; the distance computed from that rect may then fail as
  // well.
  Rect TextBox(const std::string& text) {
    Node* n = FindText(text);
    EXPECT_NE(n, nullptr) << text;
    return n ? n->GlobalBounds() : Rect{};
  }
  // The box of the whole control that carries the text. Subtracting TextBox for the same text from
  // it gives the control's inner spacing.
  Rect ControlBox(const std::string& text) {
    Node* n = FindControl(text);
    EXPECT_NE(n, nullptr) << text;
    return n ? n->GlobalBounds() : Rect{};
  }
  // The nearest panel around a text.
  Rect PanelAround(const std::string& text) {
    // The climb begins at the text's own node and stops at the first panel, so with nested panels
    // the innermost one is measured. If the text is not found the loop does not run and the
    // failure below is reported.
    for (Node* n = FindText(text); n; n = n->parent()) {
      if (dynamic_cast<const kv::ui::Panel*>(&n->view())) return n->GlobalBounds();
    }
    ADD_FAILURE() << "no panel around " << text;
    return {};
  }
  // The item of the page's list that holds `node`: a direct child of the list's column, or of
  // the column of the tab's own items (inside the fade-through that changes them, under the
  // tab's key).
  Rect ItemOf(Node* node) {
    // Takes the first scroll view in tree order as the page's list.
    Node* list = FindNode(runtime().root(), [](const Node& n) {
      return dynamic_cast<const kv::ui::ScrollView*>(&n.view()) != nullptr;
    });
    EXPECT_NE(list, nullptr);
    // The scroll view's first child is the column whose direct children are the list's items.
    Node* column = list && list->childCount() ? &list->child(0) : nullptr;
    // Recognises the tab's column by its two nearest ancestors: a Keyed view directly above it and
    // a FadeThrough directly above that. Both are required, so a Keyed view used elsewhere does
    // not pass for a tab.
    auto isTabColumn = [](const Node* c) {
      const Node* keyed = c ? c->parent() : nullptr;
      return keyed && dynamic_cast<const kv::ui::Keyed*>(&keyed->view()) && keyed->parent() &&
             dynamic_cast<const kv::ui::FadeThrough*>(&keyed->parent()->view());
    };
    // Climbs until the parent is one of the two columns. Going upward, the tab's column is met
    // before the list's, so an item inside a tab gives its own bounds and not those of the whole
    // fade-through around it.
    for (Node* n = node; n; n = n->parent()) {
      if (n->parent() == column || isTabColumn(n->parent())) return n->GlobalBounds();
    }
    ADD_FAILURE() << "not an item of the page's list";
    return {};
  }
  // Unlike TextBox, this is the box of the whole list item, including any spacing the item carries
  // around its text. A text that is not found passes null on to ItemOf, which then reports a
  // failure.
  Rect Item(const std::string& text) { return ItemOf(FindText(text)); }
  // Icons are told apart by their size alone: 70 for the route icon, 38 for the ticket icon. Exact
  // comparison works because whole numbers like these are represented exactly in a float. A second
  // icon of the same size earlier in the tree would be picked instead.
  Node* IconNode(float size) {
    Node* n = FindNode(runtime().root(), [size](const Node& n) {
      auto* icon = dynamic_cast<const kv::ui::IconView*>(&n.view());
      return icon && icon->size == size;
    });
    EXPECT_NE(n, nullptr) << "icon of size " << size;
    return n;
  }
  // The icon's laid-out box, which may differ from the size the view asks for; the size rows of
  // the table check that the two agree.
  Rect IconOfSize(float size) {
    Node* n = IconNode(size);
    return n ? n->GlobalBounds() : Rect{};
  }
  // Finds a picture by its exact asset path, so renaming the asset means changing the table's rows
  // too.
  Node* PictureNode(const std::string& path) {
    Node* n = FindNode(runtime().root(), [&](const Node& n) {
      auto* picture = dynamic_cast<const kv::ui::PictureView*>(&n.view());
      return picture && picture->path == path;
    });
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  // The dialog's title: the first text in the dialog's panel (the Home button shows the same words).
  Rect DialogTitle() {
    // Starts from the dialog's text, which identifies the dialog, climbs to its panel and then
    // searches down again from there. The first text view in the panel is the title as long as the
    // title comes before the text in the tree.
    for (Node* n = FindText(kDialogText); n; n = n->parent()) {
      if (!dynamic_cast<const kv::ui::Panel*>(&n->view())) continue;
      Node* title = FindNode(n, [](const Node& t) { return dynamic_cast<const kv::ui::TextView*>(&t.view()); });
      return title ? title->GlobalBounds() : Rect{};
    }
    ADD_FAILURE() << "no dialog";
    return {};
  }
  // The hero has no key of its own here; it is the list item that contains the headline.
  Rect HeroBox() { return Item(kHeadline); }
  // The headline's place in the hero (the positioned view around its text).
  Rect HeadlinePlace() {
    // The headline's insets are measured to this parent, not to the text, whose own box may be
    // smaller than the place given to it. A missing headline gives a zero rect without a failure
    // of its own.
    Node* n = FindText(kHeadline);
    return n && n->parent() ? n->parent()->GlobalBounds() : Rect{};
  }

  // The frame as drawn, in window coordinates.
  std::vector<Painted> Frame() {
    // Each call has the runtime record a frame into a new list, so the result reflects the state
    // at the moment of the call.
    kv::DisplayList list;
    runtime().Frame(list);
    return PaintedShapes(list);
  }
  // Finds the first command in the recorded order with this operation at this rect. The match is
  // returned by copy because the frame's vector is gone once the loop ends. An empty result means
  // nothing of that kind was drawn there.
  std::optional<Painted> PaintedAt(PaintedOp op, const Rect& rect) {
    for (const Painted& p : Frame()) {
      if (p.op == op && Near(p.rect, rect)) return p;
    }
    return std::nullopt;
  }
  // Reads the theme in use, so the expected colour follows a change of theme.
  kv::Color Role(kv::ui::ColorRole role) { return runtime().theme()[role]; }
  kv::Color RingColor() { return runtime().theme().components.focusRing.color; }
  // A ring's rect where the window's sides leave no room for it: kept to the window.
  Rect WithinWindowSides(Rect r) {
    // Cuts the left and right sides to the window and leaves top and height alone. In a window 420
    // wide, a rect at x -5 with width 430 becomes x 0 with width 420; a rect that already fits
    // comes back as it was.
    const float left = std::max(r.x, 0.0f);
    const float right = std::min(r.right(), runtime().viewport().width);
    return {left, r.y, right - left, r.height};
  }
};

// One row of the table: a scene, a way to measure it and the expected result. The measurement
// receives the fixture as an argument because the table exists before any test object does.
struct Distance {
  const char* what;
  Scene scene;
  std::function<float(Metrics&)> measure;
  // The same value must hold at every window size the suite runs, so a distance that depends on
  // the window does not belong in the table as a plain number.
  float expected;
};

// Logical pixels, each as the user would measure it on screen.
const Distance kDistances[] = {
    // The banner, on every tab, and the gap of 20 below it.
    {"banner inner spacing, left", Scene::Home,
     [](Metrics& m) { return m.TextBox(kBanner).x - m.PanelAround(kBanner).x; }, 12},
    {"banner inner spacing, top", Scene::Home,
     [](Metrics& m) { return m.TextBox(kBanner).y - m.PanelAround(kBanner).y; }, 12},
    {"banner inner spacing, bottom", Scene::Home,
     [](Metrics& m) { return m.PanelAround(kBanner).bottom() - m.TextBox(kBanner).bottom(); }, 12},
    {"banner to hero", Scene::Home, [](Metrics& m) { return m.HeroBox().y - m.Item(kBanner).bottom(); }, 20},
    {"banner to route icon's item", Scene::Locations,
     [](Metrics& m) { return m.ItemOf(m.IconNode(70)).y - m.Item(kBanner).bottom(); }, 20},
    {"banner to ticket card", Scene::Ticket,
     [](Metrics& m) { return m.Item(kTicketHeading).y - m.Item(kBanner).bottom(); }, 20},

    // Home.
    {"hero height", Scene::Home, [](Metrics& m) { return m.HeroBox().height; }, 300},
    {"hero width is the column's", Scene::Home,
     [](Metrics& m) { return m.HeroBox().width - m.Item(kBanner).width; }, 0},
    {"headline from the hero's left", Scene::Home, [](Metrics& m) { return m.HeadlinePlace().x - m.HeroBox().x; }, 22},
    {"headline from the hero's right", Scene::Home,
     [](Metrics& m) { return m.HeroBox().right() - m.HeadlinePlace().right(); }, 18},
    {"headline from the hero's bottom", Scene::Home,
     [](Metrics& m) { return m.HeroBox().bottom() - m.HeadlinePlace().bottom(); }, 24},
    {"hero to heading", Scene::Home, [](Metrics& m) { return m.Item(kHomeHeading).y - m.HeroBox().bottom(); }, 24},
    {"home heading to body", Scene::Home,
     [](Metrics& m) { return m.Item(kHomeBody).y - m.Item(kHomeHeading).bottom(); }, 10},
    {"body to connect button", Scene::Home,
     [](Metrics& m) { return m.ControlBox("Подключение готовится").y - m.Item(kHomeBody).bottom(); }, 24},
    {"connect button to ticket button", Scene::Home,
     [](Metrics& m) {
       // Vertical gaps are the lower box's top minus the upper box's bottom, so an overlap would
       // come out negative.
       return m.ControlBox("Мой билет в интернет").y - m.ControlBox("Подключение готовится").bottom();
     },
     10},
    {"connect button's vertical inner spacing, top", Scene::Home,
     [](Metrics& m) { return m.TextBox("Подключение готовится").y - m.ControlBox("Подключение готовится").y; }, 15},
    {"connect button's vertical inner spacing, bottom", Scene::Home,
     [](Metrics& m) {
       // Top and bottom are measured separately, so a label that sits off centre fails even when
       // the button's height is right.
       return m.ControlBox("Подключение готовится").bottom() - m.TextBox("Подключение готовится").bottom();
     },
     15},
    {"ticket button's inner spacing, top", Scene::Home,
     [](Metrics& m) { return m.TextBox("Мой билет в интернет").y - m.ControlBox("Мой билет в интернет").y; }, 12},
    {"ticket button's inner spacing, bottom", Scene::Home,
     [](Metrics& m) {
       return m.ControlBox("Мой билет в интернет").bottom() - m.TextBox("Мой билет в интернет").bottom();
     },
     12},

    // Top bar: the leading picture inset by 10 on every side.
    {"top bar picture, left inset", Scene::Home,
     [](Metrics& m) {
       // A missing picture returns -1, which cannot be mistaken for the expected 10. The insets
       // are taken against the picture's direct parent, so a wrapper added between the two would
       // change what is measured.
       Node* p = m.PictureNode("assets/images/kestrov-icon.png");
       return p ? p->GlobalBounds().x - p->parent()->GlobalBounds().x : -1;
     },
     10},
    {"top bar picture, top inset", Scene::Home,
     [](Metrics& m) {
       Node* p = m.PictureNode("assets/images/kestrov-icon.png");
       return p ? p->GlobalBounds().y - p->parent()->GlobalBounds().y : -1;
     },
     10},
    {"top bar picture, right inset", Scene::Home,
     [](Metrics& m) {
       // The far sides are subtracted the other way round, parent minus picture, so that an inset
       // counts as positive on every side.
       Node* p = m.PictureNode("assets/images/kestrov-icon.png");
       return p ? p->parent()->GlobalBounds().right() - p->GlobalBounds().right() : -1;
     },
     10},
    {"top bar picture, bottom inset", Scene::Home,
     [](Metrics& m) {
       Node* p = m.PictureNode("assets/images/kestrov-icon.png");
       return p ? p->parent()->GlobalBounds().bottom() - p->GlobalBounds().bottom() : -1;
     },
     10},

    // Locations.
    {"route icon size", Scene::Locations, [](Metrics& m) { return m.IconOfSize(70).height; }, 70},
    {"space above the route icon", Scene::Locations,
     [](Metrics& m) { return m.IconOfSize(70).y - m.ItemOf(m.IconNode(70)).y; }, 30},
    {"route icon to heading", Scene::Locations,
     [](Metrics& m) { return m.Item(kLocationsHeading).y - m.IconOfSize(70).bottom(); }, 30},
    {"locations heading to body", Scene::Locations,
     [](Metrics& m) { return m.Item(kLocationsBody).y - m.Item(kLocationsHeading).bottom(); }, 18},
    {"body to site button", Scene::Locations,
     [](Metrics& m) { return m.ControlBox("Открыть сайт").y - m.Item(kLocationsBody).bottom(); }, 25},

    // My ticket: the card's inner spacing of 26, its items at the start edge, and its gaps.
    {"card's ticket icon size", Scene::Ticket, [](Metrics& m) { return m.IconOfSize(38).height; }, 38},
    {"card inner spacing, top", Scene::Ticket,
     [](Metrics& m) { return m.IconOfSize(38).y - m.PanelAround(kTicketHeading).y; }, 26},
    {"card inner spacing, bottom", Scene::Ticket,
     [](Metrics& m) { return m.PanelAround(kTicketHeading).bottom() - m.ControlBox("Промокод на сайте").bottom(); },
     26},
    {"card icon at the start edge", Scene::Ticket,
     [](Metrics& m) { return m.IconOfSize(38).x - m.PanelAround(kTicketHeading).x; }, 26},
    {"card heading at the start edge", Scene::Ticket,
     [](Metrics& m) { return m.TextBox(kTicketHeading).x - m.PanelAround(kTicketHeading).x; }, 26},
    {"card text at the start edge", Scene::Ticket,
     [](Metrics& m) { return m.TextBox(kTicketText).x - m.PanelAround(kTicketHeading).x; }, 26},
    {"card sign-in button at the start edge", Scene::Ticket,
     [](Metrics& m) {
       // Measured from the button's box and not from its label, so the button's edge lines up with
       // the heading and the text at the same 26.
       return m.ControlBox("Войти / зарегистрироваться на сайте").x - m.PanelAround(kTicketHeading).x;
     },
     26},
    {"card promo button at the start edge", Scene::Ticket,
     [](Metrics& m) { return m.ControlBox("Промокод на сайте").x - m.PanelAround(kTicketHeading).x; }, 26},
    {"card icon to heading", Scene::Ticket,
     [](Metrics& m) { return m.TextBox(kTicketHeading).y - m.IconOfSize(38).bottom(); }, 16},
    {"card heading to text", Scene::Ticket,
     [](Metrics& m) { return m.TextBox(kTicketText).y - m.TextBox(kTicketHeading).bottom(); }, 16},
    {"card text to sign-in button", Scene::Ticket,
     [](Metrics& m) { return m.ControlBox("Войти / зарегистрироваться на сайте").y - m.TextBox(kTicketText).bottom(); },
     22},
    {"card sign-in button to promo button", Scene::Ticket,
     [](Metrics& m) {
       // Zero means that the two controls' boxes touch; whatever space is seen between their
       // labels lies inside the buttons.
       return m.ControlBox("Промокод на сайте").y - m.ControlBox("Войти / зарегистрироваться на сайте").bottom();
     },
     0},
    {"card to payment text", Scene::Ticket,
     [](Metrics& m) { return m.Item(kPayment).y - m.Item(kTicketHeading).bottom(); }, 20},
    {"payment text to privacy button", Scene::Ticket,
     [](Metrics& m) { return m.ControlBox("Персональные данные").y - m.Item(kPayment).bottom(); }, 18},

    // The dialog: padding 24, title 16 above the text, actions 24 below it and end-aligned.
    {"dialog padding, left", Scene::Dialog,
     [](Metrics& m) { return m.DialogTitle().x - m.PanelAround(kDialogText).x; }, 24},
    {"dialog padding, top", Scene::Dialog,
     [](Metrics& m) { return m.DialogTitle().y - m.PanelAround(kDialogText).y; }, 24},
    {"dialog title to text", Scene::Dialog,
     [](Metrics& m) { return m.TextBox(kDialogText).y - m.DialogTitle().bottom(); }, 16},
    {"dialog text to action", Scene::Dialog,
     [](Metrics& m) { return m.ControlBox("Понятно").y - m.TextBox(kDialogText).bottom(); }, 24},
    {"dialog action at the end edge", Scene::Dialog,
     [](Metrics& m) { return m.PanelAround(kDialogText).right() - m.ControlBox("Понятно").right(); }, 24},
    {"dialog padding, bottom", Scene::Dialog,
     [](Metrics& m) { return m.PanelAround(kDialogText).bottom() - m.ControlBox("Понятно").bottom(); }, 24},
    {"dialog centred", Scene::Dialog,
     [](Metrics& m) {
       // Compares the horizontal midpoints of panel and window. In a window 1050 wide, a panel
       // from 325 to 725 has its midpoint at 525, equal to 1050 / 2, and the result is 0.
       const Rect d = m.PanelAround(kDialogText);
       return (d.x + d.right()) / 2 - m.runtime().viewport().width / 2;
     },
     0},

    // Navigation bar: the label 4 below the selected destination's indicator.
    {"navigation label below the indicator", Scene::Home,
     [](Metrics& m) {
       // The indicator is looked for in the drawing, by its colour and its position, while the
       // label comes from the tree.
       const kv::Color indicator = m.Role(kv::ui::ColorRole::kSecondaryContainer);
       const Rect label = m.TextBox("Главная");
       for (const Painted& p : m.Frame()) {
         // The colour alone could match another filled shape, so the rect must also reach beyond
         // the label on both sides. The first such shape counts.
         if (p.op == PaintedOp::kFillRoundedRect && p.color == indicator && p.rect.x < label.x &&
             p.rect.right() > label.right())
           return label.y - p.rect.bottom();
       }
       // No indicator was drawn. The value misses the expected 4, and it has to be a float because
       // all returns of a lambda without a declared type must agree.
       return -1.0f;
     },
     4},
};

// How a surface, clip or ring is drawn: its shape's radius, its colour and its stroke.
struct Look {
  const char* what;
  Scene scene;
  // This rect is the key of the search in the drawing, so a shape that is drawn but displaced is
  // reported as not drawn.
  std::function<Rect(Metrics&)> where;  // the rect the command covers, in window coordinates
  PaintedOp op;
  float radius;  // 0: half the rect's height (a pill)
  std::function<kv::Color(Metrics&)> color;  // null: not checked
  // At 0 the stroke is not checked, which is what the rows for fills and clips use.
  float strokeWidth = 0;
};

// For surfaces whose colour is expected as a literal value, independent of the theme's roles.
kv::Color Fixed(uint32_t argb) { return kv::Color{argb}; }

// Each row pairs a box from the layout with the command expected to cover it. For the rings,
// Inset(-5) grows the control's box by 5 on each side, the gap of 2 plus the stroke of 3. A
// control 48 high thus gives a ring rect 58 high and, as a pill, a radius of 29. The clip has no
// colour to compare.
const Look kLooks[] = {
    {"banner", Scene::Home, [](Metrics& m) { return m.PanelAround(kBanner); }, PaintedOp::kFillRoundedRect, 12,
     [](Metrics&) { return Fixed(0xFF302521); }},
    {"ticket card", Scene::Ticket, [](Metrics& m) { return m.PanelAround(kTicketHeading); },
     PaintedOp::kFillRoundedRect, 16, [](Metrics&) { return Fixed(0xFFEEEEE7); }},
    {"hero clip", Scene::Home, [](Metrics& m) { return m.HeroBox(); }, PaintedOp::kPushClipRoundedRect, 20, nullptr},
    {"dialog", Scene::Dialog, [](Metrics& m) { return m.PanelAround(kDialogText); }, PaintedOp::kFillRoundedRect, 28,
     [](Metrics& m) { return m.Role(kv::ui::ColorRole::kSurfaceContainerHigh); }},
    // The focus ring: 3 wide, 2 outside the control's pill, in the theme's ring colour; in a
    // window as narrow as the full-width button, at the window's sides instead.
    {"focus ring on the page", Scene::FocusOnPage,
     [](Metrics& m) { return m.WithinWindowSides(m.ControlBox("Подключение готовится").Inset(-5)); },
     PaintedOp::kStrokeRoundedRect, 0,
     [](Metrics& m) { return m.RingColor(); }, 3},
    {"focus ring on the card", Scene::FocusOnCard,
     [](Metrics& m) { return m.ControlBox("Войти / зарегистрироваться на сайте").Inset(-5); },
     PaintedOp::kStrokeRoundedRect, 0, [](Metrics& m) { return m.RingColor(); }, 3},
};

// The name becomes part of the test's name, where gtest accepts letters, digits and underscores.
struct SceneCase {
  const char* name;
  Scene scene;
};

// Lets gtest print the case by name in its messages. It is found through the argument's namespace,
// so it must stay in the same one as SceneCase.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// One start per scene and window size; every measurement of that scene is checked on it.
class SceneMeasures : public Metrics, public ::testing::WithParamInterface<std::tuple<SceneCase, kv::Size>> {
 protected:
  // Returns void so that ASSERT_TRUE can be used. A missing shape ends this check before the empty
  // optional is read, and the test goes on with the next row.
  void CheckLook(const Look& c) {
    const Rect where = c.where(*this);
    const std::optional<Painted> painted = PaintedAt(c.op, where);
    ASSERT_TRUE(painted) << c.what << ": nothing drawn at " << where.x << "," << where.y << " " << where.width
                         << "x" << where.height;
    // A row with radius 0 gets its radius from the measured rect, so a pill is checked at whatever
    // height the layout gave it.
    const float radius = c.radius > 0 ? c.radius : where.height / 2;
    // All four corners must have this radius exactly, whereas the rect itself may differ by a
    // little under 0.01. The message prints the top left corner alone.
    EXPECT_EQ(painted->radii, kv::CornerRadii::All(radius)) << c.what << ": radius " << painted->radii.topLeft;
    if (c.color) {
      // Compares the whole packed value, so a difference in alpha counts as well.
      EXPECT_EQ(painted->color.argb, c.color(*this).argb) << c.what;
    }
    if (c.strokeWidth > 0) {
      EXPECT_EQ(painted->strokeWidth, c.strokeWidth) << c.what;
    }
  }
};

// The program must be started at the window size and brought to the scene before anything is
// measured. Distances use EXPECT, so one run reports every row that is off.
TEST_P(SceneMeasures, AreAsDesigned) {
  const auto& [scene, window] = GetParam();
  StartProgram(window);
  Show(scene.scene);
  // Rows are picked by scene. The two focus scenes have no distances and Locations has no looks,
  // so for those one of the loops checks nothing.
  for (const Distance& d : kDistances) {
    if (d.scene == scene.scene) {
      EXPECT_NEAR(d.measure(*this), d.expected, 0.01f) << d.what;
    }
  }
  for (const Look& l : kLooks) {
    if (l.scene == scene.scene) CheckLook(l);
  }
}

// Six scenes at two window sizes make twelve tests. A row in either table is checked only if its
// scene is listed here, so a new scene needs a case of its own.
INSTANTIATE_TEST_SUITE_P(Page, SceneMeasures,
                         ::testing::Combine(::testing::Values(SceneCase{"home", Scene::Home},
                                                              SceneCase{"locations", Scene::Locations},
                                                              SceneCase{"ticket", Scene::Ticket},
                                                              SceneCase{"dialog", Scene::Dialog},
                                                              SceneCase{"focus_page", Scene::FocusOnPage},
                                                              SceneCase{"focus_card", Scene::FocusOnCard}),
                                            ::testing::Values(kv::Size{1050, 820}, kv::Size{420, 650})),
                         [](const auto& info) {
                           // Builds names such as home_1050x820. The sizes are cast to int because
                           // to_string on a float would add a decimal point, which gtest does not
                           // allow in a test name.
                           const kv::Size window = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
                         });

}  // namespace
}  // namespace kestrov::testing
