// ScanNetToItemData: the analyser run over one layer through the layer callback.
#include <base/Prompt.h>
#include <common/QvRef.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <trackfold/ScanNetToItemData.h>

// Runs the net analyser over one layer and returns what Analyze gives, or 0 when a helper object
// cannot be made or Create turns the input down.
int ScanNetToItemData(IPhysicLayer* pLayer, int nResolution, ICreateGraphicObj* pFactory, IProgressBar* pProgressBar,
                      int* pNetCount) {
  CQvRef<IJoinscan> scan(CreateIJoinscan());
  if (!scan) {
    AfxMessageBox("Can't Create IJoinscan!");
    return 0;
  }
  CQvRef<INormalNetAnalyzeInfo> info(CreateINormalNetAnalyzeInfo());
  if (!info) {
    AfxMessageBox("Can't Create INormalNetAnalyzeInfo!");
    return 0;
  }
  int nResult = 0;
  if (info->Create(pFactory, pLayer, nullptr, nResolution, 0, pProgressBar)) nResult = scan->Analyze(info.Get());
  // Written even after a refused Create, but not on the two early returns above.
  if (pNetCount != nullptr) *pNetCount = info->GetNetCount();
  return nResult;
}
