// CStrokeFont: one stroke font of the font set, as read from its ".aft" file.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

#include "model/settings/SettingFile.h"

class CArchive;

class CStrokeFont {
public:
  /// Identification string that opens a font file.
  static constexpr const char* kTag = "Vexa-ICT Font 1.0";

  /// Reads the font file; FALSE when it cannot be opened or is damaged, and the font then keeps
  /// no glyphs. A file with another identification string gives a font without glyphs (TRUE).
  /// A damaged file is shown, with where its read stopped, when asked.
  BOOL Read(LPCTSTR lpszPath, SettingErrorReport report = SettingErrorReport::Silent);

  void SetName(const CString& sName) { m_sName = sName; }
  const CString& GetName() const { return m_sName; }
  int GetDesignHeight() const { return m_nDesignHeight; }
  int GetBaselineOffset() const { return m_nBaselineOffset; }
  int GetGlyphCount() const { return static_cast<int>(m_glyphs.size()); }

  /// Whether code nChar (0 to 0xFFFF) has a glyph.
  BOOL HasGlyph(int nChar) const;
  /// Point count of an existing glyph.
  int GetPointCount(int nChar) const;
  /// Writes the glyph scaled by fScale (pen-up pairs unchanged); returns the scaled advance.
  int WriteGlyph(int nChar, double fScale, POINT* pPoints) const;
  /// The unscaled advance of an existing glyph.
  int GetAdvance(int nChar) const;

private:
  struct Glyph {
    BOOL m_bPresent = FALSE;
    int m_nAdvance = 0;
    std::vector<POINT> m_points;
  };

  void Clear();
  BOOL ReadRecord(CArchive& ar);
  BOOL ReadGlyph(CArchive& ar, Glyph& glyph);
  // Puts the letter A on y = 0: its lowest ordinary point becomes the baseline offset, which is
  // taken off every ordinary point. FALSE when that would carry a point out of range.
  BOOL NormaliseBaseline();

  CString m_sName;
  int m_nDesignHeight = 0;
  int m_nBaselineOffset = 0;
  std::vector<Glyph> m_glyphs;
};
