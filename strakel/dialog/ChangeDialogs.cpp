// The change tools' dialogs.
#include "ChangeDialogs.h"

#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <gdi/GdiTypes.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// Counts a selection per D-code or per drill tool for the grids, lists the nets of a board, and
// checks the entered target before a dialog closes. Callers set the public members first;
// OnInitDialog builds the display from them, DoDataExchange moves the field values, and OnOK reads
// those values before judging them. In the drill dialog the tools noted while the grid is filled
// are used again by CollectNewSizes, and AskNewTools then puts the sizes it found to the user.
constexpr int kRowHeight = 18;
constexpr UINT kCellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// Sizes within this many board units use the same tool.
constexpr int kSizeTolerance = 10;

// A read-only grid of one header row with the framework's colours.
BOOL SetUpGrid(CGridCtrl& grid, const std::vector<CString>& titles, const std::vector<int>& widths, int nRows) {
  const int nCols = static_cast<int>(titles.size());
  // The extra row is the fixed header, so data rows run from 1 to nRows, and an empty selection
  // shows the header alone.
  if (!grid.InitGrid(nRows + 1, nCols, nullptr, titles.data(), kRowHeight, widths.data(), 1, 0)) return FALSE;
  grid.SetFixedBkColor(RGB(213, 229, 255));
  grid.SetGridColor(RGB(236, 233, 216));
  grid.SetEditable(FALSE);
  for (int r = 1; r <= nRows; ++r) {
    for (int c = 0; c < nCols; ++c) grid.SetItemFormat(r, c, kCellFormat);
  }
  return TRUE;
}

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

CString Length(IUnitInfo* pUnitInfo, long nBoard) {
  // Without unit info the plain board number is shown.
  return pUnitInfo ? pUnitInfo->ValueToString(nBoard, kCurrentUnit, kUnitDecimals, FALSE, FALSE) : Number(nBoard);
}

}  // namespace

CChangeDCodeDlg::CChangeDCodeDlg(CWnd* pParent) : CStrakelDialog(IDD_CHANGE_DCODE, pParent) {}

BOOL CChangeDCodeDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  // Lines and pads per D-code, every number the table holds.
  std::map<int, std::pair<int, int>> counts;
  // A missing manager gives a table size of 0, so no feature is counted and the row loop below,
  // which uses the manager unchecked, never runs.
  const int nTableSize = m_pDCodeManager ? m_pDCodeManager->GetDCodeCount() : 0;
  for (INT_PTR i = 0; i < m_features.GetSize(); ++i) {
    auto* pFeature = static_cast<IGraphicFeature*>(m_features[i]);
    const int d = pFeature->GetDCode();
    if (d < 10 || d >= nTableSize) continue;
    // The first feature of a code creates its entry at (0, 0). Whatever is not a pad counts as a
    // line, so two lines and a pad of one code give (2, 1).
    auto& count = counts[d];
    (pFeature->GetTypeCode() == OBJ_PAD ? count.second : count.first) += 1;
  }
  // The total row appears only when there is something to add up: one code takes 1 row, three
  // codes take 4.
  const int nRows = static_cast<int>(counts.size()) + (counts.size() >= 2 ? 1 : 0);
  const std::vector<CString> titles = {StrakelString(IDS_DCODE),          StrakelString(IDS_COL_SHAPE),
                                       StrakelString(IDS_COL_WIDTH),      StrakelString(IDS_COL_HEIGHT),
                                       StrakelString(IDS_COL_LINE_COUNT), StrakelString(IDS_COL_PAD_COUNT)};
  if (!SetUpGrid(m_grid, titles, {40, 70, 60, 60, 50, 50}, nRows)) return TRUE;
  int r = 1;
  int nLines = 0;
  int nPads = 0;
  // The map is ordered by key, so the rows come out in rising D-code order.
  for (const auto& [d, count] : counts) {
    CString sShape = StrakelString(IDS_UNDEFINED);
    // The text for an undefined code stays unless the flag is 0, since a number within the table
    // need not have an aperture.
    if (m_pDCodeManager->GetDCodeFlag(d) == 0) m_pDCodeManager->GetDCodeName(d, &sShape);
    LONG nWidth = 0;
    LONG nHeight = 0;
    // A failed lookup may leave the sizes half written, so both are set back to 0.
    if (!m_pDCodeManager->GetDCodeInfo(d, &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr)) nWidth = nHeight = 0;
    const CString cells[] = {
        Number(d),           sShape, Length(m_pUnitInfo, nWidth), Length(m_pUnitInfo, nHeight), Number(count.first),
        Number(count.second)};
    for (int c = 0; c < 6; ++c) m_grid.SetItemText(r, c, cells[c]);
    nLines += count.first;
    nPads += count.second;
    ++r;
  }
  if (counts.size() >= 2) {
    m_grid.SetItemText(r, 0, "---");
    m_grid.SetItemText(r, 4, Number(nLines));
    m_grid.SetItemText(r, 5, Number(nPads));
  }
  WidenColumnsToText(m_grid);
  return TRUE;
}

void CChangeDCodeDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_CHANGE_GRID, m_grid);
  DDX_Text(pDX, IDC_NEW_DCODE, m_nDCode);
}

void CChangeDCodeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nDCode >= 10 && m_pDCodeManager && m_pDCodeManager->IsDCodeDefined(m_nDCode)) {
    EndDialog(IDOK);
    return;
  }
  CString sText;
  sText.Format(StrakelString(IDS_UNDEFINED_DCODE), static_cast<const char*>(StrakelString(IDS_DCODE)), m_nDCode,
               static_cast<const char*>(StrakelString(IDS_UNDEFINED)));
  AskUser(sText, MB_OK);
}

CChangeNetDlg::CChangeNetDlg(CWnd* pParent) : CStrakelDialog(IDD_CHANGE_NET, pParent) {}

BOOL CChangeNetDlg::OnInitDialog() {
  auto* pNames = static_cast<CComboBox*>(GetDlgItem(IDC_NET_NAMES));
  const int nNets = m_pGraphicData ? m_pGraphicData->GetNetCount() : 0;
  for (int i = 0; i < nNets; ++i) {
    CString sName;
    m_pGraphicData->GetNetName(&sName, i);
    // GetNet returns the list index as the net number, so a nameless net still needs its entry;
    // leaving it out would shift every later net by one.
    if (sName.IsEmpty()) sName.Format(StrakelString(IDS_NET_NUMBER), i);
    pNames->AddString(sName);
  }
  // The base call comes last because it runs the data exchange, which selects m_nSel in the list
  // and needs the names to be there.
  return CStrakelDialog::OnInitDialog();
}

void CChangeNetDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_NET_BY_NAME, m_nMode);
  DDX_CBIndex(pDX, IDC_NET_NAMES, m_nSel);
  DDX_Text(pDX, IDC_NET_NUMBER, m_nNet);
}

void CChangeNetDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int nNets = m_pGraphicData ? m_pGraphicData->GetNetCount() : 0;
  // Only the chosen mode's value is judged. A list index of -1 means that no name is selected.
  const BOOL bValid = m_nMode == 1 ? m_nNet >= 0 && m_nNet < nNets : m_nSel >= 0;
  if (bValid) EndDialog(IDOK);
}

CChangeDrlSizeDlg::CChangeDrlSizeDlg(CWnd* pParent) : CStrakelDialog(IDD_CHANGE_DRILL, pParent) {}

BOOL CChangeDrlSizeDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  EnableModeEdit();
  // Features per tool, every number the table holds.
  std::map<int, int> counts;
  const int nToolCount = m_pDrlLayer ? m_pDrlLayer->GetToolCount() : 0;
  for (INT_PTR i = 0; i < m_features.GetSize(); ++i) {
    const int t = static_cast<IDrlFeature*>(m_features[i])->GetTool();
    // Tool 0 and numbers beyond the table are left out, so GetToolSize below is asked only about
    // tools in range.
    if (t > 0 && t < nToolCount) ++counts[t];
  }
  const int nRows = static_cast<int>(counts.size()) + (counts.size() >= 2 ? 1 : 0);
  const std::vector<CString> titles = {StrakelString(IDS_COL_TOOL), StrakelString(IDS_COL_SIZE),
                                       StrakelString(IDS_COL_COUNT)};
  m_tools.clear();
  if (!SetUpGrid(m_grid, titles, {70, 70, 70}, nRows)) return TRUE;
  int r = 1;
  int nTotal = 0;
  for (const auto& [t, n] : counts) {
    m_grid.SetItemText(r, 0, Number(t));
    m_grid.SetItemText(r, 1, Length(m_pUnitInfo, m_pDrlLayer->GetToolSize(t)));
    m_grid.SetItemText(r, 2, Number(n));
    // Noted in the same order as the rows; growing by an amount works through this list instead of
    // the features.
    m_tools.push_back(t);
    nTotal += n;
    ++r;
  }
  if (counts.size() >= 2) {
    m_grid.SetItemText(r, 0, "---");
    m_grid.SetItemText(r, 2, Number(nTotal));
  }
  WidenColumnsToText(m_grid);
  return TRUE;
}

void CChangeDrlSizeDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_CHANGE_GRID, m_grid);
  DDX_Radio(pDX, IDC_DRILL_INFLATE, m_nMode);
  DDX_Text(pDX, IDC_DRILL_INFLATE_VALUE, m_dInflate);
  DDX_Text(pDX, IDC_DRILL_SIZE_VALUE, m_dSize);
  DDX_Text(pDX, IDC_DRILL_TOOL_VALUE, m_nTool);
}

BOOL CChangeDrlSizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if ((nId == IDC_DRILL_INFLATE || nId == IDC_DRILL_SIZE || nId == IDC_DRILL_TOOL) && HIWORD(wParam) == BN_CLICKED) {
    // The mode is taken from the clicked button itself, because EnableModeEdit reads m_nMode and
    // no data exchange has run yet at this point.
    m_nMode = nId == IDC_DRILL_INFLATE ? MODE_INFLATE : nId == IDC_DRILL_SIZE ? MODE_SIZE : MODE_TOOL;
    EnableModeEdit();
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CChangeDrlSizeDlg::EnableModeEdit() {
  GetDlgItem(IDC_DRILL_INFLATE_VALUE)->EnableWindow(m_nMode == MODE_INFLATE);
  GetDlgItem(IDC_DRILL_SIZE_VALUE)->EnableWindow(m_nMode == MODE_SIZE);
  GetDlgItem(IDC_DRILL_TOOL_VALUE)->EnableWindow(m_nMode == MODE_TOOL);
}

BOOL CChangeDrlSizeDlg::ToBoard(double fValue, long& nBoard) {
  const double fScale = m_pUnitInfo ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  const double fBoard = fValue * fScale;
  // The product is checked as a double, before the conversion to long could overflow. At a scale
  // of 1000 a value of 2.5 becomes 2500.
  if (FitsLong(fBoard)) {
    nBoard = IMath::Long(fBoard);
    return TRUE;
  }
  CString sValue;
  sValue.Format("%g", fValue);
  CString sText;
  sText.Format(StrakelString(IDS_VALUE_TOO_LARGE), static_cast<const char*>(sValue));
  AskUser(sText, MB_OK);
  return FALSE;
}

void CChangeDrlSizeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // An existing tool needs no new size, so this mode ends here and never reaches the question
  // about new tools.
  if (m_nMode == MODE_TOOL) {
    if (m_nTool < 1 || m_nTool >= m_pDrlLayer->GetToolCount() || !m_pDrlLayer->GetTool(m_nTool, nullptr)) {
      AskUser(StrakelString(IDS_TOOL_NOT_DEFINED), MB_OK);
      return;
    }
    EndDialog(IDOK);
    return;
  }
  std::vector<long> sizes;
  if (!CollectNewSizes(sizes)) return;
  // An empty list means that existing tools cover the change, so nothing is asked.
  if (!sizes.empty() && !AskNewTools(sizes)) return;
  EndDialog(IDOK);
}

BOOL CChangeDrlSizeDlg::CollectNewSizes(std::vector<long>& sizes) {
  const auto collect = [&](long nSize) {
    if (nSize <= 0) {
      AskUser(StrakelString(IDS_SIZE_NOT_POSITIVE), MB_OK);
      return FALSE;
    }
    // A size is skipped if a tool already has it or if it was collected a moment ago. With 500 in
    // the list, 505 adds nothing, while 510 is 10 away and gets its own entry unless a tool
    // matches.
    const bool bKnown =
        m_pDrlLayer->FindToolBySize(static_cast<int>(nSize), kSizeTolerance) > 0 ||
        std::any_of(sizes.begin(), sizes.end(), [&](long n) { return std::labs(n - nSize) < kSizeTolerance; });
    if (!bKnown) sizes.push_back(nSize);
    return TRUE;
  };
  if (m_nMode == MODE_SIZE) {
    long nSize = 0;
    return ToBoard(m_dSize, nSize) && collect(nSize);
  }
  long nDelta = 0;
  if (!ToBoard(m_dInflate, nDelta)) return FALSE;
  // Growing by 10 units or less either way stays within the tolerance, so no new tool is called
  // for; 11 goes on to the loop.
  if (std::labs(nDelta) <= kSizeTolerance) return TRUE;
  for (int t : m_tools) {
    // Added in 64 bits, because a size near INT_MAX plus the growth would not fit in 32.
    const long long nSize = static_cast<long long>(m_pDrlLayer->GetToolSize(t)) + nDelta;
    if (nSize > INT_MAX) return ToBoard(static_cast<double>(INT_MAX) * 2, nDelta);
    // A negative growth can use up a tool: 300 with -300 gives 0, and that one refusal rejects the
    // whole change.
    if (!collect(static_cast<long>(nSize))) return FALSE;
  }
  return TRUE;
}

BOOL CChangeDrlSizeDlg::AskNewTools(const std::vector<long>& sizes) {
  CString sList;
  for (long nSize : sizes) {
    if (!sList.IsEmpty()) sList += ",";
    sList += Length(m_pUnitInfo, nSize);
  }
  // Several sizes are put in brackets after the question, while a single one stands bare.
  if (sizes.size() > 1) sList = "(" + sList + ")";
  return AskUser(StrakelString(IDS_ADD_NEW_TOOL) + sList, MB_YESNO) == IDYES;
}
