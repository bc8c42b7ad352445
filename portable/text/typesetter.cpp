#include "portable/text/typesetter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "portable/text/line_breaker.h"
#include "portable/text/utf8_decode.h"

namespace kv::text {
namespace {

bool IsHardBreak(LineBreakClass c) {
  return c == LineBreakClass::BK || c == LineBreakClass::CR || c == LineBreakClass::LF || c == LineBreakClass::NL;
}

// Characters that take no room and draw nothing: controls, joiners, zero-width spaces
// and the byte-order mark. The soft hyphen is among them: it is not shown when a line
// breaks at it either (it only offers the break).
bool IsInvisible(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
}

// Per-character metrics of one paragraph, and the width of any stretch of it. Kerning
// between two characters counts only when both sit on the same line.
struct Measured {
  std::vector<uint32_t> glyphs;      // 0 for characters that draw nothing
  std::vector<double> kernBefore;    // adjustment against the previous character
  std::vector<double> prefix;        // prefix[i]: advance of [0, i) with all kerning
  std::vector<uint8_t> trailingOk;   // 1 for characters that may hang at a line's end

  double Width(size_t from, size_t to) const {
    if (to <= from) return 0;
    return prefix[to] - prefix[from] - kernBefore[from];
  }
  // Width without the spaces and hard breaks that end [from, to).
  double VisibleWidth(size_t from, size_t to) const {
    while (to > from && trailingOk[to - 1]) --to;
    return Width(from, to);
  }
};

Measured MeasureText(const std::u32string& text, const std::vector<LineBreakClass>& classes, const FontFace& face,
                 float size, float letterSpacing) {
  Measured m;
  const size_t n = text.size();
  m.glyphs.resize(n);
  m.kernBefore.assign(n, 0);
  m.prefix.assign(n + 1, 0);
  m.trailingOk.resize(n);
  uint32_t previous = 0;
  for (size_t i = 0; i < n; ++i) {
    double advance = 0;
    const bool hidden = IsHardBreak(classes[i]) || IsInvisible(text[i]);
    if (!hidden) {
      const uint32_t glyph = face.GlyphFor(text[i]);
      m.glyphs[i] = glyph;
      advance = double(face.Advance(glyph)) * size + letterSpacing;
      if (previous != 0) m.kernBefore[i] = double(face.Kerning(previous, glyph)) * size;
      previous = glyph;
    }
    m.trailingOk[i] = hidden || classes[i] == LineBreakClass::SP;
    m.prefix[i + 1] = m.prefix[i] + m.kernBefore[i] + advance;
  }
  return m;
}

// Where each line ends: indices into the text, the last one == text.size() (or an extra
// empty line after a final hard break).
std::vector<size_t> FitLines(const Measured& m, const std::vector<BreakAction>& breaks,
                             const std::vector<LineBreakClass>& classes, double maxWidth) {
  const size_t n = m.glyphs.size();
  std::vector<size_t> ends;
  size_t start = 0;
  size_t lastFit = 0;  // the last break opportunity after `start` that fits, 0 when none
  // Small slack: widths are sums of floats, and a text measured unbounded must fit again
  // at exactly its measured width.
  const double limit = maxWidth + 1e-3;

  auto commit = [&](size_t end) {
    ends.push_back(end);
    start = end;
    lastFit = 0;
  };
  for (size_t k = 1; k <= n; ++k) {
    if (breaks[k] == BreakAction::kNone) continue;
    while (m.VisibleWidth(start, k) > limit) {
      if (lastFit > start) {
        commit(lastFit);
        continue;
      }
      // Not even the first word fits: split it after as many characters as fit (at least
      // one, and never in front of a combining mark).
      size_t split = start + 1;
      for (size_t j = start + 2; j < k; ++j) {
        if (m.VisibleWidth(start, j) > limit) break;
        if (classes[j] != LineBreakClass::CM && classes[j] != LineBreakClass::ZWJ) split = j;
      }
      if (split >= k) break;  // one character, wider than the line: it stands alone
      commit(split);
    }
    if (breaks[k] == BreakAction::kMandatory) {
      commit(k);
    } else {
      lastFit = k;
    }
  }
  // A final hard break opens an empty last line.
  if (n > 0 && IsHardBreak(classes[n - 1])) ends.push_back(n);
  if (ends.empty()) ends.push_back(n);
  return ends;
}

}  // namespace

Result<Typesetter> Typesetter::Load(const Utf8Path& dataDirectory,
                                   const FontCollection::ReadBundleFile& readBundleFile) {
  auto breaks = LineBreakTable::FromFile(dataDirectory / kLineBreakFileName);
  if (!breaks) return breaks.error();
  auto fonts = FontCollection::Load(readBundleFile);
  if (!fonts) return fonts.error();
  return Typesetter(std::move(fonts).value(), std::make_shared<const LineBreakTable>(std::move(breaks).value()));
}

TextLayout Typesetter::Layout(std::string_view utf8, const TextStyle& style, float maxWidth) const {
  return Set(utf8, style, maxWidth, true);
}

Size Typesetter::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) const {
  return Set(utf8, style, maxWidth, false).Extent();
}

TextLayout Typesetter::Set(std::string_view utf8, const TextStyle& style, float maxWidth, bool placeGlyphs) const {
  const auto& source = fonts_->TextFace(style.weight);
  const FontFace& face = source->face();
  // Sizes outside any sensible range are clamped rather than trusted (NaN -> 0).
  const float size = std::clamp(std::isnan(style.size) ? 0.0f : style.size, 0.0f, 10000.0f);
  const float spacing = std::isfinite(style.letterSpacing) ? std::clamp(style.letterSpacing, -size, 10000.0f) : 0;
  const double width = std::isnan(maxWidth) ? 0.0 : std::max(0.0, double(maxWidth));

  std::vector<uint32_t> offsets;
  const std::u32string text = DecodeUtf8(utf8, &offsets);
  std::vector<LineBreakClass> classes(text.size());
  for (size_t i = 0; i < text.size(); ++i) classes[i] = breaks_->ClassOf(text[i]);
  const std::vector<BreakAction> breaks = FindLineBreaks(text, *breaks_);
  const Measured m = MeasureText(text, classes, face, size, spacing);
  const std::vector<size_t> ends = FitLines(m, breaks, classes, width);

  const VerticalMetrics metrics = face.Metrics();
  const float ascent = metrics.ascent * size;
  const float descent = metrics.descent * size;
  const bool multiplier = std::isfinite(style.lineHeight) && style.lineHeight > 0;
  const float lineHeight = multiplier ? std::min(style.lineHeight, 1000.0f) * size : metrics.Height() * size;
  const float halfLeading = (lineHeight - (ascent + descent)) / 2;

  TextLayout layout;
  layout.source = source;
  layout.size = size;
  layout.color = style.color;
  layout.lineHeight = lineHeight;
  layout.lines.reserve(ends.size());
  size_t start = 0;
  for (size_t end : ends) {
    TextLine line;
    line.top = float(layout.lines.size()) * lineHeight;
    line.baseline = line.top + halfLeading + ascent;
    line.width = float(m.VisibleWidth(start, end));
    line.textBegin = offsets[start];
    line.textEnd = offsets[end];
    line.firstGlyph = uint32_t(layout.glyphs.size());
    if (placeGlyphs) {
      for (size_t i = start; i < end; ++i) {
        const uint32_t glyph = m.glyphs[i];
        // Spaces, breaks and invisible characters draw nothing; a character the face
        // lacks draws the face's missing-glyph box (glyph 0).
        if (m.trailingOk[i] || face.IsEmpty(glyph)) continue;
        const double x = m.Width(start, i) + (i > start ? m.kernBefore[i] : 0);
        layout.glyphs.push_back({glyph, Point{float(x), line.baseline}});
      }
    }
    line.glyphCount = uint32_t(layout.glyphs.size()) - line.firstGlyph;
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(line);
    start = end;
  }
  layout.height = float(layout.lines.size()) * lineHeight;
  return layout;
}

}  // namespace kv::text
