// The print and print setup dialogs, and the program's printer settings they keep.
#include <ui/PrintDialog.h>

#include "UiResources.h"

#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <QPrinterInfo>

#include <algorithm>
#include <iterator>
#include <mutex>

namespace {

// Runs the print and print setup dialogs on a private copy of the program's printer settings. The
// constructor takes the copy, OnInitDialog turns it into list positions, DoDataExchange moves
// values to and from the controls, and OnOK checks them and converts them back. DoModal writes the
// copy to the shared settings only after IDOK, so cancelling leaves those unchanged. A mutex
// guards each read and write of the shared settings.
struct Paper {
  const char* pszName;
  int nSize;
};
// The order of rows is the order of the paper list, and a list position is used directly as an
// index here, so the combo box must keep the order of insertion.
const Paper kPapers[] = {{"A4", DMPAPER_A4}, {"A3", DMPAPER_A3}, {"Letter", DMPAPER_LETTER}, {"Legal", DMPAPER_LEGAL}};

std::mutex g_settingsLock;
vx::PrinterSettings g_settings;

int PaperIndex(int nSize) {
  for (int i = 0; i < static_cast<int>(std::size(kPapers)); ++i)
    if (kPapers[i].nSize == nSize) return i;
  // A paper size that is not in the table falls back to the first row, A4.
  return 0;
}

}  // namespace

vx::PrinterSettings AfxGetPrinterSettings() {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  return g_settings;
}

void AfxSetPrinterSettings(const vx::PrinterSettings& settings) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_settings = settings;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(bPrintSetupOnly ? IDD_VX_PRINTSETUP : IDD_VX_PRINT, pParentWnd),
      m_bPrintSetupOnly(bPrintSetupOnly),
      m_nFlags(dwFlags),
      m_settings(AfxGetPrinterSettings()) {}

INT_PTR CPrintDialog::DoModal() {
  CResourceScope scope(vx::ui::UiResources());
  const INT_PTR result = CDialog::DoModal();
  if (result == IDOK) AfxSetPrinterSettings(m_settings);
  return result;
}

CString CPrintDialog::GetDeviceName() const {
  return m_settings.IsPdf() ? vx::ui::UiString(vx::ui::IDS_PRINT_TO_PDF) : m_settings.sPrinter;
}

BOOL CPrintDialog::OnInitDialog() {
  auto* pPrinters = static_cast<CComboBox*>(GetDlgItem(IDC_VX_PRINTER));
  pPrinters->AddString(vx::ui::UiString(vx::ui::IDS_PRINT_TO_PDF));
  for (const QString& name : QPrinterInfo::availablePrinterNames()) pPrinters->AddString(name.toUtf8().constData());
  // Position 0 is the PDF entry, so real printers start at 1. A saved printer that is no longer
  // installed is not found, and the negative result is raised to 0.
  m_nPrinter = m_settings.IsPdf() ? 0 : std::max(0, pPrinters->FindStringExact(0, m_settings.sPrinter));
  auto* pPapers = static_cast<CComboBox*>(GetDlgItem(IDC_VX_PAPER));
  for (const Paper& paper : kPapers) pPapers->AddString(paper.pszName);
  m_nPaper = PaperIndex(m_settings.nPaperSize);
  m_nOrientation = m_settings.nOrientation == DMORIENT_LANDSCAPE ? 1 : 0;
  m_nRange = PrintRange() ? 1 : 0;
  if (!PrintRange()) {
    m_nFromPage = m_nMinPage;
    m_nToPage = m_nMaxPage;
  }
  // Called after the lists and members are filled, because the base class sends the members to the
  // controls here; a position cannot be selected in a list that is still empty.
  CDialog::OnInitDialog();
  UpdateFileField();
  return TRUE;
}

void CPrintDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_VX_PRINTER, m_nPrinter);
  DDX_Text(pDX, IDC_VX_PRINT_FILE, m_settings.sOutputFile);
  DDX_CBIndex(pDX, IDC_VX_PAPER, m_nPaper);
  DDX_Radio(pDX, IDC_VX_PORTRAIT, m_nOrientation);
  DDX_Text(pDX, IDC_VX_RESOLUTION, m_settings.nDpi);
  // For setup only, the exchange ends here, and the page range and number of copies keep their
  // values.
  if (m_bPrintSetupOnly) return;
  DDX_Radio(pDX, IDC_VX_ALL_PAGES, m_nRange);
  DDX_Text(pDX, IDC_VX_FROM_PAGE, m_nFromPage);
  DDX_Text(pDX, IDC_VX_TO_PAGE, m_nToPage);
  DDX_Text(pDX, IDC_VX_COPIES, m_settings.nCopies);
}

void CPrintDialog::OnOK() {
  // When a field cannot be read the dialog stays open. The refusals below do the same by returning
  // before EndDialog.
  if (!UpdateData(TRUE)) return;
  CString sPrinter;
  // Position 0, or -1 for no selection, leaves the printer name empty.
  if (m_nPrinter > 0) static_cast<CComboBox*>(GetDlgItem(IDC_VX_PRINTER))->GetLBText(m_nPrinter, sPrinter);
  m_settings.sPrinter = sPrinter;
  // The clamp turns a missing selection, -1, into the first row.
  m_settings.nPaperSize = kPapers[std::clamp(m_nPaper, 0, static_cast<int>(std::size(kPapers)) - 1)].nSize;
  m_settings.nOrientation = m_nOrientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  m_settings.sOutputFile.Trim();
  if (m_settings.IsPdf() && m_settings.sOutputFile.IsEmpty()) {
    AfxMessageBox(vx::ui::UiString(vx::ui::IDS_PRINT_NO_FILE), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Both limits are allowed values: 72 and 2400 pass, 71 and 2401 are refused.
  if (m_settings.nDpi < 72 || m_settings.nDpi > 2400 || m_settings.nCopies < 1) {
    AfxMessageBox(vx::ui::UiString(vx::ui::IDS_PRINT_BAD_SETTING), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const BOOL bRange = !m_bPrintSetupOnly && m_nRange == 1;
  // With pages 1 to 10 available, 3 to 12 is refused, while 4 to 4 is a valid range of one page.
  if (bRange && (m_nFromPage < m_nMinPage || m_nToPage > m_nMaxPage || m_nFromPage > m_nToPage)) {
    CString sMin, sMax;
    sMin.Format("%u", m_nMinPage);
    sMax.Format("%u", m_nMaxPage);
    AfxMessageBox(vx::ui::UiString(vx::ui::IDS_PRINT_BAD_RANGE, sMin, sMax), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Only the page range bit changes; the caller's other flags are kept. A setup dialog clears the
  // bit.
  m_nFlags = bRange ? (m_nFlags | PD_PAGENUMS) : (m_nFlags & ~PD_PAGENUMS);
  EndDialog(IDOK);
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_VX_PRINTER && HIWORD(wParam) == CBN_SELCHANGE) UpdateFileField();
  return CDialog::OnCommand(wParam, lParam);
}

// The file name matters only when printing to a PDF file.
void CPrintDialog::UpdateFileField() {
  const int nPrinter = static_cast<CComboBox*>(GetDlgItem(IDC_VX_PRINTER))->GetCurSel();
  // No selection, -1, counts as the PDF entry here, so the file field stays enabled.
  GetDlgItem(IDC_VX_PRINT_FILE)->EnableWindow(nPrinter <= 0);
}
