// CVectorFont: the set reads "<setting folder><name>.aft" for the fonts standard, romans,
// italic, txt and complex, at indexes 0 to 4.
#include "model/text/VectorFont.h"

#include "model/text/StrokeFont.h"
#include "res/BoardkeepStrings.h"

#include <base/Path.h>
#include <common/Saturate.h>

#include <cmath>

namespace {

// The order is the font index that texts store, so changing it would change the font of saved
// texts.
constexpr const char* kFileNames[CVectorFont::kFontCount] = {"standard", "romans", "italic", "txt",
                                                              "complex"};
int Truncate(double f) { return TruncTo<int>(f); }

// String 146 gives font 0 its shown name in the user's language; its file name stays fixed.
constexpr UINT kStandardNameId = 146;

// Falls back to the file name when the table has no text for font 0.
CString DisplayName(int nFont) {
  if (nFont == 0) {
    const CString sName = LoadBoardkeepString(kStandardNameId);
    if (!sName.IsEmpty()) return sName;
  }
  return kFileNames[nFont];
}

}  // namespace

// Constructor and destructor are defined here because the header only declares CStrokeFont, and
// destroying the unique_ptr entries needs the full type.
CVectorFont::CVectorFont() = default;

CVectorFont::~CVectorFont() = default;

CString CVectorFont::GetFileName(int nFont) {
  return nFont >= 0 && nFont < kFontCount ? CString(kFileNames[nFont]) : CString();
}

BOOL CVectorFont::Load() { return LoadFrom(vx::GetProgramFolder() + "Setting/", SettingErrorReport::MessageBox); }

BOOL CVectorFont::LoadFrom(const CString& sFolder, SettingErrorReport report) {
  m_fonts.clear();
  for (int i = 0; i < kFontCount; ++i) {
    auto pFont = std::make_unique<CStrokeFont>();
    // A font that cannot be read is passed over, and the others keep their indexes.
    if (!pFont->Read(sFolder + kFileNames[i] + ".aft", report)) continue;
    // Has to follow Read, which puts the name from the file into the font.
    pFont->SetName(DisplayName(i));
    // The array grows only as far as the last font read: with fonts 0 and 3 it has four entries, 1
    // and 2 being null.
    if (m_fonts.size() <= static_cast<size_t>(i)) m_fonts.resize(static_cast<size_t>(i) + 1);
    m_fonts[static_cast<size_t>(i)] = std::move(pFont);
  }
  return TRUE;
}

const CStrokeFont* CVectorFont::FindFont(int nFont) const {
  if (nFont < 0 || static_cast<size_t>(nFont) >= m_fonts.size()) return nullptr;
  return m_fonts[static_cast<size_t>(nFont)].get();
}

// The highest index read plus one, so gaps are counted too.
int CVectorFont::GetFontCount() { return static_cast<int>(m_fonts.size()); }

CString* CVectorFont::GetFontName(CString* pName, int nFont) {
  const CStrokeFont* pFont = FindFont(nFont);
  *pName = pFont ? pFont->GetName() : CString();
  return pName;
}

// Without pPoints this is a query and *pCount receives the point count; with pPoints the glyph is
// written and *pCount receives its scaled advance.
BOOL CVectorFont::GetGlyph(int nFont, int nChar, int nHeight, POINT* pPoints, int* pCount) {
  const CStrokeFont* pFont = FindFont(nFont);
  // Only the low 16 bits select the glyph: 0x10041 is looked up as 0x41.
  const int nCode = static_cast<WORD>(nChar);
  if (!pFont || !pFont->HasGlyph(nCode)) return FALSE;
  if (!pPoints) {
    if (!pCount) return FALSE;
    *pCount = pFont->GetPointCount(nCode);
    return TRUE;
  }
  // Height 0 means design size. The division is sound because a font holds glyphs only when its
  // record had a design height of at least 1.
  const double fScale =
      nHeight == 0 ? 1.0 : static_cast<double>(nHeight) / pFont->GetDesignHeight();
  const int nAdvance = pFont->WriteGlyph(nCode, fScale, pPoints);
  if (pCount) *pCount = nAdvance;
  return TRUE;
}

int CVectorFont::GetCharWidth(int nFont, int nChar, int nHeight) {
  const CStrokeFont* pFont = FindFont(nFont);
  const int nCode = static_cast<WORD>(nChar);
  // CTextStroker::Stroke moves on by the same third when a glyph is missing, so measured and drawn
  // widths agree.
  if (!pFont || !pFont->HasGlyph(nCode)) return nHeight / 3;
  return Truncate(static_cast<double>(nHeight) / pFont->GetDesignHeight() * pFont->GetAdvance(nCode));
}

int CVectorFont::GetBaseHeight(int nFont) {
  const CStrokeFont* pFont = FindFont(nFont);
  return pFont ? pFont->GetDesignHeight() : 0;
}

int CVectorFont::GetLineSpace(int nFont, int nHeight) {
  const CStrokeFont* pFont = FindFont(nFont);
  // A file with another tag gives a font without glyphs and without a design height.
  if (!pFont || pFont->GetDesignHeight() < 1) return 0;
  // The baseline offset at the height asked for: an offset of 250 in a design height of 1000 gives
  // 50 at height 200.
  return Truncate(static_cast<double>(pFont->GetBaselineOffset()) / pFont->GetDesignHeight() *
                  nHeight);
}
