#pragma once
// Sizes, shapes, colour roles and text roles of every component, in one place, so that a
// component takes each of them from the theme and none is written into its code. Sizes are
// logical pixels.
#include <chrono>

#include "toolkit/theme/color_scheme.h"
#include "toolkit/theme/shape.h"
#include "toolkit/theme/type_scale.h"

namespace kv::ui {

struct TopAppBarTokens {
  float height = 64;
  TypeRole titleStyle = TypeRole::kTitleLarge;
  ColorRole titleColor = ColorRole::kOnSurface;
  float iconSize = 24;
  ColorRole iconColor = ColorRole::kOnSurfaceVariant;
  float leadingWidth = 56;
  // The title is the product's wordmark: heavier and more widely spaced than the style.
  int titleWeight = 800;
  float titleLetterSpacing = 1.5f;
  float edgePadding = 8;  // before the title without a leading view, after the actions
};

struct NavigationBarTokens {
  float height = 80;
  ColorRole container = ColorRole::kSurfaceContainer;
  float indicatorWidth = 64;
  float indicatorHeight = 32;
  float indicatorRadius = kFullyRounded;
  ColorRole indicator = ColorRole::kSecondaryContainer;
  float iconSize = 24;
  ColorRole selectedIconColor = ColorRole::kOnSecondaryContainer;
  ColorRole iconColor = ColorRole::kOnSurfaceVariant;
  TypeRole labelStyle = TypeRole::kLabelMedium;
  ColorRole selectedLabelColor = ColorRole::kOnSurface;
  ColorRole labelColor = ColorRole::kOnSurfaceVariant;
  float labelGap = 4;  // from the indicator's bottom to the label
};

// Filled and outlined buttons share the layout; the text button is narrower.
struct ButtonTokens {
  float height = 40;
  float radius = kFullyRounded;
  TypeRole labelStyle = TypeRole::kLabelLarge;
  float horizontalPadding = 24;
  float iconSidePadding = 16;  // padding on the side that carries an icon
  float iconSize = 18;
  float iconGap = 8;
};

struct FilledButtonTokens : ButtonTokens {
  ColorRole container = ColorRole::kPrimary;
  ColorRole labelColor = ColorRole::kOnPrimary;
};

struct OutlinedButtonTokens : ButtonTokens {
  float outlineWidth = 1;
  ColorRole outlineColor = ColorRole::kOutline;
  ColorRole labelColor = ColorRole::kPrimary;
};

struct TextButtonTokens : ButtonTokens {
  TextButtonTokens() { horizontalPadding = iconSidePadding = 12; }
  ColorRole labelColor = ColorRole::kPrimary;
};

struct IconButtonTokens {
  float size = 40;  // the square target
  float iconSize = 24;
  float radius = kFullyRounded;  // shape of the state layer
  ColorRole iconColor = ColorRole::kOnSurfaceVariant;
};

struct DialogTokens {
  ColorRole container = ColorRole::kSurfaceContainerHigh;
  float radius = 28;
  float padding = 24;
  TypeRole titleStyle = TypeRole::kHeadlineSmall;
  ColorRole titleColor = ColorRole::kOnSurface;
  float titleGap = 16;  // title to text
  TypeRole textStyle = TypeRole::kBodyMedium;
  ColorRole textColor = ColorRole::kOnSurfaceVariant;
  float actionsGap = 24;  // text to the end-aligned actions
  float minWidth = 280;
  float maxWidth = 560;
  ColorRole scrim = ColorRole::kScrim;
  float scrimOpacity = 0.32f;
  float margin = 24;     // least space between the dialog and the window's edges
  float actionGap = 8;   // between two actions
  float enterOffset = 24;  // how far below its place it starts entering (and ends leaving)
};

struct SnackBarTokens {
  ColorRole container = ColorRole::kInverseSurface;
  float radius = 4;
  float minHeight = 48;
  float padding = 16;
  float margin = 12;     // floating: from the page's edges and the bottom bar
  float minWidth = 344;  // a short message still reads as a bar
  float maxWidth = 640;
  float enterOffset = 16;  // how far below its place it starts entering (and ends leaving)
  TypeRole textStyle = TypeRole::kBodyMedium;
  ColorRole textColor = ColorRole::kInverseOnSurface;
};

struct TooltipTokens {
  ColorRole container = ColorRole::kInverseSurface;
  float radius = 4;
  float height = 24;
  float padding = 8;
  float gap = 4;  // between the control and the tooltip
  TypeRole textStyle = TypeRole::kBodySmall;
  ColorRole textColor = ColorRole::kInverseOnSurface;
};

// The scrollbar of a scrolling list: a thin thumb in the on-surface colour.
struct ScrollbarTokens {
  float thickness = 6;
  float margin = 3;  // from the list's edge and ends
  float minThumb = 32;
  ColorRole color = ColorRole::kOnSurface;
  float opacity = 0.38f;
  float activeOpacity = 0.6f;  // while hovered or dragged
};

struct FocusRingTokens {
  float width = 3;
  float offset = 2;  // gap between the control's shape and the ring
  // The secondary hue at a middle tone rather than the secondary role: a ring has to
  // stand out at least 3:1 against the dark page and a light card alike, and tone 50
  // does against every tone up to 10 and from 90 up. The theme resolves the colour.
  double tone = 50;
  Color color{};
};

struct ComponentTokens {
  TopAppBarTokens topAppBar;
  NavigationBarTokens navigationBar;
  FilledButtonTokens filledButton;
  OutlinedButtonTokens outlinedButton;
  TextButtonTokens textButton;
  IconButtonTokens iconButton;
  DialogTokens dialog;
  SnackBarTokens snackBar;
  TooltipTokens tooltip;
  ScrollbarTokens scrollbar;
  FocusRingTokens focusRing;
};

}  // namespace kv::ui
