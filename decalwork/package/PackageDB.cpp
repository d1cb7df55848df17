// "PackageDB": the package database dialog. The library changes only when the dialog ends with
// OK; the document is not marked modified, as the job file does not hold the package library.
#include <IFunctionModuleInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <decalwork/PackageCommands.h>

#include "package/PackageDBDlg.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

void CFunction_PackageDB::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr || pRoot->GetPackageLib() == nullptr || pInfo->GetCreateGraphicObj() == nullptr) return;
  CPackageDBDlg dlg(pRoot->GetPackageLib(), pRoot->GetPartManager(), pInfo->GetCreateGraphicObj(),
                    pRoot->GetDecalTable(), pInfo);
  dlg.DoModal();
}

IFunctionModule* CreateFunction_PackageDB() {
  return new CFunction_PackageDB;
}
