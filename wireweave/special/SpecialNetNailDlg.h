// CSpecialNetNailDlg: "Special net nail": a grid of special nets (a drop-down of the board's net
// names) with their fixed nail numbers, always ending with one empty row; rows inserted and
// deleted by picture buttons, net names pasted from the clipboard, and the tip parameters
// edited on the dialog's own copy. OK takes only rows that name a net of the board with a nail
// within 0 .. 100000, and refuses two nets on one nail.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>
#include <wireweave/TidyStepTextPara.h>

#include <vector>

class IGraphicData;
class IUnitInfo;

/// The names of a pasted text: split at blanks, commas, tabs and line breaks.
std::vector<CString> SplitPastedNames(const CString& sText);

class CSpecialNetNailDlg : public CDialog {
public:
  CSpecialNetNailDlg(IGraphicData* pData, IUnitInfo* pUnitInfo);

  // In: the list to show; out: the list confirmed by OK.
  CArray<int, int> m_nets;
  CArray<int, int> m_nails;
  TIDY_STEP_TEXT_PARA m_para;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  /// Appends every name that is a net of the board before the empty last row; the names that
  /// are not, for the message.
  std::vector<CString> PasteNames(const std::vector<CString>& names);

  CGridCtrl m_grid;

private:
  void OnPaste();
  void OnTipSetting();
  /// Reads the rows into the lists; FALSE with the message shown when a row is wrong.
  BOOL ReadRows(CArray<int, int>& nets, CArray<int, int>& nails);
  int DataRowCount() const;

  IGraphicData* m_pData;
  IUnitInfo* m_pUnitInfo;
  CBCGPButton m_buttons[2];
};
