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

/// The tracks with a net of one layer, in layer order, in a grid of 0.1-inch cells, so that the
/// track under a point is found without scanning every track; the answer is the first track in
/// layer order, as a scan would give.
class CTrackIndex {
public:
  explicit CTrackIndex(IPhysicLayer* pLayer) {
    IDCodeManager* pTable = pLayer->GetDCodeManager();
    for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
      if (pLogic->GetPolarity() == 0) continue;
      for (int k = 0; k < pLogic->GetLineCount(); ++k) Add(pLogic->GetLine(k), pTable);
    }
  }

  /// The net of the first track under the point, -1 when none.
  int NetAt(POINT pt) const {
    size_t nBest = m_tracks.size();
    const auto consider = [&](const std::vector<size_t>& candidates) {
      for (size_t n : candidates) {
        if (n >= nBest) break;
        if (Covers(m_tracks[n], pt)) nBest = n;
      }
    };
    const auto cell = m_cells.find(Key(FloorCell(pt.x), FloorCell(pt.y)));
    if (cell != m_cells.end()) consider(cell->second);
    consider(m_wide);
    return nBest < m_tracks.size() ? m_tracks[nBest].nNet : -1;
  }

private:
  struct Track {
    POINT begin;
    POINT end;
    RECT rect;
    LONG nHalfWidth;
    int nNet;
  };
  static constexpr long long kCell = 10000;
  static constexpr long long kMaxCells = 64;

  static long long FloorCell(long long n) { return n >= 0 ? n / kCell : -((-n + kCell - 1) / kCell); }
  static long long Key(long long x, long long y) { return (x << 32) ^ (y & 0xFFFFFFFFLL); }

  static bool Covers(const Track& track, POINT pt) {
    if (!PtInRect(&track.rect, pt)) return false;
    return IMath::PointLine(&pt, &track.begin, &track.end) < static_cast<double>(track.nHalfWidth);
  }

  void Add(ILine* pLine, IDCodeManager* pTable) {
    if (pLine->IsDeleted() || pLine->GetNet() == -1) return;
    LONG nWidth = 0;
    if (!pTable->GetDCodeInfo(pLine->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) return;
    Track track = {};
    pLine->GetBegin(&track.begin);
    pLine->GetEnd(&track.end);
    pLine->GetRectByDCode(&track.rect, pTable);
    track.nHalfWidth = nWidth / 2;
    track.nNet = pLine->GetNet();
    if (track.rect.right <= track.rect.left || track.rect.bottom <= track.rect.top) return;
    const size_t n = m_tracks.size();
    m_tracks.push_back(track);
    const long long x0 = FloorCell(track.rect.left);
    const long long x1 = FloorCell(static_cast<long long>(track.rect.right) - 1);
    const long long y0 = FloorCell(track.rect.top);
    const long long y1 = FloorCell(static_cast<long long>(track.rect.bottom) - 1);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
      m_wide.push_back(n);
      return;
    }
    for (long long x = x0; x <= x1; ++x) {
      for (long long y = y0; y <= y1; ++y) m_cells[Key(x, y)].push_back(n);
    }
  }

  std::vector<Track> m_tracks;
  std::unordered_map<long long, std::vector<size_t>> m_cells;
  std::vector<size_t> m_wide;  // tracks over too many cells to file, checked for every point
};

void NetsOfExposedPadsOn(IPhysicLayer* pLayer) {
  const CTrackIndex tracks(pLayer);
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (pPad->IsDeleted() || pPad->GetNet() != -1 || !pPad->IsMask()) continue;
      POINT centre = {0, 0};
      pPad->GetCenter(&centre);
      const int nNet = tracks.NetAt(centre);
      if (nNet != -1) pPad->SetNet(nNet);
    }
  }
}

}  // namespace

void NetsOfExposedPads(ILayerList* pList) {
  if (pList == nullptr) return;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int nIndex = pList->FindLayerByType(nType);
    ILayer* pLayer = nIndex >= 0 ? pList->GetLayer(nIndex) : nullptr;
    if (pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
      NetsOfExposedPadsOn(static_cast<IPhysicLayer*>(pLayer));
    }
  }
}

}  // namespace importfinish
