// The command "DeleteSmallMillVoid": each void drawn filled on one reused canvas and measured by
// its painted pixels.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <strakel/Function_DeleteSmallMillVoid.h>
#include <strakel/UndoModifyFeature.h>

#include <algorithm>
#include <cmath>

#include "boardcheck/BoardCheckDlgs.h"
#include "mill/DeleteSmallVoidDlg.h"
#include "res/StrakelResource.h"

namespace {

constexpr double kUnitsPerTenthSqrtMm = 10 * UNITS_PER_MM;  // the side of 10 x sqrt(A) mm
constexpr double kPixelsPerMm2 = 387.5007750015405;         // 1 / 0.0508^2
constexpr double kPixelsPerUnit = 0.005;
constexpr COLORREF kWhite = 0xFFFFFF;

// The canvas, the window on the board it shows and what draws on it, made once per run.
struct MEASURE {
  CQvRef<IDib> pDib;
  CQvRef<IZoom> pZoom;
  CQvRef<IDraw> pDraw;
  CQvRef<ISurface> pSurface;
  long nSide = 0;
  int nLimit = 0;
};

// The canvas pixels a drawing of the board rectangle can touch: its pixel box grown by a margin
// for the pen, within the canvas.
CRect PixelBox(MEASURE& m, const RECT& rc) {
  constexpr int kPenMargin = 4;
  CRect box(rc);
  m.pZoom->LPtoDP(&box);
  box.NormalizeRect();
  box.InflateRect(kPenMargin, kPenMargin);
  const CSize size = m.pDib->GetSize();
  const CRect grown = box;
  const CRect canvas(0, 0, size.cx, size.cy);
  box.IntersectRect(&grown, &canvas);
  return box;
}

// The painted pixels in the box, counted up to one beyond the limit; the box is cleared again so
// that the canvas is all 0 for the next void.
bool FewPixelsIn(MEASURE& m, const CRect& box) {
  DWORD nSize = 0;
  BYTE* pBits = m.pDib->GetBits(&nSize);
  if (pBits == nullptr || box.IsRectEmpty()) return true;
  const LONG nPitch = (m.pDib->GetSize().cx + 3) / 4 * 4;
  int nCount = 0;
  for (LONG y = box.top; y < box.bottom; ++y) {
    BYTE* pRow = pBits + static_cast<size_t>(y) * nPitch;
    for (LONG x = box.left; x < box.right; ++x) nCount += pRow[x] != 0 && nCount <= m.nLimit ? 1 : 0;
    std::fill(pRow + box.left, pRow + box.right, BYTE{0});
  }
  return nCount <= m.nLimit;
}

// Draws the void about its centre and answers whether it covers at most the limit; a void
// wider than the window, or a canvas without a context, is kept. Only the void's box is
// counted and cleared: nothing is drawn outside it, and the rest of the canvas stays 0.
bool IsSmallVoid(MEASURE& m, IMillPoly* pPoly, int nVoid, POINT& centre) {
  m.pSurface->SetOutline(pPoly->GetVoidPoints(nVoid), pPoly->GetVoidPointCount(nVoid), 0);
  RECT rc;
  m.pSurface->GetRectByDCode(&rc, nullptr);
  if (static_cast<LONGLONG>(rc.right) - rc.left > m.nSide || static_cast<LONGLONG>(rc.bottom) - rc.top > m.nSide)
    return false;
  centre = POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
  RECT view{SatSub(centre.x, m.nSide / 2), SatSub(centre.y, m.nSide / 2), 0, 0};
  view.right = SatAdd(view.left, m.nSide);
  view.bottom = SatAdd(view.top, m.nSide);
  m.pZoom->SetViewRect(&view);
  CDC* pDC = m.pDib->GetDC(0, FALSE);
  if (pDC == nullptr) return false;
  CPen pen(PS_SOLID, 1, kWhite);
  CBrush brush(kWhite);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  m.pDraw->DrawSurface(pDC, m.pZoom.Get(), m.pSurface.Get(), kWhite);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  m.pDib->ReleaseDC();
  return FewPixelsIn(m, PixelBox(m, rc));
}

}  // namespace

void CFunction_DeleteSmallMillVoid::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_DELETE_SMALL_VOID_BUSY);
}

void CFunction_DeleteSmallMillVoid::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  CDeleteSmallVoidDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  if (dlg.DoModal() != IDOK) return;
  ILayerList* pList = pData->GetLayerList();
  ILayer* pLayer = dlg.m_nLayer >= 0 && dlg.m_nLayer < pList->GetLayerCount() ? pList->GetLayer(dlg.m_nLayer) : nullptr;
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_MILL) return;
  DeleteSmallMillVoid(static_cast<IMillLayer*>(pLayer), dlg.m_dArea, pInfo);
}

long CFunction_DeleteSmallMillVoid::WindowSide(double fArea) {
  return TruncTo<long>(std::sqrt(fArea) * kUnitsPerTenthSqrtMm);
}

int CFunction_DeleteSmallMillVoid::PixelLimit(double fArea) {
  return IMath::Long(fArea * kPixelsPerMm2);
}

BOOL CFunction_DeleteSmallMillVoid::AreaSmallThan(IDib* pDib, int nLimit) {
  DWORD nSize = 0;
  const BYTE* pBits = pDib->GetBits(&nSize);
  if (pBits == nullptr) return TRUE;
  int nCount = 0;
  for (DWORD i = 0; i < nSize; ++i) {
    if (pBits[i] != 0 && ++nCount > nLimit) return FALSE;
  }
  return TRUE;
}

int CFunction_DeleteSmallMillVoid::DeleteSmallMillVoid(IMillLayer* pLayer, double fArea, IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  const CString sTitle = StrakelString(IDS_DELETE_SMALL_VOID);
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText("---" + sTitle + "---", nullptr, nullptr);
  }
  MEASURE m;
  m.nSide = WindowSide(fArea);
  const int nPixels = TruncTo<int>(m.nSide * kPixelsPerUnit);
  m.pDib = CQvRef<IDib>(CreateIDib());
  if (m.pDib) {
    const COLORREF colors[2] = {kWhite, 0};
    m.pDib->SetLayerPalette(colors, 2);
  }
  if (!m.pDib || nPixels <= 0 || !m.pDib->Create((nPixels + 3) / 4 * 4, nPixels, 8)) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_DO));
    return -1;
  }
  m.nLimit = PixelLimit(fArea);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  m.pSurface = CQvRef<ISurface>(pFactory->CreateSurface());
  m.pZoom = CQvRef<IZoom>(CreateZoom());
  m.pDraw = CQvRef<IDraw>(pFactory->CreateDraw());
  if (!m.pSurface || !m.pZoom || !m.pDraw) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_DO));
    return -1;
  }
  SIZE client{nPixels, nPixels};
  m.pZoom->SetClientSize(&client);
  CQvRef<CUndoModifyFeature> pUndo(new CUndoModifyFeature(sTitle));
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  int nCount = 0;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted() || pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    bool bRecorded = false;
    for (int v = pPoly->GetVoidCount() - 1; v >= 0; --v) {
      POINT centre{0, 0};
      if (!IsSmallVoid(m, pPoly, v, centre)) continue;
      ++nCount;
      CString sLine;
      sLine.Format("---%d. %s", nCount, XYText(pUnit, centre).GetString());
      if (pOutput != nullptr) pOutput->OutputPos(sLine, pLayer, &centre);
      if (!bRecorded) pUndo->PushFeature(pPoly);
      bRecorded = true;
      pPoly->RemoveVoid(v);
    }
  }
  if (pUndo->GetFeatureCount() > 0) {
    IGraphicWnd* pView = pInfo->GetGraphicWnd();
    if (pView != nullptr) {
      pView->SetModifiedFlag(TRUE);
      pView->Invalidate(nullptr, TRUE);
    }
    if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(pUndo.Detach());
  }
  CString sDone;
  sDone.Format(StrakelString(IDS_VOIDS_DELETED), nCount);
  AfxMessageBox(sDone);
  return nCount;
}
