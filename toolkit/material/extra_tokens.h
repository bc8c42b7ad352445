#pragma once
// Sizes of the toolkit's own that the component tokens do not cover (logical pixels).
#include <chrono>

namespace kv::ui::extra_tokens {

inline constexpr float kScrollbarThickness = 6;
inline constexpr float kScrollbarMargin = 3;
inline constexpr float kScrollbarMinThumb = 32;
inline constexpr float kScrollbarOpacity = 0.38f;
inline constexpr float kTopBarTitleWeight = 800;
inline constexpr float kTopBarTitleLetterSpacing = 1.5f;
inline constexpr float kTopBarEdgePadding = 8;
inline constexpr float kDialogMargin = 24;
inline constexpr float kDialogActionGap = 8;
inline constexpr float kSnackBarMargin = 12;
inline constexpr float kSnackBarMaxWidth = 640;
inline constexpr std::chrono::milliseconds kSnackBarFadeIn{250};
inline constexpr float kTooltipGap = 4;

}  // namespace kv::ui::extra_tokens
