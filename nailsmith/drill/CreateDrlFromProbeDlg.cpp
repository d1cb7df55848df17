// The "Probes -> drills" dialog.
#include "drill/CreateDrlFromProbeDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <strakel/StrakelDlgs.h>
#include <ui/DataExchange.h>

#include "res/NailsmithResource.h"

// Lets the user tick the plates to drill and set the options, working only on its public members.
// The caller fills them before DoModal and reads them after IDOK; the pointers to units, factory
// and tool table must stay valid in between. OnInitDialog fills the lists and the two lengths,
// UpdateEnabling follows the check boxes, and OnOK reads the controls back and closes only on
// usable input.
CCreateDrlFromProbeDlg::CCreateDrlFromProbeDlg() : CDialog(IDD_CREATE_DRL_FROM_PROBE) {}

void CCreateDrlFromProbeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CDP_TOP_LIST, m_topList);
  DDX_Control(pDX, IDC_CDP_BOTTOM_LIST, m_bottomList);
  DDX_Check(pDX, IDC_CDP_MIX_BAK, m_bMixBakTestTool);
  DDX_Check(pDX, IDC_CDP_CREATE_AROUND, m_bCreateAround);
  DDX_Check(pDX, IDC_CDP_MIX_AROUND, m_bMixAroundTool);
  DDX_Check(pDX, IDC_CDP_BIG_HOLE, m_bBigHoleToCircle);
  DDX_Check(pDX, IDC_CDP_COPY_TOOL_INFO, m_bCopyToolInfo);
  DDX_Check(pDX, IDC_CDP_COPY_TOOL_INDEX, m_bCopyToolIndex);
  DDX_Check(pDX, IDC_CDP_BAK_TO_OTHER, m_bBakTestToOther);
  DDX_Check(pDX, IDC_CDP_SMD_DETACH, m_bSmdHoleToolDetach);
  // The lengths are exchanged on reading only; OnInitDialog writes them through LengthText, in the
  // format of the display unit.
  if (pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, IDC_CDP_THRESHOLD, m_fBigHoleThreshold);
    DDX_Text(pDX, IDC_CDP_CIRCLE_TOOL, m_fCircleToolSize);
  }
}

CString CCreateDrlFromProbeDlg::LengthText(double fValue) const {
  // Goes through board units, because ValueToString formats those.
  return m_pUnits->ValueToString(m_pUnits->ValueFromUnit(fValue, kCurrentUnit), kCurrentUnit, kCurrentUnit, FALSE,
                                 FALSE);
}

BOOL CCreateDrlFromProbeDlg::OnInitDialog() {
  // Must come first: its data exchange attaches the list controls that FillPlates uses.
  CDialog::OnInitDialog();
  FillPlates(m_topList, m_pTop);
  FillPlates(m_bottomList, m_pBottom);
  SetDlgItemText(IDC_CDP_THRESHOLD, LengthText(m_fBigHoleThreshold));
  SetDlgItemText(IDC_CDP_CIRCLE_TOOL, LengthText(m_fCircleToolSize));
  UpdateEnabling();
  return TRUE;
}

void CCreateDrlFromProbeDlg::FillPlates(CCheckListBox& list, IFixtureSetting* pSetting) {
  list.SetCheckStyle(BS_AUTOCHECKBOX);
  for (int i = 0; pSetting != nullptr && i < pSetting->GetItemCount(); ++i) {
    FIXTURE_ITEM item;
    pSetting->GetItem(i, &item);
    // Rows are added in plate order and start unticked. ReadTicks returns row numbers as plate
    // indices, so the lists must not be sorted.
    list.SetCheck(list.AddString(item.sText1), 0);
  }
}

void CCreateDrlFromProbeDlg::ReadTicks(CCheckListBox& list, CArray<int, int>& items) {
  // Cleared each time, so an OK that was refused leaves no entries behind for the next one.
  items.RemoveAll();
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetCheck(i) != 0) items.Add(i);
}

void CCreateDrlFromProbeDlg::Enable(int nId, BOOL bEnable) {
  if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
}

void CCreateDrlFromProbeDlg::UpdateEnabling() {
  // Asks the buttons themselves, since the members change only when UpdateData runs.
  const auto checked = [this](int nId) { return IsDlgButtonChecked(nId) != 0; };
  const BOOL bBig = checked(IDC_CDP_BIG_HOLE);
  Enable(IDC_CDP_THRESHOLD, bBig);
  Enable(IDC_CDP_CIRCLE_TOOL, bBig);
  Enable(IDC_CDP_TOOL_TABLE, checked(IDC_CDP_COPY_TOOL_INFO));
  Enable(IDC_CDP_COPY_TOOL_INDEX, checked(IDC_CDP_COPY_TOOL_INFO) && !m_bDbTools);
  Enable(IDC_CDP_MIX_BAK, !checked(IDC_CDP_BAK_TO_OTHER) && !m_bDbTools);
  Enable(IDC_CDP_MIX_AROUND, checked(IDC_CDP_CREATE_AROUND) && !m_bDbTools);
}

void CCreateDrlFromProbeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Asking for the good case and negating it also refuses a not-a-number entry. A circle tool of
  // 1.0 with a threshold of 3.0 passes, 3.0 with 3.0 does not.
  if (m_bBigHoleToCircle &&
      !(m_fBigHoleThreshold > 0 && m_fCircleToolSize > 0 && m_fCircleToolSize < m_fBigHoleThreshold))
    return;
  ReadTicks(m_topList, m_aTopItems);
  ReadTicks(m_bottomList, m_aBottomItems);
  if (m_aTopItems.IsEmpty() && m_aBottomItems.IsEmpty()) return;
  EndDialog(IDOK);
}

BOOL CCreateDrlFromProbeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other notifications, such as edits in the text fields, go to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_CDP_BIG_HOLE:
    case IDC_CDP_COPY_TOOL_INFO:
    case IDC_CDP_BAK_TO_OTHER:
    case IDC_CDP_CREATE_AROUND: UpdateEnabling(); return TRUE;
    case IDC_CDP_TOOL_TABLE: CStrakelDlgs::ShowToolParaEditorDlg(m_pToolTable.Get(), m_pFactory, m_pUnits); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}
