// Renders the UI program headlessly into a PNG: a tab at a window size and scale,
// optionally with the information dialog open, the launch-failure snack bar shown, a
// control hovered or keyboard-focused, the list scrolled to its end, or the system's
// contrast theme on (a dark or a light palette of it). Every step but the last is let run
// to its end; the last one is shown when its transitions have ended, or --at-ms after it
// began (a moment in its animation).
//
//   kv-snapshot --out home.png [--tab 0|1|2] [--size 1050x820] [--scale 1.5]
//               [--dialog] [--snackbar] [--hover TEXT] [--focus N] [--end] [--at-ms MS]
//               [--contrast dark|light] [--data DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "contracts/launcher_contract.h"
#include "contracts/windowing_contract.h"
#include "portable/core/task.h"
#include "portable/raster/png_file.h"
#include "toolkit/core/node.h"
#include "runtime/headless_host.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/system_contrast.h"
#include "ui/main_kestrov_preview.h"

namespace {

struct Options {
  std::string out;
  std::string data = KV_DEFAULT_DATA_DIR;
  int tab = 0;
  kv::Size size{1050, 820};
  float scale = 1.0f;
  bool dialog = false;
  bool snackbar = false;
  std::string hover;
  int focus = 0;
  bool end = false;
  int atMs = -1;  // none: the end state
  std::optional<kv::ui::SystemContrast> contrast;
};

// Typical palettes of the system's contrast theme: light text on black, dark text on white.
constexpr kv::ui::SystemContrast kDarkContrast{kv::Color{0xFF000000}, kv::Color{0xFFFFFFFF}, kv::Color{0xFF1AEBFF},
                                               kv::Color{0xFF000000}, kv::Color{0xFF000000}, kv::Color{0xFFFFFFFF}};
constexpr kv::ui::SystemContrast kLightContrast{kv::Color{0xFFFFFFFF}, kv::Color{0xFF000000},
                                                kv::Color{0xFF37006E}, kv::Color{0xFFFFFFFF},
                                                kv::Color{0xFFFFFFFF}, kv::Color{0xFF000000}};

int Usage(const char* why) {
  std::fprintf(stderr,
               "error: %s\nusage: kv-snapshot --out FILE.png [--tab 0|1|2] [--size WxH] [--scale S] [--dialog] "
                "[--snackbar] [--hover TEXT] [--focus N] [--end] [--at-ms MS] [--contrast dark|light] [--data DIR]\n",
               why);
  return 2;
}

// The pressable control that shows `text`, or whose tooltip is `text`.
kv::ui::Node* FindPressable(kv::ui::Node& node, const std::string& text) {
  if (const auto* i = node.view().interaction(); i && i->tooltip == text) return &node;
  if (auto* view = dynamic_cast<const kv::ui::TextView*>(&node.view()); view && view->text == text) {
    for (kv::ui::Node* n = &node; n; n = n->parent()) {
      if (n->view().interaction()) return n;
    }
  }
  for (auto& child : node.children()) {
    if (kv::ui::Node* hit = FindPressable(*child, text)) return hit;
  }
  return nullptr;
}

kv::Point Centre(kv::ui::Node* node) {
  const kv::Rect b = node->GlobalBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--out") { if (auto v = next()) o.out = v; }
    else if (a == "--data") { if (auto v = next()) o.data = v; }
    else if (a == "--tab") { if (auto v = next()) o.tab = std::atoi(v); }
    else if (a == "--scale") { if (auto v = next()) o.scale = float(std::atof(v)); }
    else if (a == "--size") {
      const char* v = next();
      int w = 0, h = 0;
      if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return Usage("--size takes WIDTHxHEIGHT");
      o.size = {float(w), float(h)};
    } else if (a == "--dialog") o.dialog = true;
    else if (a == "--snackbar") o.snackbar = true;
    else if (a == "--end") o.end = true;
    else if (a == "--hover") { if (auto v = next()) o.hover = v; }
    else if (a == "--focus") { if (auto v = next()) o.focus = std::atoi(v); }
    else if (a == "--at-ms") {
      const char* v = next();
      if (!v || std::sscanf(v, "%d", &o.atMs) != 1 || o.atMs < 0) return Usage("--at-ms takes a number of milliseconds");
    } else if (a == "--contrast") {
      const char* v = next();
      const std::string which = v ? v : "";
      if (which != "dark" && which != "light") return Usage("--contrast takes dark or light");
      o.contrast = which == "dark" ? kDarkContrast : kLightContrast;
    }
    else return Usage(("unknown option " + a).c_str());
  }
  if (o.out.empty()) return Usage("--out is required");
  if (o.tab < 0 || o.tab > 2) return Usage("--tab is 0, 1 or 2");
  if (!(o.scale > 0 && o.scale <= 4)) return Usage("--scale is between 0 and 4");

  auto created = kv::ui::HeadlessHost::Create(o.data);
  if (!created.ok()) {
    std::fprintf(stderr, "error: %s\n", created.error().message.c_str());
    return 1;
  }
  auto& host = *created.value();
  // Stand-ins for the native components: the window is always ready; the browser never opens.
  (void)host.channels().SetHandler(kv::contract::windowing::kChannel,
                                   [](const std::string&, const kv::Value&, kv::Reply r) { r.Success(nullptr); });
  (void)host.channels().SetHandler(kv::contract::launcher::kChannel,
                                   [](const std::string&, const kv::Value&, kv::Reply r) { r.Success(false); });
  host.SetViewport(o.size, o.scale);
  kv::Start(host.scheduler(), kestrov::main());
  host.Settle();
  auto& runtime = host.runtime();
  runtime.SetSystemContrast(o.contrast);
  runtime.Update();
  if (!runtime.root()) {
    std::fprintf(stderr, "error: the UI program did not start\n");
    return 1;
  }

  // Each step starts once what the one before started has ended; the last one's start is
  // where --at-ms counts from.
  kv::TimePoint lastStep = host.clock().Now();
  auto step = [&] {
    host.FinishAnimations();
    lastStep = host.clock().Now();
  };
  auto click = [&](const std::string& text) {
    runtime.Update();
    kv::ui::Node* node = FindPressable(*runtime.root(), text);
    if (!node) return false;
    // A control below the fold is scrolled into view first, as a user would.
    runtime.RevealNode(node);
    step();
    const kv::Point p = Centre(node);
    const kv::Size view = runtime.viewport();
    if (p.x < 0 || p.y < 0 || p.x >= view.width || p.y >= view.height) return false;
    runtime.PointerMove(p);
    runtime.PointerDown(p);
    runtime.PointerUp(p);
    host.Settle();
    return true;
  };
  const char* tabs[] = {"Главная", "Локации", "Мой билет"};
  if (o.tab != 0 && !click(tabs[o.tab])) return Usage("could not switch tabs");
  runtime.PointerLeave();
  if (o.snackbar) {
    const char* link = o.tab == 1 ? "Открыть сайт" : (o.tab == 2 ? "Промокод на сайте" : nullptr);
    if (!link) {
      click(tabs[1]);
      link = "Открыть сайт";
    }
    click(link);
    runtime.PointerLeave();
  }
  if (o.dialog && !click("Подключение готовится")) {
    step();
    runtime.KeyDown(kv::ui::Key::Tab);
    runtime.KeyDown(kv::ui::Key::Enter);
  }
  if (o.focus > 0) step();
  for (int i = 0; i < o.focus; ++i) runtime.KeyDown(kv::ui::Key::Tab);
  if (o.end) {
    step();
    runtime.KeyDown(kv::ui::Key::End);
  }
  if (!o.hover.empty()) {
    runtime.Update();
    kv::ui::Node* node = FindPressable(*runtime.root(), o.hover);
    if (!node) return Usage(("nothing pressable shows " + o.hover).c_str());
    step();
    runtime.PointerMove(Centre(node));
    // Long enough for the tooltip to show (the end state waits for its fade below).
    if (o.atMs < 0) host.Advance(kv::Milliseconds(800));
  }
  host.Settle();
  runtime.Update();  // the frame that follows input builds what it changed, starting its transitions
  if (o.atMs < 0) {
    host.FinishAnimations();
  } else {
    const kv::TimePoint moment = lastStep + kv::Milliseconds(o.atMs);
    if (moment > host.clock().Now()) host.Advance(std::chrono::duration_cast<kv::Milliseconds>(moment - host.clock().Now()));
  }

  kv::PixelBuffer pixels = host.Render();
  if (auto written = kv::WritePng(pixels.view(), o.out); !written.ok()) {
    std::fprintf(stderr, "error: %s\n", written.error().message.c_str());
    return 1;
  }
  std::printf("%s (%dx%d)\n", o.out.c_str(), pixels.width(), pixels.height());
  return 0;
}
