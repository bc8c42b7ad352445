#pragma once
// The colours of the system's contrast theme (Windows' high contrast setting), which the
// user chose so that text, controls and selection stand out on the screen they use.
#include "portable/raster/color.h"

namespace kv::ui {

struct SystemContrast {
  Color window;         // background of windows
  Color windowText;     // text on it
  Color highlight;      // background of selected and focused things
  Color highlightText;  // text on the highlight
  Color buttonFace;     // background of controls
  Color buttonText;     // text and edges of controls
  friend bool operator==(const SystemContrast&, const SystemContrast&) = default;
};

}  // namespace kv::ui
