// CDynamicHelpViewBar: the help pane ("Articles"): a tree of the help topics that the index file
// of the program's help folder lists. Choosing a topic with a file hands its full path to the
// host's help view and asks the host window to show the pane's result.
#pragma once

#include <ui/BCGPDockingControlBar.h>

#include <memory>
#include <vector>

#include "StagehandExport.h"

class CBCGPToolBar;
class CCmdUI;
class CImageList;
class CTreeCtrl;
class IFunctionModuleInfo;

class STAGEHAND_API CDynamicHelpViewBar : public CBCGPDockingControlBar {
public:
  CDynamicHelpViewBar();
  ~CDynamicHelpViewBar() override;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }
  /// The folder of "index.txt" and the topic files, ending with '/'; the program's "Help/"
  /// folder unless set before the pane window is created.
  void SetHelpFolder(const CString& sFolder) { m_sHelpFolder = sFolder; }

  /// Fills the tree from the index file.
  void FillHelp();
  /// The chosen topic goes to the help view.
  void OnSelectTree();
  /// The three toolbar buttons have no function; they stay enabled.
  void OnDhelp1() {}
  void OnDhelp2() {}
  void OnDhelp3() {}
  void OnUpdateDhelp(CCmdUI* pCmdUI);

  CTreeCtrl& GetTree() { return *m_pTree; }
  CBCGPToolBar& GetToolBar() { return *m_pToolBar; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  std::unique_ptr<CBCGPToolBar> m_pToolBar;
  std::unique_ptr<CTreeCtrl> m_pTree;
  std::unique_ptr<CImageList> m_pImages;
  std::vector<CString> m_files;
  IFunctionModuleInfo* m_pInfo = nullptr;
  CString m_sHelpFolder;

  DECLARE_MESSAGE_MAP()
};
