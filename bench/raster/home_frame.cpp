#include "bench/raster/home_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "portable/raster/pixel_math.h"

namespace kv::bench {
namespace {

uint32_t Mix(uint32_t a, uint32_t b, float t) {
  return LerpPixel(a, b, static_cast<uint32_t>(std::clamp(t, 0.0f, 1.0f) * 256));
}

}  // namespace

std::shared_ptr<PixelBuffer> SyntheticPhoto(int width, int height) {
  auto photo = std::make_shared<PixelBuffer>(width, height);
  for (int y = 0; y < height; ++y) {
    float fy = float(y) / height;
    for (int x = 0; x < width; ++x) {
      float fx = float(x) / width;
      uint32_t p = Mix(0xFF2B4A6Fu, 0xFFE9A36Bu, fy * 1.6f);  // dusk sky
      // The two waves add at most 0.09, so the ridge stays between 0.46 and 0.64 of the height.
      float hill = 0.55f + 0.06f * std::sin(fx * 9.0f) + 0.03f * std::sin(fx * 23.0f + 1);
      if (fy > hill) p = Mix(0xFF2E3B2Cu, 0xFF10160Fu, (fy - hill) * 3);
      // The train: a long red body with windows, on rails of thin lines.
      if (fy > 0.62f && fy < 0.74f && fx > 0.18f && fx < 0.92f) {
        p = 0xFFB0262Au;
        // Sixty window periods span the full width, each lit for 55 % of its length; at 1600
        // pixels a period is about 27 pixels.
        bool window = fy > 0.645f && fy < 0.675f && std::fmod(fx * 60.0f, 1.0f) < 0.55f;
        if (window) p = 0xFFF3E7C9u;
      }
      if (fy > 0.76f && fy < 0.765f) p = 0xFFB8B8B8u;
      // Spacing is in pixels, not a share of the width, so a larger photo gets more sleepers, not
      // wider ones.
      if (fy > 0.78f && (x % 24) < 3) p = Mix(p, 0xFF5A4632u, 0.8f);  // sleepers
      photo->view().At(x, y) = p;
    }
  }
  return photo;
}

// A null icon leaves its place in the top bar empty. Each clip and translation pushed here is
// popped again, so the list's state is balanced on return.
void RecordHomeFrame(DisplayList& list, const std::shared_ptr<const PixelBuffer>& photo,
                     const std::shared_ptr<const PixelBuffer>& icon, const TextRecorder& text) {
  const Color muted{0xFFBAC3C6u}, white{0xFFFFFFFFu}, red{0xFFD92328u};
  // Top bar: icon, wordmark, info button.
  list.FillRect({0, 0, kFrameWidth, 64}, Color{kPageBackground});
  if (icon) list.DrawPicture(icon, {10, 10, 44, 44}, PictureFit::kContain);
  text(list, "КЕСТРОВ VPN", {68, 40}, 22, 1.2f, white);
  list.StrokeRoundedRect({1000, 12, 40, 40}, CornerRadii::All(20), 2, Color{0xFFDEE3E6u});
  list.FillRect({1019, 26, 2, 2}, Color{0xFFDEE3E6u});
  list.FillRect({1019, 30, 2, 9}, Color{0xFFDEE3E6u});

  // The scrolling body, clipped between the bars, in a column of at most 1000.
  const float left = (kFrameWidth - 1000) / 2;
  // Pushed before the translation, so this rectangle is in frame coordinates: 676 high, from 64 to
  // 740. Below, y counts from the bar's lower edge.
  list.PushClipRect({0, 64, kFrameWidth, kFrameHeight - 64 - 80});
  list.PushTranslation(left, 64);
  float y = 8;
  list.FillRoundedRect({0, y, 1000, 60}, CornerRadii::All(12), Color{0xFF302521u});
  text(list, "ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.", {12, y + 12 + 13}, 12, 1.5f,
       Color{0xFFFFD5B9u});
  y += 60 + 20;

  // Hero: photo covering 1000 x 300 aligned right of centre, rounded clip, scrim, headline.
  const Rect hero{0, y, 1000, 300};
  list.PushClipRoundedRect(hero, CornerRadii::All(20));
  list.DrawPicture(photo, hero, PictureFit::kCover, {0.35f, 0});
  GradientStop scrim[] = {{0, Color{0x00000000u}}, {1, Color{0xD9000000u}}};
  list.FillLinearGradient(hero, {0, hero.y}, {0, hero.bottom()}, scrim);
  // The origin is the first baseline: 34.56 is one line (32 x 1.08), which puts the second
  // baseline 28 above the hero's bottom.
  text(list, "МОЩЬ. СКОРОСТЬ.\nСВОБОДА.", {22, hero.bottom() - 24 - 34.56f - 4}, 32, 1.08f, white);
  list.PopClip();
  y += 300 + 24;

  text(list, "Ваш интернет.\nВаш маршрут.", {0, y + 27}, 27, 1.2f, white);
  // Two lines of 27 x 1.2 plus a gap of 10; the factor 2 must match the line breaks in the string
  // above.
  y += 2 * 27 * 1.2f + 10;
  text(list,
       "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё\nпредстоит "
       "проверить в реальных сетях.",
       {0, y + 16}, 16, 1.6f, muted);
  y += 2 * 16 * 1.6f + 24;

  // Filled button with an icon, then the outlined one with a focus ring.
  list.FillRoundedRect({0, y, 1000, 50}, CornerRadii::All(25), red);
  list.StrokeRoundedRect({440, y + 15, 20, 20}, CornerRadii::All(10), 2.5f, white);
  list.FillRect({449, y + 12, 2, 12}, white);
  text(list, "Подключение готовится", {470, y + 31}, 15, 1.2f, white);
  y += 50 + 10;
  list.StrokeRoundedRect({0, y, 1000, 44}, CornerRadii::All(22), 1, Color{0xFF8A9296u});
  // The ring lies 3 outside the button on every side, so its height is 44 + 6 = 50 and its radius
  // 22 + 3 = 25.
  list.StrokeRoundedRect({-3, y - 3, 1006, 50}, CornerRadii::All(25), 2, Color{0xFFFFB3AAu});
  text(list, "Мой билет в интернет", {420, y + 28}, 15, 1.2f, Color{0xFFFFB3AAu});
  list.PopTranslation();
  list.PopClip();

  // Navigation bar: three destinations, the first selected.
  const float barTop = kFrameHeight - 80;
  list.FillRect({0, barTop, kFrameWidth, 80}, Color{0xFF1B2123u});
  const char* labels[] = {"Главная", "Локации", "Мой билет"};
  for (int i = 0; i < 3; ++i) {
    // Centre of each third: 175, 525 and 875.
    float cx = kFrameWidth * (i + 0.5f) / 3;
    if (i == 0) list.FillRoundedRect({cx - 32, barTop + 12, 64, 32}, CornerRadii::All(16), Color{0xFF5C3F3Cu});
    list.FillRoundedRect({cx - 10, barTop + 18, 20, 20}, {3, 3, 3, 3}, i == 0 ? white : muted);
    text(list, labels[i], {cx - 28, barTop + 64}, 12, 1.2f, i == 0 ? white : muted);
  }
}

// The phase is ignored, so all phases share one mask per glyph and exact size. A space has no
// mask, though the recorder still advances past it.
const GlyphMask* BlockGlyphSource::Mask(uint32_t glyph, float pixelSize, int /*phase*/) {
  if (glyph == ' ') return nullptr;
  auto key = std::make_pair(glyph, pixelSize);
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  GlyphMask m;
  // Size 15 gives a 7 x 10 block; the minimum of 1 keeps tiny sizes from yielding an empty mask.
  m.width = std::max(1, int(pixelSize * 0.5f));
  m.height = std::max(1, int(pixelSize * 0.72f));
  // The negative top stands the block on the baseline.
  m.top = -m.height;
  m.coverage.assign(size_t(m.width) * m.height, 255);
  // Runs along x, so the first and last rows get half coverage; in a mask one pixel high they are
  // the same row.
  for (int x = 0; x < m.width; ++x) {  // soft sides like an anti-aliased stem
    m.coverage[size_t(x)] = 128;
    m.coverage[size_t((m.height - 1) * m.width + x)] = 128;
  }
  return &cache_.emplace(key, std::move(m)).first->second;
}

TextRecorder BlockTextRecorder(std::shared_ptr<BlockGlyphSource> glyphs) {
  return [glyphs](DisplayList& list, std::string_view text, Point origin, float size, float lineHeight,
                  Color color) {
    std::vector<GlyphPlacement> run;
    Point pen = origin;
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '\n') {
        pen = {origin.x, pen.y + size * lineHeight};
        continue;
      }
      if ((c & 0xC0) == 0x80) continue;  // one block per character, not per byte
      // The glyph is the character's first byte, not its code point, so letters sharing a lead
      // byte share a mask.
      run.push_back({c, pen});
      // Blocks are about half the size wide, so a step of 0.6 leaves a gap between them.
      pen.x += size * 0.6f;
    }
    list.DrawGlyphs(glyphs, size, color, run);
  };
}

}  // namespace kv::bench
