// The "Special net nail" dialog.
#include "special/SpecialNetNailDlg.h"

#include <base/GlobalMemory.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <corekit/NumberScan.h>
#include <ui/Clipboard.h>
#include <ui/DataExchange.h>
#include <wireweave/MapNoMap.h>

#include <cstring>
#include <map>

#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"
#include "tips/TipDialogs.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kWidths[2] = {120, 40};
/// Clipboard texts longer than this (1 MiB) are not pasted.
constexpr size_t kLongestPaste = 1u << 20;

// The name comes back through the out parameter, so this wrapper lets a net number be used as a
// name inside an expression.
CString NetName(IGraphicData* pData, int nNet) {
  CString sName;
  pData->GetNetName(&sName, nNet);
  return sName;
}

// The nail cell's number: digits only (blanks around them allowed), within the nail range.
bool ParseNail(CString sText, int& nNail) {
  // The test of the first character turns away a sign before the scan: " 12 " is trimmed and read
  // as 12, while "-3" and "+3" fail here. The scan then applies the upper limit.
  sText.Trim();
  if (sText.IsEmpty() || sText[0] < '0' || sText[0] > '9') return false;
  return CNumberScan::Int(sText.GetString(), nNail, 0, kMaxMapNailNumber) == NUMBER_OK;
}

// An empty result can mean that the clipboard did not open, that it holds no text or that the text
// is too long; bTooLong tells the last case from the others.
CString ClipboardText(HWND hOwner, bool& bTooLong) {
  bTooLong = false;
  if (!::OpenClipboard(hOwner)) return CString();
  CString sText;
  if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
    const auto* pszText = static_cast<const char*>(::GlobalLock(hData));
    // Counting stops one character past the limit: 1048576 characters still pass, and a longer
    // text gives 1048577, which is enough to refuse it without scanning the rest.
    const size_t nLength = pszText != nullptr ? ::strnlen(pszText, kLongestPaste + 1) : 0;
    bTooLong = nLength > kLongestPaste;
    // The text is copied while the memory is locked, because the block belongs to the clipboard
    // and pszText must not be used after the unlock.
    if (!bTooLong && pszText != nullptr) sText = CString(pszText, static_cast<int>(nLength));
    ::GlobalUnlock(hData);
  }
  ::CloseClipboard();
  return sText;
}

}  // namespace

std::vector<CString> SplitPastedNames(const CString& sText) {
  std::vector<CString> names;
  CString sName;
  for (int i = 0; i <= sText.GetLength(); ++i) {
    // The loop takes one step past the end and reads a blank there, which flushes the last name.
    // In "GND, VCC" the comma stores GND, the blank after it finds nothing collected, and the
    // added blank stores VCC.
    const char c = i < sText.GetLength() ? sText[i] : ' ';
    if (std::strchr(" ,\t\r\n", c) == nullptr) {
      sName += c;
      continue;
    }
    if (!sName.IsEmpty()) names.push_back(sName);
    sName.Empty();
  }
  return names;
}

// The pointers are only stored here. pData has to stay valid while the dialog runs, since filling,
// pasting and reading rows all call it; pUnitInfo is handed on to the tip dialog.
CSpecialNetNailDlg::CSpecialNetNailDlg(IGraphicData* pData, IUnitInfo* pUnitInfo)
    : CDialog(IDD_SPECIAL_NET_NAIL), m_pData(pData), m_pUnitInfo(pUnitInfo) {}

void CSpecialNetNailDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_SPECIAL_GRID, m_grid);
}

BOOL CSpecialNetNailDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_grid to its control, so it has to come
  // before the grid calls below.
  CDialog::OnInitDialog();
  const CString titles[2] = {MapNumberString(IDS_SPECIAL_NET_NAME), MapNumberString(IDS_SPECIAL_NAIL)};
  m_grid.InitGrid(2, 2, nullptr, titles, kRowHeight, kWidths, 1, 0);
  m_grid.SetColType(0, GVCT_COMBO);
  CStringArray names;
  // Nets without a name are left out of the drop-down; ReadRows would refuse a row with an empty
  // name.
  for (int n = 0; n < m_pData->GetNetCount(); ++n)
    if (!NetName(m_pData, n).IsEmpty()) names.Add(NetName(m_pData, n));
  m_grid.SetColComoboItems(0, names);
  m_grid.EnableAutoAddRow(TRUE);
  // The two extra rows are the heading, row 0, and the empty last row. Three nets give five rows,
  // with data in rows 1 to 3.
  m_grid.SetRowCount(static_cast<int>(m_nets.GetSize()) + 2);
  // m_nails is read with the index of m_nets, so the caller must fill both to the same length.
  for (int i = 0; i < static_cast<int>(m_nets.GetSize()); ++i) {
    CString sNail;
    sNail.Format("%d", m_nails[i]);
    m_grid.SetItemText(i + 1, 0, NetName(m_pData, m_nets[i]));
    m_grid.SetItemText(i + 1, 1, sNail);
  }
  const UINT kImages[2] = {IDB_SPECIAL_INSERT, IDB_SPECIAL_DELETE};
  const UINT kTips[2] = {IDS_SPECIAL_INSERT, IDS_SPECIAL_DELETE};
  CResourceScope scope(WireweaveResources());
  for (int i = 0; i < 2; ++i) {
    // The control is found by counting up from IDC_SPECIAL_INSERT, so the delete button's id must
    // be the next number, in step with kImages and kTips.
    m_buttons[i].SubclassDlgItem(static_cast<UINT>(IDC_SPECIAL_INSERT + i), this);
    m_buttons[i].m_nFlatStyle = CBCGPButton::BUTTONSTYLE_SEMIFLAT;
    m_buttons[i].SetImage(kImages[i]);
    m_buttons[i].SetTooltip(MapNumberString(kTips[i]));
  }
  return TRUE;
}

// Leaves out the heading and the empty last row: five rows count as three. With two rows or fewer
// the result is 0, so reading loops do nothing.
int CSpecialNetNailDlg::DataRowCount() const {
  return m_grid.GetRowCount() > 2 ? m_grid.GetRowCount() - 2 : 0;
}

BOOL CSpecialNetNailDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Notifications other than clicks go to the base class, as do clicks on ids not listed below;
  // that is how the OK button reaches OnOK.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  const int nRow = m_grid.GetFocusCell().row;
  switch (LOWORD(wParam)) {
    case IDC_SPECIAL_INSERT: m_grid.InsertNewRow(); break;
    case IDC_SPECIAL_DELETE:
      // The range keeps the heading and the empty last row from being deleted, and also covers a
      // focus row of -1.
      if (nRow >= 1 && nRow <= DataRowCount()) m_grid.DeleteRow(nRow);
      break;
    case IDC_SPECIAL_PASTE: OnPaste(); break;
    case IDC_SPECIAL_TIP_SETTING: OnTipSetting(); break;
    default: return CDialog::OnCommand(wParam, lParam);
  }
  m_grid.Invalidate();
  return TRUE;
}

std::vector<CString> CSpecialNetNailDlg::PasteNames(const std::vector<CString>& names) {
  std::vector<CString> unknown;
  for (const CString& sName : names) {
    if (m_pData->FindNet(sName) < 0) {
      unknown.push_back(sName);
      continue;
    }
    // The row count is read again for each name, because every insertion pushes the empty row down
    // by one. With five rows the first name goes to row 4 and the next to row 5, which keeps their
    // order. The nail cell is not filled here, and a net already in the grid simply gets another
    // row.
    const int nRow = m_grid.GetRowCount() - 1;
    m_grid.InsertRow(nullptr, nRow);
    m_grid.SetItemText(nRow, 0, sName);
  }
  return unknown;
}

void CSpecialNetNailDlg::OnPaste() {
  bool bTooLong = false;
  const CString sText = ClipboardText(GetSafeHwnd(), bTooLong);
  if (bTooLong) {
    AfxMessageBox(MapNumberString(IDS_SPECIAL_PASTE_TOO_LONG), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Known names are already in the grid when the message about the others appears. An empty
  // clipboard text gives no names and so no message.
  const std::vector<CString> unknown = PasteNames(SplitPastedNames(sText));
  if (unknown.empty()) return;
  CString sMessage = MapNumberString(IDS_SPECIAL_INCORRECT) + "--";
  for (size_t i = 0; i < unknown.size(); ++i) sMessage += (i == 0 ? "" : ",") + unknown[i];
  AfxMessageBox(sMessage, MB_OK | MB_ICONEXCLAMATION);
}

void CSpecialNetNailDlg::OnTipSetting() {
  CResourceScope scope(WireweaveResources());
  CTipSettingDlg dlg(m_para, m_pUnitInfo);
  // A confirmed tip dialog changes m_para at once, whichever button closes this dialog later.
  if (dlg.DoModal() == IDOK) m_para = dlg.m_para;
}

// A net listed twice keeps its first nail; two nets on one nail are refused, naming the nail.
BOOL CSpecialNetNailDlg::ReadRows(CArray<int, int>& nets, CArray<int, int>& nails) {
  // netOfNail remembers the net that first took a nail; listed marks the nets already met.
  std::map<int, int> netOfNail;
  std::map<int, bool> listed;
  for (int r = 1; r <= DataRowCount(); ++r) {
    const int nNet = m_pData->FindNet(m_grid.GetItemText(r, 0));
    int nNail = 0;
    // The empty name is tested by itself, so the result does not depend on what FindNet returns
    // for it. The first wrong row ends the reading.
    if (m_grid.GetItemText(r, 0).IsEmpty() || nNet < 0 || !ParseNail(m_grid.GetItemText(r, 1), nNail)) {
      AfxMessageBox(MapNumberString(IDS_SPECIAL_INCORRECT), MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    nets.Add(nNet);
    nails.Add(nNail);
    // A repeated net's later nail takes no part in the conflict test: with A on 5, A on 7 and B on
    // 7, nothing is refused.
    if (listed[nNet]) continue;
    listed[nNet] = true;
    const auto it = netOfNail.find(nNail);
    if (it != netOfNail.end() && it->second != nNet) {
      CString sMessage;
      sMessage.Format(MapNumberString(IDS_SPECIAL_SHARED_NAIL), nNail, NetName(m_pData, it->second).GetString(),
                      NetName(m_pData, nNet).GetString());
      AfxMessageBox(sMessage, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    netOfNail[nNail] = nNet;
  }
  return TRUE;
}

void CSpecialNetNailDlg::OnOK() {
  // The rows are read into local lists, so a refused row leaves the members as they were and the
  // dialog open.
  CArray<int, int> nets;
  CArray<int, int> nails;
  if (!ReadRows(nets, nails)) return;
  m_nets.Copy(nets);
  m_nails.Copy(nails);
  EndDialog(IDOK);
}
