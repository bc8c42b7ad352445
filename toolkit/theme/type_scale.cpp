/*
 * Looks up the text style for a role, returning a reference into the scale itself, which must
 * outlive it.
 */
#include "toolkit/theme/type_scale.h"

namespace kv::ui {

const TextStyleSpec& TypeScale::operator[](TypeRole role) const {
  // Without a default label, compilers can warn when a new role has no case.
  switch (role) {
    case TypeRole::kHeadlineSmall:
      return headlineSmall;
    case TypeRole::kTitleLarge:
      return titleLarge;
    case TypeRole::kTitleMedium:
      return titleMedium;
    case TypeRole::kBodyLarge:
      return bodyLarge;
    case TypeRole::kBodyMedium:
      return bodyMedium;
    case TypeRole::kBodySmall:
      return bodySmall;
    case TypeRole::kLabelLarge:
      return labelLarge;
    case TypeRole::kLabelMedium:
      return labelMedium;
  }
  return bodyMedium;  // unreachable for valid roles; body text is the safe default
}

}  // namespace kv::ui
