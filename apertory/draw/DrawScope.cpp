// CDrawScope: pen and brush selection undone at the end of a drawing step.
#include "DrawScope.h"

#include <gdi/DC.h>

CDrawScope::CDrawScope(CDC* pDC, CPen* pPen, CBrush* pBrush) : m_pDC(pDC) {
  if (pPen != nullptr) {
    m_pOldPen = m_pDC->SelectObject(pPen);
    m_bPen = true;
  }
  if (pBrush != nullptr) {
    m_pOldBrush = m_pDC->SelectObject(pBrush);
    m_bBrush = true;
  }
}

CDrawScope::~CDrawScope() {
  if (m_bBrush && m_pOldBrush != nullptr) m_pDC->SelectObject(m_pOldBrush);
  if (m_bPen && m_pOldPen != nullptr) m_pDC->SelectObject(m_pOldPen);
}

CBrush* CDrawScope::NullBrush() {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
}
