// CVectorFont: the stroke-font set of a document: up to five fonts read from the setting folder.
#pragma once

#include <boardkeep/IVectorFont.h>
#include <common/QvUnknown.h>

#include "model/settings/SettingFile.h"

#include <memory>
#include <vector>

class CStrokeFont;

class CVectorFont : public IQvUnknownImpl<IVectorFont> {
public:
  /// Number of fonts of the fixed list.
  static constexpr int kFontCount = 5;

  CVectorFont();
  ~CVectorFont() override;

  /// The file name (without folder and ".aft") of font nFont: one fixed name per font, whatever
  /// the user-interface language; "" outside 0 to 4.
  static CString GetFileName(int nFont);

  /// Drops the fonts held and reads the five files from sFolder (ending with '/'). TRUE. A
  /// damaged file is shown, with where its read stopped, when asked.
  BOOL LoadFrom(const CString& sFolder, SettingErrorReport report = SettingErrorReport::Silent);

  /// Reads the setting folder's fonts; each damaged one is shown.
  BOOL Load() override;
  int GetFontCount() override;
  CString* GetFontName(CString* pName, int nFont) override;
  BOOL GetGlyph(int nFont, int nChar, int nHeight, POINT* pPoints, int* pCount) override;
  int GetCharWidth(int nFont, int nChar, int nHeight) override;
  int GetBaseHeight(int nFont) override;
  int GetLineSpace(int nFont, int nHeight) override;

private:
  // The font at nFont, or null for an index outside the array (negative ones too) or an empty
  // entry.
  const CStrokeFont* FindFont(int nFont) const;

  std::vector<std::unique_ptr<CStrokeFont>> m_fonts;
};
