#pragma once
// The CAM16 colour appearance model (Li et al., 2017): lightness J, chroma C and hue h of
// a stimulus under given viewing conditions, and the way back from (J, C, h) to XYZ.
#include <optional>

#include "toolkit/theme/color_science/srgb.h"

namespace kv::color {

// Everything the model derives from the viewing conditions, computed once by
// MakeViewingConditions.
struct ViewingConditions {
  double rgbD[3] = {};  // per-channel degree-of-adaptation gains applied after CAT16
  double fl = 0;        // luminance-level adaptation factor F_L
  double n = 0;         // background induction Y_b / Y_w
  double z = 0;         // base exponential nonlinearity
  double nbb = 0;       // brightness and chromatic background factors (N_bb = N_cb)
  double nc = 0;        // chromatic induction factor N_c
  double c = 0;         // impact of the surround
  double aw = 0;        // achromatic response of the white
};

// Surround: maximum degree of adaptation F, impact c and chromatic induction N_c.
struct Surround {
  double f, c, nc;
};
inline constexpr Surround kAverageSurround{1.0, 0.69, 1.0};

// white: XYZ of the adopted white (Y 100). adaptingLuminance: L_A in cd/m², > 0.
// backgroundLstar: L* of the background, 0..100. discounting: whether the illuminant is
// fully discounted (degree of adaptation 1).
ViewingConditions MakeViewingConditions(Xyz white, double adaptingLuminance, double backgroundLstar,
                                        Surround surround, bool discounting);

// The conditions every colour of the toolkit is judged under: D65 white, L_A of a grey world
// (200/π · Y(L* 50) / 100), background L* 50, average surround, no discounting.
const ViewingConditions& DefaultViewingConditions();

struct Cam16 {
  double j = 0;       // lightness, 0..100 for display colours
  double chroma = 0;  // 0.. about 115 for sRGB colours
  double hue = 0;     // degrees, [0, 360)
};

Cam16 Cam16FromXyz(Xyz xyz, const ViewingConditions& vc = DefaultViewingConditions());

// The stimulus with the given appearance, or nothing when no physical stimulus has it
// (a response beyond the model's compression range). j >= 0, chroma >= 0, hue any degrees.
std::optional<Xyz> XyzFromCam16(double j, double chroma, double hue,
                                const ViewingConditions& vc = DefaultViewingConditions());

}  // namespace kv::color
