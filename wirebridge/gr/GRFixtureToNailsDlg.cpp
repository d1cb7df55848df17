// The GenRad fixture to nails dialog.
#include "gr/GRFixtureToNailsDlg.h"

#include <corekit/ICorekit.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/WirebridgeResource.h"
#include "spn/DrillFormat.h"

namespace {

// Each entry is a description and a pattern parted by '|', and the doubled bar ends the list.
constexpr char kBotFixtureFilter[] = "Fixture files (*.bot)|*.bot|All files (*.*)|*.*||";
constexpr char kNarFilter[] = "NAR files (*.nar)|*.nar|All files (*.*)|*.*||";
// The same in every language.
const char* const kOptionTexts[] = {"No pin",         "Transfer pin node", "Power injection", "LED",
                                    "Spare pin node", "Testjet hole",      "Tooling pin"};

}  // namespace

CGRFixtureToNailsDlg::CGRFixtureToNailsDlg() : CDialog(IDD_GR_FIXTURE_TO_NAILS) {}

// The order must match kOptionTexts, since row i of the list stands for option i. There is no
// range check; both callers keep i below the number of texts.
BOOL* CGRFixtureToNailsDlg::Option(int i) {
  BOOL* const pOptions[] = {&m_bNoPin,    &m_bTransferPin, &m_bPowerInjection, &m_bLED,
                            &m_bSparePin, &m_bTestjetHole, &m_bToolingPin};
  return pOptions[i];
}

// The check marks of the output list are not exchanged here: OnInitDialog sets them and OnOK reads
// them back.
void CGRFixtureToNailsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRF_OUTPUT_CONTENT, m_ctlOutputContent);
  DDX_Text(pDX, IDC_GRF_FIXTURE_PATH, m_sBotFixturePath);
  // The value is the button's position in its radio group, so the inch button must come first for
  // 0 to mean inch.
  DDX_Radio(pDX, IDC_GRF_INCH, m_nUnit);
  DDX_Text(pDX, IDC_GRF_OUTPUT_PATH, m_sOutputPath);
  DDX_Check(pDX, IDC_GRF_BY_NAR, m_bConvertNailByNar);
  DDX_Text(pDX, IDC_GRF_NAR_PATH, m_sNarPath);
  DDX_Check(pDX, IDC_GRF_NAR_BY_NET, m_bNarByNet);
  DDX_Check(pDX, IDC_GRF_POWER_USE_PROBE, m_bPowerUseProbe);
}

BOOL CGRFixtureToNailsDlg::OnInitDialog() {
  // Must run first: it attaches the list control that is filled below.
  CDialog::OnInitDialog();
  m_ctlOutputContent.SetCheckStyle(BS_AUTOCHECKBOX);
  for (int i = 0; i < static_cast<int>(std::size(kOptionTexts)); ++i) {
    const int nItem = m_ctlOutputContent.AddString(kOptionTexts[i]);
    // The mark is set at the row AddString returned, while OnOK reads by i, so the rows must stay
    // in the order they were added.
    m_ctlOutputContent.SetCheck(nItem, *Option(i) ? BST_CHECKED : BST_UNCHECKED);
  }
  // Brings the NAR fields into line with the loaded setting before the dialog is seen.
  OnConvertByNar();
  return TRUE;
}

BOOL CGRFixtureToNailsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks are handled here; other notifications and unlisted buttons go to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_GRF_FIXTURE_BROWSE: OnBrowseFixture(); return TRUE;
    case IDC_GRF_OUTPUT_BROWSE: OnBrowseOutput(); return TRUE;
    case IDC_GRF_DATA_FORMAT: EditDrillFormat(m_FileFormat); return TRUE;
    case IDC_GRF_BY_NAR: OnConvertByNar(); return TRUE;
    case IDC_GRF_NAR_BROWSE: OnBrowseNar(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CGRFixtureToNailsDlg::OnConvertByNar() {
  // Fetches the box's new state first, as the member still holds the old one when the click
  // arrives.
  UpdateData(TRUE);
  for (const int nId : {IDC_GRF_NAR_PATH, IDC_GRF_NAR_BROWSE, IDC_GRF_NAR_BY_NET}) {
    CWnd* pItem = GetDlgItem(nId);
    if (pItem != nullptr) pItem->EnableWindow(m_bConvertNailByNar);
  }
}

void CGRFixtureToNailsDlg::OnBrowseFixture() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, kBotFixtureFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // Takes in what the user has typed so far; without it, the UpdateData(FALSE) below would put
  // older values back into the other fields.
  UpdateData(TRUE);
  m_sBotFixturePath = dlg.GetPathName();
  const int nSlash = m_sBotFixturePath.ReverseFind('/');
  const int nBackslash = m_sBotFixturePath.ReverseFind('\\');
  // Either slash may part the path, so the later one counts: "D:\jobs\x.bot" suggests "D:\jobs". A
  // folder already entered is kept.
  const int nSeparator = nSlash > nBackslash ? nSlash : nBackslash;
  if (m_sOutputPath.IsEmpty() && nSeparator >= 0) m_sOutputPath = m_sBotFixturePath.Left(nSeparator);
  UpdateData(FALSE);
}

void CGRFixtureToNailsDlg::OnBrowseOutput() {
  UpdateData(TRUE);
  CString sTitle;
  GetDlgItemText(IDC_GRF_OUTPUT_LABEL, sTitle);
  if (ICorekit::ShowBrowseDirectoryDlg(m_sOutputPath, sTitle)) UpdateData(FALSE);
}

void CGRFixtureToNailsDlg::OnBrowseNar() {
  CFileDialog dlg(TRUE, "nar", nullptr, kSaveFileFlags, kNarFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // Saves typed text before the fields are refreshed, as in OnBrowseFixture.
  UpdateData(TRUE);
  m_sNarPath = dlg.GetPathName();
  UpdateData(FALSE);
}

// The report and the folder are needed: an empty folder would write at the file system's root.
void CGRFixtureToNailsDlg::OnOK() {
  UpdateData(TRUE);
  // Returns without closing the dialog and before the option flags are touched.
  if (m_sBotFixturePath.IsEmpty() || m_sOutputPath.IsEmpty()) return;
  // Bounded by the texts as well as by the rows, so Option is never asked for an index beyond its
  // array.
  for (int i = 0; i < m_ctlOutputContent.GetCount() && i < static_cast<int>(std::size(kOptionTexts)); ++i)
    *Option(i) = m_ctlOutputContent.GetCheck(i) == BST_CHECKED ? TRUE : FALSE;
  CDialog::OnOK();
}
