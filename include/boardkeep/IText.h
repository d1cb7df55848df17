// IText: a stroked text on a graphic layer, drawn with a font of the document's stroke-font set,
// with its height, weight, spacing, alignment, angle, mirror and colour.
#pragma once

#include <boardkeep/IGraphicFeature.h>

#include <base/String.h>

/// The attributes of a text that IText::GetAttr, IText::SetAttr and IText::GetStrokes exchange.
struct TEXT_ATTR {
  CString sText;          ///< may hold line feeds and double-byte characters
  int nFont = 0;          ///< index in the document's stroke-font set
  int nHeight = 0;        ///< character height, board units
  int nWeight = 0;        ///< stroke width, board units
  int x = 0;              ///< position
  int y = 0;
  int nAngle = 0;         ///< degrees counter-clockwise
  BYTE byMirror = 0;      ///< 1: mirrored about the position's vertical line
  BYTE byHorzAlign = 0;   ///< 0 left, 1 centre, other right
  BYTE byVertAlign = 0;   ///< 0 as the font stands, 1 centred on the block, other top
  int nRowSpace = 0;      ///< extra distance between lines
  int nTextSpace = 0;     ///< extra distance between characters
};

class IText : public IGraphicFeature {
public:
  /// Sets the text, centred, so that it fills the box at the angle (a multiple of 90 degrees;
  /// any other angle is taken as 0).
  virtual void FitToRect(const CString& sText, const RECT* pBox, int nAngle, int nFont, BOOL bMirror) = 0;
  /// Sets those attributes, row space 0 and text space height / 10.
  virtual void Set(const CString& sText, const POINT* pPosition, int nHeight, int nWeight, int nAngle,
                   int nFont, BYTE byMirror, BYTE byHorzAlign, BYTE byVertAlign) = 0;
  virtual void SetAttr(const TEXT_ATTR* pAttr) = 0;
  virtual CString* GetText(CString* pText) = 0;
  virtual void GetAttr(TEXT_ATTR* pAttr) = 0;
  virtual void SetText(const CString& sText) = 0;
  /// Strokes the text pAttr describes with the document's fonts: with pBuffer null *pCount
  /// receives the points needed; otherwise the points are written and counted.
  virtual void GetStrokes(const TEXT_ATTR* pAttr, POINT* pBuffer, int* pCount) = 0;
  virtual void SetColor(COLORREF cr) = 0;
  virtual COLORREF GetColor() = 0;
};
