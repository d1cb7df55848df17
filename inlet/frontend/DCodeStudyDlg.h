// CDCodeStudyDlg: the "D-code Study" dialog. It teaches the system the layout of an aperture
// list it cannot read yet: the user picks a report line, says what kind of line it is and what
// each of its pieces means, collects such records, tests them against the report (the lines
// of the table found turn green, the rest brown, lines no record reads stay white) and saves
// them as an aperture template of the template folder.
#pragma once

#include <ui/Dialog.h>
#include <ui/ListBox.h>
#include <ui/PropList.h>

#include <vector>

#include "ColorListBox.h"

class CDCodeStudyDlg : public CDialog {
public:
  /// Background of report lines outside the table found, and of table lines a record reads.
  static constexpr COLORREF kOutsideColor = RGB(128, 64, 0);
  static constexpr COLORREF kMatchedColor = RGB(0, 128, 64);
  /// Characters of a report line shown.
  static constexpr int kShownLength = 200;

  explicit CDCodeStudyDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  /// The template folder: the program's folder and "atr".
  static CString TemplateFolder();
  /// The record line the grid's rows make, "" when there are none.
  CString BuildRecordLine() const;

  CBCGPPropList m_grid;
  std::vector<CString> m_roleNames;
  CString m_sReportPath;      ///< set by the opener
  CString m_sTemplateFolder;  ///< where templates and the scratch file go
  int m_nKind = -1;           ///< kind of the line analysed
  CListBox m_records;
  CColorListBox m_report;
  CString m_sName;
  int m_nSelectedLine = -1;
  int m_nUnit = 0;  ///< 0 mil, 1 mm, 2 inch
  CString m_sKindText;
  double m_fScale = 1.0;

protected:
  void OnAnalyze();
  void OnLoadTemplate();
  void OnCheck();
  void OnAddRecord();
  void OnRemove();
  void OnRemoveAll();

  DECLARE_MESSAGE_MAP()

private:
  void FillReport();
  void FillGrid(const CString& sLine);
  std::vector<CString> RecordLines() const;
  int RoleOf(const CString& sValue) const;
  /// Writes the template text as the file in the template folder (made when missing); FALSE,
  /// with a message naming the file, when that fails.
  BOOL WriteTemplate(const CString& sPath, const CString& sText);
  void ColorReport(int nFirst, int nLast, const int* pUnmatched, int nCount);
  void ReadTemplate(const CString& sPath);
};
