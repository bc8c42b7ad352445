#pragma once
// Plays a display list into a pixel buffer at a physical scale.
#include <memory>
#include <vector>

#include "engine/raster/display_list.h"
#include "engine/raster/pixel_buffer.h"

namespace kv {

class Rasterizer {
 public:
  // Draws `list` over what `target` holds; physical = logical x scale. A scale that is not
  // finite and positive draws nothing, as does any command with non-finite geometry.
  // Pushes left open at the end are closed.
  void Render(const DisplayList& list, PixelView target, float scale);

 private:
  // Halved copies of pictures drawn much smaller than they are, kept between frames while
  // the picture lives. Pictures are immutable once shared, so a live entry stays valid.
  struct MipEntry {
    std::weak_ptr<const PixelBuffer> picture;
    std::vector<PixelBuffer> levels;
  };
  ConstPixelView MipLevel(const std::shared_ptr<const PixelBuffer>& picture, int level);

  std::vector<MipEntry> mips_;
};

}  // namespace kv
