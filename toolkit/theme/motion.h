#pragma once
// Motion tokens: the easing curves and durations every transition takes from the theme, and
// the transitions of the components built from them.
#include <chrono>

namespace kv::ui {

// A cubic Bézier easing from (0, 0) to (1, 1) through the control points (x1, y1) and
// (x2, y2). x1 and x2 lie in [0, 1], so the curve's time never runs backwards; y may
// overshoot.
struct Easing {
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
};

// The eased progress for linear progress `t`: 0 at or before 0, exactly 1 at or after 1 (a
// transition ends on its target, never a rounding step short of it).
float Ease(const Easing& easing, float t);

struct Transition {
  std::chrono::milliseconds duration{0};
  Easing easing;
};

struct MotionTokens {
  // Curves. Standard serves changes that begin and end on screen; the decelerating ones
  // bring things in, the accelerating ones take them away; emphasized is for the larger moves.
  Easing standard{0.2f, 0.0f, 0.0f, 1.0f};
  Easing standardDecelerate{0.0f, 0.0f, 0.0f, 1.0f};
  Easing standardAccelerate{0.3f, 0.0f, 1.0f, 1.0f};
  Easing emphasizedDecelerate{0.05f, 0.7f, 0.1f, 1.0f};
  Easing emphasizedAccelerate{0.3f, 0.0f, 0.8f, 0.15f};

  // Durations: short ones for state changes, medium for things that enter and leave, long
  // for whole-screen moves.
  using ms = std::chrono::milliseconds;
  ms short1{50}, short2{100}, short3{150}, short4{200};
  ms medium1{250}, medium2{300}, medium3{350}, medium4{400};
  ms long1{450}, long2{500}, long3{550}, long4{600};

  // What the components use.
  Transition stateLayer{short3, standard};             // hover and focus veils fade
  Transition rippleGrow{ms{300}, standardDecelerate};  // from the press point to the far corner
  Transition rippleFade{short3, standard};             // after release
  Transition indicator{medium2, emphasizedDecelerate}; // navigation indicator grows from its centre
  Transition contentFadeOut{ms{90}, standardAccelerate};   // fade-through: the old content goes
  Transition contentFadeIn{ms{210}, standardDecelerate};   // then the new one comes
  // ... growing meanwhile about its centre from this fraction of its size to all of it, on
  // the fade-in's timing and curve: a small step in, so that it reads as arriving.
  float contentFadeInScale = 0.92f;
  Transition dialogEnter{medium4, emphasizedDecelerate};
  Transition dialogExit{short4, emphasizedAccelerate};
  Transition snackBarEnter{medium1, emphasizedDecelerate};
  Transition snackBarExit{short3, emphasizedAccelerate};
  Transition tooltipEnter{short3, standardDecelerate};
  // A picture that arrives after its place was shown empty fades in over that place.
  Transition pictureFadeIn{short4, standardDecelerate};
  Transition tooltipExit{short2, standardAccelerate};
  Transition scroll{short4, standardDecelerate};       // wheel, keys and reveal glide to the target
  Transition scrollbar{short3, standard};              // the thumb shows and hides
  // How long the thumb stays after scrolling stops or the pointer leaves it, before it fades:
  // long enough to see where the list stopped.
  std::chrono::milliseconds scrollbarLinger{ms{1000}};
};

}  // namespace kv::ui
