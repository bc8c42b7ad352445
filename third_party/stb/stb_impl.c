/* The stb implementations, compiled as Debian ships them. */
#include <stdlib.h>

#include "stb_allocation_limit.h"

static _Thread_local size_t allocation_limit = 0;
static _Thread_local int allocation_limit_hit = 0;

void kv_stb_set_allocation_limit(size_t bytes) {
  allocation_limit = bytes;
  allocation_limit_hit = 0;
}

int kv_stb_allocation_limit_hit(void) { return allocation_limit_hit; }

static int kv_stb_refused(size_t bytes) {
  /* The test is per request, not a running total: with a limit of 100, two requests of 60 both
     pass, while one of 101 is refused. */
  if (allocation_limit == 0 || bytes <= allocation_limit) return 0;
  allocation_limit_hit = 1;
  return 1;
}

static void* kv_stb_malloc(size_t bytes) { return kv_stb_refused(bytes) ? NULL : malloc(bytes); }
/* A refusal leaves the block at p allocated and unchanged, as a failed realloc does, so the caller
   still has to free it. */
static void* kv_stb_realloc(void* p, size_t bytes) { return kv_stb_refused(bytes) ? NULL : realloc(p, bytes); }

#define STBI_MALLOC(bytes) kv_stb_malloc(bytes)
#define STBI_REALLOC(p, bytes) kv_stb_realloc(p, bytes)
#define STBI_FREE(p) free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

