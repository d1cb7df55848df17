// The "Add probe" dialog.
#include "addprobe/AddProbeDlg.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IProbeDB.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "addprobe/AddProbeSubDlgs.h"
#include "res/NailsmithResource.h"

// Runs the modeless window in which a probe type and its options are chosen, and passes bulk
// placement on to m_pTool. One list shows guide types followed by assist types, and m_nGuideCount
// turns a list position back into a kind and a type. OnCommand sends option changes through
// ReadControls, which moves the controls into the members. The modal dialogs work on copies, and
// their results are taken over on OK alone. The database, tool and module pointers come from
// outside; filling the list and bulk placement do nothing while the ones they need are null.
CAddProbeDlg::CAddProbeDlg() : CDialog(IDD_ADD_PROBE) {}

// The resource scope has to live until Create returns, since the template is loaded from the
// library's resources.
BOOL CAddProbeDlg::CreateModeless() {
  CResourceScope scope(NailsmithResources());
  return Create(IDD_ADD_PROBE, nullptr);
}

BOOL CAddProbeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without a database the list stays empty; a later FillTypes can fill it.
  if (m_pProbeDB != nullptr) FillTypes();
  GetDlgItem(IDC_ADD_MATRIX)->EnableWindow(m_bMatrix);
  return TRUE;
}

void CAddProbeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ADD_IN_UNIT, m_bInUnit);
  DDX_CBIndex(pDX, IDC_ADD_TYPE, m_nTypeIndex);
  DDX_Check(pDX, IDC_ADD_BOTH_SIDES, m_bBothSides);
  DDX_Check(pDX, IDC_ADD_MATRIX_CHECK, m_bMatrix);
  DDX_Check(pDX, IDC_ADD_BACKUP, m_bBackupSign);
}

// The base handler is not called, so the window and the choices in it survive until it is shown
// again.
void CAddProbeDlg::OnCancel() {
  ShowWindow(SW_HIDE);
}

// With three guide types, entry 2 is guide type 2 and entry 4 is assist type 1. The index is not
// checked, so callers must rule out a negative one first.
void CAddProbeDlg::EntryType(int i, int* pKind, int* pType) const {
  *pKind = i < m_nGuideCount ? PROBE_KIND_GUIDE : PROBE_KIND_ASSIST;
  *pType = i < m_nGuideCount ? i : i - m_nGuideCount;
}

// On FALSE both outputs keep what they held.
BOOL CAddProbeDlg::GetSelectedType(int* pKind, int* pType) const {
  if (m_nTypeIndex < 0) return FALSE;
  EntryType(m_nTypeIndex, pKind, pType);
  return TRUE;
}

void CAddProbeDlg::GetTypeNames(CStringArray& aNames) const {
  aNames.RemoveAll();
  if (m_pProbeDB == nullptr) return;
  // EntryType relies on this order; swapping the kinds would make list positions name the wrong
  // types.
  for (int nKind : {PROBE_KIND_GUIDE, PROBE_KIND_ASSIST}) {
    const int nCount = m_pProbeDB->GetProbeCount(nKind);
    for (int i = 0; i < nCount; ++i) {
      CString sName;
      m_pProbeDB->GetProbeTypeName(&sName, nKind, i);
      aNames.Add(sName);
    }
  }
}

void CAddProbeDlg::FillTypes() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_ADD_TYPE));
  if (pList == nullptr || m_pProbeDB == nullptr) return;
  const int nKept = m_nTypeIndex;
  pList->ResetContent();
  CStringArray aNames;
  GetTypeNames(aNames);
  for (INT_PTR i = 0; i < aNames.GetSize(); ++i) pList->AddString(aNames[i]);
  // Taken anew with each refill, because EntryType splits the list at this count.
  m_nGuideCount = m_pProbeDB->GetProbeCount(PROBE_KIND_GUIDE);
  const int nCount = pList->GetCount();
  // The choice is kept by position, not by name. With four entries a kept 2 stays 2, a kept 5
  // falls back to 0, and an empty list gives -1.
  m_nTypeIndex = nKept >= 0 && nKept < nCount ? nKept : (nCount > 0 ? 0 : -1);
  pList->SetCurSel(m_nTypeIndex);
  // SetCurSel sends no CBN_SELCHANGE, so the dependent controls have to be updated here.
  EnableDependents();
}

void CAddProbeDlg::ReadControls() {
  // Before the window exists there is nothing to read, and the members keep their values.
  if (GetSafeHwnd() == nullptr) return;
  UpdateData(TRUE);
  EnableDependents();
}

// A pin tied to a component is always one pin on one side; the check marks are kept.
void CAddProbeDlg::EnableDependents() {
  int nKind = -1;
  int nType = -1;
  // GetSelectedType must come first, since it fills nKind and nType for the tests after it. With
  // nothing chosen, bConnect is FALSE and the controls stay enabled.
  const BOOL bConnect = GetSelectedType(&nKind, &nType) && nKind == PROBE_KIND_ASSIST && m_pProbeDB != nullptr &&
                        m_pProbeDB->IsConnectedComponent(nKind, nType);
  GetDlgItem(IDC_ADD_BOTH_SIDES)->EnableWindow(!bConnect);
  GetDlgItem(IDC_ADD_MATRIX_CHECK)->EnableWindow(!bConnect);
  GetDlgItem(IDC_ADD_MATRIX)->EnableWindow(m_bMatrix);
}

BOOL CAddProbeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nCode = HIWORD(wParam);
  switch (LOWORD(wParam)) {
    case IDC_ADD_TYPE:
      // Other notifications from the list count as handled and change nothing.
      if (nCode == CBN_SELCHANGE) ReadControls();
      return TRUE;
    case IDC_ADD_IN_UNIT:
    case IDC_ADD_BOTH_SIDES:
    case IDC_ADD_MATRIX_CHECK:
    case IDC_ADD_BACKUP: ReadControls(); return TRUE;
    case IDC_ADD_REFRESH: Refresh(); return TRUE;
    case IDC_ADD_MATRIX: ShowMatrix(); return TRUE;
    case IDC_ADD_SETTING: ShowSetting(); return TRUE;
    case IDC_ADD_BY_PART: AddToParts(); return TRUE;
    case IDC_ADD_BY_DRILL: AddAtDrills(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CAddProbeDlg::Refresh() {
  if (m_pProbeDB == nullptr) return;
  // Brings the current selection into m_nTypeIndex, which FillTypes uses as the position to keep.
  ReadControls();
  FillTypes();
}

void CAddProbeDlg::ShowMatrix() {
  CResourceScope scope(NailsmithResources());
  CMatrixDlg dlg;
  dlg.m_pUnitInfo = m_pUnitInfo;
  dlg.m_nCountX = m_nMatrixCountX;
  dlg.m_nCountY = m_nMatrixCountY;
  dlg.m_nStepX = m_nMatrixStepX;
  dlg.m_nStepY = m_nMatrixStepY;
  // Leaving the dialog any other way drops the copies, and the matrix settings stay as they were.
  if (dlg.DoModal() != IDOK) return;
  m_nMatrixCountX = dlg.m_nCountX;
  m_nMatrixCountY = dlg.m_nCountY;
  m_nMatrixStepX = dlg.m_nStepX;
  m_nMatrixStepY = dlg.m_nStepY;
}

void CAddProbeDlg::ShowSetting() {
  CResourceScope scope(NailsmithResources());
  CAddProbeSettingDlg dlg;
  dlg.m_pUnitInfo = m_pUnitInfo;
  // The clearance lives in the tool's class, reached through static functions, and not in this
  // dialog. It can therefore be set while m_pTool is null; the options are just not stored then.
  dlg.m_nFootPadSafty = CFunctionE_AddOtherProbe::GetFootPadSafty();
  if (dlg.DoModal() != IDOK) return;
  CFunctionE_AddOtherProbe::SetFootPadSafty(dlg.m_nFootPadSafty);
  if (m_pTool != nullptr) m_pTool->StoreConfirmedOptions();
}

void CAddProbeDlg::AddToParts() {
  if (m_pTool == nullptr || m_pInfo == nullptr) return;
  CResourceScope scope(NailsmithResources());
  CAddToPartDlg dlg;
  dlg.m_pParts = m_pPartManager;
  GetTypeNames(dlg.m_aTypeNames);
  if (dlg.DoModal() != IDOK) return;
  int nKind = -1;
  int nType = -1;
  // Both numbers stay -1 unless a different bottom type was ticked. CAddToPartDlg::OnOK refuses to
  // close with the tick set and no entry chosen, so the index is not negative here.
  if (dlg.m_bDifferent) EntryType(dlg.m_nBottomEntry, &nKind, &nType);
  m_pTool->AddByComponents(m_pInfo, dlg.m_aEntries, nKind, nType);
}

void CAddProbeDlg::AddAtDrills() {
  if (m_pTool == nullptr || m_pInfo == nullptr) return;
  ILayerList* pLayers = m_pInfo->GetGraphicData()->GetLayerList();
  CResourceScope scope(NailsmithResources());
  CAddByDrillDlg dlg;
  dlg.m_pLayers = pLayers;
  if (dlg.DoModal() != IDOK) return;
  // The dialog lists drill layers only and returns an index into the layer list, not a position in
  // its combo box. The cast gives null for a layer that is no IDrlLayer.
  m_pTool->AddByDrills(m_pInfo, dynamic_cast<IDrlLayer*>(pLayers->GetLayer(dlg.m_nLayer)));
}
