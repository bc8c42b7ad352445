#pragma once
/* What the component tests use of the stand-in engine DLL besides the engine's own C
 * boundary: registrars made on demand, synchronous calls, and the top-level delegates. */
#include "boundary/kv_engine_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A registrar for `name` whose view window is `view`. */
KV_ENGINE_API KvRegistrar* KvTestMakeRegistrar(const char* name, HWND view);

/* How a call was answered. */
typedef enum KvTestAnswerKind {
  KV_TEST_UNANSWERED = 0,
  KV_TEST_SUCCESS = 1,
  KV_TEST_ERROR = 2,
  KV_TEST_NOT_IMPLEMENTED = 3,
  KV_TEST_ANSWERED_TWICE = 4
} KvTestAnswerKind;

typedef struct KvTestAnswer {
  KvTestAnswerKind kind;
  uint8_t value[65536];
  size_t value_size;
  char code[64];
  char message[256];
} KvTestAnswer;

/* Calls the handler of `channel` and waits for nothing: most of our handlers answer at
 * once; a later answer lands in `answer`, which must live until then. Zero when no
 * handler serves the channel. */
KV_ENGINE_API int KvTestCall(const char* channel, const char* method, const uint8_t* args, size_t args_size,
                             KvTestAnswer* answer);

/* Offers a message to every delegate in the order they were added, as the engine does. */
KV_ENGINE_API int KvTestOfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

#ifdef __cplusplus
}
#endif
