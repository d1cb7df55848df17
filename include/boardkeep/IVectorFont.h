// IVectorFont: the document's set of stroke fonts (up to five, read from the ".aft" files of the
// setting folder) through which texts, the drawing engine and the text commands turn characters
// into polylines. Points are in font units scaled to the asked height; strokes are separated by
// the pen-up pair (0x80000001, 0x80000001).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IVectorFont {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Drops the fonts held and reads the five font files of the setting folder; a file that is
  /// missing or damaged leaves its index empty. Always TRUE.
  virtual BOOL Load() = 0;
  /// One more than the highest index that holds a font; 0 when none does.
  virtual int GetFontCount() = 0;
  /// The font's name into *pName ("" for an empty or invalid index); returns pName.
  virtual CString* GetFontName(CString* pName, int nFont) = 0;
  /// With pPoints null: *pCount receives the glyph's point count. Otherwise the glyph scaled to
  /// nHeight (unscaled for 0) is written to pPoints and *pCount, when given, receives the scaled
  /// advance. FALSE when the font or the glyph is missing. Codes are taken as 16-bit values.
  virtual BOOL GetGlyph(int nFont, int nChar, int nHeight, POINT* pPoints, int* pCount) = 0;
  /// The advance of the character at nHeight; nHeight / 3 when the font or glyph is missing.
  virtual int GetCharWidth(int nFont, int nChar, int nHeight) = 0;
  /// The font's design height; 0 when the font is missing.
  virtual int GetBaseHeight(int nFont) = 0;
  /// The distance from the bottom of the descenders to the baseline at nHeight; 0 when the font
  /// is missing.
  virtual int GetLineSpace(int nFont, int nHeight) = 0;

  virtual ~IVectorFont() = default;
};
