// ScanNetToItemData: the analyser run over one layer through the layer callback.
#include <base/Prompt.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <trackfold/ScanNetToItemData.h>

int ScanNetToItemData(IPhysicLayer* pLayer, int nResolution, ICreateGraphicObj* pFactory, IProgressBar* pProgressBar,
                      int* pNetCount) {
  IJoinscan* pScan = CreateIJoinscan();
  if (pScan == nullptr) {
    AfxMessageBox("Can't Create IJoinscan!");
    return 0;
  }
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  if (pInfo == nullptr) {
    AfxMessageBox("Can't Create INormalNetAnalyzeInfo!");
    pScan->Release();
    return 0;
  }
  int nResult = 0;
  if (pInfo->Create(pFactory, pLayer, nullptr, nResolution, 0, pProgressBar)) nResult = pScan->Analyze(pInfo);
  if (pNetCount != nullptr) *pNetCount = pInfo->GetNetCount();
  pInfo->Release();
  pScan->Release();
  return nResult;
}
