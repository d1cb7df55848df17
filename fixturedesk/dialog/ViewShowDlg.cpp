// The viewer's show dialog.
#include "ViewShowDlg.h"

#include <boardkeep/IDraw.h>
#include <ui/DataExchange.h>

#include "res/FixturedeskResource.h"

namespace {

/// Probe kinds of the nail switches.
constexpr int kEcKind = 1;
// Each kind is used twice in WriteStates: with FALSE it follows its own check box, with TRUE it
// follows the map line box. Kind 0 has no constant and is written there with TRUE only.
constexpr int kPressKind = 2;
constexpr int kTransKind = 3;
constexpr int kSwKind = 4;

}  // namespace

CViewShowDlg::CViewShowDlg(CWnd* pParent) : CFixturedeskDialog(IDD_VIEW_SHOW, pParent) {}

void CViewShowDlg::DoDataExchange(CDataExchange* pDX) {
  CFixturedeskDialog::DoDataExchange(pDX);
  // Each row binds a control to a member by reference, so one loop serves both directions:
  // UpdateData(FALSE) fills the boxes, UpdateData(TRUE) fills the members. A new switch needs a
  // row here and a line in both ReadStates and WriteStates.
  const struct {
    int nId;
    int& nValue;
  } boxes[] = {{IDC_VIEW_GRAPHIC, m_bGraphic},
               {IDC_VIEW_LINE, m_bLine},
               {IDC_VIEW_PAD, m_bPad},
               {IDC_VIEW_COMPONENT, m_bComponent},
               {IDC_VIEW_PROBE, m_bProbe},
               {IDC_VIEW_SMD_PROBE, m_bSmdProbe},
               {IDC_VIEW_HOLE_PROBE, m_bHoleProbe},
               {IDC_GUIDE_PIN, m_bGuidePin},
               {IDC_VIEW_ASSIST_PIN, m_bAssistPin},
               {IDC_VIEW_SECOND_TP, m_bSecondTp},
               {IDC_BACKUP_TP, m_bSpareTp},
               {IDC_VIEW_PROBE_SPACE, m_bProbeSpace},
               {IDC_VIEW_PRESS_EXTRA, m_bPressExtra},
               {IDC_VIEW_PRESS_BAR, m_bPressBar},
               {IDC_VIEW_SW_PROBE, m_bSwProbe},
               {IDC_VIEW_EC_PROBE, m_bEcProbe},
               {IDC_VIEW_TRANS_PROBE, m_bTransProbe},
               {IDC_VIEW_OTHER, m_bOther},
               {IDC_VIEW_MAP, m_bMap},
               {IDC_VIEW_MAP_LINE, m_bMapLine},
               {IDC_NAIL_TEXT, m_bMapTip}};
  for (const auto& box : boxes) DDX_Check(pDX, box.nId, box.nValue);
}

BOOL CViewShowDlg::OnInitDialog() {
  CFixturedeskDialog::OnInitDialog();
  // The caller must set m_pDraw before the dialog opens; without it the boxes are neither filled
  // from the engine nor enabled by group.
  if (m_pDraw == nullptr) return TRUE;
  // The order matters: ReadStates fills the members, UpdateData copies them to the boxes, and
  // EnableControls reads the boxes, not the members.
  ReadStates();
  UpdateData(FALSE);
  EnableControls();
  return TRUE;
}

void CViewShowDlg::ReadStates() {
  m_bLine = m_pDraw->GetLineVisible();
  m_bPad = m_pDraw->GetPadVisible();
  m_bComponent = m_pDraw->GetComponentVisible();
  m_bGraphic = m_bLine || m_bPad || m_bComponent;
  m_bProbe = m_pDraw->GetProbeVisible();
  m_bSmdProbe = m_pDraw->GetSmdProbeVisible();
  m_bHoleProbe = m_pDraw->GetHoleProbeVisible();
  m_bGuidePin = m_pDraw->GetGuidePinProbeVisible();
  m_bAssistPin = m_pDraw->GetAssistPinVisible();
  m_bSecondTp = m_pDraw->GetSecondTpVisible();
  m_bSpareTp = m_pDraw->GetBackupTpSignVisible();
  m_bProbeSpace = m_pDraw->GetProbeSpaceVisible();
  m_bPressExtra = m_pDraw->GetPressBarExtraSpaceVisible();
  m_bPressBar = m_pDraw->GetPressBarProbeVisible();
  m_bSwProbe = m_pDraw->GetSwProbeVisible();
  m_bEcProbe = m_pDraw->GetEcProbeVisible();
  m_bTransProbe = m_pDraw->GetTransProbeVisible();
  m_bOther = m_pDraw->GetOtherProbeVisible();
  m_bMap = m_pDraw->GetMapVisible();
  // Kind 0 speaks for the whole map line group, which WriteStates sets to one value.
  m_bMapLine = m_pDraw->GetProbeTypeVisible(0, TRUE);
  m_bMapTip = m_pDraw->GetNailTextVisible();
}

// Works from the live boxes, because the members stay unchanged until OK. Disabling a box leaves
// its tick alone, and OK still reads and writes it.
void CViewShowDlg::EnableControls() {
  const bool bGraphic = IsDlgButtonChecked(IDC_VIEW_GRAPHIC) != 0;
  const bool bProbe = IsDlgButtonChecked(IDC_VIEW_PROBE) != 0;
  const bool bAssist = bProbe && IsDlgButtonChecked(IDC_VIEW_ASSIST_PIN) != 0;
  const bool bMap = IsDlgButtonChecked(IDC_VIEW_MAP) != 0;
  for (int nId : {IDC_VIEW_LINE, IDC_VIEW_PAD, IDC_VIEW_COMPONENT}) GetDlgItem(nId)->EnableWindow(bGraphic);
  for (int nId : {IDC_VIEW_SMD_PROBE, IDC_VIEW_HOLE_PROBE, IDC_GUIDE_PIN, IDC_VIEW_ASSIST_PIN, IDC_VIEW_SECOND_TP,
                  IDC_BACKUP_TP, IDC_VIEW_PROBE_SPACE, IDC_VIEW_PRESS_EXTRA})
    GetDlgItem(nId)->EnableWindow(bProbe);
  GetDlgItem(IDC_VIEW_OTHER)->EnableWindow(bAssist);
  // Either route opens these four: with probes ticked, assist pins unticked and the map ticked
  // they are enabled, while IDC_VIEW_OTHER stays disabled.
  for (int nId : {IDC_VIEW_SW_PROBE, IDC_VIEW_EC_PROBE, IDC_VIEW_PRESS_BAR, IDC_VIEW_TRANS_PROBE})
    GetDlgItem(nId)->EnableWindow(bMap || bAssist);
  for (int nId : {IDC_VIEW_MAP_LINE, IDC_NAIL_TEXT}) GetDlgItem(nId)->EnableWindow(bMap);
}

BOOL CViewShowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // Only these four boxes govern others. The message goes on to the base in either case, so normal
  // command handling is kept.
  if (HIWORD(wParam) == BN_CLICKED &&
      (nId == IDC_VIEW_GRAPHIC || nId == IDC_VIEW_PROBE || nId == IDC_VIEW_ASSIST_PIN || nId == IDC_VIEW_MAP))
    EnableControls();
  return CFixturedeskDialog::OnCommand(wParam, lParam);
}

void CViewShowDlg::WriteStates() {
  // With no engine switch for the group, turning it off means turning off its three parts. Their
  // former ticks are lost, unlike those under an unticked probe box.
  if (!m_bGraphic) m_bLine = m_bPad = m_bComponent = 0;
  m_pDraw->SetLineVisible(m_bLine);
  m_pDraw->SetPadVisible(m_bPad);
  m_pDraw->SetComponentVisible(m_bComponent);
  m_pDraw->SetSmdProbeVisible(m_bSmdProbe);
  m_pDraw->SetHoleProbeVisible(m_bHoleProbe);
  m_pDraw->SetGuidePinProbeVisible(m_bGuidePin);
  m_pDraw->SetAssistPinVisible(m_bAssistPin);
  m_pDraw->SetPressBarProbeVisible(m_bPressBar);
  m_pDraw->SetEcProbeVisible(m_bEcProbe);
  m_pDraw->SetSwProbeVisible(m_bSwProbe);
  m_pDraw->SetTransProbeVisible(m_bTransProbe);
  m_pDraw->SetOtherProbeVisible(m_bOther);
  // These four kinds are switched both by their named setter above and by kind here; keep the two
  // in step.
  m_pDraw->SetProbeTypeVisible(kPressKind, FALSE, m_bPressBar);
  m_pDraw->SetProbeTypeVisible(kEcKind, FALSE, m_bEcProbe);
  m_pDraw->SetProbeTypeVisible(kSwKind, FALSE, m_bSwProbe);
  m_pDraw->SetProbeTypeVisible(kTransKind, FALSE, m_bTransProbe);
  m_pDraw->SetProbeVisible(m_bProbe);
  m_pDraw->SetSecondTpVisible(m_bSecondTp);
  m_pDraw->SetBackupTpSignVisible(m_bSpareTp);
  m_pDraw->SetProbeSpaceVisible(m_bProbeSpace);
  m_pDraw->SetPressBarExtraSpaceVisible(m_bPressExtra);
  m_pDraw->SetMapVisible(m_bMap);
  for (int nKind : {0, kEcKind, kSwKind, kPressKind, kTransKind}) m_pDraw->SetProbeTypeVisible(nKind, TRUE, m_bMapLine);
  m_pDraw->SetMapAssistLinkVisible(m_bMapLine);
  m_pDraw->SetSecondMapLineVisible(m_bMapLine);
  m_pDraw->SetNailTextVisible(m_bMapTip);
}

void CViewShowDlg::OnOK() {
  // Must precede WriteStates, which works from the members. The engine is written nowhere else in
  // this class, so leaving without OK changes nothing.
  UpdateData(TRUE);
  if (m_pDraw != nullptr) WriteStates();
  EndDialog(IDOK);
}
