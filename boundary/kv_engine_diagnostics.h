#pragma once
/* Diagnostics of the engine DLL beside its C boundary, for tests and tools: how many
 * frames the view has produced (by engine or by its window), its scale, and a copy of the last frame. UI thread. */
#include "boundary/kv_engine_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Frames produced since the engine started. */
KV_ENGINE_API uint64_t KvEngineFramesProduced(KvEngine* engine);
/* The last frame's size in physical pixels; 0 when there is none. */
KV_ENGINE_API int KvEngineFrameSize(KvEngine* engine, int* width, int* height);
/* Physical pixels per logical pixel the view in `view_window` renders at (its DPI / 96);
 * 0 when the window is no view of this engine. */
KV_ENGINE_API float KvViewWindowScale(HWND view_window);
/* Frames the engine of the view in `view_window` has produced (for those who hold only the
 * window); 0 when the window is no view of this engine. */
KV_ENGINE_API uint64_t KvViewWindowFramesProduced(HWND view_window);
/* Copies the last frame (premultiplied BGRA, top-down, width pixels a row) into `pixels`,
 * which holds `capacity` pixels. Returns nonzero when it fitted. */
KV_ENGINE_API int KvEngineCopyFrame(KvEngine* engine, uint32_t* pixels, size_t capacity);

#ifdef __cplusplus
}
#endif
