// The copper layers of the sides, the save question and the saving of the text reports.
#include "ReportCommon.h"

#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <testforge/BoardReports.h>
#include <ui/FileDialog.h>

#include "report/ReportFiles.h"
#include "res/ReportResource.h"
#include "res/TestforgeResource.h"

// Gives the report commands their shared pieces: finding a side's copper layer, asking for a
// target path, saving the finished text and stamping the time. Failure comes back as null or
// FALSE, so callers must test the result.
IIctPhysicLayer* SideLayer(IGraphicData* pData, int nType) {
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  const int nIndex = pList->FindLayerByType(nType);
  // A layer found by type but not of this interface also ends as null, through the cast.
  return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nIndex));
}

BOOL AskTextPath(CString& sPath) {
  CResourceScope scope(TestforgeResources());
  CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  TestforgeString(IDS_REPORT_TEXT_FILTER));
  // sPath is written only after OK, so cancelling leaves the caller's path as it was.
  if (dlg.DoModal() != IDOK) return FALSE;
  sPath = dlg.GetPathName();
  return TRUE;
}

BOOL SaveReport(const CString& sPath, const COutputText& text) {
  if (SaveFileReplacing(sPath, text)) return TRUE;
  ReportOpenFailure(sPath);
  return FALSE;
}

std::tm CReportModule::GetStamp() const {
  return LocalNow();
}
