// The ODB++ job reader as the import object reaches it: a function that the job reader's
// library part installs, so the front end does not depend on it.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

class IDataInputPara;

/// Reads the job folder into the callback object: nonzero when the job was imported. It
/// preselects the step named in *pStepName and writes the step it used there.
using OdbJobReaderFn = BOOL (*)(const char* pszFolder, CString* pStepName, IDataInputPara* pPara);

/// Installs the job reader (null removes it) and returns the one installed before.
OdbJobReaderFn SetOdbJobReader(OdbJobReaderFn fnReader);
OdbJobReaderFn GetOdbJobReader();

/// The step-selection dialog of a job with several steps: the index chosen with OK, -1 on
/// Cancel. A preselection of -1 (or out of the list) selects the first step.
int SelectOdbStep(const CStringArray& names, int nPreselect);
