#include "engine/view_controller.h"

#include <string>
#include <vector>

#include "portable/core/data_directory.h"
#include "engine/system_text.h"
#include "engine/error_output.h"

namespace {

constexpr const char* kDefaultDataDirectory = "data";

kv::Utf8Path ExecutableFolder() {
  // The path can be longer than MAX_PATH; the buffer grows until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return kv::Utf8Path(kv::win32::Utf8FromWide(path)).Parent();
}

}  // namespace

void KvViewController::Start(int width, int height, const KvProject* project) {
  const kv::Utf8Path named = project && project->data_directory && *project->data_directory
                                 ? kv::Utf8Path(kv::win32::Utf8FromWide(project->data_directory))
                                 : kv::Utf8Path(kDefaultDataDirectory);
  const kv::DataDirectory data = kv::DataDirectory::Resolve(named, ExecutableFolder());

  auto library = kv::win32::ProgramLibrary::Load(data.path());
  if (!library.ok()) {
    Fail(library.error().message);
    return;
  }
  auto engine = std::make_unique<KvEngine>(std::move(library).value());
  // The view is created as a real child window (style WS_CHILD, as the host's SetParent
  // expects) and waits among the message-only windows until the host adopts it. A hidden
  // top-level parent would do as well, but costs one more window with a surface of its own
  // (under Wine an X window too) before the first frame.
  std::unique_ptr<KvView> view = KvView::Create(HWND_MESSAGE, width, height, *engine);
  if (!view) {
    Fail("cannot create the view window: error " + std::to_string(GetLastError()));
    return;
  }
  engine->AttachView(view.get());

  const std::string& directory = data.path().text();
  std::vector<const char*> arguments;
  if (project && project->arguments) arguments.assign(project->arguments, project->arguments + project->argument_count);
  RECT client{};
  GetClientRect(view->window(), &client);
  KvAppStartInfo info{};
  info.version = KV_APP_API_VERSION;
  info.data_directory = directory.c_str();
  info.arguments = arguments.data();
  info.argument_count = arguments.size();
  info.width = client.right - client.left;
  info.height = client.bottom - client.top;
  info.scale = view->scale();
  if (const kv::Status started = engine->StartProgram(info); !started.ok()) {
    Fail(started.error().message);
    engine->AttachView(nullptr);
    return;
  }
  view->FollowSystemContrast();
  engine_ = std::move(engine);
  view_ = std::move(view);
}

void KvViewController::Fail(const std::string& reason) noexcept {
  try {
    // One line: the reason also captions a message box and a log line.
    std::string line = reason;
    for (char& c : line) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    kv::win32::WriteErrorLine("kestrov engine: " + line);
    startError_ = std::move(line);
  } catch (...) {
  }
}

KvViewController::~KvViewController() {
  if (engine_) engine_->EndProgram();
  view_.reset();
  if (engine_) engine_->AttachView(nullptr);
  engine_.reset();
}
