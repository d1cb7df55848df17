// CDrawScope: selects a pen and a brush into a device context for one drawing step and puts the
// previous ones back when the step ends.
#pragma once

class CBrush;
class CDC;
class CPen;

class CDrawScope {
public:
  /// A null pen or brush leaves the one already selected.
  CDrawScope(CDC* pDC, CPen* pPen, CBrush* pBrush);
  ~CDrawScope();
  CDrawScope(const CDrawScope&) = delete;
  CDrawScope& operator=(const CDrawScope&) = delete;

  /// The stock brush that paints nothing.
  static CBrush* NullBrush();

private:
  CDC* m_pDC;
  CPen* m_pOldPen = nullptr;
  CBrush* m_pOldBrush = nullptr;
  bool m_bPen = false;
  bool m_bBrush = false;
};
