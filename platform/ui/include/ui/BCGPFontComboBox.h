// CBCGPFontComboBox: a drop list of the font families installed (fontconfig), sorted.
#pragma once

#include <ui/ComboBox.h>

#include "platform_uiExport.h"

#define DEVICE_FONTTYPE 0x0002
#define RASTER_FONTTYPE 0x0001
#define TRUETYPE_FONTTYPE 0x0004

class PLATFORM_UI_API CBCGPFontComboBox : public CComboBox {
public:
  /// Fills the list with the installed families; FALSE when none was found.
  BOOL Setup(int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE, BYTE nCharSet = 1,
             BYTE nPitchAndFamily = 0);
  /// Selects the family of that name (compared without regard to case); FALSE, with the
  /// selection kept, when it is not installed.
  BOOL SelectFont(LPCTSTR lpszName);
  /// The selected family's name; empty when none is selected.
  CString GetSelFontName() const;
};
