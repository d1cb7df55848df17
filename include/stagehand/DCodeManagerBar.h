// CDCodeManagerBar: the docking pane that lists the aperture table of the current layer (its
// D-codes with their use by pads and lines) or its drill or mill tools, with a toolbar to create,
// edit, remove and renumber them, remove the unused ones, save the list as text and apply the
// default drill colours. Selecting a D-code shows that aperture alone in the preview pane. Every
// change is one undo step that puts the tables back exactly.
#pragma once

#include <IDCodeManagerWnd.h>
#include <corekit/OptionValues.h>
#include <ui/BCGPDockingControlBar.h>

#include <memory>

#include "StagehandExport.h"

class CBCGPToolBar;
class CCmdUI;
class IFunctionModuleInfo;
class IPad;
class ITestPad;

class STAGEHAND_API CDCodeManagerBar : public CBCGPDockingControlBar, public IDCodeManagerWnd {
public:
  CDCodeManagerBar();
  ~CDCodeManagerBar() override;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }

  void SetFocusLayer(ILayer* pLayer) override;
  ILayer* GetFocusLayer() override;
  void Update() override;
  int GetSelNo() override;
  void UpdateSelNo() override;

  // The toolbar's and context menu's commands.
  void OnSortTool();
  void OnNewDt();
  void OnRemoveDt();
  void OnRemoveUnuseDt();
  void OnEditDt();
  void OnSaveDt();
  void OnApplyDrlDefaultCr();
  void OnUpdateSortTool(CCmdUI* pCmdUI);
  void OnUpdateNewDt(CCmdUI* pCmdUI);
  void OnUpdateRemoveDt(CCmdUI* pCmdUI);
  void OnUpdateSaveDt(CCmdUI* pCmdUI);

  /// The list's rows and the pane's settings, for the host and its tests.
  class CDCodeList;
  CDCodeList& GetList() const { return *m_pList; }
  double m_fF = 200.0;
  double m_fXY_F = 2500.0;
  double m_fS = 6000.0;
  double m_fB = 0.0;
  double m_fH = 3000.0;
  long m_nZStep = 7874;
  long m_nZ = 0;
  int m_nApplyLayer = 0;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnContextMenu(CWnd* pWnd, CPoint point) override;
  void OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult);
  void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  void LoadEnvionment();
  void SaveEnvionment();
  void AdjustLayout();
  void Update_Column(int nKind);
  void Update_DCodeManager();
  void Update_DrlLayer();
  void Update_MillLayer();
  void DoEditDt(bool bNew);
  void EditDCodeOf(ILayer* pLayer, bool bNew);
  void EditToolOf(ILayer* pLayer, bool bNew);
  void ShowPreview(int nNumber);
  /// The board's current layer; null when none.
  ILayer* CurrentLayer() const;

  std::unique_ptr<CDCodeList> m_pList;
  ILayer* m_pFocusLayer = nullptr;
  IPad* m_pPreviewPad = nullptr;
  ITestPad* m_pPreviewTestPad = nullptr;
  int m_nColumnKind = -1;
  IFunctionModuleInfo* m_pInfo = nullptr;
  std::unique_ptr<CBCGPToolBar> m_pToolBar;
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
