/* A per-thread bound on each allocation of stb_image: a small PNG whose data inflates
 * without end must fail (its decoder grows one buffer by doubling), not take gigabytes.
 * Set around each decode by the engine's PNG decoder. */
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 lifts the bound. Clears the flag below. */
void kv_stb_set_allocation_limit(size_t bytes);
/* Nonzero when an allocation was refused since the bound was last set. */
int kv_stb_allocation_limit_hit(void);

#ifdef __cplusplus
}
#endif
