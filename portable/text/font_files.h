#pragma once
// Where the fonts sit in the asset bundle (staged by portable/text/CMakeLists.txt).
#include <string_view>

namespace kv::text {

struct TextFaceFile {
  int weight;
  std::string_view bundlePath;
};

// The Roboto faces shipped, one per weight.
inline constexpr TextFaceFile kTextFaceFiles[] = {
    {100, "fonts/Roboto-Thin.ttf"},   {300, "fonts/Roboto-Light.ttf"}, {400, "fonts/Roboto-Regular.ttf"},
    {500, "fonts/Roboto-Medium.ttf"}, {700, "fonts/Roboto-Bold.ttf"},  {900, "fonts/Roboto-Black.ttf"},
};

// Material icon fonts: the filled set and the outlined set.
inline constexpr std::string_view kFilledIconFontFile = "fonts/MaterialIcons-Regular.ttf";
inline constexpr std::string_view kOutlinedIconFontFile = "fonts/MaterialIconsOutlined-Regular.ttf";

}  // namespace kv::text
