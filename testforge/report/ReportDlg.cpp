// The shared parts of the report file dialogs.
#include "ReportDlg.h"

#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <corekit/IMath.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "res/ReportResource.h"
#include "res/TestforgeResource.h"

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
  UpdateData(TRUE);
  sPath = dlg.GetPathName();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CReportFileDlg::MayOverwrite(const CString& sPath, const CString& sBrowsed) {
  if (!sBrowsed.IsEmpty() && sPath == sBrowsed) return TRUE;
  if (sPath.IsEmpty() || !PathFileExists(vx::NormalizePath(sPath))) return TRUE;
  return AfxMessageBox(TestforgeString(IDS_TESTFORGE_FILE_EXISTS) + "--" + sPath, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

namespace {

CString Formatted(UINT nId, const std::string& sWhat) {
  CString sText;
  sText.Format(TestforgeString(nId), sWhat.c_str());
  return sText;
}

// The message that says why no file can be written at the path; empty when one can.
CString WhyNotWritable(const CString& sPath) {
  if (sPath.IsEmpty()) return TestforgeString(IDS_REPORT_NO_PATH);
  const std::filesystem::path path(vx::NormalizePath(sPath).GetString());
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Formatted(IDS_REPORT_PATH_IS_FOLDER, sPath.GetString());
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (!std::filesystem::is_directory(folder, ec)) return Formatted(IDS_REPORT_NO_FOLDER, folder.string());
  if (::access(folder.c_str(), W_OK) != 0 || !CanSaveAt(sPath))
    return Formatted(IDS_REPORT_FOLDER_READONLY, folder.string());
  return CString();
}

}  // namespace

BOOL CReportFileDlg::CanWriteAt(int nPathId, const CString& sPath) {
  const CString sWhy = WhyNotWritable(sPath);
  if (sWhy.IsEmpty()) return TRUE;
  AfxMessageBox(sWhy, MB_OK | MB_ICONEXCLAMATION);
  if (CWnd* pEdit = GetDlgItem(nPathId)) pEdit->SetFocus();
  return FALSE;
}

void CReportFileDlg::ExchangeDistance(CDataExchange* pDX, int nId, double& fValue) const {
  DDX_Text(pDX, nId, fValue);
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(static_cast<UINT>(-1)) : 1.0;
  DDV_MinMaxDouble(pDX, fValue, 0.0, std::floor(INT_MAX / fScale * 100.0) / 100.0);
}

void CReportFileDlg::EnableControls(std::initializer_list<int> ids, BOOL bOn) {
  for (int nId : ids)
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bOn);
}

long CReportFileDlg::BoardUnits(double fValue) const {
  return m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(fValue, static_cast<UINT>(-1)) : IMath::Long(fValue);
}
