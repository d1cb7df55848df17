// The probe kind and connected component choices.
#include "probe/ProbeKindDlg.h"

#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <ui/Button.h>
#include <ui/DataExchange.h>

#include "res/NailsmithResource.h"

namespace {

// Radio buttons and count fields by PROBE_KIND.
constexpr int kRadios[PROBE_KIND_COUNT] = {IDC_KIND_SMD, IDC_KIND_HOLE, IDC_KIND_GUIDE, IDC_KIND_ASSIST};
// Must keep the order of kRadios, as one kind number indexes both tables.
constexpr int kCounts[PROBE_KIND_COUNT] = {IDC_KIND_COUNT_SMD, IDC_KIND_COUNT_HOLE, IDC_KIND_COUNT_GUIDE,
                                           IDC_KIND_COUNT_ASSIST};

}  // namespace

CProbeKindDlg::CProbeKindDlg() : CDialog(IDD_PROBE_KIND) {}

// Every kind not named here, not just the assistant one, gets the assistant count.
int CProbeKindDlg::CountOf(int nKind) const {
  switch (nKind) {
    case PROBE_KIND_SMD: return m_nSmdCount;
    case PROBE_KIND_HOLE: return m_nHoleCount;
    case PROBE_KIND_GUIDE: return m_nGuideCount;
    default: return m_nAssistCount;
  }
}

// Only kinds with probes can be chosen, and the first of them is preselected: with no SMD probes,
// 4 hole and 2 guide probes, it is the hole kind. m_nKind holds this preselection even after
// Cancel, so callers should read it only after IDOK.
BOOL CProbeKindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nKind = -1;
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    const int nCount = CountOf(nKind);
    SetDlgItemInt(kCounts[nKind], static_cast<UINT>(nCount), TRUE);
    GetDlgItem(kRadios[nKind])->EnableWindow(nCount != 0);
    if (nCount != 0 && m_nKind == -1) m_nKind = nKind;
  }
  if (m_nKind != -1) CheckRadioButton(IDC_KIND_SMD, IDC_KIND_ASSIST, kRadios[m_nKind]);
  return TRUE;
}

// Without a choice the dialog stays open; only Cancel leaves it then.
void CProbeKindDlg::OnOK() {
  const int nChecked = GetCheckedRadioButton(IDC_KIND_SMD, IDC_KIND_ASSIST);
  if (nChecked == 0) return;
  // Relies on the radio ids being consecutive and in kind order, so that kRadios[n] equals
  // IDC_KIND_SMD + n.
  m_nKind = nChecked - IDC_KIND_SMD;
  EndDialog(IDOK);
}

CConnectPartDlg::CConnectPartDlg() : CDialog(IDD_CONNECT_PART) {}

void CConnectPartDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CONNECT_NAME, m_sName);
}

// An unknown name keeps the dialog open without a message, as typed.
void CConnectPartDlg::OnOK() {
  if (!UpdateData(TRUE) || m_pParts == nullptr) return;
  // The lookup works on a trimmed, upper-case copy, " r12" becoming "R12", so that a failed search
  // leaves the typed text alone.
  CString sName = m_sName;
  sName.Trim();
  sName.MakeUpper();
  const int nPart = m_pParts->FindPart(sName);
  IPart* pPart = nPart < 0 ? nullptr : m_pParts->GetPart(nPart);
  if (pPart == nullptr) return;
  // The name from the part list replaces the typed one, and the field is updated to match before
  // the dialog closes.
  pPart->GetName(&m_sName);
  UpdateData(FALSE);
  EndDialog(IDOK);
}
