// COutputBar: the docking pane in which command modules report results as lines. A line may
// point at a feature, a net or a position; a double click or a module's "next" moves the board
// view there. Lines may arrive from a worker thread: they are applied on the user-interface
// thread in the order they were given.
#pragma once

#include <corekit/OptionValues.h>
#include <IOutputWnd.h>
#include <gdi/Font.h>
#include <ui/BCGPDockingControlBar.h>

#include <deque>
#include <functional>
#include <mutex>

#include "StagehandExport.h"

class CCmdUI;
class COutputListBox;
struct OUTPUT_ITEM;
class IFunctionModuleInfo;

class STAGEHAND_API COutputBar : public CBCGPDockingControlBar, public IOutputWnd {
public:
  /// Loads the browsing options.
  COutputBar();
  /// Stores the browsing options.
  ~COutputBar() override;
  COutputBar(const COutputBar&) = delete;
  COutputBar& operator=(const COutputBar&) = delete;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo);
  COutputListBox* GetList() const { return m_pList; }

  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override;
  void OutputNet(const char* pszText, int nNet) override;
  void ResetContent() override;
  void NextSel(int bMessage) override;
  void OutputPos(const char* pszText, ILayer* pLayer, POINT* pPt) override;
  void MoveToFeature(ILayerList* pLayers, int bCloseOther, IGraphicWnd* pView, ILayer* pLayer, IFeature* pFeature,
                     int bSetFocus, int bPanOnly) override;
  void MoveToNet(int nNet) override;

  /// Goes to the next line with a target; with bWrap the search restarts once from the top,
  /// after "Find to the end." when bMessage is set.
  void DoNextSel(BOOL bMessage, BOOL bWrap);
  /// Selects (or deselects) the usable features and the copper features of the nets of all lines.
  void DoSelectAll(BOOL bSelect);
  /// Writes every line's text, CR LF ended, to the file; on failure "Fail to open file!" and FALSE.
  BOOL SaveLines(const char* pszPath);
  /// Runs at once what worker threads handed over and that is still waiting, and selects the
  /// line last added to be selected.
  void RunPending();

  void LoadEnvionment();
  void SaveEnvionment();
  /// Stores the options as the user just set them, however the program ends later.
  void KeepOptions();

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnContextMenu(CWnd* pWnd, CPoint point) override;

  void OnOutputClearAll();
  void OnOutputClearOne();
  void OnUpdateOutputClearOne(CCmdUI* pCmdUI);
  void OnOutputSaveAs();
  void OnOutputMarkAll();
  void OnOutputCancelMarkAll();
  void OnOutputSelectAll();
  void OnOutputCancelSelectAll();
  void OnCloseOtherLayer();
  void OnUpdateCloseOtherLayer(CCmdUI* pCmdUI);
  void OnSetFocusFeature();
  void OnUpdateSetFocusFeature(CCmdUI* pCmdUI);
  void OnPanOnly();
  void OnUpdatePanOnly(CCmdUI* pCmdUI);
  LRESULT OnRunPending(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  /// Runs fn now on the user-interface thread (after what waits), or hands it over in order.
  void RunInOrder(std::function<void()> fn);
  void RunPendingCalls();
  void ApplyPendingSelection();
  void AppendLine(const CString& sText, OUTPUT_ITEM* pItem, BOOL bSelect);
  void SendShowRequest();
  void AdjusrHorzScroll();
  void RedrawView();

  CFont m_font;
  COutputListBox* m_pList;
  HWND m_hParent = nullptr;
  /// The line to select once the current run of lines is in; -1 none.
  int m_nPendingSel = -1;
  IFunctionModuleInfo* m_pInfo = nullptr;
  std::mutex m_pendingMutex;
  std::deque<std::function<void()>> m_pending;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
