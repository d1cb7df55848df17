// The shared parts of the report file dialogs.
#include "ReportDlg.h"

#include <IUnitInfo.h>
#include <UnitRange.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <corekit/IMath.h>
#include <strakel/GraphicTool.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <climits>

#include "res/ReportResource.h"
#include "res/TestforgeResource.h"

// Moves lengths and file paths between the edits of the derived dialogs and their members. Lengths
// are converted through m_pUnitInfo, with -1 standing for the current unit, so a dialog needs that
// pointer set before it opens. A path goes through Browse, then on OK through CanWriteAt and
// MayOverwrite.
void CReportFileDlg::FormatLength(int nId, double fValue) {
  if (m_pUnitInfo == nullptr) return;
  const auto nCurrent = static_cast<UINT>(-1);
  const long nValue = m_pUnitInfo->ValueFromUnit(fValue, nCurrent);
  SetDlgItemText(nId, m_pUnitInfo->ValueToString(nValue, nCurrent, nCurrent, FALSE, FALSE));
}

BOOL CReportFileDlg::Browse(CString& sPath, UINT nFilter, const char* pszDefExt, BOOL bOpen) {
  const CString sFilter = TestforgeString(nFilter);
  CFileDialog dlg(bOpen, pszDefExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, this);
  if (dlg.DoModal() != IDOK) return FALSE;
  // Reads the other controls first, so that the refresh below does not put old member values over
  // what was typed. sPath is set in between and must be a member that DoDataExchange binds.
  UpdateData(TRUE);
  sPath = dlg.GetPathName();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CReportFileDlg::MayOverwrite(const CString& sPath, const CString& sBrowsed) {
  // Editing the path after browsing makes the strings differ, so the question is asked again.
  if (!sBrowsed.IsEmpty() && sPath == sBrowsed) return TRUE;
  if (sPath.IsEmpty() || !PathFileExists(vx::NormalizePath(sPath))) return TRUE;
  return AfxMessageBox(TestforgeString(IDS_TESTFORGE_FILE_EXISTS) + "--" + sPath, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CReportFileDlg::CanWriteAt(int nPathId, const CString& sPath) {
  return IGraphicTool::AskCanSave(sPath, GetDlgItem(nPathId));
}

void CReportFileDlg::ExchangeDistance(CDataExchange* pDX, int nId, double& fValue) const {
  DDX_Text(pDX, nId, fValue);
  // The range check must directly follow its DDX_Text, because a refusal returns the focus to the
  // control exchanged last.
  DDV_MinMaxDouble(pDX, fValue, 0.0, InCurrentUnit(m_pUnitInfo, INT_MAX), CurrentUnitPlaces(m_pUnitInfo),
                   CurrentUnitName(m_pUnitInfo));
}

void CReportFileDlg::EnableControls(std::initializer_list<int> ids, BOOL bOn) {
  for (int nId : ids)
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bOn);
}

long CReportFileDlg::BoardUnits(double fValue) const {
  return m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(fValue, static_cast<UINT>(-1)) : IMath::Long(fValue);
}
