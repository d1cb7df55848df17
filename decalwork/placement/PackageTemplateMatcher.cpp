// Placing stored pin patterns onto selected pads: the eight turns, the shift between the
// centres, the pin assignment through a grid index, the scan of the package library and the
// search of the decals, whose pads must also match in aperture. The board is only read: the
// turned and mirrored apertures are made in a scratch table of our own.
#include <decalwork/PackageTemplateMatcher.h>

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

using CTemplatePoints = PackageTemplateMatcher::CPoints;

// The centre is that of the bounding box, not the mean of the points: (0,0), (10,0) and (10,20)
// give (5,10). PlacePattern turns away empty lists before calling this.
POINT CentreOf(const CTemplatePoints& points) {
  RECT rect = BOARD_EMPTY_EXTENT;
  for (const POINT& pt : points) IMath::RectOrPt(&rect, &pt);
  return {Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)};
}

// The pattern turned about the origin, and its turned centre: exact for quarter turns, rounded
// otherwise, where the centre is that of the turned points.
POINT TurnPattern(const CTemplatePoints& pattern, int nAngle, CTemplatePoints* pTurned) {
  *pTurned = pattern;
  // A quarter turn maps the bounding box onto the new bounding box, so its centre can be turned
  // like a point. At 45 degrees that fails: (0,0), (10,0) and (0,10) have centre (5,5), which
  // turns to about (0,7), while the box of the turned points is centred near (0,3.5).
  if (nAngle % 90 == 0) {
    POINT centre = CentreOf(pattern);
    IMath::RotateInt(&centre, nAngle);
    for (POINT& pt : *pTurned) IMath::RotateInt(&pt, nAngle);
    return centre;
  }
  const double fRadians = static_cast<double>(nAngle) * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRadians);
  const double fSin = std::sin(fRadians);
  for (POINT& pt : *pTurned) IMath::Rotate(&pt, fCos, fSin);
  return CentreOf(*pTurned);
}

// Cells of the grid index, one tolerance wide.
struct CELL_KEY {
  LONGLONG x;
  LONGLONG y;
  bool operator==(const CELL_KEY&) const = default;
};

struct CCellHash {
  // Without the multiplication all cells with equal x and y would hash to 0. The constant is too
  // large for a signed 64-bit value, so the product is unsigned and wraps without harm.
  size_t operator()(const CELL_KEY& key) const { return std::hash<LONGLONG>()(key.x * 0x9E3779B97F4A7C15LL ^ key.y); }
};

// Rounds downwards for negative values too. With size 10, -1 and -10 fall in cell -1 and -11 in
// cell -2; plain division would put -9 to 9 all in cell 0, wider than one tolerance.
LONGLONG CellOf(LONGLONG v, int nSize) {
  return v >= 0 ? v / nSize : -((-v + nSize - 1) / nSize);
}

LONGLONG Gap(LONGLONG a, LONGLONG b) {
  return a > b ? a - b : b - a;
}

IPad* PadOf(IFeature* pFeature) {
  if (pFeature == nullptr || pFeature->GetTypeCode() != OBJ_PAD) return nullptr;
  return static_cast<IPad*>(pFeature);
}

// The pads of the positive logic layers of a decal's pad layer, with the layer's table.
void DecalPads(IPhysicLayer* pLayer, std::vector<void*>* pPads, CTemplatePoints* pPoints) {
  // Pads and points are filled in step, so a pattern index found by AssignPins also picks the
  // right pad in AperturesFit.
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() != 1) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad == nullptr || pPad->IsDeleted()) continue;
      POINT pt;
      pPad->GetCenter(&pt);
      pPads->push_back(pPad);
      pPoints->push_back(pt);
    }
  }
}

// Each placement becomes a heap record that belongs to the caller's list and is released with
// FreePlacements.
void AppendPlacements(const std::vector<TEMPLATE_PLACEMENT>& placements, CPtrArray* pOut) {
  for (const TEMPLATE_PLACEMENT& placement : placements) {
    auto* pRecord = new TEMPLATE_PLACEMENT;
    pRecord->nAngle = placement.nAngle;
    pRecord->arrPinMap.Copy(placement.arrPinMap);
    pRecord->ptOrigin = placement.ptOrigin;
    pOut->Add(pRecord);
  }
}

}  // namespace

PackageTemplateMatcher::PackageTemplateMatcher() = default;

PackageTemplateMatcher::~PackageTemplateMatcher() = default;

// Old state is cleared before the input is checked, so after a failed call there are no candidates
// and the searches find nothing. The pad and layer pointers are copied, not the objects, which
// must stay alive while the matcher is used.
BOOL PackageTemplateMatcher::Init(CPtrArray* pPads, CPtrArray* pPadLayers, ICreateGraphicObj* pFactory) {
  m_pads.RemoveAll();
  m_padLayers.RemoveAll();
  m_candidates.clear();
  m_bBottom = FALSE;
  m_pFactory = pFactory;
  if (pPads == nullptr || pPadLayers == nullptr || pPads->GetSize() != pPadLayers->GetSize()) return FALSE;
  // Only a selection lying wholly on the bottom counts as bottom; a mixed one is matched
  // unmirrored. An empty selection is accepted and counts as not bottom.
  BOOL bAllBottom = !pPads->IsEmpty();
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pPads->GetAt(i));
    auto* pLayer = static_cast<IPhysicLayer*>(pPadLayers->GetAt(i));
    if (pPad == nullptr || pLayer == nullptr) return FALSE;
    bAllBottom = bAllBottom && pLayer->GetLayerType() == LAYER_TYPE_BOTTOM;
  }
  m_pads.Copy(*pPads);
  m_padLayers.Copy(*pPadLayers);
  m_bBottom = bAllBottom;
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) {
    POINT pt;
    static_cast<IPad*>(m_pads.GetAt(i))->GetCenter(&pt);
    // Bottom pads are mirrored in x to compare with patterns stored as seen from the other side.
    // Negation saturates because the lowest int has no positive counterpart.
    if (m_bBottom) pt.x = SatNeg(pt.x);
    m_candidates.push_back(pt);
  }
  return TRUE;
}

// The map is indexed by pattern point and holds the candidate's index, or -1 where none was
// assigned. Candidates are handled in order; each takes the lowest free pattern point in reach,
// and that choice is not revised later.
BOOL PackageTemplateMatcher::AssignPins(const CTemplatePoints& candidates, const CTemplatePoints& pattern,
                                        const POINT& shift, int nTolerance, CArray<int, int>* pPinMap) {
  pPinMap->SetSize(static_cast<INT_PTR>(pattern.size()));
  for (INT_PTR i = 0; i < pPinMap->GetSize(); ++i) pPinMap->SetAt(i, -1);
  if (candidates.empty()) return TRUE;
  // The tolerance is also the cell width that CellOf divides by, so zero must be stopped here.
  if (nTolerance <= 0) return FALSE;
  std::unordered_map<CELL_KEY, std::vector<int>, CCellHash> cells;
  for (size_t i = 0; i < pattern.size(); ++i)
    cells[{CellOf(pattern[i].x, nTolerance), CellOf(pattern[i].y, nTolerance)}].push_back(static_cast<int>(i));
  for (size_t k = 0; k < candidates.size(); ++k) {
    // The shift is taken off in 64 bits, as the difference of two ints may not fit in an int.
    const LONGLONG qx = static_cast<LONGLONG>(candidates[k].x) - shift.x;
    const LONGLONG qy = static_cast<LONGLONG>(candidates[k].y) - shift.y;
    const LONGLONG cx = CellOf(qx, nTolerance);
    const LONGLONG cy = CellOf(qy, nTolerance);
    int nBest = INT_MAX;
    // A match is less than one cell width away on each axis, so it lies in the candidate's cell or
    // a direct neighbour. With tolerance 10, a candidate at 19 is in cell 1 and can reach 10 to
    // 28, that is cells 1 and 2.
    for (LONGLONG x = cx - 1; x <= cx + 1; ++x) {
      for (LONGLONG y = cy - 1; y <= cy + 1; ++y) {
        const auto it = cells.find({x, y});
        if (it == cells.end()) continue;
        for (int i : it->second) {
          const POINT& pt = pattern[static_cast<size_t>(i)];
          if (i >= nBest || pPinMap->GetAt(i) >= 0) continue;
          if (Gap(qx, pt.x) < nTolerance && Gap(qy, pt.y) < nTolerance) nBest = i;
        }
      }
    }
    // One candidate without a free point fails the whole placement.
    if (nBest == INT_MAX) return FALSE;
    pPinMap->SetAt(nBest, static_cast<int>(k));
  }
  return TRUE;
}

int PackageTemplateMatcher::PlacePattern(const CTemplatePoints& candidates, const CTemplatePoints& pattern,
                                         int nTolerance, std::vector<TEMPLATE_PLACEMENT>* pPlacements) {
  // Equal counts matter beyond speed: when every candidate then finds its own point, no -1 is left
  // in the map, and AperturesFit uses its entries as indexes unchecked.
  if (candidates.empty() || candidates.size() != pattern.size()) return 0;
  const POINT candidateCentre = CentreOf(candidates);
  int nFound = 0;
  // Every angle is tried, so a symmetrical pattern yields several placements: four pads in a
  // square fit at 0, 90, 180 and 270 degrees.
  for (int nAngle = 0; nAngle < 360; nAngle += 45) {
    CTemplatePoints turned;
    const POINT centre = TurnPattern(pattern, nAngle, &turned);
    const POINT shift = {SatSub(candidateCentre.x, centre.x), SatSub(candidateCentre.y, centre.y)};
    TEMPLATE_PLACEMENT placement;
    if (!AssignPins(candidates, turned, shift, nTolerance, &placement.arrPinMap)) continue;
    placement.nAngle = nAngle;
    // The pattern's own origin as seen from its turned centre: a centre at (5,10) puts the origin
    // at (-5,-10).
    placement.ptOrigin = {SatNeg(centre.x), SatNeg(centre.y)};
    pPlacements->push_back(placement);
    ++nFound;
  }
  return nFound;
}

int PackageTemplateMatcher::FindPlacements(IPackage* pPackage, CPtrArray* pPlacements) {
  if (pPackage == nullptr || pPlacements == nullptr) return 0;
  const int nPins = pPackage->GetPinCount();
  if (nPins <= 0 || static_cast<size_t>(nPins) != m_candidates.size()) return 0;
  CTemplatePoints pattern(static_cast<size_t>(nPins));
  for (int i = 0; i < nPins; ++i) {
    IPad* pPad = PadOf(pPackage->GetPin(i, nullptr));
    // A pin that is not a pad rules out the whole package, since the counts would no longer agree.
    if (pPad == nullptr) return 0;
    pPad->GetCenter(&pattern[static_cast<size_t>(i)]);
  }
  std::vector<TEMPLATE_PLACEMENT> placements;
  PlacePattern(m_candidates, pattern, PACKAGE_TOLERANCE, &placements);
  AppendPlacements(placements, pPlacements);
  return static_cast<int>(placements.size());
}

// The two output lists run in parallel: placement list n belongs to package n. The placement lists
// are the caller's to release with FreePlacementLists; the packages are only pointed to.
int PackageTemplateMatcher::ScanPackageLib(IPackageLib* pLib, CPtrArray* pPackages, CPtrArray* pPlacementLists) {
  if (pLib == nullptr || pPackages == nullptr || pPlacementLists == nullptr) return 0;
  int nOffered = 0;
  for (int i = 0; i < pLib->GetPackageCount(); ++i) {
    IPackage* pPackage = pLib->GetPackage(i);
    auto* pList = new CPtrArray;
    if (FindPlacements(pPackage, pList) == 0) {
      delete pList;
      continue;
    }
    pPackages->Add(pPackage);
    pPlacementLists->Add(pList);
    ++nOffered;
  }
  return nOffered;
}

// Returns the index of the first decal in table order that fits, with its placements appended, or
// -1 when none does. Positions are compared first, so apertures are examined only for placements
// that already fit.
int PackageTemplateMatcher::FindDecal(IDecalTable* pDecals, CPtrArray* pPlacements) {
  if (pDecals == nullptr || pPlacements == nullptr || m_candidates.empty()) return -1;
  for (int i = 0; i < pDecals->GetDecalCount(); ++i) {
    DECAL_SHAPES shapes;
    if (!pDecals->GetDecalShapes(i, &shapes) || shapes.pLayers[2] == nullptr) continue;
    std::vector<void*> pads;
    CTemplatePoints pattern;
    DecalPads(shapes.pLayers[2], &pads, &pattern);
    if (pattern.size() != m_candidates.size()) continue;
    std::vector<TEMPLATE_PLACEMENT> placements;
    PlacePattern(m_candidates, pattern, DECAL_TOLERANCE, &placements);
    std::erase_if(placements, [&](const TEMPLATE_PLACEMENT& placement) {
      return !AperturesFit(placement, pads, shapes.pLayers[2]->GetDCodeManager());
    });
    if (placements.empty()) continue;
    AppendPlacements(placements, pPlacements);
    return i;
  }
  return -1;
}

BOOL PackageTemplateMatcher::AperturesFit(const TEMPLATE_PLACEMENT& placement, const std::vector<void*>& decalPads,
                                          IDCodeManager* pDecalTable) {
  if (m_pFactory == nullptr || pDecalTable == nullptr) return FALSE;
  // Copied and turned apertures go into this table, which is dropped on return, so neither the
  // board's table nor the decal's gains entries.
  CQvRef<IDCodeManager> scratch(m_pFactory->CreateDCodeManager());
  if (!scratch) return FALSE;
  // Here i is the decal pad and k the selected pad assigned to it; k also finds the pad's layer,
  // whose table gives its aperture code a meaning.
  for (INT_PTR i = 0; i < placement.arrPinMap.GetSize(); ++i) {
    const int k = placement.arrPinMap.GetAt(i);
    auto* pPad = static_cast<IPad*>(m_pads.GetAt(k));
    IDCodeManager* pTable = static_cast<IPhysicLayer*>(m_padLayers.GetAt(k))->GetDCodeManager();
    if (pTable == nullptr) return FALSE;
    // The selected pad seen in the decal's own frame: mirrored back from the bottom side first,
    // then turned back by the placement's angle.
    int nDCode = scratch->CopyFrom(pTable, pPad->GetDCode(), FALSE, 0);
    if (m_bBottom) nDCode = scratch->GetMirroredDCode(nDCode, TRUE, FALSE);
    if (placement.nAngle != 0) nDCode = scratch->GetRotatedDCode(nDCode, static_cast<float>(-placement.nAngle));
    auto* pDecalPad = static_cast<IPad*>(decalPads[static_cast<size_t>(i)]);
    if (!scratch->IsSameDCodeAs(nDCode, pDecalTable, pDecalPad->GetDCode(), DECAL_TOLERANCE)) return FALSE;
  }
  return TRUE;
}

// CPtrArray holds untyped pointers and does not delete them, so each record is cast back to its
// type for its destructor to run. The list itself stays with the caller, emptied.
void PackageTemplateMatcher::FreePlacements(CPtrArray* pPlacements) {
  if (pPlacements == nullptr) return;
  for (INT_PTR i = 0; i < pPlacements->GetSize(); ++i) delete static_cast<TEMPLATE_PLACEMENT*>(pPlacements->GetAt(i));
  pPlacements->RemoveAll();
}

void PackageTemplateMatcher::FreePlacementLists(CPtrArray* pPlacementLists) {
  if (pPlacementLists == nullptr) return;
  for (INT_PTR i = 0; i < pPlacementLists->GetSize(); ++i) {
    auto* pList = static_cast<CPtrArray*>(pPlacementLists->GetAt(i));
    // The records must go before the list that holds them; here the inner lists are deleted as
    // well, since ScanPackageLib created them.
    FreePlacements(pList);
    delete pList;
  }
  pPlacementLists->RemoveAll();
}
