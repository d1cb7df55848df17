// CReportFileDlg: what the report file dialogs share: their length edits shown in the display
// unit's usual decimals, the Browse buttons that save-pick a path into an edit, and the question
// before a typed path replaces an existing file.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

#include <initializer_list>

class CDataExchange;
class IUnitInfo;

class CReportFileDlg : public CDialog {
public:
  explicit CReportFileDlg(UINT nTemplate) : CDialog(nTemplate) {}

  IUnitInfo* m_pUnitInfo = nullptr;

protected:
  /// Rewrites a length edit as the display unit shows the value.
  void FormatLength(int nId, double fValue);
  /// A save (or open) dialog with the filter string; on OK the controls are read, the path
  /// goes into sPath and the controls are refreshed. TRUE when a path was chosen.
  BOOL Browse(CString& sPath, UINT nFilter, const char* pszDefExt, BOOL bOpen = FALSE);
  /// FALSE when the user keeps the dialog open rather than replace the file at sPath. A path
  /// equal to the one Browse gave (sBrowsed) was asked about there.
  static BOOL MayOverwrite(const CString& sPath, const CString& sBrowsed);
  /// TRUE when a report can be written at the path of edit nPathId; otherwise a message names
  /// what is missing (the path, its folder, the right to write there) and the edit gets the focus.
  BOOL CanWriteAt(int nPathId, const CString& sPath);
  /// A distance of the display unit in edit nId: from 0 to the board's range, or refused with
  /// the platform's message.
  void ExchangeDistance(CDataExchange* pDX, int nId, double& fValue) const;
  /// Enables the controls while bOn.
  void EnableControls(std::initializer_list<int> ids, BOOL bOn);
  /// The length in the edit converted to board units.
  long BoardUnits(double fValue) const;
};
