// CDrawTools: the pen and brush of one drawing call, selected into the DC for the call's
// duration and restored afterwards. When the layer drawing already selected a one-pixel pen
// and the brush of the same colour, nothing is made or selected; a solid pen of that colour
// is borrowed from the layer drawing instead of being made for the one call.
#pragma once

#include <base/WinTypes.h>

class CBrush;
class CDC;
class CDrawBase;
class CGdiObject;
class CPen;

class CDrawTools {
public:
  /// A solid pen of nPenWidth pixels; the brush is solid in the colour when bFill, else
  /// hollow. nPenStyle is a PS_ style of the pen.
  CDrawTools(CDC* pDC, const CDrawBase* pEngine, COLORREF cr, int nPenWidth, BOOL bFill,
             int nPenStyle = 0);
  ~CDrawTools();
  CDrawTools(const CDrawTools&) = delete;
  CDrawTools& operator=(const CDrawTools&) = delete;

private:
  CDC* m_pDC = nullptr;
  CPen* m_pPen = nullptr;
  BOOL m_bLent = FALSE;
  CBrush* m_pBrush = nullptr;
  CPen* m_pOldPen = nullptr;
  CGdiObject* m_pOldBrush = nullptr;
};
