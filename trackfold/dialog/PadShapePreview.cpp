// The aperture preview of the "Line-pad Convert" dialog.
#include "dialog/PadShapePreview.h"

#include "fit/FeatureGeometry.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <ui/PaintDC.h>

#include <algorithm>

namespace {

// Shows the selection and the candidate pad over each other and lets a click drop a feature. The
// candidate is one scratch pad whose aperture lives in a private table, so trying sizes never
// touches the layer's own table. SetCandidate rebuilds that aperture, ComputeView fits the view
// around pad and selection, and Paint draws both as separate layers. The selection list belongs to
// the caller and is changed in place by clicks.
constexpr COLORREF kSelectionColor = 0xFFFFFF;
// A COLORREF keeps red in its lowest byte, so 255 is pure red.
constexpr COLORREF kCandidateColor = 255;

}  // namespace

CPadShapePreview::CPadShapePreview(ICreateGraphicObj* pFactory)
    : m_pFactory(pFactory),
      m_pTransparent(CreateITransparent()),
      m_pDraw(pFactory != nullptr ? pFactory->CreateDraw() : nullptr),
      m_pZoom(CreateZoom()) {}

CPadShapePreview::~CPadShapePreview() = default;

void CPadShapePreview::Bind(CPtrArray* pSelection, IDCodeManager* pDCodes) {
  m_pSelection = pSelection;
  m_pDCodes = pDCodes;
}

// Creates the pad and its table on first need and keeps them; a failed creation is tried again on
// the next call.
BOOL CPadShapePreview::EnsureScratch() {
  if (!m_pPad && m_pFactory != nullptr) m_pPad.Reset(m_pFactory->CreatePad());
  if (!m_pScratch) m_pScratch.Reset(CreateIDCodeManager());
  return m_pPad && m_pScratch;
}

void CPadShapePreview::SetCandidate(LONG nWidth, LONG nHeight, const POINT& centre, int nShape, int nAngle) {
  if (!EnsureScratch()) return;
  // The pad refers to its aperture by code only, so it can be placed before that aperture is
  // defined.
  m_pPad->SetCenterAndDCode(centre, kCandidateDCode);
  const auto fAngle = static_cast<float>(nAngle);
  // A size the table refuses leaves no candidate rather than the previous one.
  m_pScratch->DeleteDCode(kCandidateDCode);
  switch (nShape) {
    // A circle has one size, so 30 by 50 gives a diameter of 30, and the angle plays no part.
    case DCODE_ROUND: m_pScratch->AddCircle(std::min(nWidth, nHeight), kCandidateDCode, 0); break;
    case DCODE_RECT: m_pScratch->AddRect(nWidth, nHeight, fAngle, kCandidateDCode, 0); break;
    case DCODE_ROUNDRECT: m_pScratch->AddRoundRect(nWidth, nHeight, fAngle, kCandidateDCode, 0, 0); break;
    case DCODE_OBLONG: m_pScratch->AddOblong(nWidth, nHeight, fAngle, kCandidateDCode, 0); break;
    // Reached for a shape outside the four, such as -1 when the list has no choice; no candidate
    // is then drawn.
    default: m_pScratch->DeleteDCode(kCandidateDCode); break;
  }
  ComputeView();
}

void CPadShapePreview::SetMacro(BOOL bMacro) {
  m_bMacro = bMacro;
  if (m_hWnd != nullptr) Invalidate();
}

void CPadShapePreview::ComputeView() {
  if (!m_pZoom || m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  SIZE size = {client.Width(), client.Height()};
  m_pZoom->SetClientSize(&size);
  RECT rc = {0, 0, 0, 0};
  if (m_pSelection != nullptr) UnionFeatureRect(*m_pSelection, m_pDCodes, &rc);
  if (m_pPad && m_pScratch && m_pScratch->IsDCodeDefined(kCandidateDCode)) {
    RECT rcPad;
    m_pPad->GetRectByDCode(&rcPad, m_pScratch.Get());
    // With nothing selected rc is still all zeros, and joining it with the pad would pull the
    // origin into the view.
    const bool bEmpty = m_pSelection == nullptr || m_pSelection->GetSize() == 0;
    rc = bEmpty ? rcPad
                : RECT{std::min(rc.left, rcPad.left), std::min(rc.top, rcPad.top), std::max(rc.right, rcPad.right),
                       std::max(rc.bottom, rcPad.bottom)};
  }
  // A tenth of the longer side goes on every edge: 0, 0, 400, 200 becomes -40, -40, 440, 240. The
  // sums are made in 64 bits and clamped to LONG.
  const long long nMargin =
      std::max(static_cast<long long>(rc.right) - rc.left, static_cast<long long>(rc.bottom) - rc.top) / 10;
  RECT rcView = {SatLong(rc.left - nMargin), SatLong(rc.top - nMargin), SatLong(rc.right + nMargin),
                 SatLong(rc.bottom + nMargin)};
  // A single point has no extent and gets no margin, so a fixed area stands in for the empty view.
  if (rcView.right <= rcView.left || rcView.bottom <= rcView.top) rcView = RECT{0, 0, 100, 100};
  m_pZoom->SetViewRect(&rcView);
  Invalidate();
}

void CPadShapePreview::DrawSelection(CDC* pDC, COLORREF cr) {
  if (m_pSelection == nullptr) return;
  CPen pen(PS_SOLID, 1, cr);
  CBrush brush(cr);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  m_pDraw->SetHighlightColor(cr);
  for (INT_PTR i = 0; i < m_pSelection->GetSize(); ++i) {
    m_pDraw->DrawFeature(pDC, m_pZoom.Get(), FeatureAt(*m_pSelection, i), m_pDCodes, cr);
  }
  // The old objects go back first, because a pen or brush must not be destroyed while selected
  // into a device context.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CPadShapePreview::Paint(CDC* pDC, int nWidth, int nHeight) {
  CRect client(0, 0, nWidth, nHeight);
  // Filled before the checks below, so the control is black even when a drawing helper is missing.
  pDC->FillSolidRect(&client, RGB(0, 0, 0));
  if (!m_pTransparent || !m_pDraw || !m_pZoom || !EnsureScratch()) return;
  if (!m_pTransparent->Begin(pDC, nWidth, nHeight, RGB(0, 0, 0), 32)) return;
  if (CDC* pLayer = m_pTransparent->NextLayer(nullptr)) DrawSelection(pLayer, kSelectionColor);
  m_pTransparent->EndLayer(1);
  if (CDC* pLayer = m_pTransparent->NextLayer(nullptr)) {
    if (m_bMacro) {
      DrawSelection(pLayer, kCandidateColor);
    } else if (m_pScratch->IsDCodeDefined(kCandidateDCode)) {
      m_pDraw->DrawPad(pLayer, m_pZoom.Get(), m_pPad.Get(), m_pScratch.Get(), kCandidateColor);
    }
  }
  m_pTransparent->EndLayer(1);
  m_pTransparent->End();
}

// Paint covers the whole client area, so erasing first would only cause flicker.
BOOL CPadShapePreview::OnEraseBkgnd(CDC*) {
  return TRUE;
}

void CPadShapePreview::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Paint(&dc, client.Width(), client.Height());
}

void CPadShapePreview::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  if (!m_pZoom) return;
  SIZE size = {cx, cy};
  m_pZoom->SetClientSize(&size);
}

// The point must be in board coordinates, and the caller must have checked the selection and
// m_pDraw. A distance of -1 rules a feature out, and the earlier one wins a tie: 7, 3, 3 gives
// index 1.
INT_PTR CPadShapePreview::NearestFeature(POINT pt) {
  INT_PTR nBest = -1;
  int nBestDistance = INT_MAX;
  for (INT_PTR i = 0; i < m_pSelection->GetSize(); ++i) {
    const int nDistance = m_pDraw->PtInFeature(&pt, FeatureAt(*m_pSelection, i), m_pDCodes);
    if (nDistance == -1 || nDistance >= nBestDistance) continue;
    nBestDistance = nDistance;
    nBest = i;
  }
  return nBest;
}

void CPadShapePreview::OnLButtonDown(UINT nFlags, CPoint point) {
  // Needs more than one feature, so a click can never empty the selection.
  if (m_bClickEnabled && m_pSelection != nullptr && m_pSelection->GetSize() > 1 && m_pDraw && m_pZoom) {
    POINT pt = point;
    m_pZoom->DPtoLP(&pt);
    const INT_PTR nNearest = NearestFeature(pt);
    if (nNearest != -1) {
      // Unmarked before the removal, after which the index would name the next feature or none.
      FeatureAt(*m_pSelection, nNearest)->SetSelected(0);
      m_pSelection->RemoveAt(nNearest);
      Invalidate();
      if (CWnd* pParent = GetParent()) {
        // SendMessage returns only after the dialog has handled the removal, so the new fit is
        // done before the view is computed.
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kFeatureRemoved), reinterpret_cast<LPARAM>(m_hWnd));
      }
      // Needed for a macro pad, where the dialog's refresh sets no candidate and so does not
      // recompute the view.
      ComputeView();
    }
  }
  CStatic::OnLButtonDown(nFlags, point);
}
