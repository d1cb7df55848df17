// CDCodePreview: fitting, blending and painting of the editor's preview.
#include "DCodePreview.h"

#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <ui/PaintDC.h>

#include <algorithm>

#include "../dcode/DCode.h"
#include "../draw/DrawScope.h"

namespace {
constexpr COLORREF OLD_COLOR = RGB(0, 0, 255);
constexpr COLORREF EDITED_COLOR = RGB(255, 255, 255);
}  // namespace

CDCodePreview::CDCodePreview() : m_pZoom(CreateZoom()), m_pTransparent(CreateITransparent()) {}

// Both objects are reference counted and held through raw pointers, so they are released by hand.
CDCodePreview::~CDCodePreview() {
  if (m_pTransparent != nullptr) m_pTransparent->Release();
  if (m_pZoom != nullptr) m_pZoom->Release();
}

void CDCodePreview::SetDCodes(const CDCode* pOld, const CDCode* pEdited) {
  m_pOld = pOld;
  m_pEdited = pEdited;
}

void CDCodePreview::FitView() {
  if (m_pZoom == nullptr) return;
  CRect client(0, 0, 0, 0);
  // Before the control has a window, the client size is taken as 0 x 0 and no repaint is
  // requested.
  if (m_hWnd != nullptr) GetClientRect(&client);
  SIZE size{client.Width(), client.Height()};
  m_pZoom->SetClientSize(&size);
  CRect view(0, 0, 0, 0);
  for (const CDCode* p : {m_pOld, m_pEdited}) {
    if (p == nullptr) continue;
    RECT r;
    p->GetExtent(&r);
    view.UnionRect(&view, &r);
  }
  // With no aperture, or only empty extents, a 100 x 100 view stands in so that the zoom still
  // gets an area.
  if (view.IsRectEmpty()) view = CRect(0, 0, 100, 100);
  // The margin follows the longer side: a 600 x 300 extent gets 60 on every side and becomes 720 x
  // 420.
  const LONG nMargin = std::max(view.Width(), view.Height()) / 10;
  view.InflateRect(nMargin, nMargin);
  m_pZoom->SetViewRect(&view);
  if (m_hWnd != nullptr) Invalidate();
}

void CDCodePreview::DrawDCode(CDC* pDC, const CDCode* pDCode, COLORREF cr) {
  CPen pen(PS_SOLID, 1, cr);
  CBrush brush(cr);
  // Declared after the pen and brush, the scope is destroyed first and deselects them before they
  // are deleted.
  CDrawScope scope(pDC, &pen, &brush);
  DCodeDrawContext context;
  context.pZoom = m_pZoom;
  context.crColor = cr;
  const POINT origin{0, 0};
  pDCode->Draw(pDC, &origin, &context, 0, FALSE, FALSE);
}

void CDCodePreview::Paint(CDC* pDC, int nWidth, int nHeight) {
  if (m_pTransparent == nullptr || m_pZoom == nullptr) return;
  if (!m_pTransparent->Begin(pDC, nWidth, nHeight, RGB(0, 0, 0), 32)) return;
  // The old aperture gets the first layer and the edited one the second. EndLayer is called even
  // when NextLayer gave no context to draw on.
  for (auto [pDCode, cr] : {std::pair{m_pOld, OLD_COLOR}, std::pair{m_pEdited, EDITED_COLOR}}) {
    if (pDCode == nullptr) continue;
    CDC* pLayerDC = m_pTransparent->NextLayer(nullptr);
    if (pLayerDC != nullptr) DrawDCode(pLayerDC, pDCode, cr);
    m_pTransparent->EndLayer(1);
  }
  m_pTransparent->End();
}

BOOL CDCodePreview::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // The fill matches the background given to Begin, so the control stays black when Paint returns
  // early. TRUE tells Windows that the erasing is done.
  pDC->FillSolidRect(&client, RGB(0, 0, 0));
  return TRUE;
}

void CDCodePreview::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Paint(&dc, client.Width(), client.Height());
}

void CDCodePreview::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  FitView();
}
