// The "Change probes" dialog.
#include "probeedit/ChangeProbesDlg.h"

#include <base/ResourceScope.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/ListCtrl.h>

#include <map>

#include "res/NailsmithResource.h"

namespace {

// Lets the user choose which types of the selected probes to change and what to change them to.
// OnInitDialog counts the probes by type index and fills the lists; OnCommand rereads the controls
// whenever a choice affects what is listed or enabled. OnOK takes the final choices into the
// public fields and removes the probes of unticked rows from the caller's list. That list is
// shared with the caller, so it shrinks in place, while the probes themselves are not altered
// here.
constexpr int kNailTypes = 8;
constexpr int kModeControls[] = {IDC_CHANGE_BY_PROBE, IDC_CHANGE_BY_SHAPE, IDC_CHANGE_BY_SIZE};
constexpr int kModeLists[] = {IDC_CHANGE_PROBE_LIST, IDC_CHANGE_SHAPE_LIST, IDC_CHANGE_SIZE_LIST};

}  // namespace

CChangeProbesDlg::CChangeProbesDlg(CPtrArray* pProbes, IProbeDB* pProbeDB, int nKind)
    : CDialog(IDD_CHANGE_PROBES), m_pProbes(pProbes), m_pProbeDB(pProbeDB), m_nKind(nKind) {}

// Guide and assist probes can be changed by named type alone: mode 0 is forced for them and the
// shape and size buttons are disabled.
bool CChangeProbesDlg::IsPin() const {
  return m_nKind == PROBE_KIND_GUIDE || m_nKind == PROBE_KIND_ASSIST;
}

bool CChangeProbesDlg::CanChangeKind() const {
  return m_nKind == PROBE_KIND_SMD || m_nKind == PROBE_KIND_HOLE;
}

// Depends on m_bDifferentType, so ReadControls must have run since the box was last clicked. For
// an SMD selection with the box ticked the answer is the hole kind, and the reverse.
int CChangeProbesDlg::ListedKind() const {
  if (!m_bDifferentType || !CanChangeKind()) return m_nKind;
  return m_nKind == PROBE_KIND_SMD ? PROBE_KIND_HOLE : PROBE_KIND_SMD;
}

BOOL CChangeProbesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The caller may pass in a mode kept from an earlier run, such as 2 after a change of SMD
  // probes, which pins do not offer.
  if (IsPin()) m_nMode = 0;
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_CHANGE_LIST));
  pList->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  const UINT kHeads[] = {IDS_NAILSMITH_COL_NAME, IDS_NAILSMITH_COL_COUNT, IDS_NAILSMITH_COL_TYPE,
                         IDS_NAILSMITH_COL_SHAPE};
  const int kWidths[] = {150, 50, 50, 80};
  for (int i = 0; i < 4; ++i) pList->InsertColumn(i, NailsmithString(kHeads[i]), LVCFMT_LEFT, kWidths[i]);
  FillRows();
  FillProbeList();
  auto* pShapes = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_SHAPE_LIST));
  CStringArray aShapes;
  if (m_pProbeDB != nullptr) m_pProbeDB->GetShapeNames(&aShapes);
  for (INT_PTR i = 0; i < aShapes.GetSize(); ++i) pShapes->AddString(aShapes[i]);
  auto* pSizes = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_SIZE_LIST));
  for (int i = 1; i <= kNailTypes; ++i) {
    CString sSize;
    sSize.Format("%d", i);
    pSizes->AddString(sSize);
  }
  // The mode indexes kModeControls here and kSelections in OnOK, so it has to lie within 0 to 2.
  if (m_nMode < 0 || m_nMode > 2) m_nMode = 0;
  static_cast<CButton*>(GetDlgItem(kModeControls[m_nMode]))->SetCheck(BST_CHECKED);
  EnableControls();
  return TRUE;
}

// One row per known type of the selection, in index order, then "unprobed"; all ticked.
void CChangeProbesDlg::FillRows() {
  // The map sorts by type index, which gives the row order, and collects probes without a type
  // under -1.
  std::map<int, int> counts;
  for (INT_PTR i = 0; i < m_pProbes->GetSize(); ++i) ++counts[ProbeAt(*m_pProbes, i)->GetTypeIndex()];
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_CHANGE_LIST));
  int nRow = 0;
  auto addRow = [&](const CString& sName, int nCount, const CString& sType, const CString& sShape, int nIndex) {
    CString sCount;
    sCount.Format("%d", nCount);
    pList->InsertItem(nRow, sName);
    pList->SetItemText(nRow, 1, sCount);
    pList->SetItemText(nRow, 2, sType);
    pList->SetItemText(nRow, 3, sShape);
    // The row carries its type index as item data. Widening through INT_PTR keeps the sign, so the
    // -1 of the unprobed row comes back as -1 in KeepTickedRows.
    pList->SetItemData(nRow, static_cast<DWORD_PTR>(static_cast<INT_PTR>(nIndex)));
    pList->SetCheck(nRow, TRUE);
    ++nRow;
  };
  for (const auto& [nIndex, nCount] : counts) {
    PROBE_TYPE_ENTRY entry;
    // An index the database cannot resolve gets no row; -1 is left for the separate row below.
    if (nIndex < 0 || m_pProbeDB == nullptr || !m_pProbeDB->GetProbeType(m_nKind, nIndex, &entry)) continue;
    CString sType;
    sType.Format("%d", entry.nTypeNo);
    CString sShape;
    m_pProbeDB->GetShapeName(&sShape, entry.nShape);
    addRow(entry.sName, nCount, sType, sShape, nIndex);
  }
  const auto unprobed = counts.find(-1);
  if (unprobed != counts.end()) addRow(NailsmithString(IDS_NAILSMITH_UNPROBED), unprobed->second, "0", "", -1);
}

void CChangeProbesDlg::FillProbeList() {
  auto* pNames = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_PROBE_LIST));
  pNames->ResetContent();
  // A selection is an index into the kind listed before, so it is dropped whenever the list is
  // refilled.
  m_nProbeSel = -1;
  if (m_pProbeDB == nullptr) return;
  const int nKind = ListedKind();
  for (int i = 0; i < m_pProbeDB->GetProbeCount(nKind); ++i) {
    CString sName;
    m_pProbeDB->GetProbeTypeName(&sName, nKind, i);
    pNames->AddString(sName);
  }
}

void CChangeProbesDlg::ReadControls() {
  for (int i = 0; i < 3; ++i) {
    if (static_cast<CButton*>(GetDlgItem(kModeControls[i]))->GetCheck() == BST_CHECKED) m_nMode = i;
  }
  // GetCurSel answers -1 when nothing is selected, which is the value OnOK tests for.
  m_nProbeSel = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_PROBE_LIST))->GetCurSel();
  m_nShapeSel = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_SHAPE_LIST))->GetCurSel();
  m_nSizeSel = static_cast<CComboBox*>(GetDlgItem(IDC_CHANGE_SIZE_LIST))->GetCurSel();
  m_bDifferentType = static_cast<CButton*>(GetDlgItem(IDC_CHANGE_DIFFERENT))->GetCheck() == BST_CHECKED ? 1 : 0;
}

void CChangeProbesDlg::EnableControls() {
  for (int i = 0; i < 3; ++i) GetDlgItem(kModeLists[i])->EnableWindow(m_nMode == i);
  GetDlgItem(IDC_CHANGE_BY_SHAPE)->EnableWindow(!IsPin());
  GetDlgItem(IDC_CHANGE_BY_SIZE)->EnableWindow(!IsPin());
  GetDlgItem(IDC_CHANGE_DIFFERENT)->EnableWindow(m_nMode == 0 && CanChangeKind());
}

BOOL CChangeProbesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (nId == IDC_CHANGE_DIFFERENT) {
    // The tick must be read before the refill, because FillProbeList asks ListedKind which kind to
    // show.
    ReadControls();
    FillProbeList();
    return TRUE;
  }
  if (nId == IDC_CHANGE_BY_PROBE || nId == IDC_CHANGE_BY_SHAPE || nId == IDC_CHANGE_BY_SIZE) {
    ReadControls();
    EnableControls();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CChangeProbesDlg::OnOK() {
  ReadControls();
  const int kSelections[] = {m_nProbeSel, m_nShapeSel, m_nSizeSel};
  // Without a selection in the list of the current mode the dialog stays open, as it does below
  // when no row is ticked.
  if (kSelections[m_nMode] < 0) return;
  m_nNewKind = -1;
  // The box can remain ticked after the user moves to shape or size, where it has no meaning, so
  // the mode is tested again. With -1 the probes keep their kind.
  if (m_nMode == 0 && m_bDifferentType && CanChangeKind()) m_nNewKind = ListedKind();
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_CHANGE_LIST));
  bool bAnyTicked = false;
  for (int i = 0; i < pList->GetItemCount(); ++i) bAnyTicked = bAnyTicked || pList->GetCheck(i);
  if (!bAnyTicked) return;
  KeepTickedRows();
  EndDialog(IDOK);
}

// A probe of a type the database lacks has no row and is dropped.
void CChangeProbesDlg::KeepTickedRows() {
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_CHANGE_LIST));
  std::map<int, bool> ticked;
  for (int i = 0; i < pList->GetItemCount(); ++i)
    ticked[static_cast<int>(static_cast<INT_PTR>(pList->GetItemData(i)))] = pList->GetCheck(i) != FALSE;
  // Runs backwards so that a removal does not shift the entries still to be visited.
  for (INT_PTR i = m_pProbes->GetSize() - 1; i >= 0; --i) {
    const auto found = ticked.find(ProbeAt(*m_pProbes, i)->GetTypeIndex());
    if (found == ticked.end() || !found->second) m_pProbes->RemoveAt(i);
  }
}
