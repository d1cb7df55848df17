// CTextStroker: turns a text's attributes into stroke polylines with the document's fonts.
#pragma once

#include <base/WinTypes.h>

struct TEXT_ATTR;
class IVectorFont;

class CTextStroker {
public:
  /// With pBuffer null: *pCount receives the number of points the strokes need (each glyph's
  /// points and one pen-up pair before it). Otherwise the strokes are written to pBuffer, which
  /// holds that many points, and *pCount receives the number written. A null font set gives no
  /// strokes.
  static void Stroke(IVectorFont* pFonts, const TEXT_ATTR& attr, POINT* pBuffer, int* pCount);
};
