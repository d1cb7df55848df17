// The keep-out raster painter: the board and its edge band, the side's probes, its components
// and pads, the other side's pin holes and the listed bottom components, then one erosion.
#include "keepout/KeepOutPainter.h"

#include <IFunctionModuleInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>

#include "keepout/CellCanvas.h"
#include "keepout/PlacementRaster.h"

namespace {

// Builds a map of where the centre of a new pin may go by starting from a fully blocked raster,
// freeing the board area and then blocking shapes around each obstacle. Paint resolves the pin
// type and canvas into one CONTEXT, which the painting steps share and draw through. Only the
// board step writes free cells, so it must come before the others; these only add blocked cells
// and could run in any order among themselves. Every obstacle is enlarged by the new pin's needs,
// so a later search can treat the pin as a single cell. The closing erosion needs the finished
// picture.
constexpr BYTE kBlocked = 0;
constexpr BYTE kFree = 1;
constexpr int kPressBarAssistType = 3;
constexpr int kMechanicalClass = 21;

std::vector<POINT> ToCells(IZoom* pZoom, const POINT* pPoints, int nCount) {
  // The points are copied because LPtoDP rewrites them in place; the surface keeps its board
  // coordinates. A negative count yields an empty ring.
  std::vector<POINT> cells(pPoints, pPoints + std::max(0, nCount));
  for (POINT& pt : cells) pZoom->LPtoDP(&pt);
  return cells;
}

std::vector<std::vector<POINT>> Rings(IZoom* pZoom, ISurface* pSurface) {
  std::vector<std::vector<POINT>> rings;
  // Voids and outline go into one list so that the even-odd fill leaves the voids open: a cell
  // inside a void lies within two rings. Their order does not matter for that.
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    rings.push_back(ToCells(pZoom, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i)));
  }
  rings.push_back(ToCells(pZoom, pSurface->GetPoints(), pSurface->GetPointCount()));
  return rings;
}

// A surface filled, with every contour drawn nWidth cells wide; fewer than three vertices draw nothing.
void PaintSurface(CCellCanvas& canvas, IZoom* pZoom, ISurface* pSurface, int64_t nWidth, BYTE nValue) {
  if (pSurface == nullptr || pSurface->GetPointCount() < 3) return;
  const std::vector<std::vector<POINT>> rings = Rings(pZoom, pSurface);
  canvas.FillRings(rings, nValue);
  // The stroke reaches half its width to either side of the contour, so callers pass twice the
  // margin they want. Voids are stroked too and shrink by the same margin.
  for (const std::vector<POINT>& ring : rings) canvas.StrokeRing(ring, nWidth, nValue);
}

POINT Cell(IZoom* pZoom, POINT pt) {
  pZoom->LPtoDP(&pt);
  return pt;
}

}  // namespace

int PinHalfSize(const PROBE_TYPE_ENTRY& type) {
  // Integer division drops the odd unit: a size of 701 gives 350.
  return PinDiameter(type) / 2;
}

int PinDiameter(const PROBE_TYPE_ENTRY& type) {
  return type.nAssistTestType == kPressBarAssistType && type.nTopSize > 0 ? type.nTopSize : type.nSize;
}

int64_t LengthToCells(IZoom* pZoom, int64_t nLength) {
  // The length arrives as 64 bits so callers can add and double without overflow; SatLong brings
  // it into the range of the transform.
  return pZoom->LPtoDP(SatLong(nLength));
}

// State of a single Paint call. It holds the caller's rules by reference and a canvas that writes
// straight into the raster's bits, so neither may go away while the steps run.
struct CKeepOutPainter::CONTEXT {
  CCellCanvas canvas;
  IZoom* pZoom;
  ISurface* pOutline;
  IIctGraphicData* pRoot;
  IProbeDB* pDB;
  IPartManager* pParts;
  const KEEP_OUT_RULES& rules;
  PROBE_TYPE_ENTRY type;
};

void CKeepOutPainter::Paint(IDib* pRaster, IZoom* pZoom, ISurface* pOutline, IFunctionModuleInfo* pInfo,
                            const KEEP_OUT_RULES& rules) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  BYTE* pBits = pRaster != nullptr ? pRaster->GetBits(nullptr) : nullptr;
  if (pRoot == nullptr || pBits == nullptr || pRoot->GetProbeDB() == nullptr) return;
  // The initialisers follow the member order of CONTEXT; the type stays empty here and is filled
  // by the lookup on the next line.
  CONTEXT ctx{CanvasOf(pRaster), pZoom, pOutline, pRoot, pRoot->GetProbeDB(), pRoot->GetPartManager(), rules, {}};
  // The lookup stands before the first write, so an unknown type returns with the raster
  // untouched.
  if (!ctx.pDB->GetProbeType(PROBE_KIND_ASSIST, rules.nType, &ctx.type)) return;
  ctx.canvas.Fill(kBlocked);
  PaintBoard(ctx);
  PaintProbes(ctx);
  PaintParts(ctx);
  PaintOtherSideHoles(ctx);
  PaintListedParts(ctx);
  ctx.canvas.Erode();
}

void CKeepOutPainter::PaintBoard(CONTEXT& ctx) {
  // Without a usable outline nothing is freed, and the whole raster stays blocked.
  if (ctx.pOutline == nullptr || ctx.pOutline->GetPointCount() < 3) return;
  const std::vector<std::vector<POINT>> rings = Rings(ctx.pZoom, ctx.pOutline);
  ctx.canvas.FillRings(rings, kFree);
  // Doubled because half of the stroke falls on each side of the edge: a board spacing of 4000
  // asks for a band of 8000, which blocks 4000 inward. The edges of voids get the same band.
  const int64_t nBand = LengthToCells(ctx.pZoom, int64_t{ctx.type.nBoardSpacing} * 2);
  for (const std::vector<POINT>& ring : rings) ctx.canvas.StrokeRing(ring, nBand, kBlocked);
}

void CKeepOutPainter::PaintProbes(CONTEXT& ctx) {
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(ctx.rules.pSide);
  IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  if (pList == nullptr) return;
  // Held in 64 bits so that the radius sums below are computed in 64 bits.
  const int64_t nNewHalf = PinHalfSize(ctx.type);
  for (int i = 0; i < pList->GetCount(); ++i) {
    IProbe* pProbe = pList->GetAt(i);
    PROBE_TYPE_ENTRY own;
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    // A probe whose own type has spacing 0 blocks nothing, even if the extra table lists a value
    // for it.
    if (!ctx.pDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &own) || own.nProbeSpacing == 0) continue;
    int64_t s = own.nProbeSpacing;
    const CArray<int, int>* pExtra = ctx.rules.pTypeSpacing;
    const int nIndex = pProbe->GetTypeIndex();
    // The extra table is indexed by type index and applies to assistant probes only. It can raise
    // the type's spacing but not lower it.
    if (pProbe->GetType() == PROBE_KIND_ASSIST && pExtra != nullptr && nIndex >= 0 && nIndex < pExtra->GetSize()) {
      s = std::max<int64_t>(s, (*pExtra)[nIndex]);
    }
    // The stricter of the two pins decides. With an own spacing of 500, a table value of 800 and
    // 600 for the new type, d is 800; half sizes of 1000 and 700 then give a radius of 2500 before
    // conversion to cells.
    const int64_t d = std::max<int64_t>(ctx.type.nProbeSpacing, s);
    POINT pos;
    pProbe->GetPosition(&pos);
    auto* pHoles = own.pSpecialHole ? dynamic_cast<IDrlLayer*>(own.pSpecialHole->pDrlLayer.Get()) : nullptr;
    if (pHoles == nullptr) {
      const POINT cell = Cell(ctx.pZoom, pos);
      ctx.canvas.FillDisc(cell.x, cell.y, LengthToCells(ctx.pZoom, PinHalfSize(own) + d + nNewHalf) + 1, kBlocked);
      continue;
    }
    // A probe with a special hole pattern is blocked hole by hole, not as one disc. Hole centres
    // are offsets from the probe's position, and each hole's tool size takes the place of the pin
    // size.
    for (int j = 0; j < pHoles->GetFeatureCount(); ++j) {
      IDrlFeature* pHole = pHoles->GetFeature(j);
      if (pHole == nullptr || pProbe->IsHoleDeleted(j)) continue;
      POINT centre;
      pHole->GetCenter(&centre);
      const POINT cell = Cell(ctx.pZoom, POINT{SatAdd(pos.x, centre.x), SatAdd(pos.y, centre.y)});
      const int64_t r = pHoles->GetToolSize(pHole->GetTool()) / 2 + d + nNewHalf;
      ctx.canvas.FillDisc(cell.x, cell.y, LengthToCells(ctx.pZoom, r) + 1, kBlocked);
    }
  }
}

void CKeepOutPainter::PaintParts(CONTEXT& ctx) {
  if (ctx.pParts == nullptr || ctx.rules.pSide == nullptr) return;
  const int nThreshold = ctx.pDB->GetHeightThreshold();
  for (int i = 0; i < ctx.pParts->GetPartCount(); ++i) {
    IPart* pPart = ctx.pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(ctx.rules.pSide)) continue;
    const int nClass = pPart->GetPartClass();
    if (ctx.rules.bIgnoreTestPoints && nClass == PART_CLASS_TEST_POINT) continue;
    if (ctx.rules.bIgnoreMechanical && nClass == kMechanicalClass) continue;
    if (ctx.rules.bIgnoreThroughHole && !pPart->IsSMD()) continue;
    const int nSpacing =
        pPart->GetHeight() > nThreshold ? ctx.type.nComponentSpacingHigh : ctx.type.nComponentSpacingLow;
    // A spacing of 0 skips the whole part, its pads included.
    if (nSpacing != 0) PaintPart(ctx, pPart, nSpacing);
  }
}

void CKeepOutPainter::PaintPart(CONTEXT& ctx, IPart* pPart, int nSpacing) {
  if (ISurface* pBody = pPart->UpdateOutline()) {
    PaintSurface(ctx.canvas, ctx.pZoom, pBody, LengthToCells(ctx.pZoom, int64_t{nSpacing} * 2), kBlocked);
  }
  // Pads are painted even when the part has no outline.
  if (ctx.rules.nPadClearance > 0) PaintPads(ctx, pPart);
}

// Every cell whose board point lies on a pad grown by the pad clearance.
void CKeepOutPainter::PaintPads(CONTEXT& ctx, IPart* pPart) {
  const int nClearance = ctx.rules.nPadClearance;
  for (int j = 0; j < pPart->GetPinCount(); ++j) {
    int nValue = 0;
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, &nValue));
    IPhysicLayer* pLayer = pPart->GetPinLayer(j);
    if (pPad == nullptr || pPad->IsDeleted() || pLayer == nullptr || static_cast<ILayer*>(pLayer) != ctx.rules.pSide) {
      continue;
    }
    RECT rc;
    pPad->GetRectByDCode(&rc, pLayer->GetDCodeManager());
    // In board units top is the larger y, so growing the rectangle adds to top and subtracts from
    // bottom. After LPtoDP rows count downwards, and the loop can run from top to bottom.
    rc = RECT{SatSub(rc.left, nClearance), SatAdd(rc.top, nClearance), SatAdd(rc.right, nClearance),
              SatSub(rc.bottom, nClearance)};
    ctx.pZoom->LPtoDP(&rc);
    POINT centre;
    pPad->GetCenter(&centre);
    // The rectangle only narrows the search, with one spare cell around it for rounding. Clipping
    // to the canvas is required because Set does not check its coordinates.
    for (LONG y = std::max<LONG>(0, rc.top - 1); y <= std::min<LONG>(ctx.canvas.Height() - 1, rc.bottom + 1); ++y) {
      for (LONG x = std::max<LONG>(0, rc.left - 1); x <= std::min<LONG>(ctx.canvas.Width() - 1, rc.right + 1); ++x) {
        POINT pt{x, y};
        // Each candidate cell goes back to board units and is tested against the real pad shape,
        // so cells in the rectangle's corners beside a round pad are left as they are.
        ctx.pZoom->DPtoLP(&pt);
        const POINT offset{SatSub(pt.x, centre.x), SatSub(pt.y, centre.y)};
        if (!IsClearOfPad(offset, pLayer->GetDCodeManager(), pPad->GetDCode(), nClearance)) {
          ctx.canvas.Set(x, y, kBlocked);
        }
      }
    }
  }
}

void CKeepOutPainter::PaintOtherSideHoles(CONTEXT& ctx) {
  if (ctx.rules.pOtherSide == nullptr || ctx.rules.nHoleClearance <= 0 || ctx.pParts == nullptr) return;
  for (int i = 0; i < ctx.pParts->GetPartCount(); ++i) {
    IPart* pPart = ctx.pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(ctx.rules.pOtherSide)) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      int nValue = 0;
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, &nValue));
      if (pPad == nullptr || pPad->IsDeleted() || static_cast<ILayer*>(pPart->GetPinLayer(j)) != ctx.rules.pOtherSide) {
        continue;
      }
      POINT centre;
      int cx = 0;
      int cy = 0;
      if (!pPad->GetHole(&centre, &cx, &cy)) continue;
      // For a hole of 1000, a pin size of 700 and a clearance of 300 the radius is 500 + 350 + 300
      // = 1150.
      const int64_t r = int64_t{cx} / 2 + ctx.type.nSize / 2 + ctx.rules.nHoleClearance;
      const POINT cell = Cell(ctx.pZoom, centre);
      ctx.canvas.FillDisc(cell.x, cell.y, LengthToCells(ctx.pZoom, r), kBlocked);
    }
  }
}

void CKeepOutPainter::PaintListedParts(CONTEXT& ctx) {
  const CArray<int, int>* pListed = ctx.rules.pListedParts;
  if (pListed == nullptr || ctx.pParts == nullptr) return;
  // A pair entry holds its first component in the low 16 bits and the second plus one above.
  for (INT_PTR i = 0; i < pListed->GetSize(); ++i) {
    const auto nEntry = static_cast<uint32_t>((*pListed)[i]);
    // The plus one tells a second component 0 from none at all. Entry 0x00030005 names components
    // 5 and 2, while 0x00000005 names component 5 alone.
    const auto nHigh = static_cast<int>(nEntry >> 16);
    if (nHigh == 0) {
      PaintListedPart(ctx, static_cast<int>(nEntry));
      continue;
    }
    PaintListedPart(ctx, static_cast<int>(nEntry & 0xFFFFu));
    PaintListedPart(ctx, nHigh - 1);
  }
}

void CKeepOutPainter::PaintListedPart(CONTEXT& ctx, int nPart) {
  // List entries are plain numbers, so they are checked against the part count before use.
  if (nPart < 0 || nPart >= ctx.pParts->GetPartCount()) return;
  IPart* pPart = ctx.pParts->GetPart(nPart);
  if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnBottom()) return;
  const CQvRef<ISurface> body(pPart->CreateRectOutline());
  if (!body) return;
  // Halving and doubling makes the width even: a size of 701 gives 700, which grows the body by
  // 350, half a pin, on each side.
  PaintSurface(ctx.canvas, ctx.pZoom, body.Get(), LengthToCells(ctx.pZoom, int64_t{ctx.type.nSize / 2} * 2), kBlocked);
}
