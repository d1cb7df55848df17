// The controls dialog of the tests: a grid with text, combo, button and colour columns beside a
// property list, both reporting to the dialog.
#pragma once

#include <base/ResourceModule.h>
#include <ui/GridCtrl.h>
#include <ui/PropList.h>
#include <ui/Ui.h>

#include <vector>

namespace controls {

constexpr UINT IDD_CONTROLS = 520;
constexpr int IDC_GRID = 3001;
constexpr int IDC_PROPS_FRAME = 3002;
constexpr int IDC_PROPS = 100;
constexpr UINT IDB_NEW = 16929;         // 16 x 16: blue on the light grey that button images leave transparent
constexpr UINT IDB_BROKEN = 16930;      // bytes that are no bitmap file
constexpr UINT IDB_PAGE_ICONS = 10075;  // two 48 x 48 icons side by side, magenta transparent
constexpr UINT IDD_PAGE_PART = 106;
constexpr UINT IDD_PAGE_NET = 14033;
constexpr int IDC_PART_NAME = 1501;

// Grid columns: the row number, then one column of each type.
constexpr int kColName = 1;
constexpr int kColShape = 2;
constexpr int kColHoles = 3;
constexpr int kColColor = 4;

/// The resources of the test "library" of this dialog.
const CResourceModule& Resources();

struct GridEvent {
  UINT code;
  int row;
  int col;
};

class CControlsDialog : public CDialog {
public:
  CControlsDialog() : CDialog(IDD_CONTROLS) {}

  CGridCtrl m_grid;
  CBCGPPropList m_props;
  std::vector<GridEvent> m_gridEvents;
  std::vector<CBCGPProp*> m_changed;
  int m_nButtonClicks = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

protected:
  void OnGridEvent(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGridButton(NMHDR* pNMHDR, LRESULT* pResult);
  LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

}  // namespace controls
