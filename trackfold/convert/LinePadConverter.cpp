// The whole-layer line-to-pad conversion: grouping by net, pad building, down-sizing, the
// short check and the copy into the target layer.
#include "convert/LinePadConverter.h"

#include "convert/PadPieceCollector.h"
#include "convert/TrackfoldUndo.h"
#include "fit/FeatureGeometry.h"
#include "res/TrackfoldResource.h"

#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <trackfold/ScanNetToItemData.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Replaces the features of a line layer, net by net, with single pads and copies these into a
// target layer. Run drives the stages on a working layer of its own: build, shrink, check, copy; a
// failed build or check ends it before the copy. ScanNetToItemData marks the features with a group
// number, by which they are then bucketed. A lone feature becomes a plain aperture where its shape
// allows; several become one macro drawn about a reference point, and the pad is placed on that
// same point. Building and shrinking share the new layer's D-code table.
constexpr int kGroupResolution = 50;

// The difference of two 32-bit coordinates can need 33 bits, so it is taken in 64 bits and clamped
// to the LONG range.
POINT Relative(const POINT& p, const POINT& ref) {
  return POINT{SatLong(static_cast<long long>(p.x) - ref.x), SatLong(static_cast<long long>(p.y) - ref.y)};
}

template <class Fn>
void ForEachPositiveFeature(IPhysicLayer* pLayer, Fn fn) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    // Logic layers of polarity 0 are left out, so nothing on them becomes part of a pad.
    if (pLogic->GetPolarity() == 0) continue;
    ForEachFeature(pLogic, [&](IFeature* pFeature) {
      if (!pFeature->IsDeleted()) fn(pFeature);
    });
  }
}

// The features of the positive logic layers bucketed by item data 0 .. nCount - 1 in one walk of
// the layer, each bucket in iteration order.
std::vector<std::vector<IFeature*>> GroupByItemData(IPhysicLayer* pLayer, int nCount) {
  // The clamp matters for a negative count, which would turn into a huge size when cast.
  std::vector<std::vector<IFeature*>> groups(static_cast<size_t>(std::max(nCount, 0)));
  ForEachPositiveFeature(pLayer, [&](IFeature* pFeature) {
    const int j = pFeature->GetItemData();
    // Features whose item data lies outside the range belong to no bucket and are dropped from the
    // conversion.
    if (j >= 0 && j < nCount) groups[static_cast<size_t>(j)].push_back(pFeature);
  });
  return groups;
}

BOOL ApertureSize(IDCodeManager* pDCodes, int nDCode, LONG* pSize, int* pShape) {
  return pDCodes->GetDCodeInfo(nDCode, pSize, nullptr, pShape, nullptr, nullptr, nullptr);
}

void ArcEnds(IArc* pArc, const POINT& ref, POINT* pCentre, POINT* pStart, POINT* pEnd) {
  POINT centre;
  POINT start;
  POINT end;
  pArc->GetCenter(&centre);
  pArc->GetStartPoint(&start);
  pArc->GetEndPoint(&end);
  // MacroAddArc3 is given no sweep angle, so direction has to be told by the order of the ends. An
  // arc with negative sweep is turned round to describe the same curve with a positive one.
  if (pArc->GetSweepAngle() < 0) std::swap(start, end);
  *pCentre = Relative(centre, ref);
  *pStart = Relative(start, ref);
  *pEnd = Relative(end, ref);
}

// One feature of a several-feature net as macro primitives about the reference point.
void AddNetPrimitive(IDCodeManager* pMacro, IFeature* pFeature, IDCodeManager* pTable, const POINT& ref) {
  LONG nSize = 0;
  int nShape = -1;
  switch (pFeature->GetTypeCode()) {
    case OBJ_LINE: {
      auto* pLine = static_cast<ILine*>(pFeature);
      // A feature whose aperture cannot be looked up adds nothing, while the rest of its net still
      // goes into the macro.
      if (!ApertureSize(pTable, pLine->GetDCode(), &nSize, &nShape)) return;
      POINT b;
      POINT e;
      pLine->GetBegin(&b);
      pLine->GetEnd(&e);
      // A square-ended stroke along an axis is exactly a rectangle. From (0,0) to (100,0) with
      // size 10 it becomes 110 by 10 about (50,0), as half the aperture sticks out at each end.
      // Other strokes become macro lines.
      if (nShape == DCODE_RECT && (b.x == e.x || b.y == e.y)) {
        const POINT mid = Relative(Midpoint(b, e), ref);
        pMacro->MacroAddRect(&mid, SatLong(std::llabs(static_cast<long long>(e.x) - b.x) + nSize),
                             SatLong(std::llabs(static_cast<long long>(e.y) - b.y) + nSize), 0, 1);
        return;
      }
      const POINT from = Relative(b, ref);
      const POINT to = Relative(e, ref);
      pMacro->MacroAddLine(&from, &to, nSize, 1);
      return;
    }
    case OBJ_ARC: {
      auto* pArc = static_cast<IArc*>(pFeature);
      if (!ApertureSize(pTable, pArc->GetDCode(), &nSize, &nShape)) return;
      POINT centre;
      POINT start;
      POINT end;
      ArcEnds(pArc, ref, &centre, &start, &end);
      pMacro->MacroAddArc3(&centre, &start, &end, nSize, 1);
      return;
    }
    case OBJ_SURFACE: {
      auto* pSurface = static_cast<ISurface*>(pFeature);
      const int nCount = pSurface->GetPointCount();
      if (nCount <= 0) return;
      std::vector<POINT> points(static_cast<size_t>(nCount));
      // Points are shifted into a copy, which leaves the surface on the line layer unchanged.
      for (int i = 0; i < nCount; ++i) points[static_cast<size_t>(i)] = Relative(pSurface->GetPoints()[i], ref);
      pMacro->MacroAddPolygon(points.data(), nCount, 1);
      return;
    }
    default: return;
  }
}

// A negative D-code marks an aperture that could not be made, and no pad is added for it. The pad
// goes on the last logic layer, so the layer must already have one; BuildPads sees to that.
void AddPadAt(IPhysicLayer* pNewLayer, const POINT& ref, int nDCode) {
  if (nDCode < 0) return;
  IPad* pPad = pNewLayer->GetLogicLayer(pNewLayer->GetLogicLayerCount() - 1)->AddPad();
  if (pPad != nullptr) pPad->SetCenterAndDCode(ref, nDCode);
}

}  // namespace

CLinePadConverter::CLinePadConverter(ICreateGraphicObj* pFactory, IOutputWnd* pOutputWnd)
    : m_pFactory(pFactory), m_pOutputWnd(pOutputWnd) {}

void CLinePadConverter::Output(UINT nString) const {
  if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(TrackfoldString(nString).GetString(), nullptr, nullptr);
}

// The order of stages matters: pads are shrunk before the short check, so the check and the copy
// both see their final size. FALSE comes from a missing argument, a failed build or a failed
// check.
BOOL CLinePadConverter::Run(IPhysicLayer* pLineLayer, IPhysicLayer* pTargetLayer, int nShrink, ILayerList* pLayerList,
                            BOOL bKeepOverlapped, IProgressBar* pProgressBar, IUndo** ppUndo) {
  CResourceScope scope(TrackfoldResources());
  if (m_pOutputWnd != nullptr) m_pOutputWnd->ResetContent();
  if (m_pFactory == nullptr || pLineLayer == nullptr || pTargetLayer == nullptr) return FALSE;
  // The reference owns the working layer, so each early return releases it.
  CQvRef<IPhysicLayer> newLayer(m_pFactory->CreatePhysicLayer());
  if (!newLayer || !BuildPads(pLineLayer, newLayer.Get(), pProgressBar)) return FALSE;
  // Zero means the pads keep their built size.
  if (nShrink != 0) DownSize(newLayer.Get(), nShrink, pProgressBar);
  NetMarks marks;
  const BOOL bDone = CheckShorts(newLayer.Get(), pTargetLayer, pProgressBar, &marks);
  if (bDone) CopyPads(newLayer.Get(), pTargetLayer, bKeepOverlapped, marks, ppUndo);
  // Without a layer list the working layer has served its purpose once the pads are copied.
  if (!bDone || pLayerList == nullptr) return bDone;
  newLayer->PurgeDeleted();
  if (newLayer->GetLogicLayerCount() == 0) return bDone;
  newLayer->RemoveUnusedDCodes(nullptr);
  newLayer->SetName("Report");
  // Detach hands the layer over to the list; otherwise the local reference would release it on
  // return.
  pLayerList->AddLayer(newLayer.Detach());
  pLayerList->NotifyCallBacks(nullptr);
  return bDone;
}

BOOL CLinePadConverter::BuildPads(IPhysicLayer* pLineLayer, IPhysicLayer* pNewLayer, IProgressBar* pProgressBar) {
  Output(IDS_SCAN_NET);
  int nCount = 0;
  // This must come before the grouping, which reads the item data it writes on the line layer.
  if (!ScanNetToItemData(pLineLayer, kGroupResolution, m_pFactory, pProgressBar, &nCount)) return FALSE;
  Output(IDS_CONVERT_NET_TO_PAD);
  IDCodeManager* pSource = pLineLayer->GetDCodeManager();
  IDCodeManager* pDest = pNewLayer->GetDCodeManager();
  // AddPadAt needs a logic layer to add to, so it is made before the first net is converted.
  if (pNewLayer->AddLogicLayer() == nullptr) return FALSE;
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  // Keeps the bar below 100 steps: 250 nets give a step of 3 and 83 moves, 40 nets give a step of
  // 1 and 40 moves.
  const int nStep = nCount / 100 + 1;
  const std::vector<std::vector<IFeature*>> groups = GroupByItemData(pLineLayer, nCount);
  for (size_t j = 0; j < groups.size(); ++j) {
    // An empty group makes no pad, but it still counts towards the progress.
    if (groups[j].size() == 1) BuildOnePad(groups[j][0], pSource, pDest, pNewLayer);
    if (groups[j].size() > 1) BuildMacroPad(groups[j], pSource, pDest, pNewLayer);
    if (pProgressBar != nullptr && (j + 1) % static_cast<size_t>(nStep) == 0) pProgressBar->StepIt();
  }
  return TRUE;
}

// Numbers come from a member, so names differ across all nets this object converts: macro1, macro2
// and so on. A failed begin uses up its number too.
BOOL CLinePadConverter::BeginNextMacro(IDCodeManager* pDest) {
  CString sName;
  sName.Format("macro%d", m_nMacro++);
  return pDest->BeginMacro(sName.GetString());
}

void CLinePadConverter::BuildOnePad(IFeature* pFeature, IDCodeManager* pSource, IDCodeManager* pDest,
                                    IPhysicLayer* pNewLayer) {
  LONG nSize = 0;
  int nShape = -1;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: {
      auto* pPad = static_cast<IPad*>(pFeature);
      POINT centre;
      pPad->GetCenter(&centre);
      // The D-code number belongs to the source table, so the aperture is copied and the pad takes
      // the number it gets in the new one.
      AddPadAt(pNewLayer, centre, pDest->CopyFrom(pSource, pPad->GetDCode(), FALSE, 0));
      return;
    }
    case OBJ_LINE: {
      auto* pLine = static_cast<ILine*>(pFeature);
      if (!ApertureSize(pSource, pLine->GetDCode(), &nSize, &nShape)) return;
      POINT b;
      POINT e;
      pLine->GetBegin(&b);
      pLine->GetEnd(&e);
      const POINT ref = Midpoint(b, e);
      // Only a slanted line needs a macro. A horizontal, vertical or zero-length one fits a plain
      // rectangle or oblong.
      if (b.x != e.x && b.y != e.y) {
        if (!BeginNextMacro(pDest)) return;
        const POINT from = Relative(b, ref);
        const POINT to = Relative(e, ref);
        pDest->MacroAddLine(&from, &to, nSize, 1);
        AddPadAt(pNewLayer, ref, pDest->EndMacro(-1, 0));
        return;
      }
      // The aperture size is added once to each side: (0,0) to (200,0) with size 20 gives 220 by
      // 20, centred on (100,0). A line of no length gives 20 by 20.
      const LONG nWidth = SatLong(std::llabs(static_cast<long long>(e.x) - b.x) + nSize);
      const LONG nHeight = SatLong(std::llabs(static_cast<long long>(e.y) - b.y) + nSize);
      AddPadAt(pNewLayer, ref,
               nShape == DCODE_RECT ? pDest->AddRect(nWidth, nHeight, 0, -1, 50)
                                    : pDest->AddOblong(nWidth, nHeight, 0, -1, 50));
      return;
    }
    case OBJ_ARC: {
      auto* pArc = static_cast<IArc*>(pFeature);
      if (!ApertureSize(pSource, pArc->GetDCode(), &nSize, &nShape)) return;
      POINT ref;
      // The arc's own centre is the reference, so the macro's centre point becomes (0,0) and the
      // pad's position need not lie on the arc itself.
      pArc->GetCenter(&ref);
      POINT centre;
      POINT start;
      POINT end;
      ArcEnds(pArc, ref, &centre, &start, &end);
      if (!BeginNextMacro(pDest)) return;
      pDest->MacroAddArc3(&centre, &start, &end, nSize, 1);
      AddPadAt(pNewLayer, ref, pDest->EndMacro(-1, 0));
      return;
    }
    case OBJ_SURFACE: {
      RECT rc;
      static_cast<IGraphicFeature*>(pFeature)->GetRectByDCode(&rc, nullptr);
      // The middle of the bounding box keeps the polygon's relative coordinates small; the pad is
      // placed there, which puts the outline back where it was.
      const POINT ref = RectMiddle(rc);
      if (!BeginNextMacro(pDest)) return;
      AddNetPrimitive(pDest, pFeature, pSource, ref);
      AddPadAt(pNewLayer, ref, pDest->EndMacro(-1, 0));
      return;
    }
    default: return;
  }
}

void CLinePadConverter::BuildMacroPad(const std::vector<IFeature*>& group, IDCodeManager* pSource, IDCodeManager* pDest,
                                      IPhysicLayer* pNewLayer) {
  CPtrArray features;
  for (IFeature* pFeature : group) features.Add(pFeature);
  RECT rc;
  UnionFeatureRect(features, pSource, &rc);
  // Tested before the macro is opened, so a net without any extent leaves no unfinished macro
  // behind.
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  const POINT ref = RectMiddle(rc);
  if (!BeginNextMacro(pDest)) return;
  for (IFeature* pFeature : group) {
    if (pFeature->GetTypeCode() != OBJ_PAD) {
      AddNetPrimitive(pDest, pFeature, pSource, ref);
      continue;
    }
    auto* pPad = static_cast<IPad*>(pFeature);
    POINT centre;
    pPad->GetCenter(&centre);
    // A pad is an aperture, not a stroke, so it is first broken into simple features about its
    // centre, which can then be added like the others.
    CPadPieceCollector pieces(centre, pDest, m_pFactory);
    pSource->DCodeToLines(pPad->GetDCode(), &pieces);
    for (INT_PTR i = 0; i < pieces.Features().GetSize(); ++i) {
      // The collector was given the new layer's table, so the pieces' D-codes are looked up there
      // and not in the source table.
      AddNetPrimitive(pDest, FeatureAt(pieces.Features(), i), pDest, ref);
    }
  }
  AddPadAt(pNewLayer, ref, pDest->EndMacro(-1, 100));
}

void CLinePadConverter::DownSize(IPhysicLayer* pNewLayer, int nShrink, IProgressBar* pProgressBar) {
  Output(IDS_DOWN_SIZE_DCODE);
  if (pProgressBar != nullptr) pProgressBar->SetPos(50);
  IDCodeManager* pDCodes = pNewLayer->GetDCodeManager();
  // Shrinking the table changes each D-code once, however many pads share it. The line layer has
  // its own table and keeps its sizes.
  pDCodes->InflateDCode(-static_cast<LONG>(nShrink), -1);
  bool bAnyGone = false;
  for (int i = 0; i < pNewLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pNewLayer->GetLogicLayer(i);
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      // A pad whose D-code can no longer be looked up after the shrink has no shape left to copy,
      // so it is dropped.
      if (pDCodes->GetDCodeInfo(pPad->GetDCode(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) continue;
      pPad->SetDeleted(TRUE);
      bAnyGone = true;
    }
  }
  // Purged after the walk, so the pad indexes stay valid while the loops run.
  if (bAnyGone) pNewLayer->PurgeDeleted();
}
