// Pad stacks from the board's geometry: every drill that meets pads on two or more copper layers
// makes a through-hole stack, every other pad of the outer layers a surface stack; equal stacks
// are merged and the stacks that are not component pins become free pads.
#include "model/FabPadStacks.h"

#include <IFunctionModuleInfo.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <fabscribe/FabBoardData.h>
#include <strakel/SearchPadByPos.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

constexpr int kCellSize = 10000;
/// Outer pads count as centred when both offsets are below this; inner pads up to one less.
constexpr int64_t kOuterNear = 200;
// This limit is used inclusively and kOuterNear strictly, so in whole units both draw the same
// line: an offset of 199 passes and 200 fails.
constexpr int64_t kInnerNear = 199;
// Differences up to and including this count as equal. It must not exceed the cell size of 1 <<
// kCellShift (128), because Merge looks no further than the neighbouring cells and would miss
// equal stacks lying two cells apart.
constexpr int64_t kMergeTolerance = 100;
constexpr int kMergedTolerance = 10;
constexpr LONG kDefaultDiameter = 100;
/// Set in the mark of a pad that a through-hole stack took.
constexpr int kUsedBit = static_cast<int>(0x80000000u);

// One copper layer with its pad index and a private copy of its aperture table. An outer side the
// board lacks keeps a null pLayer and a null index.
struct SIDE_INDEX {
  IPhysicLayer* pLayer = nullptr;
  std::unique_ptr<CSearchPadByPos> index;
  CQvRef<IDCodeManager> copy;
};

// The decoded mark of a pad; the default value stands for a pad that belongs to no component.
struct COMPONENT {
  int nAngle = 0;
  bool bBottom = false;
  bool bPin = false;
};

// Undoes the packing done by Mark: 90 degrees on the bottom side is (90 << 16) + 3 = 5898243,
// which gives back 90, true, true. Marks with kUsedBit set must not come here, since the sign bit
// would spoil the angle.
COMPONENT FromMark(int nMark) {
  if (nMark == 0) return {};
  return {nMark >> 16, (nMark & 2) != 0, true};
}

POINT CentreOf(IPad* pPad) {
  POINT pt{};
  pPad->GetCenter(&pt);
  return pt;
}

// Tests a square window around the centre, each axis by itself. The differences are taken in 64
// bits because two coordinates at opposite ends of the 32-bit range would overflow a LONG.
bool Near(IPad* pPad, POINT centre, int64_t nLimit, bool bStrict) {
  const POINT pt = CentreOf(pPad);
  const int64_t dx = std::llabs(static_cast<int64_t>(pt.x) - centre.x);
  const int64_t dy = std::llabs(static_cast<int64_t>(pt.y) - centre.y);
  return bStrict ? dx < nLimit && dy < nLimit : dx <= nLimit && dy <= nLimit;
}

// Keeps the pads that pass the test when there are any.
void Prefer(std::vector<IPad*>& pads, const std::function<bool(IPad*)>& test) {
  std::vector<IPad*> kept;
  for (IPad* pPad : pads) {
    if (test(pPad)) kept.push_back(pPad);
  }
  if (!kept.empty()) pads.swap(kept);
}

// The first of equally wide pads wins. A pad whose aperture can't be read counts as width 0 but is
// still returned when nothing wider exists, so the result is null only for an empty list.
IPad* Largest(const std::vector<IPad*>& pads, IDCodeManager* pTable) {
  IPad* pBest = nullptr;
  LONG nBest = 0;
  for (IPad* pPad : pads) {
    LONG nWidth = 0;
    if (!pTable->GetDCodeInfo(pPad->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) nWidth = 0;
    if (pBest != nullptr && nWidth <= nBest) continue;
    pBest = pPad;
    nBest = nWidth;
  }
  return pBest;
}

std::vector<IPad*> PadsAt(const SIDE_INDEX& side, POINT centre) {
  std::vector<IPad*> pads;
  // Without an index, because the side is absent or Create failed, the layer simply offers no pads
  // to a drill.
  if (!side.index) return pads;
  CPtrArray found;
  side.index->SearchPad(centre, found);
  for (INT_PTR i = 0; i < found.GetSize(); ++i) pads.push_back(static_cast<IPad*>(found[i]));
  return pads;
}

// Two empty slots are equal, an empty and a filled one are not. Offsets of 0 and 100 match, 0 and
// 101 don't, while the merged D-code must be identical.
bool SameRef(const std::optional<FAB_STACK_REF>& a, const std::optional<FAB_STACK_REF>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return std::llabs(static_cast<int64_t>(a->dx) - b->dx) <= kMergeTolerance &&
         std::llabs(static_cast<int64_t>(a->dy) - b->dy) <= kMergeTolerance && a->nDCode == b->nDCode;
}

// Net, position and pin flag are not compared. The relation does not carry over: with drills of
// 1000, 1100 and 1200 each neighbouring pair is equal but the outer two are not, so the result of
// merging depends on which stack was kept first.
bool SameStack(const FAB_PAD_STACK& a, const FAB_PAD_STACK& b) {
  if (std::llabs(static_cast<int64_t>(a.nDrill) - b.nDrill) > kMergeTolerance) return false;
  if (!SameRef(a.top, b.top) || !SameRef(a.bottom, b.bottom) || a.inner.size() != b.inner.size()) return false;
  for (size_t i = 0; i < a.inner.size(); ++i) {
    if (!SameRef(a.inner[i], b.inner[i])) return false;
  }
  return true;
}

// What two stacks that merge must share exactly: which slots hold a pad, and their apertures.
std::string MergeKey(const FAB_PAD_STACK& stack) {
  std::string key;
  const auto add = [&key](const std::optional<FAB_STACK_REF>& ref) {
    key += ref ? std::to_string(ref->nDCode) : std::string("-");
    key += ',';
  };
  add(stack.top);
  add(stack.bottom);
  for (const auto& ref : stack.inner) add(ref);
  return key;
}

/// Stacks closer than the merge tolerance lie in the same or a neighbouring cell of this size.
constexpr int kCellShift = 7;

using MERGE_CELL = std::tuple<int64_t, int64_t, int64_t>;

// The cell of a stack by its drill and the offsets of its first pad.
MERGE_CELL CellOf(const FAB_PAD_STACK& stack) {
  const std::optional<FAB_STACK_REF>& ref = stack.top ? stack.top : stack.bottom;
  const int64_t dx = ref ? ref->dx : 0;
  const int64_t dy = ref ? ref->dy : 0;
  return {static_cast<int64_t>(stack.nDrill) >> kCellShift, dx >> kCellShift, dy >> kCellShift};
}

// Collects all stacks first and merges them last. The pads' item data carries the state between
// the steps: Mark writes the component marks, Run adds kUsedBit to pads taken by a drill,
// SurfaceStacks skips those, then everything is reset to -1 and Merge writes the stack indexes.
// Changing this order makes a later step misread what an earlier one left.
class CStackBuilder {
public:
  explicit CStackBuilder(CFabBoardData& data) : m_data(data) {}

  void Run();

private:
  IPhysicLayer* SideLayer(int nType) const;
  void Mark();
  void BuildIndexes();
  void Drills(IDrlLayer* pLayer);
  void Drill(IDrlLayer* pLayer, IDrlFeature* pFeature);
  IPad* OuterChoice(const SIDE_INDEX& side, POINT centre, LONG nDrill, bool bBlind) const;
  IPad* InnerChoice(const SIDE_INDEX& side, POINT centre) const;
  FAB_STACK_REF Ref(IPad* pPad, IDCodeManager* pCopy, POINT centre, const COMPONENT& component);
  FAB_STACK_REF DefaultRef();
  void SurfaceStacks(const SIDE_INDEX& side, bool bBottomLayer);
  void Merge(std::vector<FAB_PAD_STACK>& stacks);

  CFabBoardData& m_data;
  /// Merged D-codes by table copy, pad D-code, mirror flag and angle.
  std::map<std::tuple<IDCodeManager*, int, bool, int>, int> m_mergedCodes;
  SIDE_INDEX m_top;
  SIDE_INDEX m_bottom;
  // Kept in layer list order; slot j of each stack's inner list belongs to element j here, and
  // Drill derives the copper layer number from that position.
  std::vector<SIDE_INDEX> m_inner;
  std::vector<FAB_PAD_STACK> m_through;
  std::vector<FAB_PAD_STACK> m_surface;
};

void CStackBuilder::Run() {
  Mark();
  BuildIndexes();
  ILayerList* pLayers = m_data.m_pRoot->GetLayerList();
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    auto* pDrill = dynamic_cast<IDrlLayer*>(pLayers->GetLayer(i));
    if (pDrill != nullptr && pDrill->GetLayerType() == LAYER_TYPE_DRILL) Drills(pDrill);
  }
  // The bit is set only after the last drill, so while drills are handled FromMark still sees
  // plain marks, and two drills may choose the same pad.
  for (const FAB_PAD_STACK& stack : m_through) {
    for (IPad* pPad : {stack.pTopPad, stack.pBottomPad}) {
      if (pPad != nullptr) pPad->SetItemData(pPad->GetItemData() | kUsedBit);
    }
  }
  SurfaceStacks(m_top, false);
  SurfaceStacks(m_bottom, true);
  // The marks are no longer needed once the surface stacks exist. Pads that got into no stack,
  // such as deleted ones, keep this -1, so the reset has to come before Merge stores indexes.
  for (IPhysicLayer* pSide : {m_top.pLayer, m_bottom.pLayer}) {
    if (pSide != nullptr) pSide->SetItemDataAll(-1, OBJ_PAD);
  }
  Merge(m_through);
  Merge(m_surface);
}

// Looks the layer up in the board because Mark runs before BuildIndexes has filled m_top and
// m_bottom.
IPhysicLayer* CStackBuilder::SideLayer(int nType) const {
  ILayerList* pLayers = m_data.m_pRoot->GetLayerList();
  const int nIndex = pLayers->FindLayerByType(nType);
  return nIndex >= 0 ? dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
}

// Component pins carry (angle << 16) + 1, plus 2 for a component on the bottom side.
void CStackBuilder::Mark() {
  for (IPhysicLayer* pSide : {SideLayer(LAYER_TYPE_TOP), SideLayer(LAYER_TYPE_BOTTOM)}) {
    // Clears old values first, so that what was left in the item data can't pass for a component
    // mark.
    if (pSide != nullptr) pSide->SetItemDataAll(0, OBJ_PAD);
  }
  IPartManager* pParts = m_data.m_pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // The pins of these parts stay at 0, so their pads are treated as free pads.
    if (pPart->IsDeleted() || pPart->IsTestPointPart()) continue;
    // The remainder keeps the sign, so -90 becomes 270 and -2147483648 leaves -128 and ends as
    // 232. Adding 360 after the remainder can't overflow, and the shifted angle stays clear of the
    // sign bit used by kUsedBit.
    int nAngle = pPart->GetAngle() % 360;
    if (nAngle < 0) nAngle += 360;
    const int nMark = (nAngle << 16) + (pPart->IsOnBottom() ? 3 : 1);
    for (int q = 0; q < pPart->GetPinCount(); ++q) {
      if (IFeature* pPin = pPart->GetPin(q, nullptr)) pPin->SetItemData(nMark);
    }
  }
}

void CStackBuilder::BuildIndexes() {
  ILayerList* pLayers = m_data.m_pRoot->GetLayerList();
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
    const int nType = pLayer != nullptr ? pLayer->GetLayerType() : -1;
    SIDE_INDEX* pSide = nullptr;
    if (nType == LAYER_TYPE_TOP && m_top.pLayer == nullptr) pSide = &m_top;
    if (nType == LAYER_TYPE_BOTTOM && m_bottom.pLayer == nullptr) pSide = &m_bottom;
    // The pointer into the vector is good only until the next emplace_back, which may move the
    // elements; it is set anew on each pass.
    if (nType == LAYER_TYPE_SIGNAL || nType == LAYER_TYPE_POWERGROUND) pSide = &m_inner.emplace_back();
    if (pSide == nullptr) continue;
    pSide->pLayer = pLayer;
    pSide->index = std::make_unique<CSearchPadByPos>(m_data.m_pFactory, 0);
    // The layer still counts as copper without an index, and SurfaceStacks still walks its pads
    // directly.
    if (!pSide->index->Create(pLayer, kCellSize, kCellSize)) pSide->index.reset();
    // The stacks turn and mirror apertures in copies, never in the board's own tables.
    pSide->copy.Reset(m_data.m_pFactory->CreateDCodeManager());
    pSide->copy->CopyFrom(pLayer->GetDCodeManager(), -1, FALSE, 0);
  }
}

void CStackBuilder::Drills(IDrlLayer* pLayer) {
  IProgressBar* pProgress = m_data.m_pInfo->GetProgressBar();
  const int nCount = pLayer->GetFeatureCount();
  // Limits the bar to at most 100 steps and can't be zero: 250 features give 3, hence 83 steps.
  const int nEvery = nCount / 100 + 1;
  if (pProgress != nullptr) {
    pProgress->Show(TRUE);
    pProgress->SetPos(0);
  }
  for (int i = 0; i < nCount; ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature != nullptr && !pFeature->IsDeleted()) Drill(pLayer, pFeature);
    if (pProgress != nullptr && (i + 1) % nEvery == 0) pProgress->StepIt();
  }
  if (pProgress != nullptr) pProgress->Show(FALSE);
}

void CStackBuilder::Drill(IDrlLayer* pLayer, IDrlFeature* pFeature) {
  const int nCopper = (m_top.pLayer ? 1 : 0) + (m_bottom.pLayer ? 1 : 0) + static_cast<int>(m_inner.size());
  const int nFrom = pLayer->GetFromLayer();
  const int nTo = pLayer->GetToLayer();
  // Copper layers count from 1, the top. True only for a drill through part of the board: with
  // four layers, 1 to 2 is a span, while 1 to 4, 3 to 2 or 1 to 5 are handled as drills through
  // all layers.
  const bool bSpan = 0 < nFrom && nFrom < nTo && nTo <= nCopper && !(nFrom == 1 && nTo == nCopper);
  FAB_PAD_STACK stack;
  pFeature->GetCenter(&stack.centre);
  RECT rc{};
  pFeature->GetRectByLayer(&rc, pLayer);
  // Only the width of the rectangle counts as the drill size; the height plays no part.
  stack.nDrill = SatSub(rc.right, rc.left);
  stack.nNet = pFeature->GetNet();
  IPad* pTop = !bSpan || nFrom == 1 ? OuterChoice(m_top, stack.centre, stack.nDrill, bSpan) : nullptr;
  IPad* pBottom = !bSpan || nTo == nCopper ? OuterChoice(m_bottom, stack.centre, stack.nDrill, bSpan) : nullptr;
  int nFound = (pTop ? 1 : 0) + (pBottom ? 1 : 0);
  std::vector<IPad*> inner(m_inner.size(), nullptr);
  for (size_t j = 0; j < m_inner.size(); ++j) {
    const int nLayer = (m_top.pLayer ? 1 : 0) + static_cast<int>(j) + 1;
    if (bSpan && (nLayer < nFrom || nLayer > nTo)) continue;
    inner[j] = InnerChoice(m_inner[j], stack.centre);
    if (inner[j] != nullptr) ++nFound;
  }
  // The pads found stay unmarked by this drill and can still become surface stacks.
  if (nFound < 2) return;
  COMPONENT component;
  // A component pin on the top decides the angle and side; a free or missing top pad leaves the
  // choice to the bottom pad.
  if (pTop != nullptr && pTop->GetItemData() != 0) {
    component = FromMark(pTop->GetItemData());
  } else if (pBottom != nullptr) {
    component = FromMark(pBottom->GetItemData());
  }
  stack.bPin = component.bPin;
  stack.pTopPad = pTop;
  stack.pBottomPad = pBottom;
  if (pTop != nullptr) stack.top = Ref(pTop, m_top.copy.Get(), stack.centre, component);
  if (pBottom != nullptr) stack.bottom = Ref(pBottom, m_bottom.copy.Get(), stack.centre, component);
  stack.inner.resize(m_inner.size());
  for (size_t j = 0; j < m_inner.size(); ++j) {
    if (inner[j] != nullptr) stack.inner[j] = Ref(inner[j], m_inner[j].copy.Get(), stack.centre, component);
  }
  // For a component on the bottom the top slot means the component's own side. The swap must
  // follow the Ref calls, which need each pad together with the table copy of its real layer.
  if (component.bBottom) {
    std::swap(stack.top, stack.bottom);
    std::swap(stack.pTopPad, stack.pBottomPad);
  }
  // Reached when only inner pads were met. The default aperture fills an outer slot, which CellOf
  // reads.
  if (!stack.top && !stack.bottom) stack.top = DefaultRef();
  m_through.push_back(std::move(stack));
}

// Being centred and having a defined aperture is required. The later tests are preferences in
// falling order, each choosing among the survivors of the one before: a round free pad therefore
// beats a square component pin.
IPad* CStackBuilder::OuterChoice(const SIDE_INDEX& side, POINT centre, LONG nDrill, bool bBlind) const {
  std::vector<IPad*> pads;
  for (IPad* pPad : PadsAt(side, centre)) {
    if (Near(pPad, centre, kOuterNear, true) && side.copy->IsDCodeDefined(pPad->GetDCode())) pads.push_back(pPad);
  }
  IDCodeManager* pCopy = side.copy.Get();
  Prefer(pads, [pCopy](IPad* pPad) { return pCopy->IsRoundDCode(pPad->GetDCode()) != FALSE; });
  Prefer(pads, [centre, nDrill](IPad* pPad) {
    POINT hole{};
    int cx = 0;
    int cy = 0;
    return pPad->GetHole(&hole, &cx, &cy) && hole.x == centre.x && hole.y == centre.y && cx == nDrill;
  });
  // A drill through part of the board must not take a component pin, so these are removed outright
  // even if no pad is left; elsewhere pins are merely preferred.
  if (bBlind) {
    std::erase_if(pads, [](IPad* pPad) { return pPad->GetItemData() != 0; });
  } else {
    Prefer(pads, [](IPad* pPad) { return pPad->GetItemData() != 0; });
  }
  return Largest(pads, pCopy);
}

// Unlike on the outer layers, a pad off the centre is accepted when no centred one exists, and an
// undefined aperture does not rule a pad out; Ref handles that case.
IPad* CStackBuilder::InnerChoice(const SIDE_INDEX& side, POINT centre) const {
  std::vector<IPad*> pads = PadsAt(side, centre);
  Prefer(pads, [centre](IPad* pPad) { return Near(pPad, centre, kInnerNear, false); });
  return Largest(pads, side.copy.Get());
}

// Expresses a pad in the frame of its component, undoing side and angle, so that the same part
// placed at different angles can yield equal stacks. Offset and aperture must both be mirrored
// first and turned second. An angle of 90 turns the aperture by 270, the same as -90.
FAB_STACK_REF CStackBuilder::Ref(IPad* pPad, IDCodeManager* pCopy, POINT centre, const COMPONENT& component) {
  const POINT pt = CentreOf(pPad);
  POINT offset = {SatSub(pt.x, centre.x), SatSub(pt.y, centre.y)};
  if (component.bBottom) offset.x = SatSub(0, offset.x);
  if (component.nAngle != 0) IMath::Rotate(&offset, -static_cast<double>(component.nAngle));
  // The table copy belongs to the key because the same D-code can mean different apertures on
  // different layers. The offset is left out, as it varies per pad and is computed every time.
  const auto key = std::make_tuple(pCopy, pPad->GetDCode(), component.bBottom, component.nAngle);
  const auto found = m_mergedCodes.find(key);
  if (found != m_mergedCodes.end()) return {offset.x, offset.y, found->second};
  int nDCode = pPad->GetDCode();
  if (component.bBottom) nDCode = pCopy->GetMirroredDCode(nDCode, TRUE, FALSE);
  if (component.nAngle != 0) nDCode = pCopy->GetRotatedDCode(nDCode, static_cast<float>(360 - component.nAngle));
  // A pad whose aperture its layer does not define gets the default aperture: copying number -1
  // would copy the whole table.
  int nMerged = -1;
  if (nDCode >= 0 && pCopy->IsDCodeDefined(nDCode)) {
    nMerged = m_data.m_merged->CopyFrom(pCopy, nDCode, FALSE, kMergedTolerance);
  }
  if (nMerged < 0) nMerged = DefaultRef().nDCode;
  m_mergedCodes.emplace(key, nMerged);
  return {offset.x, offset.y, nMerged};
}

FAB_STACK_REF CStackBuilder::DefaultRef() {
  return {0, 0, m_data.m_merged->AddCircle(kDefaultDiameter, -1, 0)};
}

void CStackBuilder::SurfaceStacks(const SIDE_INDEX& side, bool bBottomLayer) {
  if (side.pLayer == nullptr) return;
  for (int l = 0; l < side.pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = side.pLayer->GetLogicLayer(l);
    // Pads on logic layers of another polarity get no surface stack.
    if (pLogic->GetPolarity() != 1) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      // Negative means that kUsedBit is set, so a through-hole stack already holds this pad.
      if (pPad->IsDeleted() || pPad->GetItemData() < 0) continue;
      const COMPONENT component = FromMark(pPad->GetItemData());
      FAB_PAD_STACK stack;
      stack.centre = CentreOf(pPad);
      stack.nNet = pPad->GetNet();
      stack.bPin = component.bPin;
      stack.inner.resize(m_inner.size());
      // The stack's centre is the pad's own, so the offset comes out as zero and only the aperture
      // matters.
      const FAB_STACK_REF ref = Ref(pPad, side.copy.Get(), stack.centre, component);
      (bBottomLayer ? stack.bottom : stack.top) = ref;
      (bBottomLayer ? stack.pBottomPad : stack.pTopPad) = pPad;
      if (component.bBottom) {
        std::swap(stack.top, stack.bottom);
        std::swap(stack.pTopPad, stack.pBottomPad);
      }
      m_surface.push_back(std::move(stack));
    }
  }
}

// The through-hole stacks merge among themselves, then the surface stacks among themselves. A
// stack merges into the first kept stack equal to it; only kept stacks with the same apertures in
// the same slots, in the same or a neighbouring cell, can be equal.
void CStackBuilder::Merge(std::vector<FAB_PAD_STACK>& stacks) {
  // Local to the call, so surface stacks are never matched against through-hole stacks although
  // both lists append to m_data.m_stacks.
  std::unordered_map<std::string, std::map<MERGE_CELL, std::vector<int>>> byKey;
  for (FAB_PAD_STACK& stack : stacks) {
    std::map<MERGE_CELL, std::vector<int>>& cells = byKey[MergeKey(stack)];
    const MERGE_CELL cell = CellOf(stack);
    int nIndex = -1;
    for (int64_t a = -1; a <= 1; ++a) {
      for (int64_t b = -1; b <= 1; ++b) {
        for (int64_t c = -1; c <= 1; ++c) {
          const auto found = cells.find({std::get<0>(cell) + a, std::get<1>(cell) + b, std::get<2>(cell) + c});
          if (found == cells.end()) continue;
          for (int k : found->second) {
            // Takes the lowest index over all 27 cells, so the earliest kept stack wins whatever
            // order the cells are visited in.
            if ((nIndex < 0 || k < nIndex) && SameStack(m_data.m_stacks[k], stack)) nIndex = k;
          }
        }
      }
    }
    if (nIndex < 0) {
      nIndex = static_cast<int>(m_data.m_stacks.size());
      cells[cell].push_back(nIndex);
      m_data.m_stacks.push_back(stack);
    }
    // A free pad keeps its own centre and net even when its stack was merged into another.
    if (!stack.bPin) m_data.m_freePads.push_back({stack.centre, nIndex, stack.nNet});
    // A pad shared by two stacks ends with the index of the later one.
    for (IPad* pPad : {stack.pTopPad, stack.pBottomPad}) {
      if (pPad != nullptr) pPad->SetItemData(nIndex);
    }
  }
}

}  // namespace

// The root, factory, info and merged table in data must be set before this call, since the builder
// uses them unchecked.
void BuildFabPadStacks(CFabBoardData& data) {
  CStackBuilder(data).Run();
}
