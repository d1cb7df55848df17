// The objects of a board in a fixed order.
#include "doc/BoardObjects.h"

#include <boardkeep/IColorLine.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>

namespace {

// Gathers pointers in the order of the Add calls and owns none of the objects, so the list is good
// only while the board keeps them. The order is a contract: CPinscopeDoc::Shown stores places in
// this list, and SelectAgain applies them to the board read back.
class CObjectList {
public:
  void Add(IFeature* pObject) {
    // Skipped objects leave no gap, so a place here is not an index in the layer: of three probes
    // with the second deleted, the third takes place 1.
    if (pObject != nullptr && !pObject->IsDeleted()) m_objects.push_back(pObject);
  }

  // A template because each getter returns its own interface pointer, which converts to IFeature*
  // in the call to Add.
  template <class Get>
  void AddEach(int nCount, Get get) {
    for (int i = 0; i < nCount; ++i) Add(get(i));
  }

  void AddGraphic(IPhysicLayer* pLayer) {
    for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
      FEATURE_POS pos;
      // GetNext moves pos on while handing out a feature; a logic layer whose head position is
      // already -1 adds nothing.
      pLogic->GetHeadPosition(&pos);
      while (pos.nIndex != -1) Add(pLogic->GetNext(&pos));
    }
    // Only a side layer has probes and a map; any other graphic layer ends with its logic layers.
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
    if (pSide == nullptr) return;
    if (IProbeList* pProbes = pSide->GetProbeList(); pProbes != nullptr) {
      AddEach(pProbes->GetProbeCount(), [pProbes](int i) { return pProbes->GetProbe(i); });
      AddEach(pProbes->GetProbe2Count(), [pProbes](int i) { return pProbes->GetProbe2(i); });
    }
    if (IMapManager* pMap = pSide->GetMapManager(); pMap != nullptr) AddMap(pMap);
  }

  void AddMap(IMapManager* pMap) {
    AddEach(pMap->GetMapPtCount(), [pMap](int i) { return pMap->GetMapPt(i); });
    AddEach(pMap->GetMapPt2Count(), [pMap](int i) { return pMap->GetMapPt2(i); });
    AddEach(pMap->GetStepTextCount(), [pMap](int i) { return pMap->GetStepText(i); });
    AddEach(pMap->GetColorLineCount(), [pMap](int i) { return pMap->GetColorLine(i); });
    AddEach(pMap->GetRemarkCount(), [pMap](int i) { return pMap->GetRemark(i); });
  }

  void AddLayer(ILayer* pLayer) {
    // The static casts below rest on the kind alone, so a kind must be reported only by layers of
    // the matching interface.
    switch (pLayer->GetLayerKind()) {
      case LAYER_KIND_GRAPHIC: AddGraphic(static_cast<IPhysicLayer*>(pLayer)); return;
      case LAYER_KIND_DRILL: {
        auto* pDrill = static_cast<IDrlLayer*>(pLayer);
        AddEach(pDrill->GetFeatureCount(), [pDrill](int i) { return pDrill->GetFeature(i); });
        return;
      }
      case LAYER_KIND_MILL: {
        auto* pMill = static_cast<IMillLayer*>(pLayer);
        AddEach(pMill->GetFeatureCount(), [pMill](int i) { return pMill->GetFeature(i); });
        AddEach(pMill->GetRemarkCount(), [pMill](int i) { return pMill->GetRemark(i); });
        return;
      }
      case LAYER_KIND_PANEL: {
        auto* pPanels = static_cast<IPanelLayer*>(pLayer);
        AddEach(pPanels->GetPanelCount(), [pPanels](int i) { return pPanels->GetPanel(i); });
        return;
      }
      case LAYER_KIND_TEST: {
        auto* pTest = static_cast<ITestLayer*>(pLayer);
        AddEach(pTest->GetTestPadCount(), [pTest](int i) { return pTest->GetTestPad(i); });
        AddEach(pTest->GetTestPartCount(), [pTest](int i) { return pTest->GetTestPart(i); });
        AddEach(pTest->GetTestProbeCount(), [pTest](int i) { return pTest->GetTestProbe(i); });
        return;
      }
      // A layer of another kind adds no objects, and the places of later ones simply follow on.
      default: return;
    }
  }

  std::vector<IFeature*> m_objects;
};

}  // namespace

std::vector<IFeature*> BoardObjects(IGraphicData* pData) {
  CObjectList list;
  ILayerList* pLayers = pData->GetLayerList();
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) list.AddLayer(pLayers->GetLayer(i));
  // A board without the part interface, or with no part manager, goes straight on to the units.
  if (auto* pIct = dynamic_cast<IIctGraphicData*>(pData); pIct != nullptr && pIct->GetPartManager() != nullptr) {
    IPartManager* pParts = pIct->GetPartManager();
    list.AddEach(pParts->GetPartCount(), [pParts](int i) { return pParts->GetPart(i); });
  }
  // Deleted units may be within this count; Add leaves them out, as PrepareMaps does in its own
  // loop.
  list.AddEach(pLayers->GetUnitCount(TRUE), [pLayers](int i) { return pLayers->GetUnit(i); });
  // A member of a local object is not moved implicitly on return; without std::move the whole
  // vector would be copied.
  return std::move(list.m_objects);
}
