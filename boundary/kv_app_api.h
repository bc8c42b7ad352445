#pragma once
/* The boundary between the engine DLL and the UI program's library (data/app.so).
 *
 * The UI program's library carries the portable engine core, text, images, raster, the
 * toolkit and the program itself, statically. It exports one C function (KvAppStart) and
 * answers with a table of plain C functions; the engine DLL answers with a table of its own
 * (KvAppHostApi). Only plain C types cross: no C++ object, exception or allocation owned by
 * one side is freed by the other. Structured values cross as bytes in the engine core's
 * value encoding, which both sides link statically.
 *
 * Threads: everything runs on the UI thread (the thread that called KvAppStart), except
 * KvAppHostApi.wake, which the library may call from any thread. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a table below changes shape; both sides must agree. */
#define KV_APP_API_VERSION 4u

/* The exported entry's name, for GetProcAddress. */
#define KV_APP_START_SYMBOL "KvAppStart"

#if defined(_WIN32)
#define KV_APP_EXPORT __declspec(dllexport)
#else
#define KV_APP_EXPORT __attribute__((visibility("default")))
#endif

/* The semantics tree, for assistive technology. The library builds it only after the engine
 * has said that a client is listening (KvAppFunctions.semantics_enable) and publishes it
 * again after each frame that changed it. */
typedef enum KvAppRole {
  KV_APP_ROLE_PANE = 0, /* the window's content */
  KV_APP_ROLE_SCROLL_AREA,
  KV_APP_ROLE_BUTTON,
  KV_APP_ROLE_TAB_LIST,
  KV_APP_ROLE_TAB,
  KV_APP_ROLE_TEXT,
  KV_APP_ROLE_IMAGE,
  KV_APP_ROLE_DIALOG, /* a modal window */
  KV_APP_ROLE_STATUS, /* a live announcement, read out when it appears */
  KV_APP_ROLE_TOOLTIP,
  KV_APP_ROLE_DOCUMENT /* content to be read as a page; it may scroll */
} KvAppRole;

#define KV_APP_STATE_FOCUSABLE 0x01u
#define KV_APP_STATE_FOCUSED 0x02u
#define KV_APP_STATE_SELECTED 0x04u
#define KV_APP_STATE_DISABLED 0x08u
#define KV_APP_STATE_MODAL 0x10u
#define KV_APP_STATE_OFFSCREEN 0x20u /* wholly outside what its scroll area shows */

/* Actions; a node's `actions` holds (1u << action) for each it offers. */
typedef enum KvAppAction {
  KV_APP_ACTION_PRESS = 0,
  KV_APP_ACTION_SELECT,
  KV_APP_ACTION_FOCUS,
  KV_APP_ACTION_SCROLL_INTO_VIEW,
  KV_APP_ACTION_DISMISS,
  KV_APP_ACTION_SCROLL_TO /* the argument: the offset in logical pixels */
} KvAppAction;

/* One node. The array is the tree: the root first, then depth-first in reading order. */
typedef struct KvAppSemanticsNode {
  uint32_t id;     /* stable while the node lives; never 0 */
  uint32_t parent; /* 0 for the root */
  int32_t role;    /* a KvAppRole */
  uint32_t states; /* KV_APP_STATE_* */
  uint32_t actions;
  float x, y, width, height; /* logical pixels of the view's client area */
  float scroll_offset, scroll_max, scroll_viewport; /* scroll areas; logical pixels */
  const char* name; /* UTF-8, never null */
  const char* value;
  const char* automation_id; /* stable across runs */
  const char* description; /* UTF-8, never null: read after the name (a hint, a dialog's text) */
  int32_t heading_level; /* 1 (the top) to 6 for a heading; 0 for anything else */
} KvAppSemanticsNode;

/* The end of one channel call. `ok` nonzero: `value` holds the encoded answer. Otherwise
 * `code` and `message` (UTF-8, NUL-terminated) say why it failed. The pointers live only
 * for the call. */
typedef void (*KvAppCallDone)(void* context, int ok, const uint8_t* value, size_t value_size, const char* code,
                              const char* message);

/* What the engine DLL offers the library. `context` is handed back to every function. */
typedef struct KvAppHostApi {
  uint32_t version; /* KV_APP_API_VERSION */
  void* context;
  /* Routes a call to the component serving `channel`. `done` runs exactly once, perhaps
   * before call_channel returns, and never after the instance has been destroyed. */
  void (*call_channel)(void* context, const char* channel, const char* method, const uint8_t* args,
                       size_t args_size, KvAppCallDone done, void* done_context);
  /* A frame is wanted: the engine calls render at the next display refresh. */
  void (*request_frame)(void* context);
  /* Any thread: ready work arrived, call run_due soon. */
  void (*wake)(void* context);
  /* Call run_due after `delay_ms` (at least); a negative delay cancels the timer. */
  void (*set_timer)(void* context, int64_t delay_ms);
  /* One line of error text (UTF-8) for the program's standard error. */
  void (*write_error)(void* context, const char* text);
  /* The whole semantics tree, changed since the last time; the array and its strings live
   * only for the call. */
  void (*publish_semantics)(void* context, const KvAppSemanticsNode* nodes, size_t count);
} KvAppHostApi;

typedef struct KvAppStartInfo {
  uint32_t version; /* KV_APP_API_VERSION */
  const char* data_directory; /* UTF-8, absolute: the line-break data and the "bundle" folder */
  const char* const* arguments; /* UTF-8 entry arguments */
  size_t argument_count;
  int width; /* physical pixels */
  int height;
  float scale; /* physical pixels per logical pixel, DPI / 96 */
} KvAppStartInfo;

typedef enum KvAppKey {
  KV_APP_KEY_TAB = 0,
  KV_APP_KEY_ENTER,
  KV_APP_KEY_SPACE,
  KV_APP_KEY_ESCAPE,
  KV_APP_KEY_PAGE_UP,
  KV_APP_KEY_PAGE_DOWN,
  KV_APP_KEY_HOME,
  KV_APP_KEY_END,
  KV_APP_KEY_UP,
  KV_APP_KEY_DOWN,
  KV_APP_KEY_LEFT,
  KV_APP_KEY_RIGHT
} KvAppKey;

#define KV_APP_MODIFIER_SHIFT 1u
#define KV_APP_MODIFIER_CONTROL 2u
#define KV_APP_MODIFIER_ALT 4u

/* The colours of the system's contrast theme (Windows' high contrast), 0xAARRGGBB. */
typedef struct KvAppSystemContrast {
  uint32_t window;
  uint32_t window_text;
  uint32_t highlight;
  uint32_t highlight_text;
  uint32_t button_face;
  uint32_t button_text;
} KvAppSystemContrast;

/* A rectangle of physical pixels of the frame. */
typedef struct KvAppRect {
  int32_t x, y, width, height;
} KvAppRect;

/* The most rectangles frame_damage reports: the raster merges a frame's damage into this
 * many (the UI program checks the two agree at compile time). */
#define KV_APP_MAX_DAMAGE_RECTS 6

typedef enum KvAppCursor { KV_APP_CURSOR_ARROW = 0, KV_APP_CURSOR_HAND = 1 } KvAppCursor;

typedef struct KvAppInstance KvAppInstance;

/* The library's side. Positions are logical pixels of the view's client area. */
typedef struct KvAppFunctions {
  uint32_t version; /* KV_APP_API_VERSION */
  /* Physical size and scale; a frame is requested when they change. */
  void (*resize)(KvAppInstance* instance, int width, int height, float scale);
  /* Builds and paints a frame into `pixels`: 32-bit premultiplied BGRA, top-down rows,
   * `stride` in pixels. The frame is shown `present_in_us` microseconds from now (at the
   * display refresh it is made for), and its motion is drawn as it stands then. Returns
   * nonzero when it drew. */
  int (*render)(KvAppInstance* instance, uint32_t* pixels, int width, int height, int stride,
                int64_t present_in_us);
  void (*pointer_move)(KvAppInstance* instance, float x, float y);
  void (*pointer_down)(KvAppInstance* instance, float x, float y);
  void (*pointer_up)(KvAppInstance* instance, float x, float y);
  void (*pointer_leave)(KvAppInstance* instance);
  /* Wheel turned by `notches` (fractions for fine wheels); positive is away from the
   * user, which scrolls towards the content's start. */
  void (*wheel)(KvAppInstance* instance, float x, float y, float notches);
  /* A KvAppKey with KV_APP_MODIFIER_* bits; nonzero when the program used the key. */
  int (*key_down)(KvAppInstance* instance, int key, unsigned modifiers);
  void (*focus_changed)(KvAppInstance* instance, int focused);
  int (*cursor)(KvAppInstance* instance); /* a KvAppCursor */
  /* Runs the tasks and timers that are due. */
  void (*run_due)(KvAppInstance* instance);
  /* Nonzero while frames are wanted (a requested frame, or an animation running). */
  int (*needs_frame)(KvAppInstance* instance);
  /* An assistive client is listening (nonzero) or no longer: while it is, the library
   * publishes the semantics tree, the first time before this returns. */
  void (*semantics_enable)(KvAppInstance* instance, int enabled);
  /* Carries out a KvAppAction on node `id` as the user's input would; nonzero when the
   * node offers it. A frame follows, and the tree is published again. */
  int (*semantics_action)(KvAppInstance* instance, uint32_t id, int action, float argument);
  /* Ends the program; no function of either table is called for it afterwards. */
  void (*destroy)(KvAppInstance* instance);
  /* The system's animation setting: nonzero when the user turned animations off, so that
   * every transition jumps to its end. Told after start and whenever it changes. */
  void (*set_reduced_motion)(KvAppInstance* instance, int reduced);
  /* The system's contrast theme: null when it is off, its colours when it is on. Called
   * once after the start and again whenever it changes; the pointer lives for the call. */
  void (*system_contrast)(KvAppInstance* instance, const KvAppSystemContrast* colours);
  /* Where the last render changed the pixels: stores up to `capacity` disjoint rectangles
   * and returns how many there are (at most KV_APP_MAX_DAMAGE_RECTS; 0 when it changed
   * nothing). Outside them the pixels are what the render before left, so the first frame,
   * and one into other pixels or at another size, reports the whole frame. */
  size_t (*frame_damage)(KvAppInstance* instance, KvAppRect* rects, size_t capacity);
} KvAppFunctions;

struct KvAppInstance {
  const KvAppFunctions* functions;
};

/* Starts the UI program. On success returns nonzero and stores the instance; otherwise
 * returns 0 with a message in `error` (UTF-8, truncated to error_size, NUL-terminated).
 * `host` must stay valid until the instance is destroyed. */
typedef int (*KvAppStartFunction)(const KvAppHostApi* host, const KvAppStartInfo* info, KvAppInstance** instance,
                                  char* error, size_t error_size);

#ifdef __cplusplus
}
#endif
