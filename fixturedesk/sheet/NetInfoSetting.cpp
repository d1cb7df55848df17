// The net information sheet.
#include "sheet/NetInfoSetting.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>
#include <ui/ListBox.h>
#include <ui/PropertySheet.h>

#include <algorithm>
#include <map>

#include "res/FixturedeskResource.h"

namespace {

// Shows a board's special net lists and its net names on a two-page sheet and writes the edits
// back as one undoable change. The command takes a snapshot of the board, gives each page a copy
// of its part, and after OK compares the pages' copies with the snapshot; an equal result writes
// nothing. The pages read the board but never write to it: their OnApply checks the input first
// and only then replaces the copy. Index 0 is ground and 1 is supply throughout, in the control
// ids, the page's lists and the board's side arrays.
constexpr int kListIds[2] = {IDC_GND_LIST, IDC_VCC_LIST};
constexpr int kComboIds[2] = {IDC_GND_COMBO, IDC_VCC_COMBO};
constexpr int kRowHeight = 18;
constexpr int kColumnWidths[3] = {50, 150, 70};
// Item data of a list entry whose net is not known yet; Convert looks such an entry up by its
// text.
constexpr DWORD_PTR kTyped = static_cast<DWORD_PTR>(-1);

/// The special lists and the net names of a board.
struct NET_INFO {
  std::vector<int> lists[2];
  std::vector<CString> names;

  // The lists are compared in order, so the same nets in another order count as a change.
  bool operator==(const NET_INFO& o) const {
    return lists[0] == o.lists[0] && lists[1] == o.lists[1] && names == o.names;
  }
};

// Takes a full copy of the state, with each name at the index of its net number, so it stays valid
// as the "before" side once the board is changed.
NET_INFO ReadNetInfo(IIctGraphicData* pRoot) {
  NET_INFO info;
  for (int i = 0; i < 2; ++i) {
    CArray<int, int> an;
    pRoot->GetSideArray(i, &an);
    info.lists[i].assign(an.GetData(), an.GetData() + an.GetSize());
  }
  // A negative count is read as 0; converted to size_t as it is, it would ask for an enormous
  // vector.
  info.names.resize(static_cast<size_t>(std::max(pRoot->GetNetCount(), 0)));
  for (size_t n = 0; n < info.names.size(); ++n) pRoot->GetNetName(&info.names[n], static_cast<int>(n));
  return info;
}

void WriteNetInfo(IIctGraphicData* pRoot, const NET_INFO& info) {
  for (int i = 0; i < 2; ++i) {
    CArray<int, int> an;
    for (int n : info.lists[i]) an.Add(n);
    pRoot->SetSideArray(i, an);
  }
  // Only nets that exist at the time of the call are named: with 10 stored names and 8 nets, the
  // first 8 are written. The number of nets itself is not changed.
  const size_t nNets = std::min(info.names.size(), static_cast<size_t>(std::max(pRoot->GetNetCount(), 0)));
  for (size_t n = 0; n < nNets; ++n) pRoot->SetNetName(static_cast<int>(n), info.names[n]);
}

/// One step of special lists and net names.
class CUndoNetInfo : public IQvUnknownImpl<IUndo> {
public:
  // Holds both complete states instead of a difference, so undo and redo are the same write with
  // another snapshot.
  CUndoNetInfo(IIctGraphicData* pRoot, NET_INFO before, NET_INFO after)
      : m_pRoot(pRoot), m_before(std::move(before)), m_after(std::move(after)) {}
  void Undo(IFunctionModuleInfo* pInfo) override { Apply(pInfo, m_before); }
  void Redo(IFunctionModuleInfo* pInfo) override { Apply(pInfo, m_after); }
  void GetDescription(CString& sText) override { sText = FixturedeskString(IDS_NET_INFO); }

private:
  void Apply(IFunctionModuleInfo* pInfo, const NET_INFO& info) {
    WriteNetInfo(m_pRoot, info);
    // The board is written even when there is no view; the view is only needed for the modified
    // flag and the repaint.
    if (IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr; pView != nullptr) {
      pView->SetModifiedFlag(TRUE);
      pView->Invalidate(nullptr, TRUE);
    }
  }

  // A plain pointer, so the board data must outlive the undo step.
  IIctGraphicData* m_pRoot;
  NET_INFO m_before;
  NET_INFO m_after;
};

CListBox* List(const CWnd* pPage, int nList) {
  return static_cast<CListBox*>(pPage->GetDlgItem(kListIds[nList]));
}

CComboBox* Combo(const CWnd* pPage, int nList) {
  return static_cast<CComboBox*>(pPage->GetDlgItem(kComboIds[nList]));
}

}  // namespace

std::vector<int> CountComponentsPerNet(IIctGraphicData* pRoot) {
  std::vector<int> counts(static_cast<size_t>(std::max(pRoot->GetNetCount(), 0)), 0);
  // For each net, the index of the last part counted on it, -1 for none. All pins of a part are
  // visited in one run, so this is enough to count the part once: a part with pins on nets 3, 3
  // and 5 adds 1 to net 3 and 1 to net 5.
  std::vector<int> lastPart(counts.size(), -1);
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    for (int p = 0; p < pPart->GetPinCount(); ++p) {
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(p, nullptr));
      if (pPin == nullptr || pPin->IsDeleted()) continue;
      const int nNet = pPin->GetNet();
      // The range tests must stay before the lookup in lastPart, as a pin may carry a net number
      // outside the table, such as a negative one.
      if (nNet < 0 || nNet >= static_cast<int>(counts.size()) || lastPart[nNet] == i) continue;
      lastPart[nNet] = i;
      ++counts[nNet];
    }
  }
  return counts;
}

// Two equal pairs give false, as std::sort requires of its ordering. A net with 5 components comes
// before one with 2; among nets with 2, net 1 comes before net 4.
bool ComesFirstByCount(int nCountA, int nNetA, int nCountB, int nNetB) {
  return nCountA != nCountB ? nCountA > nCountB : nNetA < nNetB;
}

void CFunction_NetInfoSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  const NET_INFO before = ReadNetInfo(pRoot);
  CProppageSpecialNetSetting specialPage;
  CProppageNetName namePage;
  // The pages work on copies, so leaving the sheet without OK needs no restoring.
  specialPage.m_pRoot = namePage.m_pRoot = pRoot;
  specialPage.m_lists[0] = before.lists[0];
  specialPage.m_lists[1] = before.lists[1];
  namePage.m_names = before.names;
  CPropertySheet sheet(IDS_NET_INFO);
  sheet.AddPage(&specialPage);
  sheet.AddPage(&namePage);
  if (sheet.DoModal() != IDOK) return;
  NET_INFO after;
  after.lists[0] = specialPage.m_lists[0];
  after.lists[1] = specialPage.m_lists[1];
  after.names = namePage.m_names;
  // Upper-casing comes before the comparison, so typing "gnd" over a stored "GND" is no change and
  // adds no undo step.
  for (CString& sName : after.names) sName.MakeUpper();
  if (after == before) return;
  WriteNetInfo(pRoot, after);
  // The redo state is read back from the board after the write, so it holds what the board really
  // kept.
  CQvRef<IUndo> undo(new CUndoNetInfo(pRoot, before, ReadNetInfo(pRoot)));
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd(); pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr) {
    pView->SetModifiedFlag(TRUE);
    pView->Invalidate(nullptr, TRUE);
  }
}

// "Special net".

CProppageSpecialNetSetting::CProppageSpecialNetSetting() : CPropertyPage(IDD_SPECIAL_NET) {}

// Builds "GND [12]" from the name and component count; an unnamed net 4 becomes "NET5 [0]" when it
// has no components. Convert relies on the bracket coming last. m_counts must be filled first,
// otherwise the count shows as 0.
CString CProppageSpecialNetSetting::EntryText(int nNet) const {
  CString sName, sText;
  m_pRoot->GetNetName(&sName, nNet);
  if (sName.IsEmpty()) sName.Format("NET%d", nNet + 1);
  const int nCount = nNet >= 0 && nNet < static_cast<int>(m_counts.size()) ? m_counts[nNet] : 0;
  sText.Format("%s [%d]", sName.GetString(), nCount);
  return sText;
}

BOOL CProppageSpecialNetSetting::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_counts = CountComponentsPerNet(m_pRoot);
  for (int nList = 0; nList < 2; ++nList) {
    for (int nNet : m_lists[nList]) {
      CListBox* pList = List(this, nList);
      // AddString returns where the entry landed, which in a sorted list need not be the end, so
      // the net number is attached through that index.
      pList->SetItemData(pList->AddString(EntryText(nNet)), static_cast<DWORD_PTR>(nNet));
    }
    for (int nNet = 0; nNet < m_pRoot->GetNetCount(); ++nNet) {
      CString sName;
      // Unnamed nets are not offered for choosing, though one already in a list is still shown
      // there.
      if (m_pRoot->GetNetName(&sName, nNet)->IsEmpty()) continue;
      CComboBox* pCombo = Combo(this, nList);
      pCombo->SetItemData(pCombo->AddString(EntryText(nNet)), static_cast<DWORD_PTR>(nNet));
    }
  }
  return TRUE;
}

BOOL CProppageSpecialNetSetting::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_GND_ADD: Add(0); return TRUE;
      case IDC_VCC_ADD: Add(1); return TRUE;
      case IDC_GND_REMOVE: Remove(0); return TRUE;
      case IDC_VCC_REMOVE: Remove(1); return TRUE;
      default: break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CProppageSpecialNetSetting::Add(int nList) {
  CComboBox* pCombo = Combo(this, nList);
  CString sText;
  pCombo->GetWindowText(sText);
  if (sText.IsEmpty()) return;
  CListBox* pList = List(this, nList);
  // FindStringExact ignores case, so a hit is only a hint; the loop below then looks for an entry
  // with exactly the same text.
  if (pList->FindStringExact(-1, sText) >= 0) {
    CString sEntry;
    for (int i = 0; i < pList->GetCount(); ++i) {
      pList->GetText(i, sEntry);
      if (sEntry == sText) {
        AfxMessageBox(FixturedeskString(IDS_OVERLAPPED), MB_OK | MB_ICONEXCLAMATION);
        return;
      }
    }
  }
  // A chosen entry keeps its net; a typed text is looked up by name on OK.
  const int nChosen = pCombo->FindStringExact(-1, sText);
  CString sChosen;
  if (nChosen >= 0) pCombo->GetLBText(nChosen, sChosen);
  // The search ignores case here too, so the entry's net is taken only if its text matches
  // exactly; otherwise the text is left for Convert.
  const DWORD_PTR nData = nChosen >= 0 && sChosen == sText ? pCombo->GetItemData(nChosen) : kTyped;
  pList->SetItemData(pList->AddString(sText), nData);
}

void CProppageSpecialNetSetting::Remove(int nList) {
  CListBox* pList = List(this, nList);
  if (const int nSel = pList->GetCurSel(); nSel >= 0) pList->DeleteString(static_cast<UINT>(nSel));
}

// Appends the nets in list order. On failure the vector may already hold some of them, so the
// caller must discard it.
BOOL CProppageSpecialNetSetting::Convert(int nList, std::vector<int>& nets) {
  CListBox* pList = List(this, nList);
  for (int i = 0; i < pList->GetCount(); ++i) {
    const DWORD_PTR nData = pList->GetItemData(i);
    if (nData != kTyped) {
      nets.push_back(static_cast<int>(nData));
      continue;
    }
    CString sName;
    pList->GetText(i, sName);
    // Cuts the count that EntryText adds: "VCC [3]" becomes "VCC " and the trim below removes the
    // blank. Searching from the end keeps brackets within the name, so "D[0] [3]" gives "D[0]".
    if (const int nBracket = sName.ReverseFind('['); nBracket >= 0) sName = sName.Left(nBracket);
    sName.TrimRight();
    const int nNet = m_pRoot->FindNet(sName);
    if (nNet < 0) {
      CString sMessage;
      sMessage.Format(FixturedeskString(IDS_NET_NOT_EXIST), sName.GetString());
      AfxMessageBox(sMessage, MB_OK | MB_ICONEXCLAMATION);
      // Selects the entry the message is about, so the user can find and remove it.
      pList->SetCurSel(i);
      return FALSE;
    }
    nets.push_back(nNet);
  }
  return TRUE;
}

BOOL CProppageSpecialNetSetting::OnApply() {
  std::vector<int> converted[2];
  // Both lists are converted into locals before either member is replaced, so a bad entry in the
  // second list leaves the first one as it was too.
  if (!Convert(0, converted[0]) || !Convert(1, converted[1])) return FALSE;
  m_lists[0] = std::move(converted[0]);
  m_lists[1] = std::move(converted[1]);
  return CPropertyPage::OnApply();
}

// "Net Name Editor".

CProppageNetName::CProppageNetName() : CPropertyPage(IDD_NET_NAME) {}

void CProppageNetName::DoDataExchange(CDataExchange* pDX) {
  DDX_GridControl(pDX, IDC_NET_NAME_GRID, m_grid);
}

BOOL CProppageNetName::OnInitDialog() {
  // The base call runs DoDataExchange, which ties m_grid to its control; the grid must not be set
  // up before that.
  CPropertyPage::OnInitDialog();
  CheckDlgButton(IDC_SORT_BY_NUMBER, BST_CHECKED);
  const std::vector<int> counts = CountComponentsPerNet(m_pRoot);
  const CString titles[3] = {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_NAME),
                             FixturedeskString(IDS_COMPONENT_COUNT)};
  // One row more than there are nets, because row 0 holds the titles; data starts at row 1.
  m_grid.InitGrid(static_cast<int>(counts.size()) + 1, 3, nullptr, titles, kRowHeight, kColumnWidths, 1, 0);
  m_grid.SetFixedBkColor(RGB(213, 229, 255));
  m_grid.SetGridColor(RGB(236, 233, 216));
  std::vector<ROW> rows;
  // Needs a name for every net counted. The command fills m_names from the same net count.
  for (size_t n = 0; n < counts.size(); ++n) rows.push_back({static_cast<int>(n), m_names[n], counts[n]});
  WriteRows(rows);
  WidenColumnsToText(m_grid);
  return TRUE;
}

// The net and count columns hold the numbers WriteRows wrote.
std::vector<CProppageNetName::ROW> CProppageNetName::ReadRows() const {
  std::vector<ROW> rows;
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    ROW row{0, m_grid.GetItemText(r, 1), 0};
    const CString sNet = m_grid.GetItemText(r, 0);
    const CString sCount = m_grid.GetItemText(r, 2);
    row.nNet = CLenientNumber::IntOr(sNet.GetString(), 0);      // lenient: the numbers WriteRows wrote
    row.nCount = CLenientNumber::IntOr(sCount.GetString(), 0);  // lenient: the numbers WriteRows wrote
    rows.push_back(row);
  }
  return rows;
}

void CProppageNetName::WriteRows(const std::vector<ROW>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    CString sNumber, sCount;
    sNumber.Format("%d", rows[i].nNet);
    sCount.Format("%d", rows[i].nCount);
    m_grid.SetItemText(r, 0, sNumber);
    m_grid.SetItemText(r, 1, rows[i].sName);
    m_grid.SetItemText(r, 2, sCount);
    // The net number and count are locked because ReadRows parses them back, and the number
    // decides whose name a row replaces.
    m_grid.SetItemState(r, 0, GVIS_READONLY);
    m_grid.SetItemState(r, 2, GVIS_READONLY);
  }
  m_grid.Invalidate();
}

// Sorts what the grid shows now, not m_names, so names edited but not yet applied move along with
// their rows.
void CProppageNetName::Sort(int nKey) {
  std::vector<ROW> rows = ReadRows();
  if (nKey == IDC_SORT_BY_NUMBER)
    std::sort(rows.begin(), rows.end(), [](const ROW& a, const ROW& b) { return a.nNet < b.nNet; });
  else
    std::sort(rows.begin(), rows.end(),
              [](const ROW& a, const ROW& b) { return ComesFirstByCount(a.nCount, a.nNet, b.nCount, b.nNet); });
  WriteRows(rows);
}

BOOL CProppageNetName::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_SORT_BY_NUMBER || nId == IDC_SORT_BY_COUNT)) Sort(nId);
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CProppageNetName::OnApply() {
  const std::vector<ROW> rows = ReadRows();
  if (rows.size() >= 2) {
    // Names are stored upper-cased, so names that differ only in case would become one.
    std::map<CString, int> seen;
    for (const ROW& row : rows) {
      CString sKey = row.sName;
      sKey.MakeUpper();
      // Several nets may stay unnamed; an empty name never counts as a duplicate.
      if (sKey.IsEmpty()) continue;
      // The insertion fails when an earlier row has the same key. With "Gnd" on net 2 and "GND" on
      // net 7, in number order, the message names net 7, and m_names is still untouched.
      if (!seen.emplace(sKey, row.nNet).second) {
        CString sMessage;
        sMessage.Format(FixturedeskString(IDS_NAME_OVERLAPPED), row.nNet, row.sName.GetString());
        AfxMessageBox(sMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
      }
    }
  }
  // Names go back by the row's net number, not its position, since the grid may be sorted by
  // count.
  for (const ROW& row : rows)
    if (row.nNet >= 0 && row.nNet < static_cast<int>(m_names.size())) m_names[row.nNet] = row.sName;
  return CPropertyPage::OnApply();
}
