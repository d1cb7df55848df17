// The twisted-pair holes dialog.
#include "twisted/TwistedPairDlg.h"

#include <IFunctionModuleInfo.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IProbeDB.h>
#include <common/Saturate.h>
#include <nailsmith/AutoAddTwistedPairHoles.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <cmath>
#include <cstdlib>

#include "res/NailsmithResource.h"
#include "twisted/TwistedPairLists.h"

namespace {

// Lets the user choose the hole type, the greatest distance, which probes to serve and where the
// nail lists go. The dialog fills its controls from the command's module and writes the answers
// back into it, so the caller reads the result there. The checked mode button decides which edit
// is enabled and which text is parsed on OK, and input that fails a check keeps the dialog open.
constexpr int kModeButtons[4] = {IDC_TWP_ALL, IDC_TWP_BY_NETS, IDC_TWP_BY_NAILS, IDC_TWP_PER_N};

}  // namespace

// pDB must not be null, as OnInitDialog uses it unchecked; pUnits may be, and distances are then
// plain numbers in board units.
CTwistedPairDlg::CTwistedPairDlg(CFunction_AutoAddTwistedPairHoles& module, IGraphicData* pData, IProbeDB* pDB,
                                 IUnitInfo* pUnits)
    : CDialog(IDD_TWISTED_PAIR), m_module(module), m_pData(pData), m_pDB(pDB), m_pUnits(pUnits) {}

BOOL CTwistedPairDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TWP_TYPE));
  pTypes->ResetContent();
  // Names go in by type index, because OnOK takes the selected position as the type; a combo box
  // that sorts its items would break this.
  for (int i = 0; i < m_pDB->GetProbeCount(PROBE_KIND_ASSIST); ++i) {
    CString sName;
    pTypes->AddString(*m_pDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, i));
  }
  // An index of -1 selects nothing, and OK is then refused until a type is chosen.
  pTypes->SetCurSel(m_module.m_iTwistedPairProbe);
  CString sText;
  sText.Format("%ld", m_module.m_nMaxDistance);
  if (m_pUnits != nullptr)
    sText = m_pUnits->ValueToString(m_module.m_nMaxDistance, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  SetDlgItemText(IDC_TWP_DISTANCE, sText);
  // The position in kModeButtons is the add mode itself. A stored mode outside 0 to 3 checks no
  // button, which Mode reads as 0.
  for (int i = 0; i < 4; ++i) CheckDlgButton(kModeButtons[i], m_module.m_iAddMode == i ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_TWP_NETS, m_module.m_sNets);
  SetDlgItemText(IDC_TWP_NAILS, m_module.m_sNails);
  sText.Format("%d", m_module.m_nNum);
  SetDlgItemText(IDC_TWP_N, sText);
  SetDlgItemText(IDC_TWP_ADDED, m_module.m_sAddedPath);
  SetDlgItemText(IDC_TWP_NOT_ADDED, m_module.m_sNotAddedPath);
  SetDlgItemText(IDC_TWP_ALL_NAILS, m_module.m_sAllPath);
  // Needs the buttons set first, since it reads the mode from them.
  EnableByMode();
  return TRUE;
}

int CTwistedPairDlg::Mode() const {
  for (int i = 0; i < 4; ++i) {
    if (IsDlgButtonChecked(kModeButtons[i]) == BST_CHECKED) return i;
  }
  return 0;
}

void CTwistedPairDlg::EnableByMode() {
  const int nMode = Mode();
  // Mode 0 has no edit, so its entry is a filler and the loop starts at 1.
  const int edits[4] = {0, IDC_TWP_NETS, IDC_TWP_NAILS, IDC_TWP_N};
  for (int i = 1; i < 4; ++i) {
    if (CWnd* p = GetDlgItem(edits[i])) p->EnableWindow(nMode == i ? TRUE : FALSE);
  }
}

void CTwistedPairDlg::Browse(int nEdit, UINT nFilter) {
  CFileDialog dlg(FALSE, nullptr, nullptr, kSaveFileFlags, NailsmithString(nFilter), this);
  if (dlg.DoModal() == IDOK) SetDlgItemText(nEdit, dlg.GetPathName());
}

BOOL CTwistedPairDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // OK and Cancel also arrive with this code; they fall to the default case, where the base class
  // handles them.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_TWP_ALL:
    case IDC_TWP_BY_NETS:
    case IDC_TWP_BY_NAILS:
    case IDC_TWP_PER_N: EnableByMode(); return TRUE;
    case IDC_TWP_ADDED_BROWSE: Browse(IDC_TWP_ADDED, IDS_NAILSMITH_TEXT_FILTER); return TRUE;
    case IDC_TWP_NOT_ADDED_BROWSE: Browse(IDC_TWP_NOT_ADDED, IDS_NAILSMITH_TEXT_FILTER); return TRUE;
    case IDC_TWP_ALL_NAILS_BROWSE: Browse(IDC_TWP_ALL_NAILS, IDS_NAILSMITH_NAIL_FILTER); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// The mode's own selection: the nets or nails flagged, or n; false keeps the dialog open.
bool CTwistedPairDlg::ReadSelection() {
  // Both are cleared, so flags from a refused attempt or from another mode do not linger.
  m_module.m_netFlags.clear();
  m_module.m_nailFlags.clear();
  CString sText;
  switch (Mode()) {
    case 1: {
      GetDlgItemText(IDC_TWP_NETS, m_module.m_sNets);
      CString sMissing;
      const int nFound = ParseNetsText(m_module.m_sNets, m_pData, m_module.m_netFlags, sMissing);
      if (!sMissing.IsEmpty()) AfxMessageBox(NailsmithString(IDS_NAILSMITH_NETS_NO_EXIST) + ":" + sMissing);
      // Unknown nets are reported but do not block the rest: "gnd, nope" names "nope" and goes on
      // with GND. Only a text without a single known net is refused.
      return nFound > 0;
    }
    case 2:
      GetDlgItemText(IDC_TWP_NAILS, m_module.m_sNails);
      // Unlike the nets, one bad entry refuses the whole text, such as "7-5"; "F5-F7, 12" flags 5,
      // 6, 7 and 12.
      if (ParseNailsText(m_module.m_sNails, m_module.m_nailFlags)) return true;
      AfxMessageBox(NailsmithString(IDS_NAILSMITH_NAILS_INCORRECT));
      return false;
    case 3:
      GetDlgItemText(IDC_TWP_N, sText);
      // "2x" is refused with a message by the reader, while 1 reads well and is refused silently
      // by the lower limit.
      return AfxReadTypedInt(sText, m_module.m_nNum, GetDlgItem(IDC_TWP_N)) && m_module.m_nNum >= 2;
    default: return true;
  }
}

void CTwistedPairDlg::OnOK() {
  const int nType = static_cast<CComboBox*>(GetDlgItem(IDC_TWP_TYPE))->GetCurSel();
  CString sText;
  GetDlgItemText(IDC_TWP_DISTANCE, sText);
  double fValue = 0;
  if (nType < 0 || !AfxReadTypedReal(sText, fValue, GetDlgItem(IDC_TWP_DISTANCE)) || fValue <= 0.0) return;
  // Checked before the cast further down, as converting a double outside the range of long is
  // undefined.
  if (!FitsLong(fValue * (m_pUnits != nullptr ? m_pUnits->GetUnitScale(kCurrentUnit) : 1.0))) return;
  const double fUnits = m_pUnits != nullptr ? m_pUnits->ValueFromUnit(fValue, kCurrentUnit) : std::round(fValue);
  // A small positive entry can still come to nothing in board units: without unit info, 0.4 rounds
  // to 0.
  if (fUnits <= 0.0) return;
  if (!ReadSelection()) return;
  // From here nothing can refuse the input, so type, distance, mode and paths change together.
  m_module.m_iTwistedPairProbe = nType;
  m_module.m_nMaxDistance = static_cast<long>(fUnits);
  m_module.m_iAddMode = Mode();
  GetDlgItemText(IDC_TWP_ADDED, m_module.m_sAddedPath);
  GetDlgItemText(IDC_TWP_NOT_ADDED, m_module.m_sNotAddedPath);
  GetDlgItemText(IDC_TWP_ALL_NAILS, m_module.m_sAllPath);
  CDialog::OnOK();
}

bool ShowTwistedPairDlg(CFunction_AutoAddTwistedPairHoles& module, IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  // Also false when the board data is of another kind or has no probe database; the caller then
  // neither stores settings nor places holes.
  if (pRoot == nullptr || pRoot->GetProbeDB() == nullptr) return false;
  // Must be in place before the dialog is built and last until DoModal returns, so that its
  // template and texts are found in this module's resources.
  CResourceScope scope(NailsmithResources());
  CTwistedPairDlg dlg(module, pRoot, pRoot->GetProbeDB(), pInfo->GetUnitInfo());
  return dlg.DoModal() == IDOK;
}
