// CDrawTools: pen and brush of one drawing call.
#include "DrawTools.h"

#include <gdi/Gdi.h>

#include "DrawBase.h"

CDrawTools::CDrawTools(CDC* pDC, const CDrawBase* pEngine, COLORREF cr, int nPenWidth,
                       BOOL bFill, int nPenStyle) {
  // ToolsReady covers only a solid one-pixel pen. Returning here leaves m_pDC null, which tells
  // the destructor there is nothing to put back.
  if (nPenWidth == 1 && nPenStyle == PS_SOLID && pEngine->ToolsReady(pDC, cr, bFill)) return;
  m_pDC = pDC;
  m_pPen = nPenStyle == PS_SOLID ? CDrawBase::LendPen(pDC, cr, nPenWidth) : nullptr;
  m_bLent = m_pPen != nullptr;
  if (!m_bLent) m_pPen = new CPen(nPenStyle, nPenWidth, cr);
  m_pOldPen = pDC->SelectObject(m_pPen);
  if (bFill) {
    m_pBrush = new CBrush(cr);
    m_pOldBrush = pDC->SelectObject(m_pBrush);
  } else {
    m_pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  }
}

CDrawTools::~CDrawTools() {
  if (m_pDC == nullptr) return;
  // The old pen and brush go back in first, so neither object is still selected in the DC when it
  // is returned or deleted.
  m_pDC->SelectObject(m_pOldPen);
  m_pDC->SelectObject(m_pOldBrush);
  if (m_bLent) {
    CDrawBase::ReturnPen();
  } else {
    delete m_pPen;
  }
  delete m_pBrush;
}
