// CNavigateBar: the navigator pane: a tree of the board's objects in one of five modes (parts
// with their pins, nets with their pins and vias, parts by outline, probes by type, nails), a
// search box that jumps to the first top-level entry beginning with what was typed, and the
// browsing options kept in the settings. Choosing an entry moves the board view to its object
// through the output pane. The tree is a snapshot: it holds a reference on every object it lists.
#pragma once

#include <corekit/OptionValues.h>
#include <INavigateWnd.h>
#include <common/QvRef.h>
#include <ui/BCGPDockingControlBar.h>

#include <memory>
#include <vector>

#include "StagehandExport.h"

class CBCGPToolBar;
class CCmdUI;
class CNavigateEdit;
class CNavigateTree;
class CStatic;
class IFeature;
class IFunctionModuleInfo;
class IIctGraphicData;
class IIctPhysicLayer;
class ILayer;
class ILayerList;
class IPad;
struct _TREEITEM;

class STAGEHAND_API CNavigateBar : public CBCGPDockingControlBar, public INavigateWnd {
public:
  CNavigateBar();
  ~CNavigateBar() override;

  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }
  void ResetContent() override;
  /// Posts the pane its Refresh command, so the tree is filled after the events waiting now.
  void Refill() override;
  void AdjustLayout();

  /// Refills the tree in the current mode.
  void OnRefresh();
  /// Picks a mode (a command id from Part to Nail) and refills.
  void OnMode(UINT nId);
  void OnUpdateMode(CCmdUI* pCmdUI);
  UINT GetMode() const { return m_nMode; }
  /// The browsing options of the tree's context menu.
  void OnCloseOtherLayer();
  void OnSetFocusFeature();
  void OnPanOnly();
  BOOL IsCloseOtherLayer() const { return m_bCloseOtherLayer; }
  BOOL IsSetFocusFeature() const { return m_bSetFocusFeature; }
  BOOL IsPanOnly() const { return m_bPanOnly; }
  /// Shows the tree's context menu at a screen point, with the options' check marks.
  void ShowTreeMenu(CPoint point);

  /// The selected entry's object goes to the output pane, which moves the view to it.
  void OnTreeSelchange();
  /// Selects the first top-level entry that begins with the search text; the view moves to it
  /// and the work layer stays the one the user chose.
  void OnEditChange();

  CNavigateTree& GetTree() { return *m_pTree; }
  CNavigateEdit& GetSearchBox() { return *m_pEdit; }
  CBCGPToolBar& GetToolBar() { return *m_pToolBar; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  using Item = _TREEITEM*;

  void LoadEnvionment();
  void SaveEnvionment();
  /// Stores the options as the user just set them, however the program ends later.
  void KeepOptions();
  IIctGraphicData* Data() const;
  IIctPhysicLayer* SideLayer(bool bTop) const;
  /// Holds the object (and its layer) for an entry; the index the entry carries.
  int AddObject(IFeature* pObject, ILayer* pLayer);
  Item AddEntry(const CString& sText, INT_PTR nData, Item hParent);
  CString NetName(int nNet) const;
  CString Coord(int nValue) const;
  /// Nail number plus one per net, from the main test points of the top and bottom map lists.
  std::vector<int> NailNumbers() const;
  /// The vias of one net's outer-layer pads, in position order.
  std::vector<IPad*> SortAndRemoveNetPads(const std::vector<IPad*>& pads) const;
  void FillParts();
  void FillNets();
  void FillOutlines();
  void FillProbes();
  void FillNails();
  static void KeepWorkLayer(ILayerList* pList, int nWork);

  std::unique_ptr<CNavigateTree> m_pTree;
  std::unique_ptr<CBCGPToolBar> m_pToolBar;
  std::unique_ptr<CNavigateEdit> m_pEdit;
  std::unique_ptr<CStatic> m_pLabel;
  UINT m_nMode;
  IFunctionModuleInfo* m_pInfo = nullptr;
  std::vector<CQvRef<IFeature>> m_objects;
  std::vector<CQvRef<ILayer>> m_layers;
  BOOL m_bCloseOtherLayer = FALSE;
  BOOL m_bSetFocusFeature = FALSE;
  BOOL m_bPanOnly = TRUE;
  bool m_bSearching = false;  // the selection changes because of the search box

  DECLARE_MESSAGE_MAP()

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
