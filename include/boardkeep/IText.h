// IText: a stroked text on a graphic layer. Its own operations come with the text class; the
// logic layers hold texts through this interface.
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

class IText : public IGraphicFeature {};
