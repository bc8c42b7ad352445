#pragma once
// Records laid-out text and icons into a display list.
#include "portable/raster/display_list.h"
#include "portable/text/font_collection.h"
#include "portable/text/text_layout.h"

namespace kv::text {

// Draws `layout` with its top-left at `origin` (logical pixels) in the layout's colour.
void PaintText(DisplayList& list, const TextLayout& layout, Point origin);
// The same in another colour (a hovered or disabled label, say).
void PaintText(DisplayList& list, const TextLayout& layout, Point origin, Color color);

// Draws `icon` in its size x size box whose top-left is `topLeft`.
void PaintIcon(DisplayList& list, const IconRun& icon, Point topLeft, Color color);

}  // namespace kv::text
