/*
 * Looks up a colour role's name in a table indexed by the role's enum value.
 */
#include "toolkit/theme/color_scheme.h"

namespace kv::ui {
namespace {

// The order must follow ColorRole: entry 2 names kPrimaryContainer. The assert below compares only
// the counts, so two swapped names would still compile.
constexpr std::string_view kNames[] = {
    "primary",
    "onPrimary",
    "primaryContainer",
    "onPrimaryContainer",
    "secondary",
    "onSecondary",
    "secondaryContainer",
    "onSecondaryContainer",
    "tertiary",
    "onTertiary",
    "tertiaryContainer",
    "onTertiaryContainer",
    "error",
    "onError",
    "errorContainer",
    "onErrorContainer",
    "surface",
    "onSurface",
    "surfaceVariant",
    "onSurfaceVariant",
    "surfaceContainerLowest",
    "surfaceContainerLow",
    "surfaceContainer",
    "surfaceContainerHigh",
    "surfaceContainerHighest",
    "surfaceBright",
    "surfaceDim",
    "outline",
    "outlineVariant",
    "inverseSurface",
    "inverseOnSurface",
    "inversePrimary",
    "scrim",
    "shadow",
};
static_assert(std::size(kNames) == size_t(kColorRoleCount), "one name per colour role");

}  // namespace

std::string_view ColorRoleName(ColorRole role) {
  int index = int(role);
  // kCount and values outside the enum get the fallback instead of reading past the table.
  return index >= 0 && index < kColorRoleCount ? kNames[index] : std::string_view("unknown");
}

}  // namespace kv::ui
