// The view-information file commands.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/IDraw.h>
#include <fixturedesk/DrawInOut.h>
#include <ui/FileDialog.h>

#include "res/FixturedeskResource.h"

// Asks for a view file, then loads it into the window's draw object when m_nMode is 0 or stores to
// it in any other mode. Cancelling the dialog leaves everything untouched.
void CFunction_DrawInOut::OnCommand(IFunctionModuleInfo* pInfo) {
  const bool bInput = m_nMode == 0;
  const CString sFilter = FixturedeskString(IDS_VIEW_FILE_FILTER);
  CFileDialog dlg(bInput ? TRUE : FALSE, "viv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, nullptr);
  if (dlg.DoModal() != IDOK) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  if (!bInput) {
    if (!pDraw->StoreDrawInfo(dlg.GetPathName())) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
    return;
  }
  // A file that opened but does not read says where it stopped, on a second line.
  CString sWhere;
  // sWhere is filled by the load and shown only for Failed; CannotOpen gets the plain message.
  const FileLoadResult result = pDraw->LoadDrawInfo(dlg.GetPathName(), sWhere);
  if (result == FileLoadResult::CannotOpen) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
  if (result == FileLoadResult::Failed) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE) + "\n" + sWhere, MB_OK);
  // Reached after failed loads too, so the window is repainted whatever the result; storing
  // returns earlier.
  pWnd->Invalidate(nullptr, TRUE);
}
