#pragma once
// What the engine lends the toolkit: the UI thread's scheduler, the channels to native
// components, the asset bundle, the fonts and the pictures' loader. All outlive the runtime.
#include <memory>

namespace kv {
class Scheduler;
class Channels;
class AssetBundle;
namespace image {
class PictureLoader;
}
namespace text {
class FontCollection;
class Typesetter;
}
}  // namespace kv

namespace kv::ui {

struct Services {
  Scheduler* scheduler = nullptr;
  Channels* channels = nullptr;
  const AssetBundle* assets = nullptr;
  std::shared_ptr<const text::FontCollection> fonts;
  std::shared_ptr<const text::Typesetter> typesetter;
  image::PictureLoader* pictures = nullptr;
};

}  // namespace kv::ui
