#include "portable/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "portable/text/font_structure.h"
#include "portable/text/pair_kerning.h"

namespace kv::text {
namespace {

constexpr float kMaxPixelSize = 2048;

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

}  // namespace

struct FontFace::Impl {
  std::vector<uint8_t> bytes;  // FreeType reads the face from these; they outlive it
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;  // declared after library: freed first
  float emScale = 0;           // font units -> em
  std::vector<float> advances;  // by glyph, em units
  PairKerning gposKerning;
  mutable std::vector<int8_t> empty;  // by glyph: -1 not yet known, 0 outline, 1 none
  mutable FT_F26Dot6 sizeSet = 0;     // the char size last set, 26.6 pixels

  bool SetSize(float pixelSize) const {
    const FT_F26Dot6 size = std::lround(pixelSize * 64);
    if (size == sizeSet) return true;
    if (FT_Set_Char_Size(face.get(), 0, size, 72, 72) != 0) return false;
    sizeSet = size;
    return true;
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

Result<std::shared_ptr<const FontFace>> FontFace::FromBytes(std::vector<uint8_t> bytes, Hinting hinting) {
  if (bytes.size() < 12 || bytes.size() > size_t(std::numeric_limits<FT_Long>::max())) {
    return MakeError("font: file too small or too large");
  }
  // The structure is checked before FreeType sees the bytes, so a damaged installation's
  // font is refused with a clear reason instead of being read past its end.
  if (Status checked = CheckFontStructure(bytes); !checked) return MakeError("font: " + checked.error().message);
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return MakeError("font: the font engine could not start");
  impl->library.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, impl->bytes.data(), FT_Long(impl->bytes.size()), 0, &face) != 0) {
    return MakeError("font: not a TrueType/OpenType font or missing required tables");
  }
  impl->face.reset(face);
  if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    return MakeError("font: not a scalable TrueType/OpenType font");
  }
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return MakeError("font: no Unicode cmap");
  impl->emScale = 1.0f / float(face->units_per_EM);

  const FT_Long glyphs = face->num_glyphs;
  if (glyphs <= 0 || glyphs > 65536) return MakeError("font: no glyphs");
  std::vector<FT_Fixed> advances(size_t(glyphs), 0);
  if (FT_Get_Advances(face, 0, FT_UInt(glyphs), FT_LOAD_NO_SCALE, advances.data()) != 0) {
    return MakeError("font: unreadable horizontal metrics");
  }
  impl->advances.reserve(advances.size());
  for (FT_Fixed a : advances) impl->advances.push_back(float(a) * impl->emScale);
  impl->empty.assign(size_t(glyphs), -1);

  FT_ULong gposSize = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &gposSize) == 0 && gposSize > 0 && gposSize < (1u << 24)) {
    std::vector<uint8_t> gpos(gposSize);
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, gpos.data(), &gposSize) == 0) impl->gposKerning = PairKerning(gpos);
  }

  // hhea metrics: what desktop text stacks use for a face's natural line height (for
  // Roboto 1900 + 500 units of 2048, about 1.17 em).
  const float scale = impl->emScale;
  const float ascent = face->ascender * scale, descent = -face->descender * scale;
  const float lineGap = std::max(0.0f, face->height * scale - ascent - descent);
  int weightClass = 400;
  if (auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    weightClass = os2->usWeightClass;
  }

  auto result = std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
  result->metrics_ = {ascent, descent, lineGap};
  result->weightClass_ = weightClass;
  result->hinting_ = hinting;
  return std::shared_ptr<const FontFace>(std::move(result));
}

uint32_t FontFace::GlyphFor(char32_t cp) const {
  if (cp > 0x10FFFF) return 0;
  return FT_Get_Char_Index(impl_->face.get(), FT_ULong(cp));
}

uint32_t FontFace::GlyphCount() const { return uint32_t(impl_->advances.size()); }

float FontFace::Advance(uint32_t glyph) const {
  return glyph < impl_->advances.size() ? impl_->advances[glyph] : 0.0f;
}

float FontFace::Kerning(uint32_t left, uint32_t right) const {
  if (!impl_->gposKerning.empty()) return float(impl_->gposKerning.Adjustment(left, right)) * impl_->emScale;
  FT_Face face = impl_->face.get();
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return float(delta.x) * impl_->emScale;
}

bool FontFace::IsEmpty(uint32_t glyph) const {
  if (glyph >= impl_->empty.size()) return true;
  int8_t& known = impl_->empty[glyph];
  if (known < 0) {
    FT_Face face = impl_->face.get();
    known = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
                    face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0
                ? 1
                : 0;
  }
  return known == 1;
}

bool FontFace::Rasterize(uint32_t glyph, float pixelSize, int phase, GlyphMask& mask) const {
  if (!(pixelSize > 0) || pixelSize > kMaxPixelSize || phase < 0 || phase >= kGlyphSubpixelPhases) return false;
  if (IsEmpty(glyph) || !impl_->SetSize(pixelSize)) return false;
  FT_Face face = impl_->face.get();
  // Light hinting through the auto-hinter moves points vertically only, so the outline
  // can still be shifted by a fraction of a pixel across afterwards. The fonts' own
  // bytecode hints (which move points both ways) are never run.
  const FT_Int32 flags = HintedAt(pixelSize) ? FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP
                                             : FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  if (FT_Load_Glyph(face, glyph, flags) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // Stems widened across by the same amount on both sides: the glyph's centre and the
  // pens stay where they were.
  if (const FT_Pos widen = std::lround(StemDarkening(pixelSize) * 64); widen > 0 && HintedAt(pixelSize)) {
    if (FT_Outline_EmboldenXY(&slot->outline, widen, 0) != 0) return false;
    FT_Outline_Translate(&slot->outline, -widen / 2, 0);
  }
  FT_Outline_Translate(&slot->outline, FT_Pos(phase) * 64 / kGlyphSubpixelPhases, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return false;
  mask.width = int(bitmap.width);
  mask.height = int(bitmap.rows);
  mask.left = slot->bitmap_left;
  mask.top = -slot->bitmap_top;
  mask.coverage.resize(size_t(bitmap.width) * bitmap.rows);
  const int pitch = std::abs(bitmap.pitch);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // A negative pitch stores rows bottom-up.
    const unsigned source = bitmap.pitch >= 0 ? row : bitmap.rows - 1 - row;
    std::memcpy(mask.coverage.data() + size_t(row) * bitmap.width, bitmap.buffer + size_t(source) * pitch,
                bitmap.width);
  }
  return true;
}

}  // namespace kv::text
