// A board for the panel result tests: host services with an output pane that records each line
// with what it points at, panel layers whose entries place small graphic, drill and mill layers,
// and fixture hole layers with a top map region.
#pragma once

#include <IOutputWnd.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/ISurface.h>

#include <string>
#include <vector>

#include "PanelBoard.h"

namespace panelresult {

struct OUTPUT_LINE {
  std::string text;
  ILayer* pLayer;
  IFeature* pFeature;
  bool bPosition;
  POINT pt;
};

class COutputRecord : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    lines.push_back({pszText, pLayer, pFeature, false, {0, 0}});
  }
  void OutputNet(const char* pszText, int) override { lines.push_back({pszText, nullptr, nullptr, false, {0, 0}}); }
  void ResetContent() override {
    lines.clear();
    ++nResets;
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer* pLayer, POINT* pPt) override {
    lines.push_back({pszText, pLayer, nullptr, true, *pPt});
  }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<OUTPUT_LINE> lines;
  int nResets = 0;
};

/// What an entry places: a graphic layer with one pad, a drill layer with one hole, a mill
/// layer, each named as given (empty: none).
struct ENTRY_LAYERS {
  const char* pszGraphic = "TOP";
  const char* pszDrill = "DRL";
  const char* pszMill = nullptr;
};

class CPanelResultHost : public paneltest::CPanelHost {
public:
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IIctGraphicData* Ict() { return dynamic_cast<IIctGraphicData*>(m_pData); }

  /// A panel layer (made the work layer) of nEntries entries 300000 units apart, each with the
  /// outline (0, 0)-(200001, 100001); entry i's pad and hole sit at (1000 + 300000 i, 1000).
  IPanelLayer* AddPanel(int nEntries, const ENTRY_LAYERS& layers = ENTRY_LAYERS()) {
    auto* pPanels = static_cast<IPanelLayer*>(Layers()->CreateLayer(LAYER_KIND_PANEL));
    pPanels->SetName("PANEL");
    for (int i = 0; i < nEntries; ++i) {
      IPanel* pPanel = m_pFactory->CreatePanel();
      const POINT at = {i * 300000, 0};
      CString sName;
      sName.Format("P%d", i + 1);
      ISurface* pOutline = m_pFactory->CreateSurface();
      const POINT corners[] = {{0, 0}, {200001, 0}, {200001, 100001}, {0, 100001}};
      pOutline->SetOutline(corners, 4, 0);
      pPanel->Create(sName, &at, 0, pOutline);
      if (layers.pszGraphic != nullptr) pPanel->AddLayer(Graphic(layers.pszGraphic));
      if (layers.pszDrill != nullptr) pPanel->AddLayer(Drill(layers.pszDrill, 1000, POINT{1000, 1000}));
      if (layers.pszMill != nullptr) pPanel->AddLayer(Mill(layers.pszMill));
      pPanels->AddPanel(pPanel);
    }
    Layers()->SetCurrentLayer(Layers()->IndexOf(pPanels));
    return pPanels;
  }
  /// A loose graphic layer with a pad of D-code 10 (1000 round) at (1000, 1000).
  IPhysicLayer* Graphic(const char* pszName) {
    IPhysicLayer* pLayer = m_pFactory->CreatePhysicLayer();
    pLayer->SetName(pszName);
    pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    pLogic->AddPad()->SetCenterAndDCode(POINT{1000, 1000}, 10);
    return pLayer;
  }
  /// A loose drill layer with one hole of tool nTool (size nSize) at the point.
  IDrlLayer* Drill(const char* pszName, int nSize, POINT at, int nTool = 1) {
    IDrlLayer* pLayer = m_pFactory->CreateDrlLayer();
    pLayer->SetName(pszName);
    AddHole(pLayer, nSize, at, nTool);
    return pLayer;
  }
  static void AddHole(IDrlLayer* pLayer, int nSize, POINT at, int nTool) {
    DRL_TOOL tool;
    tool.nSize = nSize;
    pLayer->SetTool(nTool, tool);
    pLayer->AddDrlHole()->Set(at, nTool);
  }
  IMillLayer* Mill(const char* pszName) {
    IMillLayer* pLayer = m_pFactory->CreateMillLayer();
    pLayer->SetName(pszName);
    pLayer->SetThickness(160000);
    return pLayer;
  }
  /// A fixture hole layer item of the side; the setting keeps the layer.
  IDrlLayer* AddFixtureItem(BOOL bTop, const char* pszName, POINT hole) {
    auto* pItem = new FIXTURE_ITEM;
    pItem->sText1 = "Hole";
    pItem->sText2 = pszName;
    pItem->pLayer = Drill(pszName, 2000, hole);
    Ict()->GetFixtureSetting(bTop)->AddItem(pItem);
    return pItem->pLayer;
  }
  /// The board's top copper (a pad at (100000, 100000)) and a top map region of the size round
  /// its centre.
  void AddTopRegion(POINT size) {
    IPhysicLayer* pTop = Graphic("BOARD_TOP");
    pTop->SetLayerType(LAYER_TYPE_TOP);
    ILogicLayer* pLogic = pTop->GetLogicLayer(0);
    pLogic->GetPad(0)->SetCenterAndDCode(POINT{100000, 100000}, 10);
    Layers()->AddLayer(pTop);
    IFixtureSetting* pSetting = Ict()->GetFixtureSetting(TRUE);
    pSetting->SetCurrentItem(0);
    pSetting->SetOrigin(size);
    Ict()->UpdateMapRegions();
  }

  COutputRecord m_output;
};

}  // namespace panelresult
