// CTestbench_Ver: the net-statistics library's version object.
#include <common/VersionInfo.h>
#include <testbench/TestbenchVer.h>

IVersion* CTestbench_Ver::CreateVersion() {
  return new CVersionInfo(203, 203, "Testbench.dll");
}
