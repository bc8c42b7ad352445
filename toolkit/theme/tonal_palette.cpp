/*
 * Solves every requested tone afresh from the palette's hue and chroma.
 */
#include "toolkit/theme/tonal_palette.h"

#include "toolkit/theme/color_science/hct_solver.h"

namespace kv::ui {

Color TonalPalette::Tone(double tone) const { return color::ColorFromHct(hue, chroma, tone); }

}  // namespace kv::ui
