// A host made of the framework's bases for view tests: the system manager with the board
// model's factory, a view that records what it shows in its panes, recording modules, and a
// small board with one pad layer.
#pragma once

#include <FunctionModuleBase.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <corekit/ICorekit.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <ui/CmdTarget.h>

#include <string>
#include <vector>

namespace shtest {

class CTestView : public CBaseGraphicView {
public:
  using CBaseGraphicView::CBaseGraphicView;

  void SetStatusBarXY(CPoint& pt) override { m_statusXY.push_back(pt); }
  void SetEditStatusStr(CString& sName, CString& sPrompt) override {
    m_sEditName = sName;
    m_sEditPrompt = sPrompt;
  }
  void ShowContextMenu() override { ++m_nContextMenus; }
  CString GetViewName() override { return m_sViewName; }

  std::vector<CPoint> m_statusXY;
  CString m_sEditName;
  CString m_sEditPrompt;
  int m_nContextMenus = 0;
  CString m_sViewName = "ViewTest";
};

// A module that logs the calls it gets.
class CRecordingModule : public CFunctionModuleBase {
public:
  CRecordingModule(UINT nID, bool bEdit, std::vector<std::string>& log, int nRightResult = 0)
      : m_bEdit(bEdit), m_nRightResult(nRightResult), m_log(log) {
    SetID(nID);
  }
  bool IsEditFunction() override { return m_bEdit; }
  void OnCommand(IFunctionModuleInfo*) override { Log("command"); }
  void OnUpdateCommand(IFunctionModuleInfo*, CCmdUI*) override { Log("update"); }
  void OnLButtonDown(IFunctionModuleInfo*, CDC*, CPoint, bool bDbl) override { Log(bDbl ? "dblclick" : "click"); }
  int OnRButtonDown(IFunctionModuleInfo*, CDC*, CPoint) override {
    Log("right");
    return m_nRightResult;
  }
  void OnMouseMove(IFunctionModuleInfo*, CDC*, CPoint) override { Log("move"); }
  void OnExitEdit(IFunctionModuleInfo*, CDC*) override { Log("exit"); }
  int OnChar(IFunctionModuleInfo*, CDC*, UINT nChar) override {
    Log("char");
    return nChar == 'Q' ? 1 : 0;
  }
  int GetCommandStr(CString& sText) override {
    sText = "Line:Pick the start";
    return 1;
  }

private:
  void Log(const char* pszWhat) { m_log.push_back(std::to_string(GetID()) + " " + pszWhat); }

  bool m_bEdit;
  int m_nRightResult;
  std::vector<std::string>& m_log;
};

/// Adds a visible graphic layer with the round aperture D10 of the diameter; its positive
/// logic layer.
inline ILogicLayer* AddRoundPadLayer(IGraphicData* pData, int nDiameter, COLORREF cr) {
  auto* pLayer = static_cast<IPhysicLayer*>(pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetVisible(TRUE);
  pLayer->SetPadsVisible(TRUE);
  pLayer->SetPadColor(cr);
  pLayer->GetDCodeManager()->AddCircle(nDiameter, 10, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  return pLogic;
}

/// Adds a visible graphic layer holding one round pad of the diameter at the centre.
inline IPad* AddPadLayer(IGraphicData* pData, POINT center, int nDiameter, COLORREF cr) {
  IPad* pPad = AddRoundPadLayer(pData, nDiameter, cr)->AddPad();
  pPad->SetCenterAndDCode(center, 10);
  return pPad;
}

// Two layers: a row of pads on the top copper and tracks joining them on another layer.
inline void BuildSmallBoard(IGraphicData* pData) {
  for (int i = 0; i < 5; ++i) {
    AddPadLayer(pData, POINT{40000 + i * 60000, 60000}, 30000, RGB(220, 40, 40));
    AddPadLayer(pData, POINT{40000 + i * 60000, 200000}, 30000, RGB(220, 40, 40));
  }
  AddPadLayer(pData, POINT{160000, 130000}, 50000, RGB(40, 200, 40));
  auto* pLayer = static_cast<IPhysicLayer*>(pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetVisible(TRUE);
  pLayer->SetLinesVisible(TRUE);
  pLayer->SetLineColor(RGB(230, 200, 40));
  pLayer->GetDCodeManager()->AddCircle(6000, 11, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  for (int i = 0; i < 5; ++i) {
    pLogic->AddLine()->Set(POINT{40000 + i * 60000, 60000}, POINT{160000, 130000}, 11);
    pLogic->AddLine()->Set(POINT{40000 + i * 60000, 200000}, POINT{160000, 130000}, 11);
  }
}

struct CStateCmdUI : CCmdUI {
  int m_nEnabled = -1;
  int m_nCheck = -1;
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
};

}  // namespace shtest
