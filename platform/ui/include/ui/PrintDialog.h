// The printer settings of the program and the print and print setup dialogs. Dialogs go
// through the prompt service, so a test script answers them like any other dialog.
//
// A printer is either a PDF file (the default, 300 dots per inch) or a CUPS printer by name.
#pragma once

#include <ui/Dialog.h>

#include "platform_uiExport.h"

// Paper sizes and orientations, with their Win32 numbers.
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// Flags of the print dialog.
#define PD_ALLPAGES 0x00000000u
#define PD_PAGENUMS 0x00000002u
#define PD_NOPAGENUMS 0x00000008u
#define PD_PRINTSETUP 0x00000040u
#define PD_RETURNDC 0x00000100u

// The dialogs of the print support (in platform_ui's own resources) and their controls.
constexpr UINT IDD_VX_PRINT = 30800;
constexpr UINT IDD_VX_PRINTSETUP = 30801;
constexpr UINT IDD_VX_PRINTPREVIEW = 30802;
constexpr int IDC_VX_PRINTER = 30810;
constexpr int IDC_VX_PRINT_FILE = 30811;
constexpr int IDC_VX_PAPER = 30812;
constexpr int IDC_VX_PORTRAIT = 30813;
constexpr int IDC_VX_LANDSCAPE = 30814;
constexpr int IDC_VX_RESOLUTION = 30815;
constexpr int IDC_VX_ALL_PAGES = 30816;
constexpr int IDC_VX_PAGE_RANGE = 30817;
constexpr int IDC_VX_FROM_PAGE = 30818;
constexpr int IDC_VX_TO_PAGE = 30819;
constexpr int IDC_VX_COPIES = 30820;

namespace vx {

struct PrinterSettings {
  CString sPrinter;     // a CUPS printer's name; empty for a PDF file
  CString sOutputFile;  // the PDF file
  int nPaperSize = DMPAPER_A4;
  int nOrientation = DMORIENT_PORTRAIT;
  int nDpi = 300;
  int nCopies = 1;

  BOOL IsPdf() const { return sPrinter.IsEmpty(); }
};

}  // namespace vx

/// The program's printer settings, as the print setup dialog last left them.
PLATFORM_UI_API vx::PrinterSettings AfxGetPrinterSettings();
PLATFORM_UI_API void AfxSetPrinterSettings(const vx::PrinterSettings& settings);

class PLATFORM_UI_API CPrintDialog : public CDialog {
public:
  /// The print setup dialog with bPrintSetupOnly, else the print dialog with a page range.
  explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES, CWnd* pParentWnd = nullptr);

  /// Shows the dialog with the program's settings; OK stores them back (see GetSettings).
  INT_PTR DoModal() override;

  const vx::PrinterSettings& GetSettings() const { return m_settings; }
  void SetSettings(const vx::PrinterSettings& settings) { m_settings = settings; }
  CString GetDeviceName() const;
  int GetCopies() const { return m_settings.nCopies; }
  BOOL PrintAll() const { return !PrintRange(); }
  BOOL PrintRange() const { return (m_nFlags & PD_PAGENUMS) != 0; }
  UINT GetFromPage() const { return m_nFromPage; }
  UINT GetToPage() const { return m_nToPage; }

  // The page range offered (set by the print job from its CPrintInfo).
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
  UINT m_nFromPage = 1;
  UINT m_nToPage = 0xFFFF;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateFileField();

  BOOL m_bPrintSetupOnly;
  DWORD m_nFlags;
  vx::PrinterSettings m_settings;
  int m_nPrinter = 0;  // index in the printer list: 0 is the PDF file
  int m_nPaper = 0;
  int m_nOrientation = 0;
  int m_nRange = 0;
};
