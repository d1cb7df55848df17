// The view-information file commands.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/IDraw.h>
#include <fixturedesk/DrawInOut.h>
#include <ui/FileDialog.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "res/FixturedeskResource.h"

namespace {

constexpr int kBufferSize = 4096;
constexpr UINT kMessageSize = 512;

void ReportException(CException* e) {
  char szMessage[kMessageSize] = {};
  if (e->GetErrorMessage(szMessage, kMessageSize)) AfxMessageBox(szMessage, MB_OK);
  e->Delete();
}

// Runs one pass of the archive over the file; exceptions count as failure after their message.
template <class Fn>
BOOL WithArchive(const CString& sPath, UINT nOpen, UINT nMode, Fn&& fn) {
  CFile file;
  if (!file.Open(sPath, nOpen)) return FALSE;
  try {
    CArchive ar(&file, nMode, kBufferSize);
    const BOOL bDone = fn(ar);
    ar.Close();
    file.Close();
    return bDone;
  } catch (CException* e) {
    ReportException(e);
  } catch (const std::exception&) {
  }
  return FALSE;
}

}  // namespace

BOOL CFunction_DrawInOut::StoreFile(const CString& sPath, IDraw* pDraw) {
  const CString sTemp = sPath + ".part";
  const BOOL bStored = WithArchive(sTemp, CFile::modeCreate | CFile::modeWrite, CArchive::store,
                                   [&](CArchive& ar) { return pDraw->SerializeDrawInfo(ar); });
  std::error_code error;
  if (bStored) std::filesystem::rename(sTemp.GetString(), sPath.GetString(), error);
  if (bStored && !error) return TRUE;
  std::filesystem::remove(sTemp.GetString(), error);
  return FALSE;
}

void CFunction_DrawInOut::OnCommand(IFunctionModuleInfo* pInfo) {
  const bool bInput = m_nMode == 0;
  const CString sFilter = FixturedeskString(IDS_VIEW_FILE_FILTER);
  CFileDialog dlg(bInput ? TRUE : FALSE, "viv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, nullptr);
  if (dlg.DoModal() != IDOK) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  if (!bInput) {
    if (!StoreFile(dlg.GetPathName(), pDraw)) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
    return;
  }
  // A file that opened but does not read says where it stopped, on a second line.
  CString sWhere;
  const FileLoadResult result = pDraw->LoadDrawInfo(dlg.GetPathName(), sWhere);
  if (result == FileLoadResult::CannotOpen) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
  if (result == FileLoadResult::Failed) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE) + "\n" + sWhere, MB_OK);
  pWnd->Invalidate(nullptr, TRUE);
}
