// The "Create Tool Path" dialog.
#include "CreateToolPathDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>

#include <set>
#include <utility>
#include <vector>

#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

// Builds a grid row for each distinct tool of the given features and takes back the covers typed
// there. FillGrid works from the features, layer, unit info and cover map, which the caller sets
// before the dialog opens. OnOK keeps each cover twice: by tool number in m_aCover, and by tool
// size in the caller's map, from which FillGrid takes its starting values the next time.
constexpr COLORREF kHeaderColor = RGB(213, 229, 255);
constexpr COLORREF kLineColor = RGB(236, 233, 216);

}  // namespace

CCreateToolPathDlg::CCreateToolPathDlg(CWnd* pParent) : CStrakelDialog(IDD_CREATE_TOOL_PATH, pParent) {}

BOOL CCreateToolPathDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  CRect rect;
  CWnd* pFrame = GetDlgItem(IDC_PATH_GRID_FRAME);
  // The frame control marks the place of the grid. Its screen rectangle is turned into client
  // coordinates, because a child window is placed in those, and the frame itself is hidden.
  pFrame->GetWindowRect(&rect);
  ScreenToClient(&rect);
  pFrame->ShowWindow(SW_HIDE);
  m_grid.Create(rect, this, IDC_PATH_GRID);
  m_grid.SetFixedBkColor(kHeaderColor);
  m_grid.SetGridColor(kLineColor);
  FillGrid();
  return TRUE;
}

void CCreateToolPathDlg::FillGrid() {
  // The set drops duplicates and sorts: tools 7, 3, 7 give the rows 3 and 7.
  std::set<int> tools;
  for (INT_PTR i = 0; m_pFeatures && i < m_pFeatures->GetSize(); ++i) {
    auto* pFeature = static_cast<IMillFeature*>((*m_pFeatures)[i]);
    const int nTool = pFeature->GetTool();
    if (nTool >= 1 && nTool <= MAX_TOOL) tools.insert(nTool);
  }
  const CString titles[] = {StrakelString(IDS_PATH_TOOL), StrakelString(IDS_PATH_SIZE), StrakelString(IDS_PATH_COVER)};
  const int widths[] = {50, 80, 80};
  m_grid.InitGrid(static_cast<int>(tools.size()) + 1, 3, nullptr, titles, 20, widths, 1, 0);
  int nRow = 1;
  for (const int nTool : tools) {
    const int nSize = m_pLayer->GetToolSize(nTool);
    const auto it = m_pCoverMap->find(nSize);
    // A remembered cover of 0 counts as none, and half the tool size is offered instead: 150 for a
    // size of 300.
    const int nCover = it != m_pCoverMap->end() && it->second != 0 ? it->second : nSize / 2;
    CString sTool;
    sTool.Format("%d", nTool);
    m_grid.SetItemText(nRow, 0, sTool);
    m_grid.SetItemText(nRow, 1, m_pUnitInfo->ValueToString(nSize, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
    m_grid.SetItemText(nRow, 2, m_pUnitInfo->ValueToString(nCover, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
    ++nRow;
  }
}

void CCreateToolPathDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PATH_CCW, m_bCounterClockwise);
  DDX_Check(pDX, IDC_PATH_IN_TO_OUT, m_bInToOut);
  DDX_Check(pDX, IDC_PATH_NORMAL, m_bNormal);
  DDX_Check(pDX, IDC_PATH_TRIM, m_bTrim);
  DDX_Radio(pDX, IDC_PATH_MODE_ONE, m_nPathMode);
}

void CCreateToolPathDlg::OnOK() {
  if (!UpdateData(TRUE) || (!m_bNormal && !m_bTrim)) return;
  // Every cover is read before any is kept, so that a refused one leaves the map as it was.
  std::vector<std::pair<int, int>> covers;
  for (int nRow = 1; nRow < m_grid.GetRowCount(); ++nRow) {
    int nTool = 0;
    if (CNumberScan::Int(m_grid.GetItemText(nRow, 0).GetString(), nTool, 1, MAX_TOOL) != NUMBER_OK) continue;
    double fCover = 0;
    // The scaled value is tested before the cast to int below, so a cover too large for it is
    // refused and its cell gets the focus.
    if (!AfxReadTypedReal(m_grid.GetItemText(nRow, 2), fCover, &m_grid) ||
        !FitsLong(fCover * m_pUnitInfo->GetUnitScale(kCurrentUnit))) {
      m_grid.SetFocusCell(nRow, 2);
      return;
    }
    covers.emplace_back(nTool, static_cast<int>(m_pUnitInfo->ValueFromUnit(fCover, kCurrentUnit)));
  }
  // The cover is kept under the tool's exact size, not the size as the grid shows it rounded.
  for (const auto& [nTool, nCover] : covers) {
    // The array is indexed by tool number, so tool 12 needs 13 elements. Tools of equal size share
    // one map entry, and the highest number, stored last, decides what is remembered.
    if (m_aCover.GetSize() <= nTool) m_aCover.SetSize(nTool + 1);
    m_aCover[nTool] = nCover;
    (*m_pCoverMap)[m_pLayer->GetToolSize(nTool)] = nCover;
  }
  EndDialog(IDOK);
}
