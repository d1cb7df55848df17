// "PartClassExport", "PartClassImport" and "UpdatePartClassByName".
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPartManager.h>
#include <corekit/TextLineFile.h>
#include <decalwork/ClassCommands.h>
#include <listwise/UndoPartState.h>
#include <ui/FileDialog.h>

#include <decalwork/DeviceLibrary.h>
#include "classes/PartClassSettingDlg.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// Runs the commands that export device data to a text file, import it from one, assign part
// classes by name and open the class settings. Each command puts the library's resources in scope
// first, for the strings and dialogs that follow, and returns without a word when there is no
// board data. Import and assignment by name create an undo object before they touch the parts and
// pass it to FinishPartStateChange afterwards.
constexpr const char* kDeviceFilter = "Part Device Files(*.asc)|*.asc|All files (*.*)|*.*||";

void FailToOpen() {
  AfxMessageBox(DecalworkString(IDS_DECALWORK_FAIL_OPEN_FILE), MB_OK | MB_ICONERROR);
}

}  // namespace

void CFunction_PartClassExport::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  CFileDialog dlg(FALSE, "asc", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDeviceFilter);
  if (dlg.DoModal() != IDOK) return;
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  COutputText text;
  // A missing window only leaves the title empty. The decal and class tables may be null here,
  // since the writer checks them.
  WriteDeviceLibrary(text, pView != nullptr ? pView->GetTitle() : CString(), m_clock(), pRoot->GetPartManager(),
                     pRoot->GetDecalTable(), pRoot->GetPartClassTable());
  // The whole text is built in memory before anything is saved.
  if (!SaveFileReplacing(dlg.GetPathName(), text)) FailToOpen();
}

void CFunction_PartClassImport::GetDoingDescription(CString& sDescription) {
  sDescription = DecalworkString(IDS_DECALWORK_IMPORT_CLASS_DOING);
}

void CFunction_PartClassImport::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  // Unlike the export, the import needs the class table, because the reader's constructor calls it
  // unchecked.
  if (pRoot == nullptr || pRoot->GetPartClassTable() == nullptr) return;
  CFileDialog dlg(TRUE, "asc", nullptr, OFN_HIDEREADONLY, kDeviceFilter);
  if (dlg.DoModal() != IDOK) return;
  CTextLineFile lines;
  if (!lines.Open(dlg.GetPathName())) {
    FailToOpen();
    return;
  }
  IPartManager* pParts = pRoot->GetPartManager();
  IProgressBar* pProgress = pInfo->GetProgressBar();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  // The reader sizes its slots from the part list as it is now, so it is made before reading and
  // kept until Apply.
  CDeviceLibraryReader reader(pParts, pRoot->GetDecalTable(), pRoot->GetPartClassTable(), pOutput);
  if (pProgress != nullptr) {
    pProgress->Show(TRUE);
    pProgress->SetPos(0);
  }
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(DecalworkString(IDS_DECALWORK_INPUT_CLASS), nullptr, nullptr);
  }
  reader.Read(lines, pProgress);
  // Reading has changed no part yet, so answering No drops the import whole. Misses found by Apply
  // come later and do not lead to this question.
  if (!reader.HasErrors() ||
      AfxMessageBox(DecalworkString(IDS_DECALWORK_CONTINUE_AFTER_ERRORS), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // Made while the parts still have their old classes and values; after Apply there would be no
    // earlier state left to take.
    CQvRef<CUndoPartState> undo(new CUndoPartState(pParts, DecalworkString(IDS_DECALWORK_IMPORT_CLASS_UNDO)));
    reader.Apply();
    FinishPartStateChange(pInfo, undo);
  }
  // Reached after a No as well, so the bar is hidden and the closing text shown either way.
  if (pProgress != nullptr) pProgress->Show(FALSE);
  if (pOutput != nullptr) pOutput->OutputText(DecalworkString(IDS_DECALWORK_DONE), nullptr, nullptr);
}

void CFunction_UpdatePartClassByName::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  // The question comes before the undo object, so a No leaves neither a change nor an undo step.
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_CLASS_BY_SETTING), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  IPartManager* pParts = pRoot->GetPartManager();
  CQvRef<CUndoPartState> undo(new CUndoPartState(pParts, DecalworkString(IDS_DECALWORK_CLASS_BY_NAME_UNDO)));
  pParts->AssignClassesByName(pRoot->GetPartClassTable());
  FinishPartStateChange(pInfo, undo);
}

void CFunction_PartClassSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr || pRoot->GetPartClassTable() == nullptr) return;
  CPartClassSettingDlg dlg(pRoot->GetPartClassTable(), pInfo->GetCreateGraphicObj(), pRoot->GetPartManager(), pInfo);
  // Has to be set before DoModal, which returns only once the dialog is closed.
  dlg.m_clock = m_clock;
  dlg.DoModal();
}

// Each call makes a new object; nothing here keeps or deletes it.
IFunctionModule* CreateFunction_PartClassExport() {
  return new CFunction_PartClassExport;
}

IFunctionModule* CreateFunction_PartClassImport() {
  return new CFunction_PartClassImport;
}

IFunctionModule* CreateFunction_UpdatePartClassByName() {
  return new CFunction_UpdatePartClassByName;
}

IFunctionModule* CreateFunction_PartClassSetting() {
  return new CFunction_PartClassSetting;
}
