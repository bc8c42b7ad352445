/*
 * Runs the program on a headless host and lets tests act and look as a user does, by visible text,
 * pointer and keys. SetUp creates the host that the rest depends on; StartProgram then serves the
 * window component and starts the entry, and ServeLauncher can follow at any point before a link
 * is clicked. The channel handlers and the error reporter write into the fixture's vectors, which
 * tests read afterwards. Tree lookups update the runtime first, so they search what the latest
 * input produced.
 */
#include "ui_fixture.h"

#include "contracts/launcher_contract.h"
#include "contracts/windowing_contract.h"
#include "portable/core/exception_text.h"
#include "toolkit/layout/scroll_view.h"
#include "toolkit/material/text_view.h"
#include "ui/main_kestrov_preview.h"

namespace kestrov::testing {

using kv::ui::Node;

void UiFixture::SetUp() {
  auto host = kv::ui::HeadlessHost::Create(KV_TEST_DATA_DIR);
  ASSERT_TRUE(host.ok()) << host.error().message;
  host_ = std::move(host).value();
  // Errors that reach the scheduler are kept as text, so a test can check both their number and
  // their wording.
  host_->scheduler().SetErrorReporter([this](std::exception_ptr e) { errors.push_back(kv::DescribeException(e)); });
}

// Only the host goes; the recorded calls and errors stay in the fixture.
void UiFixture::TearDown() { host_.reset(); }

void UiFixture::StartProgram(kv::Size window) {
  (void)host_->channels().SetHandler(kv::contract::windowing::kChannel, [this](const std::string& method, const kv::Value& args,
                                                                 kv::Reply reply) {
    // Name and arguments are stored together before the reply, so equal indexes in the two vectors
    // describe the same call.
    windowCalls.push_back(method);
    windowArgs.push_back(args);
    reply.Success(nullptr);
  });
  host_->SetViewport(window, 1.0f);
  kv::Start(host_->scheduler(), kestrov::main());
  host_->Settle();
  runtime().Update();
}

void UiFixture::ServeLauncher(LaunchAnswer answer) {
  // Installing no handler is how the absent component is played.
  if (answer == LaunchAnswer::Missing) return;
  (void)host_->channels().SetHandler(
      kv::contract::launcher::kChannel, [this, answer](const std::string&, const kv::Value& args, kv::Reply reply) {
        const kv::Value* url = args.Find(kv::contract::launcher::kUrl);
        // A call without a text address is recorded as "?", so it still counts as a launch.
        launched.push_back(url && url->AsString() ? *url->AsString() : std::string("?"));
        if (answer == LaunchAnswer::Fails) reply.Failure("launch-failed", "the shell refused");
        else reply.Success(answer == LaunchAnswer::Launched);
      });
}

namespace {

void CollectTexts(const Node& node, std::vector<std::string>& out) {
  if (auto* text = dynamic_cast<const kv::ui::TextView*>(&node.view())) out.push_back(text->text);
  for (auto& child : node.children()) CollectTexts(*child, out);
}

// Looks at the node before its children, so the first match in tree order wins and an outer match
// hides those inside it.
Node* Find(Node& node, const std::function<bool(const Node&)>& want) {
  if (want(node)) return &node;
  for (auto& child : node.children()) {
    if (Node* hit = Find(*child, want)) return hit;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> UiFixture::Texts() {
  runtime().Update();
  std::vector<std::string> texts;
  if (runtime().root()) CollectTexts(*runtime().root(), texts);
  return texts;
}

Node* UiFixture::FindText(const std::string& text) {
  return FindWhere([&](const Node& n) {
    auto* view = dynamic_cast<const kv::ui::TextView*>(&n.view());
    return view && view->text == text;
  });
}

Node* UiFixture::FindControl(const std::string& text) {
  // Climbs from the text to the nearest ancestor that takes input. If the text is absent or
  // belongs to no control, the tooltip is tried instead, which finds controls without a visible
  // label.
  for (Node* n = FindText(text); n; n = n->parent()) {
    if (n->view().interaction()) return n;
  }
  return FindWhere([&](const Node& n) { return n.view().interaction() && n.view().interaction()->tooltip == text; });
}

Node* UiFixture::FindWhere(const std::function<bool(const Node&)>& want) {
  runtime().Update();
  return runtime().root() ? Find(*runtime().root(), want) : nullptr;
}

std::string UiFixture::FocusedLabel() {
  Node* focused = runtime().focused();
  if (!focused) return "(none)";
  std::function<const kv::ui::TextView*(const Node&)> label = [&](const Node& n) -> const kv::ui::TextView* {
    if (auto* t = dynamic_cast<const kv::ui::TextView*>(&n.view())) return t;
    for (auto& c : n.children()) {
      if (auto* t = label(*c)) return t;
    }
    return nullptr;
  };
  const kv::ui::TextView* text = label(*focused);
  // A focused control without text inside is named by its tooltip.
  return text ? text->text : focused->view().interaction()->tooltip;
}

Node* UiFixture::List() {
  runtime().Update();
  std::function<Node*(Node&)> find = [&](Node& n) -> Node* {
    if (dynamic_cast<const kv::ui::ScrollView*>(&n.view())) return &n;
    for (auto& c : n.children()) {
      if (Node* hit = find(*c)) return hit;
    }
    return nullptr;
  };
  return runtime().root() ? find(*runtime().root()) : nullptr;
}

void UiFixture::Click(Node* node) {
  ASSERT_NE(node, nullptr);
  runtime().Update();
  const kv::Rect box = node->GlobalBounds();
  const kv::Point centre{box.x + box.width / 2, box.y + box.height / 2};
  // The pointer moves to the centre before pressing, so the control is hovered as with a real
  // mouse, and stays there after the click.
  runtime().PointerMove(centre);
  runtime().PointerDown(centre);
  runtime().PointerUp(centre);
  host_->Settle();
}

void UiFixture::TabTo(const std::string& text) {
  runtime().SetFocus(nullptr, false);
  Node* target = FindControl(text);
  ASSERT_NE(target, nullptr) << text;
  // Twelve presses are the limit, so a control that Tab cannot reach fails the check below instead
  // of looping forever.
  for (int i = 0; i < 12 && runtime().focused() != target; ++i) runtime().KeyDown(kv::ui::Key::Tab);
  ASSERT_EQ(runtime().focused(), target) << text;
}

void UiFixture::Show(Scene scene, std::optional<kv::Milliseconds> at) {
  switch (scene) {
    case Scene::Home:
      break;
    case Scene::Locations:
      ClickText("Локации");
      break;
    case Scene::Ticket:
      ClickText("Мой билет");
      break;
    case Scene::Dialog:
      // The top bar's information button: the first control in keyboard order.
      runtime().KeyDown(kv::ui::Key::Tab);
      runtime().KeyDown(kv::ui::Key::Enter);
      host_->Settle();
      ASSERT_EQ(runtime().dialogCount(), 1u);
      break;
    case Scene::FocusOnPage:
      TabTo("Подключение готовится");
      break;
    case Scene::FocusOnCard:
      ClickText("Мой билет");
      TabTo("Войти / зарегистрироваться на сайте");
      break;
    case Scene::ListEnd:
      runtime().KeyDown(kv::ui::Key::End);
      break;
    case Scene::DialogLeaving:
      // The inner call lets the dialog finish opening, so Escape starts its exit from fully shown
      // and `at` then counts from that exit.
      Show(Scene::Dialog);
      runtime().KeyDown(kv::ui::Key::Escape);
      break;
  }
  // Clicks leave the pointer over the control; taking it away keeps hover effects out of the
  // scene.
  runtime().PointerLeave();
  host_->Settle();
  runtime().Update();  // the frame that follows input builds what it changed, starting its transitions
  // With `at` the scene is caught partway through its transitions; without it they run to their
  // end.
  if (at) host_->Advance(*at);
  else host_->FinishAnimations();
  runtime().Update();
}

PreviewHomeState* UiFixture::Home() {
  runtime().Update();
  if (!runtime().root()) return nullptr;
  Node* node = Find(*runtime().root(), [](const Node& n) { return dynamic_cast<const PreviewHome*>(&n.view()); });
  if (!node) return nullptr;
  // The first cast relies on the node having been matched as PreviewHome; the second gives null if
  // the state is of another type.
  return dynamic_cast<PreviewHomeState*>(&static_cast<kv::ui::StatefulNode*>(node)->state());
}

std::string UiFixture::SnackBarText() {
  const auto* bar = runtime().currentSnackBar();
  return bar ? bar->text : std::string();
}

}  // namespace kestrov::testing
