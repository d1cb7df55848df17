// CPartBar: the part pane: a grid of the board's parts that are not deleted, with their number,
// name, angle, package type, layer, pin count and the five value texts. The focus row moves the
// board view to its part; the name and the value texts are edited in place. The host sorts,
// deletes (with undo) and renumbers through the public operations.
#pragma once

#include <IPartWnd.h>
#include <ui/BCGPDockingControlBar.h>

#include <memory>

#include "StagehandExport.h"

class CCmdUI;
class CGridCtrl;
class IFunctionModuleInfo;

class STAGEHAND_API CPartBar : public CBCGPDockingControlBar, public IPartWnd {
public:
  CPartBar();
  ~CPartBar() override;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }

  void Update(IPart* pPart) override;
  IPart* GetSelPart() override;

  /// Sorts the board's part list by the key (PART_SORT_KEY) and rebuilds the grid.
  void OnSortPartBy(UINT nKey);
  /// Deletes the parts of the selected rows after asking, as one undo record.
  void OnDeleteSelectedParts();
  void OnUpdateDeleteSelectedParts(CCmdUI* pCmdUI);
  /// Renames the parts of the selected rows after the first one, numbering on from its name.
  void OnChangePartNames();
  void OnUpdateChangePartNames(CCmdUI* pCmdUI);
  /// Releases the parts of every row and cuts the grid to its header.
  void ResetContent();

  /// Splits a name into a prefix and the number its trailing digits read: R12 gives R and 12,
  /// C007 gives C and 7. FALSE for names shorter than two, without trailing digits, whose
  /// number is 0 or does not fit an int.
  static BOOL SplitName(const CString& sName, CString& sPrefix, int& nNumber);

  CGridCtrl& GetGrid() { return *m_pGrid; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  IPart* PartOfRow(int nRow) const;
  void FillRow(int nRow, IPart* pPart);
  void MarkModified();
  void OnFocusRowChanged(int nRow);
  void OnEndEdit(int nRow, int nColumn);

  std::unique_ptr<CGridCtrl> m_pGrid;
  int m_nSelRow = -1;
  IFunctionModuleInfo* m_pInfo = nullptr;
};
