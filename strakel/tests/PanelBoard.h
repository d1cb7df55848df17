// A small board for the panel tests: a rout layer round a rectangle, and host services over a
// board with a view titled "JOB1", two
// graphic layers "JOB1_TOP" and "JOB1_BOT" with a pad each, a drill layer "JOB1_DRL" whose rout
// slots close a rectangle, and a panel layer.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <apertory/IDCodeManager.h>

#include "DrillOutputHost.h"

namespace paneltest {

/// A drill layer whose four rout slots run round the rectangle.
inline IDrlLayer* AddRoutLayer(ILayerList* pList, const char* pszName, RECT rect) {
  auto* pLayer = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
  pLayer->SetName(pszName);
  DRL_TOOL tool;
  tool.nSize = 2000;
  const int nTool = pLayer->AddTool(tool);
  const POINT corners[] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  for (int i = 0; i < 4; ++i) pLayer->AddDrlSlot()->Set(corners[i], corners[(i + 1) % 4], 0, nTool);
  return pLayer;
}

class CTitledWnd : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return m_sTitle; }
  CString m_sTitle = "JOB1";
};

class CPanelHost : public drilltest::CDrillOutputHost {
public:
  CPanelHost() { m_pGraphicWnd = &m_titled; }

  ILayerList* Layers() { return m_pData->GetLayerList(); }
  /// A graphic layer with one pad of D-code 10 at (x, y).
  IPhysicLayer* AddGraphic(const char* pszName, LONG x, LONG y) {
    auto* pLayer = static_cast<IPhysicLayer*>(Layers()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetName(pszName);
    pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    pLogic->AddPad()->SetCenterAndDCode(POINT{x, y}, 10);
    return pLayer;
  }
  IDrlLayer* AddRout(const char* pszName, RECT rect) { return AddRoutLayer(Layers(), pszName, rect); }
  ILayer* AddPanelLayer(const char* pszName) {
    ILayer* pLayer = Layers()->CreateLayer(LAYER_KIND_PANEL);
    pLayer->SetName(pszName);
    return pLayer;
  }
  /// The standard board: TOP, BOT, DRL (0, 0)-(500000, 400000) and a panel layer.
  void MakeBoard() {
    AddGraphic("JOB1_TOP", 100000, 100000);
    AddGraphic("JOB1_BOT", 200000, 150000);
    AddRout("JOB1_DRL", RECT{0, 0, 500000, 400000});
    AddPanelLayer("PANEL");
  }

  CTitledWnd m_titled;
};

}  // namespace paneltest
