// FreeType and fontconfig behind CFontEngine.
#include "FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>
#include <unordered_map>

namespace gdi {

namespace {

// Turns a logical font into cached metrics and one-bit glyphs. Get looks up an instance by its key
// or builds a CFtInstance, whose constructor resolves a main and two fallback files through
// fontconfig and works out the metrics. Glyphs are rendered on first request, from the main face
// or else a fallback, and then kept. Instances of different sizes share one FreeType face per
// file, so the size is set again before each load and callers must hold the engine's lock.
// Instances stay in the engine's map, so the pointers handed out remain valid.
constexpr double kPi = std::numbers::pi;

// Windows face names the system uses and the installed faces with their metrics.
const char* Substitute(const std::string& name) {
  // The from names must be in lower case, because the request is lowered before it is compared.
  struct Sub { const char* from; const char* to; };
  static const Sub kSubs[] = {
      {"arial", "Liberation Sans"},
      {"arial narrow", "Liberation Sans Narrow"},
      {"helvetica", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
      {"ms sans serif", "DejaVu Sans"},
      {"ms shell dlg", "DejaVu Sans"},
      {"ms shell dlg 2", "DejaVu Sans"},
      {"microsoft sans serif", "DejaVu Sans"},
      {"tahoma", "DejaVu Sans"},
      {"verdana", "DejaVu Sans"},
      {"segoe ui", "DejaVu Sans"},
      {"system", "DejaVu Sans"},
      {"", "DejaVu Sans"},
      {"simsun", "WenQuanYi Micro Hei"},
      {"nsimsun", "WenQuanYi Micro Hei"},
      {"simhei", "WenQuanYi Micro Hei"},
      {"microsoft yahei", "WenQuanYi Micro Hei"},
      {"mingliu", "WenQuanYi Micro Hei"},
      {"pmingliu", "WenQuanYi Micro Hei"},
      {"\xe5\xae\x8b\xe4\xbd\x93", "WenQuanYi Micro Hei"},  // SimSun's Chinese name
      {"\xe9\xbb\x91\xe4\xbd\x93", "WenQuanYi Micro Hei"},  // SimHei's Chinese name
      {"\xe6\x96\xb0\xe5\xae\x8b\xe4\xbd\x93", "WenQuanYi Micro Hei"},
      {"\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91", "WenQuanYi Micro Hei"},
  };
  std::string lower;
  // Only ASCII letters are folded, so the bytes of UTF-8 names pass through unchanged and match
  // the table exactly.
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  for (const Sub& s : kSubs)
    if (lower == s.from) return s.to;
  return nullptr;
}

// Describes the file that was matched, whose weight and slant may differ from those requested. An
// empty path means no file was found, and Face then returns null.
struct FaceFile {
  std::string path;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  std::string family;
};

struct InstanceKey {
  std::string face;
  int emHeight;
  int emWidth;
  int weight;
  int italic;
  int underline;
  int strike;
  int escapement;
  // Both tie lists must name the same fields in the same order. A new field that affects the
  // pixels has to be added to both, or two different fonts would share one instance.
  bool operator<(const InstanceKey& o) const {
    return std::tie(face, emHeight, emWidth, weight, italic, underline, strike, escapement) <
           std::tie(o.face, o.emHeight, o.emWidth, o.weight, o.italic, o.underline, o.strike, o.escapement);
  }
};

}  // namespace

struct CFontEngine::Impl {
  FT_Library lib = nullptr;
  std::map<std::string, FaceFile> resolved;            // family request -> file
  std::map<std::pair<std::string, int>, FT_Face> faces;  // file -> face (one size at a time)
  std::map<InstanceKey, std::unique_ptr<CFontInstance>> instances;

  FaceFile Resolve(const std::string& family, bool bold, bool italic) {
    const std::string key = family + (bold ? "|b" : "|r") + (italic ? "i" : "n");
    auto it = resolved.find(key);
    // Results are kept per family and style, failures included, so fontconfig is asked once for
    // each combination.
    if (it != resolved.end()) return it->second;
    FaceFile ff;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
      FcChar8* file = nullptr;
      FcChar8* fam = nullptr;
      // The strings belong to the matched pattern, so they are copied into ff before the pattern
      // is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) ff.path = reinterpret_cast<char*>(file);
      if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch) ff.family = reinterpret_cast<char*>(fam);
      FcPatternGetInteger(match, FC_INDEX, 0, &ff.index);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &ff.weight);
      FcPatternGetInteger(match, FC_SLANT, 0, &ff.slant);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    resolved[key] = ff;
    return ff;
  }

  FT_Face Face(const FaceFile& ff) {
    if (ff.path.empty() || !lib) return nullptr;
    auto key = std::make_pair(ff.path, ff.index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, ff.path.c_str(), ff.index, &face) != 0) face = nullptr;
    // A null face is stored as well, so a file that cannot be opened is not tried again for every
    // glyph.
    faces[key] = face;
    return face;
  }
};

namespace {

class CFtInstance : public CFontInstance {
public:
  CFtInstance(CFontEngine::Impl& eng, const LOGFONT& lf, double scale) : m_eng(eng) {
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    const char* sub = Substitute(lf.lfFaceName);
    const std::string family = sub ? sub : std::string(lf.lfFaceName);
    m_main = eng.Resolve(family, bold, italic);
    m_fallbacks.push_back(eng.Resolve("WenQuanYi Micro Hei", bold, italic));
    m_fallbacks.push_back(eng.Resolve("DejaVu Sans", bold, italic));
    // fontconfig returns the nearest face, not necessarily a bold or slanted one. These flags make
    // Render imitate the missing style on the outline, and stay off when the file already has it.
    m_bEmbolden = bold && m_main.weight < FC_WEIGHT_DEMIBOLD;
    m_bOblique = italic && m_main.slant == FC_SLANT_ROMAN;
    // lfEscapement is in tenths of a degree: 900 is 90 degrees, or pi / 2.
    m_angle = lf.lfEscapement / 10.0 * kPi / 180.0;
    m_name = m_main.family.empty() ? family : m_main.family;
    FT_Face face = eng.Face(m_main);
    // These design-unit values stand in when no face can be opened, so the metrics are still
    // usable.
    int upem = 2048, winAsc = 1854, winDesc = 434, avg = 0, ulPos = -217, ulThick = 150, stPos = 530, stThick = 102;
    if (face) {
      upem = face->units_per_EM ? face->units_per_EM : 2048;
      auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      // FreeType marks a missing OS/2 table with version 0xFFFF; the general ascender and
      // descender are used then, the latter negated because it is negative below the baseline.
      if (os2 && os2->version != 0xFFFF) {
        winAsc = os2->usWinAscent;
        winDesc = os2->usWinDescent;
        avg = os2->xAvgCharWidth;
        stPos = os2->yStrikeoutPosition;
        stThick = os2->yStrikeoutSize;
      } else {
        winAsc = face->ascender;
        winDesc = -face->descender;
      }
      ulPos = face->underline_position;
      ulThick = face->underline_thickness;
    }
    // Keeps the divisor of the cell-height formula below above zero.
    if (winAsc + winDesc <= 0) { winAsc = upem; winDesc = 0; }
    // A negative height is the em size, a positive one the cell height (ascent + descent).
    double h = std::fabs(lf.lfHeight * scale);
    if (lf.lfHeight == 0) h = 16;
    // With upem 2048 and 1854 + 434 units, lfHeight -16 gives an em of 16, while +16 gives 16 *
    // 2048 / 2288 = 14.3, rounded to 14, whose ascent 13 and descent 3 add up to the 16 requested.
    double em = lf.lfHeight < 0 ? h : h * upem / (winAsc + winDesc);
    em = std::clamp(em, 1.0, 2000.0);
    m_em = int(std::lround(em));
    m_emWidth = m_em;
    if (lf.lfWidth > 0 && avg > 0) {
      const double avgPx = double(avg) * m_em / upem;
      // The em width is stretched until the average character has the requested width: an average
      // of 1000 units at em 16 is 7.8 pixels, so a width of 10 gives 16 * 10 / 7.8, about 20.
      m_emWidth = std::clamp(int(std::lround(m_em * std::fabs(lf.lfWidth * scale) / avgPx)), 1, 4000);
    }
    auto px = [&](double units) { return int(std::lround(units * m_em / upem)); };
    TEXTMETRIC& tm = m_tm;
    tm = TEXTMETRIC{};
    tm.tmAscent = px(winAsc);
    tm.tmDescent = px(winDesc);
    // Summed from the rounded parts, so ascent plus descent equals the height exactly and lines
    // stacked by it leave no gap.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - m_em);
    tm.tmAveCharWidth = avg > 0 ? int(std::lround(double(avg) * m_emWidth / upem)) : m_emWidth / 2;
    tm.tmMaxCharWidth = face ? int(std::lround(double(face->max_advance_width) * m_emWidth / upem)) : m_emWidth;
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0x7E;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    tm.tmCharSet = lf.lfCharSet;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    // Font units count upwards, so an underline below the baseline is negative and is negated
    // here; -217 units at em 16 become 2 pixels. The minimum of 1 keeps it off the baseline row.
    m_ulPos = std::max(1, -px(ulPos));
    m_stPos = px(stPos);
    m_thick = std::max(1, px(std::max(ulThick, stThick > 0 ? std::min(ulThick, stThick) : ulThick)));
  }

  const CGlyph& Glyph(char32_t ch) override {
    auto it = m_cache.find(ch);
    if (it != m_cache.end()) return it->second;
    CGlyph g;
    // The main face is tried first, then the fallbacks in order, and only when none has the
    // character is the main face's missing-glyph box forced. If that fails too, the glyph stored
    // has no bitmap.
    if (!Render(m_main, ch, g)) {
      bool done = false;
      for (const FaceFile& f : m_fallbacks)
        if (Render(f, ch, g)) { done = true; break; }
      if (!done) Render(m_main, ch, g, true);
    }
    // References to elements of an unordered_map survive later insertions, so a glyph returned
    // earlier stays valid while others are added.
    return m_cache.emplace(ch, std::move(g)).first->second;
  }

  const TEXTMETRIC& Metrics() const override { return m_tm; }
  const std::string& FaceName() const override { return m_name; }
  int UnderlinePos() const override { return m_ulPos; }
  int StrikeoutPos() const override { return m_stPos; }
  int LineThickness() const override { return m_thick; }
  double Angle() const override { return m_angle; }

private:
  // Renders a glyph from one face; false when the face lacks it (unless forced: then the face's
  // missing-glyph box is used).
  bool Render(const FaceFile& ff, char32_t ch, CGlyph& g, bool force = false) {
    FT_Face face = m_eng.Face(ff);
    if (!face) return false;
    const FT_UInt idx = FT_Get_Char_Index(face, ch);
    if (idx == 0 && !force) return false;
    // The face may have been left at another instance's size, so this cannot be skipped even when
    // this instance's size has not changed.
    FT_Set_Pixel_Sizes(face, FT_UInt(m_emWidth), FT_UInt(m_em));
    FT_Matrix m;
    m.xx = FT_Fixed(std::lround(std::cos(m_angle) * 65536));
    m.xy = FT_Fixed(std::lround(-std::sin(m_angle) * 65536));
    m.yx = FT_Fixed(std::lround(std::sin(m_angle) * 65536));
    m.yy = m.xx;
    const bool rotated = m_angle != 0;
    // Advances are the font's design widths rounded to whole pixels (as the metric-compatible
    // faces promise), the same whatever the angle, so rotated text keeps its extents.
    FT_Fixed adv = 0;
    // The advance arrives in 16.16 pixels: 7.6 rounds to 8 and is stored as 8 * 64 = 512.
    if (FT_Get_Advance(face, idx, FT_LOAD_NO_HINTING, &adv) == 0) g.nAdvance = int((adv + 0x8000) >> 16) << 6;
    // Hinting fits outlines to the upright pixel grid, so it is turned off for glyphs that are
    // rotated afterwards.
    if (FT_Load_Glyph(face, idx, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO | (rotated ? FT_LOAD_NO_HINTING : 0)) != 0)
      return false;
    FT_GlyphSlot slot = face->glyph;
    if (g.nAdvance == 0 && !rotated) g.nAdvance = int(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // The strength is in 1/64 pixel and at least one pixel: em 16 gives 64, and em 48 gives 96,
      // or 1.5 pixels. The stored advance is not widened.
      if (m_bEmbolden) FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, m_em * 2));
      if (m_bOblique) {
        // Shifts each point right by a fifth of its height, so one 10 pixels above the baseline
        // moves by 2. This must come before the rotation, while the baseline is still horizontal.
        FT_Matrix shear{65536, FT_Fixed(0.2 * 65536), 0, 65536};
        FT_Outline_Transform(&slot->outline, &shear);
      }
      if (rotated) FT_Outline_Transform(&slot->outline, &m);
    }
    // A glyph that cannot be rasterised still counts as found: it keeps its advance and has an
    // empty bitmap.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return true;
    const FT_Bitmap& bm = slot->bitmap;
    g.nLeft = slot->bitmap_left;
    g.nTop = slot->bitmap_top;
    g.nWidth = int(bm.width);
    g.nHeight = int(bm.rows);
    g.nPitch = std::abs(bm.pitch);
    g.bits.resize(size_t(g.nPitch) * size_t(g.nHeight));
    for (int y = 0; y < g.nHeight; ++y) {
      // A negative pitch means the rows are stored bottom-up, so they are read in reverse and the
      // copy is top-down in either case.
      const unsigned char* src = bm.pitch >= 0 ? bm.buffer + y * bm.pitch : bm.buffer + (g.nHeight - 1 - y) * -bm.pitch;
      std::memcpy(&g.bits[size_t(y) * g.nPitch], src, size_t(g.nPitch));
    }
    g.bFound = idx != 0;
    return true;
  }

  CFontEngine::Impl& m_eng;
  FaceFile m_main;
  std::vector<FaceFile> m_fallbacks;
  bool m_bEmbolden = false;
  bool m_bOblique = false;
  double m_angle = 0;
  int m_em = 16;
  int m_emWidth = 16;
  int m_ulPos = 1, m_stPos = 4, m_thick = 1;
  std::string m_name;
  TEXTMETRIC m_tm{};
  std::unordered_map<char32_t, CGlyph> m_cache;
};

}  // namespace

CFontEngine::CFontEngine() : m_impl(std::make_unique<Impl>()) {
  FcInit();
  // A null library makes Face return null for every file, so instances fall back to the default
  // metrics and empty glyphs.
  if (FT_Init_FreeType(&m_impl->lib) != 0) m_impl->lib = nullptr;
}

CFontEngine& CFontEngine::Instance() {
  // Created on first use and never deleted, so font pointers stay usable while other static
  // objects are being destroyed at exit.
  static CFontEngine* engine = new CFontEngine;
  return *engine;
}

CFontInstance* CFontEngine::Get(const LOGFONT& lf, double scale) {
  // Sizes are compared in 1/16 pixel after scaling: height -12 at scale 1.25 gives -240. The sign
  // is kept, so em and cell heights do not collide. Whole turns are removed from the escapement,
  // so 4500 and 900 share an instance.
  InstanceKey key{lf.lfFaceName, int(std::lround(lf.lfHeight * scale * 16)), int(std::lround(lf.lfWidth * scale * 16)),
                  lf.lfWeight >= FW_SEMIBOLD ? 1 : 0, lf.lfItalic ? 1 : 0, lf.lfUnderline ? 1 : 0,
                  lf.lfStrikeOut ? 1 : 0, int(lf.lfEscapement % 3600)};
  auto it = m_impl->instances.find(key);
  if (it != m_impl->instances.end()) return it->second.get();
  auto inst = std::make_unique<CFtInstance>(*m_impl, lf, scale);
  CFontInstance* p = inst.get();
  m_impl->instances.emplace(key, std::move(inst));
  return p;
}

std::u32string DecodeUtf8(const char* s, int n) {
  std::u32string out;
  if (!s) return out;
  if (n < 0) n = int(std::strlen(s));
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  for (int i = 0; i < n;) {
    const unsigned char c = p[i];
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A length of 0
    // marks a byte that cannot start a character.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the input is handled like an invalid byte, so nothing past
    // n is read.
    if (len == 0 || i + len > n) { out += char32_t(c); ++i; continue; }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Only the first byte is consumed on failure, so the bytes after it are examined again and may
    // start a valid character.
    if (!ok) { out += char32_t(c); ++i; continue; }
    out += cp;
    i += len;
  }
  return out;
}

}  // namespace gdi
