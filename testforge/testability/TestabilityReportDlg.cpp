// The "Testability Report" and "Net name" dialogs.
#include "testability/TestabilityReportDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IGraphicData.h>
#include <corekit/IMath.h>
#include <testforge/TestabilityReport.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/TestabilityResource.h"
#include "testability/NailTypeText.h"
#include "testability/ReportText.h"

namespace {

// Carries the settings of the testability report command through a modal dialog and back, and
// edits the two net lists in a smaller dialog as text. TakeSettings has to run before the dialog
// opens, because OnInitDialog fills the controls from the members; GiveSettings is for after OK,
// when OnOK has read the controls back and checked them. Lengths are divided by Scale on the way
// in and multiplied by it on the way out, with a factor of 1.0 when there is no unit object. Net
// lists are edited as copies, so a cancelled edit changes nothing.
double Scale(IUnitInfo* pUnit) {
  return pUnit ? pUnit->GetUnitScale(kCurrentUnit) : 1.0;
}

}  // namespace

// ---- Net name ----

CNetNameDlg::CNetNameDlg() : CDialog(IDD_NET_NAME) {}

BOOL CNetNameDlg::OnInitDialog() {
  // The text is rebuilt from the net numbers on every opening. Numbers out of range and nets
  // without a name add no line, so they drop out of the list once the user presses OK.
  m_sText.Empty();
  for (int i = 0; m_pGraphicData && i < m_aNets.GetSize(); ++i) {
    CString sName;
    if (m_aNets[i] >= 0 && m_aNets[i] < m_pGraphicData->GetNetCount()) m_pGraphicData->GetNetName(&sName, m_aNets[i]);
    if (!sName.IsEmpty()) m_sText += sName + "\n";
  }
  // The base call comes last because it runs DoDataExchange, which puts m_sText into the control;
  // text built after it would not be shown.
  return CDialog::OnInitDialog();
}

void CNetNameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NET_NAMES, m_sText);
}

void CNetNameDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Names are resolved into a local list, and m_aNets is replaced after the last one is found. An
  // unknown name is shown to the user and leaves both the dialog open and m_aNets as it was. A
  // name entered twice is stored twice.
  CArray<int, int> nets;
  CString sRest = m_sText;
  sRest.Remove('\r');
  while (!sRest.IsEmpty()) {
    // Cuts off one line per pass; without a further line end the rest is the last line. "GND\n\n
    // VCC" gives "GND", an empty line that is skipped, and "VCC" after trimming.
    const int nEnd = sRest.Find('\n');
    CString sName = nEnd < 0 ? sRest : sRest.Left(nEnd);
    sRest = nEnd < 0 ? CString() : sRest.Mid(nEnd + 1);
    sName.Trim();
    if (sName.IsEmpty()) continue;
    const int nNet = m_pGraphicData ? m_pGraphicData->FindNet(sName) : -1;
    if (nNet < 0) {
      AfxMessageBox(sName, MB_OK);
      return;
    }
    nets.Add(nNet);
  }
  m_aNets.Copy(nets);
  EndDialog(IDOK);
}

// ---- Testability Report ----

CTestabilityReportDlg::CTestabilityReportDlg() : CReportFileDlg(IDD_TESTABILITY_REPORT) {}

void CTestabilityReportDlg::TakeSettings(const CFunction_TestabilityReport& m, IUnitInfo* pUnitInfo,
                                         IGraphicData* pData, const CString& sJobName) {
  m_pUnitInfo = pUnitInfo;
  m_pGraphicData = pData;
  m_sJobName = sJobName;
  m_sFileType = m.m_sFileType;
  m_sTestType = m.m_sTestType;
  m_sVersion = m.m_sVersion;
  m_sWorkNo = m.m_sWorkNo;
  m_sUnitCount = m.m_sUnitCount;
  m_bAccessNetInfo = m.m_bAccessNetInfo;
  m_bFixtureInfo = m.m_bFixtureInfo;
  m_bFootDetail = m.m_bFootDetail;
  m_bInaccessNetInfo = m.m_bInaccessNetInfo;
  m_bNetInfo = m.m_bNetInfo;
  m_bNetlist = m.m_bNetlist;
  m_bPartInfo = m.m_bPartInfo;
  m_bSmallNailNets = m.m_bSmallNailNets;
  m_bNailMissingUnusePin = m.m_bNailMissingUnusePin;
  m_bMinPad = m.m_bMinPad;
  m_bOutputInaccessToWnd = m.m_bOutputInaccessToWnd;
  m_bUseFootName = m.m_bUseFootName;
  // Values other than 0 and 1 become 2, so the radio group gets an index from 0 to 2.
  m_nUnit = m.m_nUnit == 0 || m.m_nUnit == 1 ? m.m_nUnit : 2;
  m_bEnglish = m.m_bEnglish;
  m_bNetProbeNumRequest = m.m_bNetProbeNumRequest;
  m_bMinTPToSmdPin = m.m_bMinTPToSmdPin;
  m_bGndTpBGA = m.m_bGndTpBGA;
  m_bGndTpCount = m.m_bGndTpCount;
  m_nGndTpCount = m.m_nGndTpCount;
  m_bNetsWithOneFoot = m.m_bNetsWithOneFoot;
  m_nNailTypeSign = m.m_nNailTypeSign;
  const double fScale = Scale(pUnitInfo);
  // With a scale of 100, a stored 25 is shown as 0.25, and GiveSettings turns 0.25 back into 25.
  // GiveSettings takes its scale from m_pUnitInfo, so that object must outlive the dialog's use.
  m_fMinPadSize = m.m_nMinPadSize / fScale;
  m_fMinTPToSmd = m.m_nMinTPToSmd / fScale;
  m_fMinTPToPin = m.m_nMinTPToPin / fScale;
  m_aExcludeNets.Copy(m.m_aExcludeNets);
  m_aNeedCheckNets.Copy(m.m_aNeedCheckNets);
}

void CTestabilityReportDlg::GiveSettings(CFunction_TestabilityReport& m) const {
  m.m_sJobName = m_sJobName;
  m.m_sFileType = m_sFileType;
  m.m_sTestType = m_sTestType;
  m.m_sVersion = m_sVersion;
  m.m_sWorkNo = m_sWorkNo;
  m.m_sUnitCount = m_sUnitCount;
  m.m_bAccessNetInfo = m_bAccessNetInfo;
  m.m_bFixtureInfo = m_bFixtureInfo;
  m.m_bFootDetail = m_bFootDetail;
  m.m_bInaccessNetInfo = m_bInaccessNetInfo;
  m.m_bNetInfo = m_bNetInfo;
  m.m_bNetlist = m_bNetlist;
  m.m_bPartInfo = m_bPartInfo;
  m.m_bSmallNailNets = m_bSmallNailNets;
  m.m_bNailMissingUnusePin = m_bNailMissingUnusePin;
  m.m_bMinPad = m_bMinPad;
  m.m_bOutputInaccessToWnd = m_bOutputInaccessToWnd;
  m.m_bUseFootName = m_bUseFootName;
  // DDX_Radio yields -1 when no button of the group is selected; that ends up as 2 here too.
  m.m_nUnit = m_nUnit == 0 || m_nUnit == 1 ? m_nUnit : 2;
  m.m_bEnglish = m_bEnglish;
  m.m_bNetProbeNumRequest = m_bNetProbeNumRequest;
  m.m_bMinTPToSmdPin = m_bMinTPToSmdPin;
  m.m_bGndTpBGA = m_bGndTpBGA;
  m.m_bGndTpCount = m_bGndTpCount;
  m.m_nGndTpCount = m_nGndTpCount;
  m.m_bNetsWithOneFoot = m_bNetsWithOneFoot;
  m.m_nNailTypeSign = m_nNailTypeSign;
  const double fScale = Scale(m_pUnitInfo);
  m.m_nMinPadSize = IMath::Long(m_fMinPadSize * fScale);
  m.m_nMinTPToSmd = IMath::Long(m_fMinTPToSmd * fScale);
  m.m_nMinTPToPin = IMath::Long(m_fMinTPToPin * fScale);
  m.m_aExcludeNets.Copy(m_aExcludeNets);
  m.m_aNeedCheckNets.Copy(m_aNeedCheckNets);
}

BOOL CTestabilityReportDlg::OnInitDialog() {
  // The base call goes first: it transfers the members into the controls. The lengths are then
  // written again in FormatLength's form, and ApplyEnabling needs the check boxes already set.
  CDialog::OnInitDialog();
  FormatLength(IDC_TR_MIN_PAD_SIZE, m_fMinPadSize);
  FormatLength(IDC_TR_TP_TO_SMD, m_fMinTPToSmd);
  FormatLength(IDC_TR_TP_TO_PIN, m_fMinTPToPin);
  // The list is made from m_nNailTypeSign, since TakeSettings does not fill m_sNailTypes; that
  // string is just the raw text of the control until OnOK parses it.
  SetDlgItemText(IDC_TR_NAIL_TYPES, testability::NailTypeListText(m_nNailTypeSign));
  ApplyEnabling();
  RenewCaption(IDC_TR_EXCLUDE, static_cast<int>(m_aExcludeNets.GetSize()));
  RenewCaption(IDC_TR_NEED_CHECK, static_cast<int>(m_aNeedCheckNets.GetSize()));
  return TRUE;
}

void CTestabilityReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TR_JOB_NAME, m_sJobName);
  DDX_Text(pDX, IDC_TR_PATH, m_sFilePath);
  DDX_Text(pDX, IDC_TR_FILE_TYPE, m_sFileType);
  DDX_Text(pDX, IDC_TR_TEST_TYPE, m_sTestType);
  DDX_Text(pDX, IDC_TR_VERSION, m_sVersion);
  DDX_Text(pDX, IDC_TR_WORK_NO, m_sWorkNo);
  DDX_Text(pDX, IDC_TR_UNIT_COUNT, m_sUnitCount);
  DDX_Check(pDX, IDC_TR_ACCESS, m_bAccessNetInfo);
  DDX_Check(pDX, IDC_TR_FIXTURE_INFO, m_bFixtureInfo);
  DDX_Check(pDX, IDC_TR_FOOT_DETAIL, m_bFootDetail);
  DDX_Check(pDX, IDC_TR_INACCESS, m_bInaccessNetInfo);
  DDX_Check(pDX, IDC_TR_NET_INFO, m_bNetInfo);
  DDX_Check(pDX, IDC_TR_NETLIST, m_bNetlist);
  DDX_Check(pDX, IDC_TR_PART_INFO, m_bPartInfo);
  DDX_Check(pDX, IDC_TR_SMALL_NAIL, m_bSmallNailNets);
  DDX_Check(pDX, IDC_TR_NC_PIN, m_bNailMissingUnusePin);
  DDX_Check(pDX, IDC_TR_MIN_PAD, m_bMinPad);
  DDX_Text(pDX, IDC_TR_MIN_PAD_SIZE, m_fMinPadSize);
  DDX_Check(pDX, IDC_TR_TO_WINDOW, m_bOutputInaccessToWnd);
  DDX_Check(pDX, IDC_TR_USE_FOOT_NAME, m_bUseFootName);
  // The value is the position within the radio group that starts at this button, so 0 stands for
  // IDC_TR_INCH.
  DDX_Radio(pDX, IDC_TR_INCH, m_nUnit);
  DDX_Check(pDX, IDC_TR_ENGLISH, m_bEnglish);
  DDX_Text(pDX, IDC_TR_NAIL_TYPES, m_sNailTypes);
  DDX_Check(pDX, IDC_TR_PROBE_COUNT, m_bNetProbeNumRequest);
  DDX_Text(pDX, IDC_TR_TP_TO_PIN, m_fMinTPToPin);
  DDX_Text(pDX, IDC_TR_TP_TO_SMD, m_fMinTPToSmd);
  DDX_Check(pDX, IDC_TR_MIN_TP_PIN, m_bMinTPToSmdPin);
  DDX_Check(pDX, IDC_TR_GND_BGA, m_bGndTpBGA);
  DDX_Check(pDX, IDC_TR_GND_COUNT, m_bGndTpCount);
  DDX_Text(pDX, IDC_TR_GND_PER_GRID, m_nGndTpCount);
  DDX_Check(pDX, IDC_TR_ONE_FOOT, m_bNetsWithOneFoot);
}

BOOL CTestabilityReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    // These are the boxes whose state ApplyEnabling reads; a box that gains dependent controls
    // must be added both here and there.
    case IDC_TR_FIXTURE_INFO:
    case IDC_TR_MIN_PAD:
    case IDC_TR_MIN_TP_PIN:
    case IDC_TR_GND_COUNT:
    case IDC_TR_NET_INFO:
    case IDC_TR_SMALL_NAIL:
    case IDC_TR_INACCESS:
    case IDC_TR_PART_INFO: ApplyEnabling(); return TRUE;
    case IDC_TR_BROWSE: BrowsePath(); return TRUE;
    case IDC_TR_EXCLUDE: EditNetList(IDC_TR_EXCLUDE, m_aExcludeNets); return TRUE;
    case IDC_TR_NEED_CHECK: EditNetList(IDC_TR_NEED_CHECK, m_aNeedCheckNets); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CTestabilityReportDlg::ApplyEnabling() {
  // Reads the controls and not the members, which stay at their old values until the next
  // UpdateData. A disabled box keeps its check mark, so dependent controls test the section's box
  // as well: with fixture info off and the minimum pad box still checked, the size field stays
  // disabled.
  auto on = [this](int nId) { return IsDlgButtonChecked(nId) == BST_CHECKED; };
  const BOOL bFixture = on(IDC_TR_FIXTURE_INFO);
  EnableControls({IDC_TR_MIN_PAD, IDC_TR_MIN_TP_PIN, IDC_TR_GND_COUNT, IDC_TR_GND_BGA}, bFixture);
  EnableControls({IDC_TR_MIN_PAD_SIZE}, bFixture && on(IDC_TR_MIN_PAD));
  EnableControls({IDC_TR_TP_TO_SMD, IDC_TR_TP_TO_PIN}, bFixture && on(IDC_TR_MIN_TP_PIN));
  EnableControls({IDC_TR_GND_PER_GRID}, bFixture && on(IDC_TR_GND_COUNT));
  const BOOL bNet = on(IDC_TR_NET_INFO);
  EnableControls({IDC_TR_INACCESS, IDC_TR_ACCESS, IDC_TR_NETLIST, IDC_TR_SMALL_NAIL, IDC_TR_NC_PIN, IDC_TR_NEED_CHECK,
                  IDC_TR_EXCLUDE, IDC_TR_PROBE_COUNT, IDC_TR_ONE_FOOT},
                 bNet);
  EnableControls({IDC_TR_NAIL_TYPES}, bNet && on(IDC_TR_SMALL_NAIL));
  EnableControls({IDC_TR_TO_WINDOW}, bNet && on(IDC_TR_INACCESS));
  EnableControls({IDC_TR_FOOT_DETAIL}, on(IDC_TR_PART_INFO));
}

void CTestabilityReportDlg::RenewCaption(int nId, int nCount) {
  CWnd* pButton = GetDlgItem(nId);
  if (!pButton) return;
  CString sCaption;
  pButton->GetWindowText(sCaption);
  // Strips the count left by an earlier call, so that "Nets[3]" with a new count of 5 becomes
  // "Nets[5]" and not "Nets[3][5]". A caption without a closing bracket is kept whole.
  if (!sCaption.IsEmpty() && sCaption[sCaption.GetLength() - 1] == ']') {
    const int nOpen = sCaption.ReverseFind('[');
    if (nOpen >= 0) sCaption = sCaption.Left(nOpen);
  }
  CString sCount;
  sCount.Format("[%d]", nCount);
  pButton->SetWindowText(sCaption + sCount);
}

void CTestabilityReportDlg::EditNetList(int nButton, CArray<int, int>& nets) {
  CNetNameDlg dlg;
  dlg.m_pGraphicData = m_pGraphicData;
  dlg.m_aNets.Copy(nets);
  if (dlg.DoModal() != IDOK) return;
  nets.Copy(dlg.m_aNets);
  RenewCaption(nButton, static_cast<int>(nets.GetSize()));
}

void CTestabilityReportDlg::BrowsePath() {
  CFileDialog dlg(FALSE, "htm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, testability::Text(IDS_TR_HTML_FILTER),
                  this);
  if (dlg.DoModal() != IDOK) return;
  // Fetches what the user has typed so far, because UpdateData(FALSE) below rewrites the exchanged
  // controls from the members and would otherwise undo those edits.
  UpdateData(TRUE);
  m_sFilePath = dlg.GetPathName();
  // The file dialog has already asked about overwriting this path; keeping it lets OnOK tell it
  // from a path typed by hand.
  m_sBrowsedPath = m_sFilePath;
  UpdateData(FALSE);
}

void CTestabilityReportDlg::OnOK() {
  // Each early return leaves the dialog open for correction. UpdateData has to come first, as the
  // checks below work on the members.
  if (!UpdateData(TRUE) || m_sFilePath.IsEmpty() || !CanWriteAt(IDC_TR_PATH, m_sFilePath)) return;
  // The nail types are parsed only while their section and box are on; otherwise m_nNailTypeSign
  // keeps its previous value.
  if (m_bNetInfo && m_bSmallNailNets && !testability::ParseNailTypeList(m_sNailTypes, m_nNailTypeSign)) return;
  if (m_bFixtureInfo) {
    // Limits are checked just for the boxes in use, so a zero in a disabled field does not block
    // OK. The negated comparison also rejects a value that is not a number.
    if (m_bMinPad && !(m_fMinPadSize > 0.0)) return;
    if (m_bMinTPToSmdPin && !(m_fMinTPToSmd > 0.0 && m_fMinTPToPin > 0.0)) return;
  }
  // Asked last, so the user is not questioned about overwriting while other input is still
  // refused.
  if (!MayOverwrite(m_sFilePath, m_sBrowsedPath)) return;
  EndDialog(IDOK);
}
