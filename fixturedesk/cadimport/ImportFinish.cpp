// The tidying steps after a CAD design or ICT image import.
#include "cadimport/ImportFinish.h"

#include <IFunctionModuleInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/LayerName.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/MirrorRotateLayer.h>
#include <strakel/PhysicLayerEditor.h>
#include <testbench/ISignFootPad.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "res/FixturedeskResource.h"

namespace importfinish {

namespace {

constexpr LONG kCentreTolerance = 400;   // 4 mil
constexpr int kApertureTolerance = 100;  // 1 mil

void MergeSide(ILayerList* pList, ICreateGraphicObj* pFactory, const std::vector<ILayer*>& sources,
               const char* pszName) {
  auto* pMerged = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
  if (pMerged == nullptr) return;
  CPhysicLayerEditor editor(pMerged, pFactory);
  for (size_t i = 0; i < sources.size(); ++i) {
    ILayer* pSource = sources[i];
    if (i == 0) {
      pMerged->CopyFrom(pSource);
      pMerged->SetName(pszName);
    } else if (pSource->GetLayerKind() == LAYER_KIND_GRAPHIC) {
      editor.CopyFeatureToPhysicLayer(static_cast<IPhysicLayer*>(pSource));
    }
    pSource->SetName(CString(pszName) + "[" + LayerNameOf(pSource) + "]");
    pSource->SetLayerType(LAYER_TYPE_DOCUMENT);
  }
}

}  // namespace

void AddPinsAroundOrigin(IPart* pPart, IPhysicLayer* pLayer, ICreateGraphicObj* pFactory) {
  POINT centre = {0, 0};
  pPart->GetCenter(&centre);
  CPhysicLayerEditor editor(pLayer, pFactory);
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
    IPhysicLayer* pPinLayer = pPart->GetPinLayer(i);
    if (pPad == nullptr || pPad->IsDeleted() || pPinLayer == nullptr) continue;
    POINT at = {0, 0};
    pPad->GetCenter(&at);
    at = {SatSub(at.x, centre.x), SatSub(at.y, centre.y)};
    editor.AddPad_DCode(&at, pPinLayer->GetDCodeManager(), pPad->GetDCode());
  }
}

void UndoPlacement(IFunctionModuleInfo* pInfo, ILayer* pLayer, int nAngle, bool bMirror) {
  CPoint origin(0, 0);
  if (bMirror) CFunction_MirrorLayer(0).MirrorLayer(pInfo, pLayer, origin);
  const int nTurn = nAngle % 360;
  if (nTurn != 0) CFunction_RotateLayer(-nTurn).RotateLayer(pInfo, pLayer, origin);
}

void MergeSilkscreens(ILayerList* pList, ICreateGraphicObj* pFactory) {
  if (pList == nullptr) return;
  std::vector<ILayer*> top;
  std::vector<ILayer*> bottom;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerType() == LAYER_TYPE_SILKSCREEN_TOP) top.push_back(pLayer);
    if (pLayer->GetLayerType() == LAYER_TYPE_SILKSCREEN_BOTTOM) bottom.push_back(pLayer);
  }
  if (top.size() < 2 && bottom.size() < 2) return;
  if (AfxMessageBox(FixturedeskString(IDS_MERGE_SILKSCREEN), MB_YESNO) != IDYES) return;
  if (top.size() >= 2) MergeSide(pList, pFactory, top, "Silk_T");
  if (bottom.size() >= 2) MergeSide(pList, pFactory, bottom, "Silk_B");
}

namespace {

/// The offset by which decal i's pads lie off its origin, (0, 0) when under the tolerance; the
/// decal is moved onto its origin when not.
POINT CentreDecal(IDecalTable* pDecals, IGraphicEdit* pEdit, int i) {
  DECAL_SHAPES shapes;
  RECT rect = {0, 0, 0, 0};
  if (!pDecals->GetDecalShapes(i, &shapes) || shapes.pLayers[2] == nullptr) return {0, 0};
  if (!shapes.pLayers[2]->GetRect(&rect, 1, nullptr, 0, 1)) return {0, 0};
  const POINT centre = {Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)};
  if (std::labs(centre.x) < kCentreTolerance && std::labs(centre.y) < kCentreTolerance) return {0, 0};
  const POINT back = {SatNeg(centre.x), SatNeg(centre.y)};
  for (IPhysicLayer* pLayer : shapes.pLayers) {
    if (pLayer != nullptr) pEdit->MoveLayer(pLayer, &back);
  }
  if (ISurface* pSurface = pDecals->GetDecalSurface(i)) pEdit->MoveSurface(pSurface, &back);
  return centre;
}

}  // namespace

void CentrePackages(IPartManager* pParts, IDecalTable* pDecals, ICreateGraphicObj* pFactory) {
  if (pParts == nullptr || pDecals == nullptr || pFactory == nullptr) return;
  CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  if (!edit) return;
  std::vector<POINT> offsets(static_cast<size_t>(pDecals->GetDecalCount()), POINT{0, 0});
  bool bMoved = false;
  for (size_t i = 0; i < offsets.size(); ++i) {
    offsets[i] = CentreDecal(pDecals, edit.Get(), static_cast<int>(i));
    bMoved = bMoved || offsets[i].x != 0 || offsets[i].y != 0;
  }
  edit.Reset();
  if (!bMoved) return;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    const int nDecal = pPart->GetDecal();
    if (nDecal < 0 || static_cast<size_t>(nDecal) >= offsets.size()) continue;
    POINT offset = offsets[static_cast<size_t>(nDecal)];
    if (offset.x == 0 && offset.y == 0) continue;
    if (pPart->GetAngle() != 0) IMath::Rotate(&offset, static_cast<double>(pPart->GetAngle()));
    if (pPart->IsOnBottom()) offset.x = SatNeg(offset.x);
    POINT centre = {0, 0};
    pPart->GetCenter(&centre);
    pPart->Offset(POINT{SatAdd(centre.x, offset.x), SatAdd(centre.y, offset.y)});
  }
}

void PackageTestPoints(IPartManager* pParts, IDecalTable* pDecals, ICreateGraphicObj* pFactory) {
  if (pParts == nullptr || pDecals == nullptr || pFactory == nullptr) return;
  std::vector<IPart*> points;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsTestPointPart() && pPart->GetPinCount() == 1) points.push_back(pPart);
  }
  if (points.empty()) return;
  CQvRef<IPhysicLayer> scratch(pFactory->CreatePhysicLayer());
  CQvRef<IDCodeManager> apertures(pFactory->CreateDCodeManager());
  ILogicLayer* pLogic = scratch ? scratch->AddLogicLayer() : nullptr;
  IPad* pScratchPad = pLogic != nullptr ? pLogic->AddPad() : nullptr;
  if (pScratchPad == nullptr || !apertures) return;
  pScratchPad->SetCenter(POINT{0, 0});
  IDCodeManager* pScratchTable = scratch->GetDCodeManager();
  std::map<int, int> packageOf;
  int nCount = 0;
  for (IPart* pPart : points) {
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(0, nullptr));
    IPhysicLayer* pLayer = pPart->GetPinLayer(0);
    if (pPin == nullptr || pLayer == nullptr) continue;
    const int nDCode = apertures->CopyFrom(pLayer->GetDCodeManager(), pPin->GetDCode(), FALSE, kApertureTolerance);
    if (nDCode == -1) continue;
    const auto found = packageOf.find(nDCode);
    if (nDCode > 9 && found != packageOf.end()) {
      pPart->SetDecal(found->second);
      continue;
    }
    const int nOwn = pScratchTable->CopyFrom(pLayer->GetDCodeManager(), pPin->GetDCode(), FALSE, 0);
    pScratchPad->SetDCode(nOwn);
    CString sName;
    sName.Format("OUTLINE_VX_TP%d", ++nCount);
    const int nDecal = pDecals->AddDecal(sName);
    DECAL_SHAPES shapes;
    shapes.pLayers[2] = scratch.Get();
    pDecals->SetDecalShapes(nDecal, &shapes);
    pDecals->BuildDecalSurface(nDecal, FALSE);
    pScratchTable->DeleteDCode(nOwn);
    packageOf[nDCode] = nDecal;
    pPart->SetDecal(nDecal);
  }
}

void MarkPinMasks(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  CFunction_AnalyzeNet::SetMaskInfo(pInfo);
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (!marker) return;
  marker->Create(pRoot, pInfo->GetCreateGraphicObj());
  marker->AssignFootPads(pInfo->GetProgressBar(), 100);
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      IFeature* pPin = pPart->GetPin(k, nullptr);
      if (auto* pPad = dynamic_cast<IPad*>(pPin)) pPad->SetMask(1);
      const FOOT_PAD_PAIR* pPair = pPin != nullptr ? marker->GetFootPadPair(pPin->GetItemData()) : nullptr;
      if (pPair != nullptr && pPair->pPad != nullptr) pPair->pPad->SetMask(1);
    }
  }
}

namespace {

constexpr long long kPadCell = 10000;  // 0.1 inch
constexpr int kCellLevels = 20;        // the top level's cells are wider than the coordinate range

/// A rectangle of board units, both ends taken.
struct Span {
  long long x0;
  long long y0;
  long long x1;
  long long y1;
};

long long FloorPadCell(long long n) {
  return n >= 0 ? n / kPadCell : -((-n + kPadCell - 1) / kPadCell);
}
long long PadCellKey(long long x, long long y) {
  return (x << 32) ^ (y & 0xFFFFFFFFLL);
}

/// The open pads without a net of one layer, in cells of 0.1 inch and above them in cells of
/// twice the side, level by level, so that the pads a rectangle holds are found from the cells it
/// meets. A pad given its net leaves the cells, so that later tracks pass its place over.
class CPadCells {
public:
  explicit CPadCells(const std::vector<POINT>& points)
      : m_points(points), m_slots(points.size()), m_upper(kCellLevels - 1) {
    for (size_t i = 0; i < points.size(); ++i) {
      long long x = FloorPadCell(points[i].x);
      long long y = FloorPadCell(points[i].y);
      std::vector<size_t>& cell = m_pads[PadCellKey(x, y)];
      m_slots[i] = cell.size();
      cell.push_back(i);
      for (auto& level : m_upper) {
        x >>= 1;
        y >>= 1;
        ++level[PadCellKey(x, y)];
      }
    }
  }

  /// Whether the span may hold a pad: never false when it holds one.
  bool MayHold(const Span& span) const {
    const CellRange range = RangeOf(span);
    for (long long x = range.x0 >> range.nLevel; x <= range.x1 >> range.nLevel; ++x) {
      for (long long y = range.y0 >> range.nLevel; y <= range.y1 >> range.nLevel; ++y) {
        if (Occupied(range.nLevel, x, y)) return true;
      }
    }
    return false;
  }

  /// The pads inside the span, in *pFound.
  void PadsIn(const Span& span, std::vector<size_t>* pFound) const {
    pFound->clear();
    const CellRange range = RangeOf(span);
    for (long long x = range.x0 >> range.nLevel; x <= range.x1 >> range.nLevel; ++x) {
      for (long long y = range.y0 >> range.nLevel; y <= range.y1 >> range.nLevel; ++y)
        Descend(span, range, range.nLevel, x, y, pFound);
    }
  }

  void Remove(size_t nPad) {
    long long x = FloorPadCell(m_points[nPad].x);
    long long y = FloorPadCell(m_points[nPad].y);
    const auto cell = m_pads.find(PadCellKey(x, y));
    std::vector<size_t>& list = cell->second;
    list[m_slots[nPad]] = list.back();
    m_slots[list.back()] = m_slots[nPad];
    list.pop_back();
    if (list.empty()) m_pads.erase(cell);
    for (auto& level : m_upper) {
      x >>= 1;
      y >>= 1;
      const auto found = level.find(PadCellKey(x, y));
      if (--found->second == 0) level.erase(found);
    }
  }

  const POINT& Point(size_t nPad) const { return m_points[nPad]; }

private:
  /// A span's cells of the lowest level and the level at which it meets at most two by two.
  struct CellRange {
    long long x0;
    long long y0;
    long long x1;
    long long y1;
    int nLevel;
  };

  static CellRange RangeOf(const Span& span) {
    CellRange range = {FloorPadCell(span.x0), FloorPadCell(span.y0), FloorPadCell(span.x1), FloorPadCell(span.y1), 0};
    while (range.nLevel + 1 < kCellLevels && ((range.x1 >> range.nLevel) - (range.x0 >> range.nLevel) > 1 ||
                                              (range.y1 >> range.nLevel) - (range.y0 >> range.nLevel) > 1))
      ++range.nLevel;
    return range;
  }

  bool Occupied(int nLevel, long long x, long long y) const {
    const long long nKey = PadCellKey(x, y);
    return nLevel == 0 ? m_pads.contains(nKey) : m_upper[static_cast<size_t>(nLevel - 1)].contains(nKey);
  }

  void Descend(const Span& span, const CellRange& range, int nLevel, long long x, long long y,
               std::vector<size_t>* pFound) const {
    if (x < range.x0 >> nLevel || x > range.x1 >> nLevel || y < range.y0 >> nLevel || y > range.y1 >> nLevel) return;
    if (!Occupied(nLevel, x, y)) return;
    if (nLevel > 0) {
      for (long long dx = 0; dx < 2; ++dx) {
        for (long long dy = 0; dy < 2; ++dy) Descend(span, range, nLevel - 1, 2 * x + dx, 2 * y + dy, pFound);
      }
      return;
    }
    for (size_t n : m_pads.at(PadCellKey(x, y))) {
      const POINT& pt = m_points[n];
      if (pt.x >= span.x0 && pt.x <= span.x1 && pt.y >= span.y0 && pt.y <= span.y1) pFound->push_back(n);
    }
  }

  std::vector<POINT> m_points;
  std::vector<size_t> m_slots;  // each pad's place in its cell's list
  std::unordered_map<long long, std::vector<size_t>> m_pads;
  std::vector<std::unordered_map<long long, int>> m_upper;  // the pads under each cell of the levels above
};

struct Track {
  POINT begin;
  POINT end;
  RECT rect;
  LONG nWidth;
  int nNet;
};

/// Whether the track covers the point: inside its rectangle, whose every edge is taken as its
/// inside so that no side is favoured, and strictly within half its width of its centre line.
bool Covers(const Track& track, POINT pt) {
  const RECT& rect = track.rect;
  return pt.x >= rect.left && pt.x <= rect.right && pt.y >= rect.top && pt.y <= rect.bottom &&
         WithinHalfWidth(pt, track.begin, track.end, track.nWidth);
}

/// The track of a line with a net and an aperture; false for any other line.
bool TrackOf(ILine* pLine, IDCodeManager* pTable, Track* pTrack) {
  if (pLine->IsDeleted() || pLine->GetNet() == -1) return false;
  LONG nWidth = 0;
  if (!pTable->GetDCodeInfo(pLine->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) return false;
  pLine->GetBegin(&pTrack->begin);
  pLine->GetEnd(&pTrack->end);
  pLine->GetRectByDCode(&pTrack->rect, pTable);
  pTrack->nWidth = nWidth;
  pTrack->nNet = pLine->GetNet();
  return pTrack->nWidth > 0 && pTrack->rect.right > pTrack->rect.left && pTrack->rect.bottom > pTrack->rect.top;
}

/// A track's stroke walked in halves: a part whose rectangle holds no open pad is passed over
/// whole, and a part about a cell or the stroke's width long has the pads in its rectangle tested.
/// The rectangles reach past the half width by more than the distance's rounding, so that every
/// pad the track covers is tested.
class CStrokeWalk {
public:
  CStrokeWalk(const Track& track, CPadCells* pCells, std::vector<int>* pNets, long long* pTests)
      : m_track(track), m_pCells(pCells), m_pNets(pNets), m_pTests(pTests) {
    m_fDx = static_cast<double>(track.end.x) - track.begin.x;
    m_fDy = static_cast<double>(track.end.y) - track.begin.y;
    m_fLength = std::hypot(m_fDx, m_fDy);
    const double fHalfWidth = track.nWidth / 2.0;
    m_fReach = fHalfWidth + 4 + (m_fLength + fHalfWidth) * 1e-6;
    m_fPiece = std::max(static_cast<double>(kPadCell), 2 * m_fReach);
  }

  void Walk(double t0, double t1) {
    const Span span = PieceSpan(t0, t1);
    if (span.x0 > span.x1 || span.y0 > span.y1 || !m_pCells->MayHold(span)) return;
    if ((t1 - t0) * m_fLength > m_fPiece) {
      const double fMiddle = (t0 + t1) / 2;
      Walk(t0, fMiddle);
      Walk(fMiddle, t1);
      return;
    }
    m_pCells->PadsIn(span, &m_found);
    for (size_t n : m_found) {
      ++*m_pTests;
      if (!Covers(m_track, m_pCells->Point(n))) continue;
      (*m_pNets)[n] = m_track.nNet;
      m_pCells->Remove(n);
    }
  }

private:
  /// The rectangle of the part of the segment from t0 to t1 grown by the reach, cut to the
  /// track's rectangle.
  Span PieceSpan(double t0, double t1) const {
    const double xa = m_track.begin.x + m_fDx * t0;
    const double xb = m_track.begin.x + m_fDx * t1;
    const double ya = m_track.begin.y + m_fDy * t0;
    const double yb = m_track.begin.y + m_fDy * t1;
    const RECT& rect = m_track.rect;
    return {std::max<long long>(rect.left, std::llround(std::floor(std::min(xa, xb) - m_fReach))),
            std::max<long long>(rect.top, std::llround(std::floor(std::min(ya, yb) - m_fReach))),
            std::min<long long>(rect.right, std::llround(std::ceil(std::max(xa, xb) + m_fReach))),
            std::min<long long>(rect.bottom, std::llround(std::ceil(std::max(ya, yb) + m_fReach)))};
  }

  const Track& m_track;
  CPadCells* m_pCells;
  std::vector<int>* m_pNets;
  long long* m_pTests;
  double m_fDx = 0;
  double m_fDy = 0;
  double m_fLength = 0;
  double m_fReach = 0;
  double m_fPiece = 0;
  std::vector<size_t> m_found;
};

/// The exposed pads without a net of the layer's positive logic layers, in layer order, and their
/// centres.
void OpenPadsWithoutNet(IPhysicLayer* pLayer, std::vector<IPad*>* pPads, std::vector<POINT>* pCentres) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (pPad->IsDeleted() || pPad->GetNet() != -1 || !pPad->IsMask()) continue;
      POINT centre = {0, 0};
      pPad->GetCenter(&centre);
      pPads->push_back(pPad);
      pCentres->push_back(centre);
    }
  }
}

/// Whether a positive logic layer of the layer holds a line: without one no pad is given a net.
bool HasTrackLines(IPhysicLayer* pLayer) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() != 0 && pLogic->GetLineCount() > 0) return true;
  }
  return false;
}

/// Gives each exposed pad without a net the net of the first track in layer order that covers its
/// centre; the count of pad and track pairs tested. The pads are filed in their cells only where a
/// line may cover one.
long long NetsOfExposedPadsOn(IPhysicLayer* pLayer) {
  if (!HasTrackLines(pLayer)) return 0;
  std::vector<IPad*> pads;
  std::vector<POINT> points;
  OpenPadsWithoutNet(pLayer, &pads, &points);
  if (pads.empty()) return 0;
  CPadCells cells(points);
  std::vector<int> nets(pads.size(), -1);
  long long nTests = 0;
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetLineCount(); ++k) {
      Track track = {};
      if (TrackOf(pLogic->GetLine(k), pTable, &track)) CStrokeWalk(track, &cells, &nets, &nTests).Walk(0, 1);
    }
  }
  for (size_t n = 0; n < pads.size(); ++n) {
    if (nets[n] != -1) pads[n]->SetNet(nets[n]);
  }
  return nTests;
}

}  // namespace

// The squared distances are compared whole, doubled so that an odd width is not rounded: a point
// beside the segment is within half of w when (2 cross)^2 < w^2 len^2 (cross the product of the
// segment and the point's offset from its begin, len^2 the segment's squared length), and past an
// end when four times its squared distance to that end is below w^2. Coordinates are 32-bit, so
// an offset needs 33 bits and w len stays below 2^64: a doubled cross product of 2^64 or more is
// beyond every w, and any below it squares within 128 bits.
bool WithinHalfWidth(const POINT& pt, const POINT& a, const POINT& b, LONG nWidth) {
  using Wide = __int128;
  using Square = unsigned __int128;
  if (nWidth <= 0) return false;
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  const long long vx = static_cast<long long>(pt.x) - a.x;
  const long long vy = static_cast<long long>(pt.y) - a.y;
  const Wide w2 = static_cast<Wide>(nWidth) * nWidth;
  const Wide along = static_cast<Wide>(vx) * dx + static_cast<Wide>(vy) * dy;
  const Wide len2 = static_cast<Wide>(dx) * dx + static_cast<Wide>(dy) * dy;
  if (along <= 0) return 4 * (static_cast<Wide>(vx) * vx + static_cast<Wide>(vy) * vy) < w2;
  if (along >= len2) {
    const long long wx = static_cast<long long>(pt.x) - b.x;
    const long long wy = static_cast<long long>(pt.y) - b.y;
    return 4 * (static_cast<Wide>(wx) * wx + static_cast<Wide>(wy) * wy) < w2;
  }
  const Wide cross = static_cast<Wide>(vx) * dy - static_cast<Wide>(vy) * dx;
  const auto nDoubled = 2 * static_cast<Square>(cross < 0 ? -cross : cross);
  if (nDoubled >> 64 != 0) return false;
  return nDoubled * nDoubled < static_cast<Square>(w2) * static_cast<Square>(len2);
}

long long NetsOfExposedPads(ILayerList* pList) {
  if (pList == nullptr) return 0;
  long long nTests = 0;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int nIndex = pList->FindLayerByType(nType);
    ILayer* pLayer = nIndex >= 0 ? pList->GetLayer(nIndex) : nullptr;
    if (pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
      nTests += NetsOfExposedPadsOn(static_cast<IPhysicLayer*>(pLayer));
    }
  }
  return nTests;
}

}  // namespace importfinish
