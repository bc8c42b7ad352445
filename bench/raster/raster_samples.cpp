// Writes sample pictures of the raster to look at: raster_samples [output-prefix]
// (default /tmp/raster-), e.g. /tmp/raster-rounded.png.
#include <cstdio>
#include <string>

#include "bench/raster/home_frame.h"
#include "bench/raster/font_glyphs.h"
#include "portable/raster/png_file.h"
#include "portable/raster/render_to_buffer.h"
#include "portable/raster/rasterizer.h"

namespace kv::bench {
namespace {

// Colours are packed as 0xAARRGGBB, so the leading FF makes these three opaque; the scrim's
// 0x99000000 further down is black at 153/255, or 60 percent.
const Color kRed{0xFFD92328u}, kWhite{0xFFFFFFFFu}, kOutline{0xFF8A9296u};

// The size is in the list's own units, with scale applied on top. A failure to render or to save
// is printed with the path and returned as false, which lets main carry on with the remaining
// pictures.
bool Write(const DisplayList& list, Size size, float scale, Color background, const std::string& path) {
  auto buffer = RenderToBuffer(list, size, scale, background);
  if (!buffer) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), buffer.error().message.c_str());
    return false;
  }
  auto status = WritePng(std::as_const(*buffer).view(), path);
  if (!status) std::fprintf(stderr, "%s: %s\n", path.c_str(), status.error().message.c_str());
  return status.ok();
}

void RecordRounded(DisplayList& l) {
  float radii[] = {0, 2, 6, 12, 24};
  // Boxes 50 wide at a step of 58 leave gaps of 8; the last one spans 242 to 292, just inside the
  // picture's width of 300.
  for (int i = 0; i < 5; ++i) l.FillRoundedRect({10 + i * 58.0f, 10, 50, 50}, CornerRadii::All(radii[i]), kRed);
  l.FillRoundedRect({10, 70, 50, 50}, {24, 0, 12, 4}, kRed);           // per corner
  l.FillRoundedRect({68, 70, 50, 50}, CornerRadii::All(25), kWhite);  // circle
  l.StrokeRoundedRect({126, 70, 80, 40}, CornerRadii::All(20), 1, kOutline);   // outlined button
  // Each side lies 3 units outside the button, and the radius grows by the same 3, from 20 to 23,
  // which keeps the two outlines concentric round the corners.
  l.StrokeRoundedRect({123, 67, 86, 46}, CornerRadii::All(23), 2, kWhite);     // its focus ring
  l.StrokeRoundedRect({216, 70.5f, 70, 40}, CornerRadii::All(8), 3, kRed);     // off-grid stroke
  // Adjacent strips at fractional positions and a row of half-pixel offsets.
  for (int i = 0; i < 10; ++i) l.FillRect({10 + i * 7.3f, 130, 7.3f, 20}, Color{i % 2 ? 0xFF3060A0u : 0xFF3060A0u});
  // The extra 0.125 per step moves each bar an eighth of a unit further off the grid: the first
  // starts at 100, the fifth at 140.5, the last at 170.875.
  for (int i = 0; i < 8; ++i) l.FillRect({100 + i * 10 + i * 0.125f, 130, 5, 20}, kWhite);
  // A dialog over a scrim, and a snack bar.
  l.FillRect({0, 160, 300, 80}, Color{0x99000000u});
  l.FillRoundedRect({40, 168, 220, 64}, CornerRadii::All(28), Color{0xFF2A3133u});
  // Starts 4 units below the scrim, which ends at 160 + 80 = 240, so the scrim does not darken it.
  l.FillRoundedRect({60, 244, 180, 20}, CornerRadii::All(4), Color{0xFFDEE3E6u});
}

void RecordGradients(DisplayList& l) {
  // Checks behind the translucent ones so their alpha shows.
  for (int y = 0; y < 20; ++y) {
    // 40 by 20 cells of 10 units cover the whole 400 by 200 picture; cells with an even x + y are
    // left to the background colour.
    for (int x = 0; x < 40; ++x) {
      if ((x + y) % 2) l.FillRect({x * 10.0f, y * 10.0f, 10, 10}, Color{0xFF404040u});
    }
  }
  GradientStop scrim[] = {{0, Color{0x00000000u}}, {1, Color{0xD9000000u}}};
  // The gradient's end points are in the list's coordinates, not relative to the rectangle: y 10
  // and 190 are its top and bottom edges.
  l.FillLinearGradient({10, 10, 120, 180}, {0, 10}, {0, 190}, scrim);
  GradientStop rainbow[] = {{0, Color{0xFFFF0000u}}, {0.33f, Color{0xFF00FF00u}}, {0.66f, Color{0xFF0000FFu}},
                            {1, Color{0xFFFFFF00u}}};
  l.FillLinearGradient({140, 10, 250, 50}, {140, 0}, {390, 0}, rainbow);
  // Colour and alpha change together here, from clear red to opaque blue, so the picture shows how
  // the two are interpolated between stops.
  GradientStop fade[] = {{0, Color{0x00FF0000u}}, {1, Color{0xFF0000FFu}}};
  l.FillLinearGradient({140, 70, 250, 50}, {140, 0}, {390, 0}, fade);
  GradientStop diag[] = {{0, kRed}, {1, Color{0xFF111719u}}};
  // The gradient fill takes a plain rectangle, so its rounded corners have to come from a clip,
  // popped again straight after.
  l.PushClipRoundedRect({140, 130, 250, 60}, CornerRadii::All(20));
  l.FillLinearGradient({140, 130, 250, 60}, {140, 130}, {390, 190}, diag);
  l.PopClip();
}

void RecordPictures(DisplayList& l, const std::shared_ptr<const PixelBuffer>& photo) {
  l.PushClipRoundedRect({10, 10, 500, 150}, CornerRadii::All(20));
  // Covering 500 by 150 scales the 1600 by 900 photo by 500/1600 to a height of 281.25, so 131.25
  // units of it are cropped.
  l.DrawPicture(photo, {10, 10, 500, 150}, PictureFit::kCover, {0.35f, 0});
  GradientStop scrim[] = {{0, Color{0x00000000u}}, {1, Color{0xD9000000u}}};
  l.FillLinearGradient({10, 10, 500, 150}, {0, 10}, {0, 160}, scrim);
  l.PopClip();
  l.FillRect({10, 170, 160, 90}, Color{0xFF333333u});
  l.DrawPicture(photo, {10, 170, 160, 90}, PictureFit::kContain);  // same aspect: fills it
  l.FillRect({180, 170, 90, 90}, Color{0xFF333333u});
  // The photo fits at 90 by about 50.6, leaving the grey square visible in the rest.
  l.DrawPicture(photo, {180, 170, 90, 90}, PictureFit::kContain);
  l.DrawPicture(photo, {280, 170, 90, 90}, PictureFit::kFill);
  l.DrawPicture(photo, {380, 170, 40, 22.5f}, PictureFit::kFill);  // 40x shrink: mip levels
  // The red rectangle overlaps the photo from y 200 to 215. With the opacity applied to the group
  // as a whole, the photo must not show through the red there.
  l.PushOpacity(0.5f);
  l.DrawPicture(photo, {430, 170, 80, 45}, PictureFit::kFill);
  l.FillRect({450, 200, 60, 40}, kRed);
  l.PopOpacity();
}

void RecordGlyphs(DisplayList& l, const TextRecorder& text, const TextRecorder& blocks) {
  text(l, "Кестров VPN · Preview 0123456789", {10, 30}, 24, 1.2f, kWhite);
  text(l, "Подключение готовится — small 12 px text, line two\nВаш интернет. Ваш маршрут.", {10, 60}, 12, 1.5f,
       Color{0xFFFFD5B9u});
  text(l, "МОЩЬ. СКОРОСТЬ.", {10, 120}, 32, 1.08f, kRed);
  l.PushOpacity(0.4f);
  text(l, "Group opacity 0.4 over a panel", {10, 150}, 16, 1.2f, kWhite);
  l.PopOpacity();
  blocks(l, "block glyphs stand in for text", {10, 180}, 16, 1.2f, Color{0xFFBAC3C6u});
}

}  // namespace
}  // namespace kv::bench

int main(int argc, char** argv) {
  using namespace kv;
  using namespace kv::bench;
  // File names are appended to the prefix as they are, so a directory needs its trailing slash.
  std::string prefix = argc > 1 ? argv[1] : "/tmp/raster-";
  auto font = LoadFontGlyphs(KV_DATA_DIR "/bundle/fonts/Roboto-Black.ttf");
  if (!font) {
    std::fprintf(stderr, "Roboto is missing from the build's data directory\n");
    return 1;
  }
  TextRecorder text = FontTextRecorder(font);
  TextRecorder blocks = BlockTextRecorder(std::make_shared<BlockGlyphSource>());
  std::shared_ptr<const PixelBuffer> photo = SyntheticPhoto(1600, 900);
  auto icon = std::make_shared<PixelBuffer>(64, 64, 0);
  {
    DisplayList l;
    l.FillRoundedRect({4, 4, 56, 56}, CornerRadii::All(14), Color{0xFFD92328u});
    l.FillRect({20, 16, 8, 32}, Color{0xFFFFFFFFu});
    l.FillRect({28, 28, 16, 8}, Color{0xFFFFFFFFu});
    // Draws straight into the icon's pixels at one unit per pixel, before the home frame below
    // uses it.
    Rasterizer().Render(l, icon->view(), 1);
  }

  bool ok = true;
  DisplayList l;
  RecordRounded(l);
  // &= evaluates its right side even when ok is already false, so one failed picture does not stop
  // the later ones.
  ok &= Write(l, {300, 270}, 2, Color{0xFF111719u}, prefix + "rounded.png");
  // The list is reused; without this the next picture would begin with the previous one's
  // commands.
  l.Clear();
  RecordGradients(l);
  ok &= Write(l, {400, 200}, 1.5f, Color{0xFFC0C0C0u}, prefix + "gradient.png");
  l.Clear();
  RecordPictures(l, photo);
  ok &= Write(l, {520, 270}, 1.25f, Color{0xFF111719u}, prefix + "cover.png");
  l.Clear();
  // Recorded before the text so that it lies beneath the half-transparent line at y 150.
  l.FillRoundedRect({5, 135, 300, 25}, CornerRadii::All(8), Color{0xFF302521u});
  RecordGlyphs(l, text, blocks);
  ok &= Write(l, {480, 200}, 1.5f, Color{0xFF111719u}, prefix + "glyphs.png");
  l.Clear();
  RecordHomeFrame(l, photo, icon, text);
  ok &= Write(l, {kFrameWidth, kFrameHeight}, 1, Color{kPageBackground}, prefix + "home.png");
  // The same recording again, only at a larger scale, hence no Clear in between.
  ok &= Write(l, {kFrameWidth, kFrameHeight}, 1.5f, Color{kPageBackground}, prefix + "home-150.png");
  return ok ? 0 : 1;
}
