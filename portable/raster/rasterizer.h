#pragma once
// Plays a display list into a pixel buffer at a physical scale.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "portable/raster/coverage.h"
#include "portable/raster/display_list.h"
#include "portable/raster/display_list_cursor.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class Canvas;

class Rasterizer {
 public:
  // Draws `list` over what `target` holds; physical = logical x scale. A scale that is not
  // finite and positive draws nothing, as does any command with non-finite geometry.
  // Glyph runs above 2048 physical pixels per em draw nothing, so no font is asked for a
  // mask of absurd size. Pushes left open at the end are closed.
  void Render(const DisplayList& list, PixelView target, float scale);
  // The same, drawing only inside `regions` (pixel rects of the target); what lies outside
  // them is left as it was.
  void Render(const DisplayList& list, PixelView target, float scale, std::span<const IntRect> regions);

  // Lets go of every pixel kept between frames (pictures' reduced copies and samples, group
  // layers): they only spare the work of the next frame in a run of frames. Once frames
  // stop, keeping them would hold memory (the Home page's hero samples alone are 1.2 MB at
  // 100 %) for a frame that may never come. The next frame is drawn the same, only slower.
  void ReleaseKeptPixels();
  // The bytes of those pixels.
  size_t keptBytes() const;

 private:
  // Halved copies of pictures drawn much smaller than they are, kept between frames while
  // the picture lives. Pictures are immutable once shared, so a live entry stays valid.
  struct MipEntry {
    std::weak_ptr<const PixelBuffer> picture;
    std::vector<PixelBuffer> levels;
  };
  // A picture's pixels as last sampled for the visible part of its placement. A frame that
  // draws the picture at the same place again (a hover change, an animation elsewhere) only
  // composites them; entries a frame did not use are dropped at its end.
  struct SampledEntry {
    std::weak_ptr<const PixelBuffer> picture;
    int level = 0;
    Rect placed;
    IntRect bounds;
    PixelBuffer pixels;
    bool used = false;
  };
  // Draws what the cursor walks.
  void Draw(DisplayListCursor at, Canvas& canvas);
  // The group push `at` stands on: composited from the layer kept for it (skipping what it
  // holds), or opened as a layer of `canvas`; `groups` gets the key to keep its layer by
  // when it pops (0: not kept).
  void OpenGroup(DisplayListCursor& at, const draw::PushGroup& push, Canvas& canvas, std::vector<uint64_t>& groups);
  // A group-opacity layer's pixels as last drawn. While only the group's opacity changes (a
  // fade), its frames composite these instead of drawing the group again; entries a frame
  // did not use are dropped at its end. An upcoming group's layer is drawn ahead a band of
  // rows at a time: only rows [0, ready) are drawn until ready reaches its height.
  struct LayerEntry {
    uint64_t key = 0;
    IntRect bounds;
    PixelBuffer pixels;
    int ready = 0;
    bool used = false;
  };
  // Draws the layer's next `rows` rows (at most the rest) of the group whose push `at`
  // stands on.
  void DrawLayerRows(const DisplayListCursor& at, LayerEntry& layer, int rows);
  // Takes the next band of each upcoming group's layer (display_list.h) that lies outside
  // every other layer and inside clips without a mask.
  void DrawUpcoming(const DisplayList& list, const IntRect& target, float scale);
  // The next band of the layer of the upcoming group whose push `at` stands on.
  void DrawAhead(const DisplayListCursor& at);
  // The kept layer for `key` over `bounds`, moved out of the cache (empty when none).
  std::optional<LayerEntry> TakeLayer(uint64_t key, const IntRect& bounds);
  ConstPixelView MipLevel(const std::shared_ptr<const PixelBuffer>& picture, int level);
  const PixelBuffer* Sampled(const std::shared_ptr<const PixelBuffer>& picture, int level, const Rect& placed,
                             const IntRect& bounds);

  std::vector<MipEntry> mips_;
  std::vector<SampledEntry> sampled_;
  std::vector<LayerEntry> layers_;
  std::vector<std::shared_ptr<const PixelBuffer>> heldPictures_;
};

}  // namespace kv
