#pragma once
// Where the fonts sit in the asset bundle (staged by portable/text/CMakeLists.txt).
#include <string_view>

namespace kv::text {

struct TextFaceFile {
  int weight;
  std::string_view bundlePath;
};

// The Roboto faces shipped: the weights the UI names (theme type scale 400 and 500, the
// title and headings 800, display headlines 900), each its own static instance.
inline constexpr TextFaceFile kTextFaceFiles[] = {
    {400, "fonts/Roboto-Regular.ttf"},
    {500, "fonts/Roboto-Medium.ttf"},
    {800, "fonts/Roboto-ExtraBold.ttf"},
    {900, "fonts/Roboto-Black.ttf"},
};

// Material icon fonts: the filled set and the outlined set.
inline constexpr std::string_view kFilledIconFontFile = "fonts/MaterialIcons-Regular.ttf";
inline constexpr std::string_view kOutlinedIconFontFile = "fonts/MaterialIconsOutlined-Regular.ttf";

}  // namespace kv::text
