// CDrawBase: drawing of whole layers and of the board: the layer order, transparency, inverse
// power-ground layers, step units, layer marks and the drawn extent. Graphic layers draw
// through the spatial index of their logic layers, so that features far outside the view
// are never visited.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <common/GrowRect.h>
#include <corekit/IDib.h>
#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "model/features/EditStamp.h"
#include "model/SaturatedRect.h"
#include "DrawBase.h"
#include "DrawTools.h"
#include "DrawWorkers.h"
#include "FeatureIndex.h"
#include "DrawShared.h"

namespace {

// Builds the picture of a board one layer at a time. DrawLayers is the way in: it sorts the
// visible layers, then draws straight on a printer page or, on screen, on canvases of an
// ITransparent between its Begin and End. With two or more threads, simple graphic layers are
// drawn ahead in waves on canvases of the engine, which wait in m_pendingCanvases until
// MergePending puts them on the picture in layer order. Whatever draws on the picture directly
// must therefore merge the pending ones first. While m_pUnit is set, features are drawn as a step
// unit's copy, without the index and without workers.
constexpr COLORREF BROWSE_BACKGROUND = 0x808080;

// Which features of a logic layer a pass draws.
enum DRAW_PASS { PASS_STROKES = 1, PASS_FLASHES = 2 };

// Browse handling of one pass: every feature, the features in the browse, or the others.
enum BROWSE_RULE { BROWSE_ALL = 0, BROWSE_IN = 1, BROWSE_OUT = 2 };

// A colour as a pixel of a 32-bit canvas.
DWORD PixelOf(COLORREF cr) { return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }

}  // namespace

// LineTo leaves out its end point, hence the + 1: with c.x = 10 and a = 3 the bar covers pixels 7
// to 13, the same length on both sides of the centre.
void CDrawBase::DrawPlus(CDC* pDC, POINT c, int a) {
  pDC->MoveTo(c.x - a, c.y);
  pDC->LineTo(c.x + a + 1, c.y);
  pDC->MoveTo(c.x, c.y - a);
  pDC->LineTo(c.x, c.y + a + 1);
}

// A mirrored unit shows the opposite side, so its copy takes the features of the mirror layer. A
// negative answer means that the list has no mirror for this layer, and the layer stands for
// itself.
ILayer* CDrawBase::UnitLayer(ILayerList* pList, IUnit* pUnit, ILayer* pLayer) {
  if (!pUnit->IsMirrored()) return pLayer;
  const int nMirror = pList->GetMirrorLayer(pLayer);
  return nMirror >= 0 ? pList->GetLayer(nMirror) : pLayer;
}

// Moves and grows in one step: (0, 0, 100, 50) with dx 10, dy 0 and fBy 5 gives (5, -5, 115, 55).
// The sums are made in double, so coordinates near the ends of the integer range do not overflow
// before SaturatedRect gets them.
RECT CDrawBase::MovedRect(const RECT& r, double dx, double dy, double fBy) {
  return SaturatedRect(r.left + dx - fBy, r.top + dy - fBy, r.right + dx + fBy,
                       r.bottom + dy + fBy);
}

// There is no test for an empty r, so the caller joins only rectangles that hold something, as
// GetDrawRect does.
void CDrawBase::JoinRect(RECT* pInto, const RECT& r) {
  pInto->left = std::min(pInto->left, r.left);
  pInto->top = std::min(pInto->top, r.top);
  pInto->right = std::max(pInto->right, r.right);
  pInto->bottom = std::max(pInto->bottom, r.bottom);
}

CFeatureIndex* CDrawBase::IndexEntry(ILogicLayer* pLogic) {
  // Layers drawn on worker threads find their entry here without changing anything.
  auto it = m_indexes.find(pLogic);
  // A first request changes the map, so the entry must exist before workers ask for it; DrawAhead
  // and BuildIndexes see to that on the calling thread. The map holds pointers to the indexes, so
  // the address returned stays good when the map grows.
  if (it == m_indexes.end()) it = m_indexes.emplace(pLogic, std::make_unique<CFeatureIndex>()).first;
  return it->second.get();
}

CFeatureIndex* CDrawBase::IndexOf(IPhysicLayer*, ILogicLayer* pLogic) {
  CFeatureIndex* pIndex = IndexEntry(pLogic);
  const unsigned nStamp = editstamp::Get();
  // Build changes the index in place. It must have run before worker threads read the same index.
  if (!pIndex->IsCurrent(pLogic, nStamp)) pIndex->Build(pLogic, nStamp);
  return pIndex;
}

// While building is deferred, a stale index is not rebuilt here but answered with null, and the
// caller goes through the features itself. The drawing is then slower but does not wait for a
// build. BuildIndexes ends the deferral.
CFeatureIndex* CDrawBase::DrawingIndexOf(ILogicLayer* pLogic) {
  if (!m_bIndexesDeferred) return IndexOf(nullptr, pLogic);
  CFeatureIndex* pIndex = IndexEntry(pLogic);
  return pIndex->IsCurrent(pLogic, editstamp::Get()) ? pIndex : nullptr;
}

// Brings the indexes of the graphic layers up to date on the workers and returns how many had to
// be built, 0 when none was stale or there is no layer list. The deferral is lifted first, so from
// here on DrawingIndexOf builds what it finds stale.
int CDrawBase::BuildIndexes(IGraphicData* pData) {
  m_bIndexesDeferred = FALSE;
  ILayerList* pList = pData->GetLayerList();
  if (pList == nullptr) return 0;
  PruneIndexes(pList);
  const unsigned nStamp = editstamp::Get();
  std::vector<std::pair<ILogicLayer*, CFeatureIndex*>> stale;
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
    for (int k = 0; k < pPhysic->GetLogicLayerCount(); k++) {
      ILogicLayer* pLogic = pPhysic->GetLogicLayer(k);
      // Entries are made in this loop, on the calling thread, because IndexEntry may insert into
      // the map. The workers get finished pointers and leave the map alone.
      CFeatureIndex* pIndex = IndexEntry(pLogic);
      if (!pIndex->IsCurrent(pLogic, nStamp)) stale.emplace_back(pLogic, pIndex);
    }
  }
  // Each index reads its own logic layer only.
  CDrawWorkers::Instance().Run(static_cast<int>(stale.size()), [&](int i) {
    const auto& [pLogic, pIndex] = stale[static_cast<size_t>(i)];
    pIndex->Build(pLogic, nStamp);
  });
  return static_cast<int>(stale.size());
}

// The kind decides the cast, so GetLayerKind must agree with the real type of the layer. A kind
// without a branch gets its marks only. The marks come last and lie over the features.
void CDrawBase::DrawLayer(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    DrawGraphicLayer(pDC, pZoom, static_cast<IPhysicLayer*>(pLayer));
  } else if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
    DrawDrlLayer(pDC, pZoom, static_cast<IDrlLayer*>(pLayer));
  } else if (pLayer->GetLayerKind() == LAYER_KIND_MILL && pDC->IsPrinting()) {
    PrintMillLayer(pDC, pZoom, static_cast<IMillLayer*>(pLayer));
  } else if (pLayer->GetLayerKind() == LAYER_KIND_MILL) {
    DrawMillLayer(pDC, pZoom, static_cast<IMillLayer*>(pLayer));
  } else if (pLayer->GetLayerKind() == LAYER_KIND_PANEL) {
    DrawPanelLayer(pDC, pZoom, static_cast<IPanelLayer*>(pLayer));
  } else if (pLayer->GetLayerKind() == LAYER_KIND_TEST) {
    DrawTestLayer(pDC, pZoom, static_cast<ITestLayer*>(pLayer));
  }
  DrawLayerMarks(pDC, pZoom, pLayer);
}

void CDrawBase::DrawLayerMarks(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  const int nMarks = pLayer->GetMarkCount();
  if (nMarks == 0) return;
  // The arms reach 5000 board units, but at least 10 pixels, so that a mark stays visible when
  // zoomed out. The pen is a thirtieth of that and at least 3: b = 300 gives 10 pixels, b = 60
  // gives 3.
  const int b = std::max<int>(10, pZoom->LPtoDP(5000));
  CDrawTools tools(pDC, this, m_geo.crHighlight, std::max(3, b / 30), FALSE);
  for (int i = 0; i < nMarks; i++) {
    POINT pt;
    pLayer->GetMark(&pt, i);
    const RECT square = RectAround(pt, 5000, 5000);
    if (!pZoom->IsRectVisible(&square)) continue;
    pZoom->LPtoDP(&pt);
    pDC->MoveTo(pt.x - b, pt.y - b);
    pDC->LineTo(pt.x + b, pt.y + b);
    pDC->MoveTo(pt.x - b, pt.y + b);
    pDC->LineTo(pt.x + b, pt.y - b);
  }
}

void CDrawBase::DrawGraphicLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer) {
  const COLORREF crPad = LayerColor(pLayer->GetPadColor());
  const COLORREF crLine = LayerColor(pLayer->GetLineColor());
  const BOOL bPads = m_geo.bPadVisible && pLayer->IsPadsVisible();
  const BOOL bLines = m_geo.bLineVisible && pLayer->IsLinesVisible();
  const int nType = pLayer->GetLayerType();
  // Silkscreen layers take no part in browsing; they are drawn in full, as without it.
  const BOOL bBrowse = Shared().nBrowseMode != 0 && nType != LAYER_TYPE_SILKSCREEN_TOP &&
                       nType != LAYER_TYPE_SILKSCREEN_BOTTOM;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); i++) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    auto draw = [&](COLORREF crL, COLORREF crP, int nBrowse) {
      DrawLogicLayer(pDC, pZoom, pLayer, pLogic, crL, crP, nBrowse, bLines, bPads);
    };
    // A logic layer of other polarity is drawn in the background colour and so wipes out what the
    // logic layers before it left there. This makes the list order binding. It is drawn whole even
    // while browsing, since its cut-outs apply whichever nets are shown.
    if (pLogic->GetPolarity() != 1) {
      const COLORREF crBack = pDC->GetBkColor();
      draw(crBack, crBack, BROWSE_ALL);
      continue;
    }
    if (!bBrowse) {
      draw(crLine, crPad, BROWSE_ALL);
      continue;
    }
    // The features outside the browse go first, in grey, so that those in the browse lie over
    // them. On layers that are not current, or with the option off, the others do not show at all.
    if (pLayer->IsCurrent() && m_geo.bShowBrowseBk) {
      draw(BROWSE_BACKGROUND, BROWSE_BACKGROUND, BROWSE_OUT);
    }
    draw(crLine, crPad, BROWSE_IN);
  }
}

// Draws strokes first and pads after, so that pads lie on top of the lines that end in them. Each
// pass selects its pen and brush once through SelectReady and gives them back before the next pass
// starts.
void CDrawBase::DrawLogicLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer,
                               ILogicLayer* pLogic, COLORREF crLine, COLORREF crPad,
                               int nBrowse, BOOL bLines, BOOL bPads) {
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  auto shown = [nBrowse](IGraphicFeature* p) -> BOOL {
    if (p->IsDeleted()) return FALSE;
    if (nBrowse == BROWSE_IN) return InBrowse(p->GetNet());
    if (nBrowse == BROWSE_OUT) return !InBrowse(p->GetNet());
    return TRUE;
  };
  // The index gives the pads, lines and arcs near the view; without it (a step unit moves the
  // features, or the view covers most of the layer) every feature is culled on its own.
  std::vector<unsigned> near;
  BOOL bIndexed = FALSE;
  if (m_pUnit == nullptr) {
    RECT view;
    pZoom->GetClientRect(&view);
    pZoom->DPtoLP(&view);
    // The view is widened so that a feature centred outside it, but reaching in with its aperture,
    // is still found. A view 10000 wide with a largest aperture of 200 gets 200 + 200 + 1 = 401 on
    // each side.
    const double fMargin =
        LargestApertureOf(pDCodes) + (static_cast<double>(view.right) - view.left) / 50 + 1;
    view = MovedRect(view, 0, 0, fMargin);
    CFeatureIndex* pIndex = DrawingIndexOf(pLogic);
    bIndexed = pIndex != nullptr && pIndex->Query(view, near);
  }
  // One query serves three passes: ForEach picks from it by array number, 0 for pads, 1 for lines
  // and 2 for arcs. These numbers must agree with those the index was built with.
  auto each = [&](unsigned nArray, int nCount, auto&& fn) {
    CFeatureIndex::ForEach(near, bIndexed, nArray, nCount, fn);
  };
  // Style 0 selects a brush in the layer colour. The other styles get the null brush, which leaves
  // shapes as outlines.
  const BOOL bFill = m_geo.nLineWidthStyle == 0;
  // While browsing, texts go with the strokes in the line colour; otherwise with the flashes.
  const BOOL bTextsWithStrokes = nBrowse != BROWSE_ALL;
  auto texts = [&](COLORREF cr) {
    for (int i = 0; i < pLogic->GetTextCount(); i++) {
      IText* p = pLogic->GetText(i);
      if (shown(p)) DrawText(pDC, pZoom, p, cr);
    }
  };
  if (bLines) {
    SelectReady(pDC, crLine, bFill);
    each(1, pLogic->GetLineCount(), [&](int i) {
      ILine* p = pLogic->GetLine(i);
      if (shown(p)) DrawLine(pDC, pZoom, p, pDCodes, crLine);
    });
    each(2, pLogic->GetArcCount(), [&](int i) {
      IArc* p = pLogic->GetArc(i);
      if (shown(p)) DrawArc(pDC, pZoom, p, pDCodes, crLine);
    });
    // Surfaces and texts do not go through the index, so each one is looked at whatever the view.
    for (int i = 0; i < pLogic->GetSurfaceCount(); i++) {
      ISurface* p = pLogic->GetSurface(i);
      if (shown(p)) DrawSurface(pDC, pZoom, p, crLine);
    }
    if (bTextsWithStrokes) texts(crLine);
    ReleaseReady(pDC);
  }
  if (bPads) {
    SelectReady(pDC, crPad, bFill);
    if (!bTextsWithStrokes) texts(crPad);
    ROUND_PADS run;
    each(0, pLogic->GetPadCount(), [&](int i) {
      IPad* p = pLogic->GetPad(i);
      if (shown(p)) DrawPadInRun(pDC, pZoom, p, pDCodes, crPad, &run);
    });
    // The run must be flushed while the ready tools are still selected, or pads held back in it
    // would be missing from the picture.
    FlushRoundPads(pDC, &run);
    ReleaseReady(pDC);
  }
}

// Each thread has its own set, so workers drawing on different canvases never share a pen. The set
// belongs to the thread and not to the engine object, which is why the functions below compare the
// DC before they rely on it.
CDrawBase::READY_TOOLS& CDrawBase::Ready() {
  thread_local READY_TOOLS ready;
  return ready;
}

BOOL CDrawBase::ToolsReady(CDC* pDC, COLORREF cr, BOOL bFill) const {
  const READY_TOOLS& ready = Ready();
  return pDC == ready.pDC && cr == ready.cr && bFill == ready.bFill;
}

// Lends a second pen in the ready colour with another width. The answer is null for another DC or
// colour, or while the pen is out, and the caller must then make its own. The pen is kept between
// loans, so a row of lines of one width costs one pen.
CPen* CDrawBase::LendPen(CDC* pDC, COLORREF cr, int nWidth) {
  READY_TOOLS& ready = Ready();
  if (pDC != ready.pDC || cr != ready.cr || ready.bLent) return nullptr;
  if (ready.pLentPen == nullptr || ready.nLentWidth != nWidth) {
    // This destroys the pen of the former width. The borrower must have deselected it before
    // ReturnPen, and bLent keeps a pen still in use from being replaced.
    ready.pLentPen = std::make_unique<CPen>(PS_SOLID, nWidth, cr);
    ready.nLentWidth = nWidth;
  }
  ready.bLent = TRUE;
  return ready.pLentPen.get();
}

void CDrawBase::ReturnPen() { Ready().bLent = FALSE; }

void CDrawBase::SelectReady(CDC* pDC, COLORREF cr, BOOL bFill) {
  // Tools still selected are put back first. Otherwise pOldPen would be overwritten with the
  // earlier ready pen, and that pen destroyed while still selected in the DC.
  ReleaseReady(pDC);
  READY_TOOLS& ready = Ready();
  ready.pPen = std::make_unique<CPen>(PS_SOLID, 1, cr);
  ready.pOldPen = pDC->SelectObject(ready.pPen.get());
  if (bFill) {
    ready.pBrush = std::make_unique<CBrush>(cr);
    ready.pOldBrush = pDC->SelectObject(ready.pBrush.get());
  } else {
    // With the stock brush pBrush stays empty, which is why RecolorReady tests it before use.
    ready.pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  }
  ready.pDC = pDC;
  ready.cr = cr;
  ready.bFill = bFill;
}

// Changes the colour inside the selected pen and brush, which saves making and selecting new ones.
// ready.cr moves along, so that ToolsReady and LendPen compare with the new colour.
void CDrawBase::RecolorReady(COLORREF cr) {
  READY_TOOLS& ready = Ready();
  if (ready.pDC == nullptr || cr == ready.cr) return;
  ready.cr = cr;
  vx::SetSolidColor(ready.pPen->GetSafeHandle(), cr);
  if (ready.pBrush) vx::SetSolidColor(ready.pBrush->GetSafeHandle(), cr);
  // LendPen checks only the width of a kept pen, so one left in the old colour would be lent out
  // wrongly.
  if (ready.pLentPen) vx::SetSolidColor(ready.pLentPen->GetSafeHandle(), cr);
}

void CDrawBase::ReleaseReady(CDC* pDC) {
  READY_TOOLS& ready = Ready();
  if (ready.pDC == nullptr) return;
  // The former objects go back before the ready ones are destroyed, because a GDI object must not
  // be deleted while selected. pDC must be the one given to SelectReady. A second call finds
  // ready.pDC null and does nothing.
  pDC->SelectObject(ready.pOldPen);
  pDC->SelectObject(ready.pOldBrush);
  ready.pPen.reset();
  ready.pBrush.reset();
  ready.pLentPen.reset();
  ready.pDC = nullptr;
}

std::vector<ILayer*> CDrawBase::LayerOrder(ILayerList* pList, BOOL bOrdered) const {
  std::vector<ILayer*> layers;
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    if (pList->GetLayer(i)->IsVisible()) layers.push_back(pList->GetLayer(i));
  }
  if (!bOrdered) return layers;
  // Ordered drawing: the others in list order, then the current layer, then the drill layers
  // of type Drill, so that the work layer and the holes stay on top.
  ILayer* pCurrent = nullptr;
  for (ILayer* p : layers) {
    if (p->IsCurrent()) pCurrent = p;
  }
  auto isDrill = [](ILayer* p) {
    return p->GetLayerKind() == LAYER_KIND_DRILL && p->GetLayerType() == LAYER_TYPE_DRILL;
  };
  // For a list of Drill, Top, Bottom (current) and Silk the order becomes Top, Silk, Bottom,
  // Drill. A current layer that is itself a drill layer comes before the other drill layers.
  std::vector<ILayer*> order;
  for (ILayer* p : layers) {
    if (p != pCurrent && !isDrill(p)) order.push_back(p);
  }
  if (pCurrent != nullptr) order.push_back(pCurrent);
  for (ILayer* p : layers) {
    if (p != pCurrent && isDrill(p)) order.push_back(p);
  }
  return order;
}

void CDrawBase::DrawLayers(CDC* pDC, IZoom* pZoom, IGraphicData* pData,
                           ITransparent* pTransparent) {
  ILayerList* pList = pData->GetLayerList();
  if (pList == nullptr) return;
  PruneIndexes(pList);
  // DrawUnitCopies sets this while the layers are drawn, and it is read after the last one. It has
  // to be cleared for each picture.
  m_bUnitOutlines = FALSE;
  if (pDC->IsPrinting()) {
    // A printer page is drawn in the ordered way, straight on the page.
    for (ILayer* pLayer : LayerOrder(pList, TRUE)) {
      if (LayerSkipped(pLayer)) continue;
      DrawBoardLayer(pDC, pZoom, pList, pLayer);
      DrawOnLayerCanvas(pDC, pZoom, pData, pLayer);
      if (!pList->HasLayerType(pLayer)) DrawOtherLayerMap(pDC, pZoom, pLayer);
      DrawAfterLayer(pDC, pZoom, pData, pLayer, nullptr, pDC->GetBkColor());
    }
    if (m_bUnitOutlines && Shared().nBrowseMode == 0) DrawUnitOutlines(pDC, pZoom, pList);
    DrawOverBoard(pDC, pZoom, pData, nullptr, pDC->GetBkColor());
    return;
  }
  // A blender passed in takes precedence over the engine's own, and Begin then gets no DC.
  ITransparent* pBlend = pTransparent != nullptr ? pTransparent : m_pTransparent;
  if (pBlend == nullptr) return;
  RECT client;
  pZoom->GetClientRect(&client);
  const COLORREF crBack = pDC->GetBkColor();
  // The blender borrows the workers for this frame only. Each way out after this point takes the
  // runner away again, including the one where Begin fails.
  if (CDrawWorkers::GetThreadCount() >= 2) {
    pBlend->SetRunner([](int nJobs, const std::function<void(int)>& job) { CDrawWorkers::Instance().Run(nJobs, job); });
  }
  if (!pBlend->Begin(pTransparent != nullptr ? nullptr : pDC, client.right + 1,
                     client.bottom + 1, crBack, 32)) {
    pBlend->SetRunner(nullptr);
    return;
  }
  std::vector<ILayer*> order;
  // Transparent drawing keeps the plain list order; otherwise the current layer and the holes are
  // moved to the top.
  for (ILayer* pLayer : LayerOrder(pList, !m_geo.bDrawTransparent)) {
    if (!LayerSkipped(pLayer)) order.push_back(pLayer);
  }
  std::vector<DRAWN_LAYER> drawn(order.size());
  size_t nWaveEnd = 0;
  for (size_t k = 0; k < order.size(); k++) {
    ILayer* pLayer = order[k];
    if (k == nWaveEnd) {
      // The canvases of the last wave are taken again.
      MergePending(pBlend, crBack);
      // DrawAhead fills drawn[] for the layers up to nWaveEnd that workers may draw; the others
      // keep a null pDC and are drawn in this loop when their turn comes. An answer of
      // order.size() means that no further wave is tried in this frame.
      nWaveEnd = DrawAhead(order, k, pZoom, pBlend, crBack, &drawn);
    }
    if (drawn[k].pDC != nullptr) {
      FinishDrawnLayer(drawn[k].pDC, pZoom, pData, pList, pLayer);
      // The first layer was drawn on the picture's own layer and is ended at once. Other canvases
      // wait, so that neighbouring layers are merged in one call.
      if (drawn[k].nCanvas == ON_PICTURE) {
        pBlend->EndLayer(MergeMode());
      } else {
        m_pendingCanvases.push_back(drawn[k].nCanvas);
      }
    } else if (k == 0 || !DrawOnOwnCanvas(pLayer, pZoom, pData, pList, pBlend, crBack)) {
      // The waiting canvases belong under this layer, so they go on the picture before its canvas
      // is taken.
      MergePending(pBlend, crBack);
      CDC* pCanvas = pBlend->NextLayer(nullptr);
      if (pCanvas == nullptr) continue;
      pCanvas->SetBkColor(crBack);
      DrawBoardLayer(pCanvas, pZoom, pList, pLayer);
      DrawOnLayerCanvas(pCanvas, pZoom, pData, pLayer);
      if (!pList->HasLayerType(pLayer)) DrawOtherLayerMap(pCanvas, pZoom, pLayer);
      pBlend->EndLayer(MergeMode());
    }
    DrawAfterLayer(nullptr, pZoom, pData, pLayer, pBlend, crBack);
  }
  MergePending(pBlend, crBack);
  if (m_bUnitOutlines && Shared().nBrowseMode == 0) {
    OnFreshCanvas(nullptr, pBlend, crBack,
                  [&](CDC* pCanvas) { DrawUnitOutlines(pCanvas, pZoom, pList); });
  }
  DrawOverBoard(nullptr, pZoom, pData, pBlend, crBack);
  pBlend->End();
  pBlend->SetRunner(nullptr);
}

BOOL CDrawBase::DrawsAhead(ILayer* pLayer) const {
  if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return FALSE;
  // An inverse power-ground layer needs the filled field and the swapped layer colours of
  // DrawBoardLayer, which the workers do not go through.
  if (m_geo.bInverseShow && pLayer->GetLayerType() == LAYER_TYPE_POWERGROUND) return FALSE;
  // Texts and surfaces are drawn through engine state of the calling thread.
  auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
  for (int i = 0; i < pPhysic->GetLogicLayerCount(); i++) {
    ILogicLayer* pLogic = pPhysic->GetLogicLayer(i);
    if (pLogic->GetTextCount() > 0 || pLogic->GetSurfaceCount() > 0) return FALSE;
  }
  return TRUE;
}

// Draws the next wave on the workers and returns the position after its last layer. Where workers
// cannot help (one thread, a unit set, a target that is not 32-bit, or no canvas to be had) it
// returns order.size() with nothing marked as drawn, and DrawLayers draws layer by layer.
size_t CDrawBase::DrawAhead(const std::vector<ILayer*>& order, size_t nFrom, IZoom* pZoom, ITransparent* pBlend,
                           COLORREF crBack, std::vector<DRAWN_LAYER>* pDrawn) {
  // A wave is a layer a thread: more canvases than threads, each a full picture, would only
  // crowd the caches, and so slow down every one of them.
  const size_t nMost = static_cast<size_t>(CDrawWorkers::GetThreadCount());
  IDib* pTarget = pBlend->GetDib();
  // A unit set from outside moves every feature of the frame.
  if (nMost < 2 || m_pUnit != nullptr || pTarget == nullptr || pTarget->GetBitCount() != 32) return order.size();
  std::vector<size_t> ahead;
  size_t nEnd = nFrom;
  // Layers that cannot be drawn ahead are passed over but still belong to the wave. With 4 threads
  // and ten layers, of which layer 2 cannot, the wave takes 0, 1, 3 and 4 and ends at 5.
  for (; nEnd < order.size() && ahead.size() < nMost; nEnd++) {
    if (DrawsAhead(order[nEnd])) ahead.push_back(nEnd);
  }
  if (ahead.empty()) return nEnd;
  if (!GiveCanvases(order, ahead, pBlend, pDrawn)) return order.size();
  const std::vector<DRAWN_LAYER>& drawn = *pDrawn;
  // The indexes are made here, so that the workers only read them.
  for (size_t k : ahead) {
    auto* pPhysic = static_cast<IPhysicLayer*>(order[k]);
    for (int i = 0; i < pPhysic->GetLogicLayerCount(); i++) DrawingIndexOf(pPhysic->GetLogicLayer(i));
  }
  // A canvas comes back from its merge all background, so that most frames need no fill.
  const DWORD dwBack = PixelOf(crBack);
  std::vector<BOOL> fill(ahead.size());
  for (size_t i = 0; i < ahead.size(); i++) {
    const size_t nCanvas = drawn[ahead[i]].nCanvas;
    if (nCanvas == ON_PICTURE) continue;
    fill[i] = m_aheadBackgrounds[nCanvas] != dwBack;
    // The canvas counts as unknown until MergePending has cleared it. If it is never merged, its
    // next use fills it instead of drawing over old features.
    m_aheadBackgrounds[nCanvas] = NO_BACKGROUND;
  }
  // Workers draw the features only. Marks and unit copies are left to FinishDrawnLayer on the
  // calling thread, because DrawUnitCopies changes m_pUnit, which the drawing of the other layers
  // reads.
  CDrawWorkers::Instance().Run(static_cast<int>(ahead.size()), [&](int i) {
    const DRAWN_LAYER& layer = drawn[ahead[static_cast<size_t>(i)]];
    if (fill[static_cast<size_t>(i)]) layer.pCanvas->Fill(dwBack);
    layer.pDC->SetBkColor(crBack);
    DrawGraphicLayer(layer.pDC, pZoom, static_cast<IPhysicLayer*>(layer.pLayer));
  });
  return nEnd;
}

// Canvases are numbered by use and not by layer: for layers 0, 1 and 3 the first goes on the
// picture, layer 1 gets canvas 0 and layer 3 canvas 1.
BOOL CDrawBase::GiveCanvases(const std::vector<ILayer*>& order, const std::vector<size_t>& ahead,
                             ITransparent* pBlend, std::vector<DRAWN_LAYER>* pDrawn) {
  std::vector<DRAWN_LAYER>& drawn = *pDrawn;
  const CSize size = pBlend->GetDib()->GetSize();
  size_t nOwn = 0;
  for (size_t k : ahead) {
    // The first layer of the frame lands on the cleared picture itself, as it would by a merge.
    IDib* pCanvas = k == 0 ? nullptr : AheadCanvas(nOwn, size);
    CDC* pDC = k == 0 ? pBlend->NextLayer(nullptr) : pCanvas != nullptr ? pCanvas->GetDC(0, FALSE) : nullptr;
    if (pDC == nullptr) {
      // One missing canvas takes back the whole wave, since an entry with a pDC left in place
      // would be treated as already drawn.
      for (size_t j : ahead) drawn[j] = DRAWN_LAYER();
      return FALSE;
    }
    drawn[k] = {order[k], pCanvas, pDC, k == 0 ? ON_PICTURE : nOwn++};
  }
  return TRUE;
}

// Serves a layer that could have been drawn ahead but was not, for example with a single thread.
// FALSE is returned before anything of the layer is drawn, so the caller can still draw it the
// ordinary way.
BOOL CDrawBase::DrawOnOwnCanvas(ILayer* pLayer, IZoom* pZoom, IGraphicData* pData, ILayerList* pList,
                                ITransparent* pBlend, COLORREF crBack) {
  IDib* pTarget = pBlend->GetDib();
  if (m_pUnit != nullptr || !DrawsAhead(pLayer) || pTarget == nullptr || pTarget->GetBitCount() != 32) return FALSE;
  // Canvas 0 may still hold a layer waiting for its merge, which would be drawn over here.
  MergePending(pBlend, crBack);
  IDib* pCanvas = AheadCanvas(0, pTarget->GetSize());
  CDC* pDC = pCanvas != nullptr ? pCanvas->GetDC(0, FALSE) : nullptr;
  if (pDC == nullptr) return FALSE;
  const DWORD dwBack = PixelOf(crBack);
  if (m_aheadBackgrounds[0] != dwBack) pCanvas->Fill(dwBack);
  m_aheadBackgrounds[0] = NO_BACKGROUND;
  pDC->SetBkColor(crBack);
  DrawGraphicLayer(pDC, pZoom, static_cast<IPhysicLayer*>(pLayer));
  FinishDrawnLayer(pDC, pZoom, pData, pList, pLayer);
  m_pendingCanvases.push_back(0);
  MergePending(pBlend, crBack);
  return TRUE;
}

// The canvases are handed over in the order they were queued, which is the layer order. Afterwards
// they are recorded as filled with crBack, so crBack must be the colour they were drawn on.
void CDrawBase::MergePending(ITransparent* pBlend, COLORREF crBack) {
  if (m_pendingCanvases.empty()) return;
  std::vector<IDib*> canvases;
  for (size_t i : m_pendingCanvases) canvases.push_back(m_aheadCanvases[i]);
  pBlend->MergeLayers(canvases.data(), static_cast<int>(canvases.size()), MergeMode());
  for (size_t i : m_pendingCanvases) m_aheadBackgrounds[i] = PixelOf(crBack);
  m_pendingCanvases.clear();
}

// Canvases are kept between frames and made anew only when the size or depth differs. Both vectors
// grow together, so that one number fits both. Null means that the canvas could not be made.
IDib* CDrawBase::AheadCanvas(size_t i, const SIZE& size) {
  while (m_aheadCanvases.size() <= i) {
    IDib* pCanvas = CreateIDib();
    if (pCanvas == nullptr) return nullptr;
    m_aheadCanvases.push_back(pCanvas);
    m_aheadBackgrounds.push_back(NO_BACKGROUND);
  }
  IDib* pCanvas = m_aheadCanvases[i];
  const CSize now = pCanvas->GetSize();
  if (now.cx == size.cx && now.cy == size.cy && pCanvas->GetBitCount() == 32) return pCanvas;
  pCanvas->Destroy();
  // A new bitmap has no known content, so the next user must fill it.
  m_aheadBackgrounds[i] = NO_BACKGROUND;
  return pCanvas->Create(size.cx, size.cy, 32) ? pCanvas : nullptr;
}

// Adds to a layer drawn by a worker what DrawBoardLayer would have drawn after the features, in
// the same order. It runs on the calling thread, after the workers are done.
void CDrawBase::FinishDrawnLayer(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayerList* pList,
                                 ILayer* pLayer) {
  DrawLayerMarks(pDC, pZoom, pLayer);
  DrawUnitCopies(pDC, pZoom, pList, pLayer);
  DrawOnLayerCanvas(pDC, pZoom, pData, pLayer);
  if (!pList->HasLayerType(pLayer)) DrawOtherLayerMap(pDC, pZoom, pLayer);
}

// With lines and pads both switched off a graphic layer has nothing to show, and leaving it out
// saves a canvas. KeepsHiddenGraphicLayers holds it in the order all the same.
BOOL CDrawBase::LayerSkipped(ILayer* pLayer) const {
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && !m_geo.bLineVisible &&
         !m_geo.bPadVisible && !KeepsHiddenGraphicLayers();
}

// Gives draw a place above what is already there, on paper or on screen. A null pBlend means
// printing, where the page itself is used. On screen the pending canvases are merged first, so
// that none covers the new drawing later.
void CDrawBase::OnFreshCanvas(CDC* pPrinter, ITransparent* pBlend, COLORREF crBack,
                              const std::function<void(CDC*)>& draw) {
  if (pBlend == nullptr) {
    draw(pPrinter);
    return;
  }
  MergePending(pBlend, crBack);
  CDC* pCanvas = pBlend->NextLayer(nullptr);
  if (pCanvas == nullptr) return;
  pCanvas->SetBkColor(crBack);
  draw(pCanvas);
  pBlend->EndLayer(MergeMode());
}

// Called once the layer's canvas is closed. On screen the DC is null and the blender set, on paper
// the other way round, which is the pair OnFreshCanvas takes.
void CDrawBase::DrawAfterLayer(CDC*, IZoom*, IGraphicData*, ILayer*, ITransparent*, COLORREF) {}

void CDrawBase::DrawOtherLayerMap(CDC*, IZoom*, ILayer*) {}

void CDrawBase::DrawOverBoard(CDC*, IZoom*, IGraphicData*, ITransparent*, COLORREF) {}

// Called while the layer's canvas is still open, so what is drawn here is merged together with the
// layer.
void CDrawBase::DrawOnLayerCanvas(CDC*, IZoom*, IGraphicData*, ILayer*) {}

// The numbers are candidates, not visible pads: without a usable index the pads of the whole layer
// come back, and deleted ones are not taken out here.
void CDrawBase::PadsInView(IZoom* pZoom, IPhysicLayer* pLayer, ILogicLayer* pLogic,
                           std::vector<int>* pOut) {
  RECT view;
  pZoom->GetClientRect(&view);
  pZoom->DPtoLP(&view);
  view = MovedRect(view, 0, 0, LargestApertureOf(pLayer->GetDCodeManager()) + 1.0);
  std::vector<unsigned> near;
  CFeatureIndex* pIndex = DrawingIndexOf(pLogic);
  const BOOL bIndexed = pIndex != nullptr && pIndex->Query(view, near);
  pOut->clear();
  CFeatureIndex::ForEach(near, bIndexed, 0, pLogic->GetPadCount(),
                         [pOut](int i) { pOut->push_back(i); });
}

void CDrawBase::DrawBoardLayer(CDC* pDC, IZoom* pZoom, ILayerList* pList, ILayer* pLayer) {
  if (m_geo.bInverseShow && pLayer->GetLayerType() == LAYER_TYPE_POWERGROUND) {
    // A power-ground plane is shown as a field in the layer colour with the features cut out.
    const COLORREF crBack = pDC->GetBkColor();
    // The colours are changed on the layer itself because DrawLayer reads them there. The setters
    // return the former ones, which serve as the field colour and must be put back before anything
    // else draws the layer.
    const COLORREF crOldLine = pLayer->SetLineColor(crBack);
    const COLORREF crOldPad = pLayer->SetPadColor(crBack);
    RECT client;
    pZoom->GetClientRect(&client);
    pDC->FillSolidRect(client.left - 10, client.top - 10, client.right - client.left + 20,
                       client.bottom - client.top + 20, crOldLine);
    DrawLayer(pDC, pZoom, pLayer);
    pLayer->SetLineColor(crOldLine);
    pLayer->SetPadColor(crOldPad);
  } else {
    DrawLayer(pDC, pZoom, pLayer);
  }
  DrawUnitCopies(pDC, pZoom, pList, pLayer);
}

void CDrawBase::DrawUnitCopies(CDC* pDC, IZoom* pZoom, ILayerList* pList, ILayer* pLayer) {
  if (!pList->HasLayerType(pLayer)) return;
  if (!m_geo.bShowUnitGraphic) {
    // With the copies switched off only a note is kept, and the outlines are drawn once after the
    // last layer instead of once a layer.
    m_bUnitOutlines = pList->GetUnitCount(FALSE) > 0;
    return;
  }
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted()) continue;
    ILayer* pShown = UnitLayer(pList, pUnit, pLayer);
    m_pUnit = pUnit;
    DrawLayer(pDC, pZoom, pShown);
  }
  // Without this the layers that follow would be drawn as a copy of the last unit, and without the
  // index.
  m_pUnit = nullptr;
}

void CDrawBase::PruneIndexes(ILayerList* pList) {
  // Indexes of logic layers no longer on the board are dropped, so a freed logic layer never
  // meets its old grid again.
  std::map<ILogicLayer*, std::unique_ptr<CFeatureIndex>> kept;
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
    for (int k = 0; k < pPhysic->GetLogicLayerCount(); k++) {
      auto it = m_indexes.find(pPhysic->GetLogicLayer(k));
      if (it != m_indexes.end()) kept[it->first] = std::move(it->second);
    }
  }
  // Indexes still needed were moved over with their grids, so nothing is rebuilt. Those left
  // behind are freed with the old map when the function ends.
  m_indexes.swap(kept);
}

BOOL CDrawBase::GetLayerDrawRect(ILayer* pLayer, IGraphicData*, RECT* pRect, BOOL bFeatures) {
  // The board geometry has features only; the ICT objects come with the ICT engine.
  if (!bFeatures) return FALSE;
  const BOOL bStrokes = m_geo.bLineVisible && pLayer->IsLinesVisible();
  const BOOL bFlashes = m_geo.bPadVisible && pLayer->IsPadsVisible();
  // While browsing, only features of nets in the browse count towards the extent; a null filter
  // lets each one count.
  const NET_FILTER pFilter = Shared().nBrowseMode != 0 ? &CDrawBase::InBrowse : nullptr;
  return pLayer->GetRect(pRect, FALSE, pFilter, bStrokes, bFlashes);
}

BOOL CDrawBase::GetDrawRect(IGraphicData* pData, RECT* pRect) {
  const RECT empty = BOARD_EMPTY_EXTENT;
  RECT a = empty;
  RECT b = empty;
  ILayerList* pList = pData->GetLayerList();
  for (int i = 0; pList != nullptr && i < pList->GetLayerCount(); i++) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!pLayer->IsVisible()) continue;
    // Board layers give their features to A and their ICT objects to B; document layers
    // everything to B.
    const BOOL bBoard = pList->HasLayerType(pLayer);
    RECT r;
    if (GetLayerDrawRect(pLayer, pData, &r, TRUE)) JoinRect(bBoard ? &a : &b, r);
    if (GetLayerDrawRect(pLayer, pData, &r, FALSE)) JoinRect(&b, r);
  }
  if (!IsEmptyExtent(a) && Shared().nBrowseMode == 0) {
    // Each copy is placed from the bare board, not from the extent grown so far. A board from 0 to
    // 100 with units shifted by 100 and 200 ends at 300; starting from the grown extent it would
    // end at 400.
    const RECT board = a;
    for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
      IUnit* pUnit = pList->GetUnit(i);
      if (pUnit->IsDeleted()) continue;
      RECT r = board;
      pUnit->TransformRect(&r);
      JoinRect(&a, r);
    }
  }
  // Joined after the units, so that documents and ICT objects are not repeated with the board.
  if (!IsEmptyExtent(b)) JoinRect(&a, b);
  *pRect = a;
  return !IsEmptyExtent(a);
}
