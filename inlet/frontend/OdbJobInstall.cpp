// Installs the job reader into the import object when the library loads: the import object
// runs it after the folder choice, with the step dialog for jobs of several steps.
#include "OdbJobReader.h"
#include "odb/OdbJobReader.h"

namespace {

BOOL RunOdbJob(const char* pszFolder, CString* pStepName, IDataInputPara* pPara) {
  OdbJobReader reader(pStepName, SelectOdbStep);
  return reader.Run(pszFolder, pPara);
}

const bool g_bInstalled = [] {
  if (GetOdbJobReader() == nullptr) SetOdbJobReader(RunOdbJob);
  return true;
}();

}  // namespace
