// CIndexPainter: paints features in colours that number them.
#include "model/IndexPainter.h"

#include <base/Collections.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include "draw/DrawBase.h"
#include "draw/OutlineIndex.h"
#include "draw/VoidIndex.h"

namespace {

// A number as the colour whose 32-bit pixel in a 32-bit canvas reads back as that number.
COLORREF NumberToColor(int nNumber) {
  // The unsigned cast keeps the shifts free of sign extension; -1 becomes 0xFFFFFFFF and ends up
  // as the colour 0xFFFFFF.
  const auto n = static_cast<DWORD>(nNumber);
  // COLORREF keeps red in its low byte where a 32-bit pixel keeps blue, so the two outer bytes
  // change places: 0x010203 becomes 0x030201. Bits above the low 24 are dropped, so 0x1000001 gets
  // the same colour as 1.
  return ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
}

}  // namespace

// The engine gets plain pointers to the two caches, which this object goes on owning. When no
// engine is created m_pDraw stays null, and the public drawing and counting methods test for that.
CIndexPainter::CIndexPainter()
    : m_pOutlines(std::make_unique<COutlineIndexCache>()), m_pVoids(std::make_unique<CVoidIndexCache>()) {
  m_pDraw = static_cast<CDrawBase*>(GetICreateGraphicObj()->CreateDraw());
  if (m_pDraw == nullptr) return;
  m_pDraw->SetOutlineCache(m_pOutlines.get());
  m_pDraw->SetVoidCache(m_pVoids.get());
}

long long CIndexPainter::GetVoidTestCount() {
  return m_pDraw != nullptr ? m_pDraw->GetVoidTestCount() : 0;
}

// The results are zeroed before the engine is asked, so a painter without an engine reports 0
// instead of leaving the caller's variables unset.
void CIndexPainter::GetPaintWork(long long* pPoints, long long* pEdges) {
  if (pPoints != nullptr) *pPoints = 0;
  if (pEdges != nullptr) *pEdges = 0;
  if (m_pDraw != nullptr) m_pDraw->GetPaintWork(pPoints, pEdges);
}

void CIndexPainter::GetIndexWork(long long* pCells, long long* pEdges, long long* pChords) {
  if (pCells != nullptr) *pCells = 0;
  if (pEdges != nullptr) *pEdges = 0;
  if (pChords != nullptr) *pChords = 0;
  if (m_pDraw != nullptr) m_pDraw->GetIndexWork(pCells, pEdges, pChords);
}

// The body runs before the members are destroyed, so the engine reference is given up while the
// caches lent to it still exist.
CIndexPainter::~CIndexPainter() {
  if (m_pDraw != nullptr) m_pDraw->Release();
}

// Sources are tried in a fixed order: the fixed number, the feature's item data in mode 1, its
// index in the collecting array, then the counter. The last two advance whenever they are used, so
// call this once per feature.
BOOL CIndexPainter::NextColor(IFeature* pFeature, COLORREF* pColor) {
  int nNumber = 0;
  if (m_bFixedColor) {
    nNumber = m_nFixedColor;
  } else if (m_nColorMode == 1) {
    nNumber = pFeature->GetItemData();
    // Item data of -1 keeps the feature unpainted; this is the one case that returns FALSE.
    if (nNumber == -1) return FALSE;
  } else if (m_pCollect != nullptr) {
    // Add returns the index of the new entry, so a number read from a pixel leads straight back to
    // the feature in the array.
    nNumber = static_cast<int>(m_pCollect->Add(pFeature));
  } else {
    nNumber = ++m_nCounter;
  }
  // At these depths the number shrinks to a yes or no: 7 gives 1, and 0 stays 0.
  if (m_nBitCount == 1 || m_nBitCount == 8) {
    *pColor = nNumber != 0 ? 1 : 0;
  } else {
    *pColor = NumberToColor(nNumber);
  }
  return TRUE;
}

void CIndexPainter::DrawLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, BOOL bIndexPositiveOnly, int nNegativeColor,
                              CPtrArray* pCollect, BOOL bWithPads, BOOL bWithStrokes, BOOL bPadsAsPixels) {
  if (m_pDraw == nullptr || pLayer == nullptr) return;
  m_pCollect = pCollect;
  // The null entry takes index 0, so in an array handed over empty the first feature gets 1 and 0
  // stays free for unnumbered areas.
  if (pCollect != nullptr) pCollect->Add(nullptr);
  m_nCounter = 0;
  CDrawBase::SelectReady(pDC, 0, TRUE);
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    const bool bPositive = pLogic->GetPolarity() != 0;
    // Later layers cover earlier ones. With bIndexPositiveOnly, positive layers are numbered and
    // the others paint 0, wiping the numbers beneath them. Otherwise nothing is numbered: positive
    // layers paint 0 and the others nNegativeColor.
    if (bIndexPositiveOnly) {
      m_bFixedColor = !bPositive;
      m_nFixedColor = 0;
    } else {
      m_bFixedColor = TRUE;
      m_nFixedColor = bPositive ? 0 : nNegativeColor;
    }
    DrawLogicLayer(pDC, pZoom, pLogic, pApertures, bWithPads, bWithStrokes, bPadsAsPixels);
  }
  CDrawBase::ReleaseReady(pDC);
  // The array belongs to the caller, so its pointer must not outlive this call.
  m_pCollect = nullptr;
  m_bFixedColor = FALSE;
}

// The painting order also settles the numbers: with the counter at 0, two lines and one pad get 1,
// 2 and 3. Pads come last and so lie on top within their layer.
void CIndexPainter::DrawLogicLayer(CDC* pDC, IZoom* pZoom, ILogicLayer* pLogic, IDCodeManager* pApertures,
                                   BOOL bWithPads, BOOL bWithStrokes, BOOL bPadsAsPixels) {
  auto paintAll = [&](int nCount, auto getter) {
    for (int k = 0; k < nCount; ++k) {
      IFeature* pFeature = getter(k);
      // Deleted features are passed over before a number is taken, so they leave no gap in the
      // numbering.
      if (!pFeature->IsDeleted()) Paint(pDC, pZoom, pFeature, pApertures);
    }
  };
  if (bWithStrokes) {
    paintAll(pLogic->GetLineCount(), [&](int k) -> IFeature* { return pLogic->GetLine(k); });
    paintAll(pLogic->GetArcCount(), [&](int k) -> IFeature* { return pLogic->GetArc(k); });
    paintAll(pLogic->GetSurfaceCount(), [&](int k) -> IFeature* { return pLogic->GetSurface(k); });
    paintAll(pLogic->GetTextCount(), [&](int k) -> IFeature* { return pLogic->GetText(k); });
  }
  if (!bWithPads) return;
  for (int k = 0; k < pLogic->GetPadCount(); ++k) {
    IPad* pPad = pLogic->GetPad(k);
    if (pPad->IsDeleted()) continue;
    if (bPadsAsPixels) {
      PaintPixel(pDC, pZoom, pPad);
    } else {
      Paint(pDC, pZoom, pPad, pApertures);
    }
  }
}

void CIndexPainter::PaintPixel(CDC* pDC, IZoom* pZoom, IFeature* pFeature) {
  POINT pt;
  static_cast<IPad*>(pFeature)->GetCenter(&pt);
  // The number is taken before the visibility test, so every tile numbers the same pads alike.
  COLORREF cr = 0;
  if (!NextColor(pFeature, &cr)) return;
  // A margin of one unit gives the centre an area to test: (100, 50) yields 99, 49, 101, 51. It
  // must be built before LPtoDP replaces pt with device coordinates.
  const RECT rc = {pt.x - 1, pt.y - 1, pt.x + 1, pt.y + 1};
  if (!pZoom->IsRectVisible(&rc)) return;
  pZoom->LPtoDP(&pt);
  pDC->SetPixel(pt, cr);
}

void CIndexPainter::Paint(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pApertures) {
  const int nType = pFeature->GetTypeCode();
  // This test precedes NextColor, so a type that cannot be drawn uses up no number.
  if (nType < OBJ_PAD || nType > OBJ_TEXT) return;
  COLORREF cr = 0;
  if (!NextColor(pFeature, &cr)) return;
  m_pDraw->SetHighlightColor(cr);
  // The drawing calls find the pen and brush of their colour selected, or borrow the pen of
  // their width, instead of making tools of their own for the one feature.
  CDrawBase::RecolorReady(cr);
  switch (nType) {
    case OBJ_PAD: m_pDraw->DrawPad(pDC, pZoom, static_cast<IPad*>(pFeature), pApertures, cr); break;
    case OBJ_LINE: m_pDraw->DrawLine(pDC, pZoom, static_cast<ILine*>(pFeature), pApertures, cr); break;
    case OBJ_ARC: m_pDraw->DrawArc(pDC, pZoom, static_cast<IArc*>(pFeature), pApertures, cr); break;
    case OBJ_SURFACE: m_pDraw->DrawSurface(pDC, pZoom, static_cast<ISurface*>(pFeature), cr); break;
    default: m_pDraw->DrawText(pDC, pZoom, static_cast<IText*>(pFeature), cr); break;
  }
}

void CIndexPainter::DrawFeatures(CDC* pDC, IZoom* pZoom, const CPtrArray* pFeatures, IDCodeManager* pApertures) {
  if (m_pDraw == nullptr || pFeatures == nullptr) return;
  // Numbers start at 1 for every call; nothing of an earlier layer drawing carries over.
  m_pCollect = nullptr;
  m_nCounter = 0;
  m_bFixedColor = FALSE;
  CDrawBase::SelectReady(pDC, 0, TRUE);
  // Null entries take no number, so with the counter in use the list A, null, B paints A as 1 and
  // B as 2.
  for (INT_PTR i = 0; i < pFeatures->GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(pFeatures->GetAt(i));
    // A selected feature takes the highlight colour, which Paint sets to its number: the
    // features are only read, so that several tiles may be painted at once.
    if (pFeature != nullptr) Paint(pDC, pZoom, pFeature, pApertures);
  }
  CDrawBase::ReleaseReady(pDC);
}

// The caller's numbers go through the fixed colour, which outranks item data even in mode 1.
// pNumbers needs an entry for each position of pFeatures, null features included, and several
// features may share a number.
void CIndexPainter::DrawNumbered(CDC* pDC, IZoom* pZoom, const CPtrArray* pFeatures, const int* pNumbers,
                                 IDCodeManager* pApertures) {
  if (m_pDraw == nullptr || pFeatures == nullptr || pNumbers == nullptr) return;
  m_pCollect = nullptr;
  m_bFixedColor = TRUE;
  CDrawBase::SelectReady(pDC, 0, TRUE);
  for (INT_PTR i = 0; i < pFeatures->GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(pFeatures->GetAt(i));
    m_nFixedColor = pNumbers[i];
    if (pFeature != nullptr) Paint(pDC, pZoom, pFeature, pApertures);
  }
  CDrawBase::ReleaseReady(pDC);
  m_bFixedColor = FALSE;
}
