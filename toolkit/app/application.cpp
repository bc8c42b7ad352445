#include "toolkit/app/application.h"

#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

namespace {

// Hands the shell's settings to the runtime before its subtree is built.
class ApplicationNode : public Node {
 public:
  using Node::Node;

 protected:
  void OnMount() override { Apply(); }
  void OnViewChanged() override { Apply(); }

 private:
  void Apply() {
    const auto& settings = static_cast<const Application&>(view()).settings;
    runtime().AdoptAppSettings(settings.title, settings.theme);
  }
};

}  // namespace

std::unique_ptr<Node> Application::CreateNode() const { return std::make_unique<ApplicationNode>(nullptr); }

}  // namespace kv::ui
