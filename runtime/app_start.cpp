/*
 * Turns the engine's C calls into calls on the process's one AppSession, and brings that session
 * to life. StartProgram checks its arguments, the versions and the host's table before it creates
 * a session, then hands the session out as a plain KvAppInstance pointer that carries the function
 * table. Each call in that table takes the pointer back and casts it to the session; apart from
 * destroy, they run inside Guarded, which turns an exception into a reported error and a zero
 * result. The engine owns the session once it has the pointer, and destroy ends that ownership.
 */
#include "runtime/app_start.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "portable/core/exception_text.h"
#include "toolkit/core/input.h"

namespace kv::app {
namespace {

// The cast is unchecked. It holds because StartProgram hands out nothing but AppSession objects;
// the instance must not be null.
AppSession& SessionOf(KvAppInstance* instance) { return *static_cast<AppSession*>(instance); }

// Every entry of the table: nothing may unwind into the engine DLL, so a failure is
// reported and the call does nothing more.
template <typename Body>
auto Guarded(KvAppInstance* instance, Body body) -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    // Describing and reporting the error build strings and call the host, so they can throw too.
    // That second exception is dropped, as there is nowhere left to report it.
    try {
      SessionOf(instance).WriteError("kestrov: the UI program failed: " + DescribeException(std::current_exception()));
    } catch (...) {
    }
    // A value-initialised result: 0 for entries that return a number, nothing for void ones. A
    // failed render thus looks like a refused one, and a failed key_down like a key nobody
    // handled.
    return decltype(body())();
  }
}

ui::Key KeyOf(int key) {
  switch (key) {
    case KV_APP_KEY_TAB: return ui::Key::Tab;
    case KV_APP_KEY_ENTER: return ui::Key::Enter;
    case KV_APP_KEY_SPACE: return ui::Key::Space;
    case KV_APP_KEY_ESCAPE: return ui::Key::Escape;
    case KV_APP_KEY_PAGE_UP: return ui::Key::PageUp;
    case KV_APP_KEY_PAGE_DOWN: return ui::Key::PageDown;
    case KV_APP_KEY_HOME: return ui::Key::Home;
    case KV_APP_KEY_END: return ui::Key::End;
    case KV_APP_KEY_UP: return ui::Key::Up;
    case KV_APP_KEY_DOWN: return ui::Key::Down;
    case KV_APP_KEY_LEFT: return ui::Key::Left;
    case KV_APP_KEY_RIGHT: return ui::Key::Right;
    // A key without a case still reaches the toolkit, as Other, rather than being dropped.
    default: return ui::Key::Other;
  }
}

// Null means that no system contrast colours apply and becomes nullopt. The colours are passed by
// position, so swapping two of them would still compile and mix them up.
std::optional<ui::SystemContrast> SystemContrastOf(const KvAppSystemContrast* colours) {
  if (colours == nullptr) return std::nullopt;
  return ui::SystemContrast{Color{colours->window},         Color{colours->window_text}, Color{colours->highlight},
                            Color{colours->highlight_text}, Color{colours->button_face}, Color{colours->button_text}};
}

// Named, so that a field moved in the table fails to compile rather than misroute a call.
const KvAppFunctions kFunctions = {
    .version = KV_APP_API_VERSION,
    .resize = [](KvAppInstance* i, int width, int height, float scale) {
      Guarded(i, [&] { SessionOf(i).Resize(width, height, scale); });
    },
    .render = [](KvAppInstance* i, uint32_t* pixels, int width, int height, int stride, int64_t presentInUs) {
      return Guarded(i, [&] { return SessionOf(i).Render(pixels, width, height, stride, presentInUs) ? 1 : 0; });
    },
    .pointer_move = [](KvAppInstance* i, float x, float y) {
      Guarded(i, [&] { SessionOf(i).runtime().PointerMove({x, y}); });
    },
    .pointer_down = [](KvAppInstance* i, float x, float y) {
      Guarded(i, [&] { SessionOf(i).runtime().PointerDown({x, y}); });
    },
    .pointer_up = [](KvAppInstance* i, float x, float y) {
      Guarded(i, [&] { SessionOf(i).runtime().PointerUp({x, y}); });
    },
    .pointer_leave = [](KvAppInstance* i) { Guarded(i, [&] { SessionOf(i).runtime().PointerLeave(); }); },
    .wheel = [](KvAppInstance* i, float x, float y, float notches) {
      // The toolkit's positive delta moves towards the content's end.
      Guarded(i, [&] { SessionOf(i).runtime().Wheel({x, y}, -notches * ui::kWheelNotch); });
    },
    .key_down = [](KvAppInstance* i, int key, unsigned modifiers) {
      return Guarded(i, [&] {
        // The flags go by position: shift, control, alt. Shift and alt held together give {true,
        // false, true}.
        const ui::Modifiers held{(modifiers & KV_APP_MODIFIER_SHIFT) != 0, (modifiers & KV_APP_MODIFIER_CONTROL) != 0,
                                 (modifiers & KV_APP_MODIFIER_ALT) != 0};
        return SessionOf(i).runtime().KeyDown(KeyOf(key), held) ? 1 : 0;
      });
    },
    .focus_changed = [](KvAppInstance* i, int focused) {
      Guarded(i, [&] { SessionOf(i).runtime().WindowFocusChanged(focused != 0); });
    },
    .cursor = [](KvAppInstance* i) {
      return Guarded(i, [&] {
        // Any cursor but Hand is shown as the arrow. Both arms are made int so that the lambda,
        // and with it Guarded's fallback, has the table's return type.
        return SessionOf(i).runtime().cursor() == ui::Cursor::Hand ? int{KV_APP_CURSOR_HAND} : int{KV_APP_CURSOR_ARROW};
      });
    },
    .run_due = [](KvAppInstance* i) { Guarded(i, [&] { SessionOf(i).RunDue(); }); },
    .needs_frame = [](KvAppInstance* i) { return Guarded(i, [&] { return SessionOf(i).NeedsFrame() ? 1 : 0; }); },
    .semantics_enable = [](KvAppInstance* i, int enabled) {
      Guarded(i, [&] { SessionOf(i).semantics().Enable(SessionOf(i).runtime(), enabled != 0); });
    },
    .semantics_action = [](KvAppInstance* i, uint32_t id, int action, float argument) {
      return Guarded(i, [&] {
        return SessionOf(i).semantics().Perform(SessionOf(i).runtime(), id, action, argument) ? 1 : 0;
      });
    },
    .destroy = [](KvAppInstance* i) {
      // Not run through Guarded, whose error path would write through the session that is just
      // being deleted.
      try {
        delete &SessionOf(i);
      } catch (...) {
        // Destructors do not throw; nothing may unwind into the engine regardless.
      }
    },
    .set_reduced_motion = [](KvAppInstance* i, int reduced) {
      Guarded(i, [&] { SessionOf(i).runtime().SetReducedMotion(reduced != 0); });
    },
    .system_contrast = [](KvAppInstance* i, const KvAppSystemContrast* colours) {
      Guarded(i, [&] { SessionOf(i).runtime().SetSystemContrast(SystemContrastOf(colours)); });
    },
    .frame_damage = [](KvAppInstance* i, KvAppRect* rects, size_t capacity) {
      // The full count is returned even when it exceeds `capacity`, so the engine can tell that
      // its array was too small.
      return Guarded(i, [&] { return SessionOf(i).Damage(rects, capacity); });
    },
};

// Cuts the text to fit and always terminates it: with an errorSize of 8, a text of 20 bytes gives
// 7 bytes and the terminator at index 7. The test for zero has to come first, since errorSize - 1
// would wrap around.
void WriteMessage(const std::string& text, char* error, std::size_t errorSize) {
  if (error == nullptr || errorSize == 0) return;
  const std::size_t length = std::min(text.size(), errorSize - 1);
  std::memcpy(error, text.data(), length);
  error[length] = '\0';
}

// Tested once at the start, because the session calls these pointers without checking them. The
// context is left out: it is only passed back to the host.
bool HostComplete(const KvAppHostApi& host) {
  return host.call_channel && host.request_frame && host.wake && host.set_timer && host.write_error &&
         host.publish_semantics;
}

}  // namespace

// Returns 1 with the session in `*instance`, or 0 with a message. After a failure `*instance` is
// null, except when an argument was missing: then it is left untouched.
int StartProgram(ProgramMain main, const KvAppHostApi* host, const KvAppStartInfo* info, KvAppInstance** instance,
                 char* error, std::size_t errorSize) {
  try {
    if (instance == nullptr || host == nullptr || info == nullptr || main == nullptr) {
      WriteMessage("the UI program was started without its arguments", error, errorSize);
      return 0;
    }
    *instance = nullptr;
    // Compared before the other fields are read, since their layout depends on the version.
    if (host->version != KV_APP_API_VERSION || info->version != KV_APP_API_VERSION) {
      WriteMessage("the UI program was built for another version of the engine", error, errorSize);
      return 0;
    }
    if (!HostComplete(*host)) {
      WriteMessage("the engine offered the UI program an incomplete function table", error, errorSize);
      return 0;
    }
    auto session = AppSession::Create(*host, *info);
    if (!session.ok()) {
      WriteMessage(session.error().message, error, errorSize);
      return 0;
    }
    // Held here until nothing more can fail: if a later step throws, the session is destroyed,
    // which also frees the process's slot for another start.
    std::unique_ptr<AppSession> owned = std::move(session).value();
    owned->functions = &kFunctions;
    // The viewport is set before the program's entry runs. Resize and Run may already call the
    // host's request_frame and wake, before the engine has received the instance.
    owned->Resize(info->width, info->height, info->scale);
    owned->Run(main);
    *instance = owned.release();
    return 1;
  } catch (...) {
    WriteMessage("the UI program failed to start: " + DescribeException(std::current_exception()), error, errorSize);
    return 0;
  }
}

}  // namespace kv::app
