// A small board for the net analysis tests: graphic layers of a type with one positive logic
// layer, drill layers with one tool, and helpers to add pads, tracks and holes.
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

namespace nettest {

// Fills the layer list of a given graphic data with layers and features, so a test can state its
// board in a few calls. AddGraphic and AddDrill return the new layer, which the caller passes to
// the static helpers. Pad and Track first get a round aperture from that layer's own D-code
// manager and store its code in the feature. The object keeps nothing but the list pointer.
class CNetBoard {
public:
  explicit CNetBoard(IGraphicData* pData) : m_pList(pData->GetLayerList()) {}

  IPhysicLayer* AddGraphic(int nType, const char* pszName) {
    auto* pLayer = static_cast<IPhysicLayer*>(m_pList->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->SetName(pszName);
    // Creates logic layer 0, the default target of Pad and Track; a higher nLogic needs a further
    // AddLogicLayer by the caller.
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }
  IDrlLayer* AddDrill(int nFrom, int nTo, int nToolSize) {
    auto* pDrill = static_cast<IDrlLayer*>(m_pList->CreateLayer(LAYER_KIND_DRILL));
    pDrill->SetLayerType(LAYER_TYPE_DRILL);
    pDrill->SetName("Drill");
    pDrill->SetFromLayer(nFrom);
    pDrill->SetToLayer(nTo);
    DRL_TOOL tool;
    tool.nSize = nToolSize;
    // Tool 1 is the number Hole gives its holes, so their size comes from this entry.
    pDrill->SetTool(1, tool);
    return pDrill;
  }
  static int Round(IPhysicLayer* pLayer, LONG nDiameter) {
    return pLayer->GetDCodeManager()->AddCircle(nDiameter, -1, 0);
  }
  static IPad* Pad(IPhysicLayer* pLayer, LONG x, LONG y, LONG nDiameter, int nLogic = 0) {
    IPad* pPad = pLayer->GetLogicLayer(nLogic)->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, Round(pLayer, nDiameter));
    return pPad;
  }
  static ILine* Track(IPhysicLayer* pLayer, POINT a, POINT b, LONG nWidth, int nLogic = 0) {
    ILine* pLine = pLayer->GetLogicLayer(nLogic)->AddLine();
    pLine->Set(a, b, Round(pLayer, nWidth));
    return pLine;
  }
  static IDrlHole* Hole(IDrlLayer* pDrill, LONG x, LONG y) {
    IDrlHole* pHole = pDrill->AddDrlHole();
    pHole->Set(POINT{x, y}, 1);
    return pHole;
  }

private:
  ILayerList* m_pList;
};

}  // namespace nettest
