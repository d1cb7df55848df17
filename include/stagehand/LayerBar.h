// CLayerBar: the layer pane: one row per layer of the board, in list order, with the work box,
// the display box, the kind icon and the name; a toolbar deletes the work layer and shows or
// hides every layer. It follows the board by listening to the layer list, and hands the
// selected row's layer to the property pane.
#pragma once

#include <boardkeep/ILayerListCallBack.h>
#include <common/QvRef.h>
#include <ui/BCGPDockingControlBar.h>

#include <atomic>
#include <memory>
#include <vector>

#include "StagehandExport.h"

class CBCGPToolBar;
class CCmdUI;
class CLayerListBox;
class IFunctionModuleInfo;
class ILayer;
class ILayerList;

class STAGEHAND_API CLayerBar : public CBCGPDockingControlBar, public ILayerListCallBack {
public:
  CLayerBar();
  ~CLayerBar() override;

  /// The host services; before the pane window is created.
  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }
  /// Rebuilds the rows from the layer list, keeping the selected layer. From another thread the
  /// rebuild is queued to the user-interface thread, where every rebuild runs in call order;
  /// while a worker command runs, the rebuild waits until it is done.
  void OnLayerListChange(ILayerList* pList) override;
  /// Releases the kept layers and removes every row.
  void ResetContent();
  void AdjustLayout();

  /// The toolbar's commands.
  void OnDeleteLayer();
  void OnUpdateDeleteLayer(CCmdUI* pCmdUI);
  void OnLayerAllOn();
  void OnLayerAllOff();

  /// Shows the selected row's layer in the property pane.
  void OnSelchangeLayer();
  /// The row's layer changed in the property pane: its row follows, the view is redrawn when a
  /// shown layer's colours or line and pad display changed.
  void OnLayerPropertyChanged(int nRow);

  CLayerListBox& GetList() { return *m_pList; }
  CBCGPToolBar& GetToolBar() { return *m_pToolBar; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Update();
  void RebuildWhenFree();
  void ShowNamesWhole();
  ILayerList* LayerList() const;
  ILayer* LayerAt(int nIndex) const;
  void RedrawView();
  void OnWorkLayerChange(BOOL bState, int nIndex);

  std::unique_ptr<CLayerListBox> m_pList;
  std::unique_ptr<CBCGPToolBar> m_pToolBar;
  IFunctionModuleInfo* m_pInfo = nullptr;
  std::vector<CQvRef<ILayer>> m_layers;
  std::atomic<int> m_nQueuedUpdates{0};
  /// The names were fitted once the frame had shown.
  BOOL m_bNamesFittedShown = FALSE;
  int m_nNamesWidth = 0;  // the width the names last asked for, frame included

  DECLARE_MESSAGE_MAP()
};
