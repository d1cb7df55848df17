// IDataInput: the entry object of the import library. The data-input command makes one per run
// and asks it for a photoplot and drill import (the "Import Gerber/Drl" dialog) or an ODB++ job
// import; each kind remembers its last folder, file patterns and step name in the registry.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "InletExport.h"

class IDataInputPara;

class IDataInput {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;
  /// The folder of the most recent import of either kind.
  virtual CString GetBrowsePath() = 0;
  /// Shows the import dialog; TRUE when it ended with OK, the ticked files imported by then.
  virtual BOOL InputGerberDrill(IDataInputPara* pPara) = 0;
  /// Lets the user pick a job folder and reads it; the job reader's result, 0 when cancelled.
  virtual BOOL InputOdb(IDataInputPara* pPara) = 0;
  virtual ~IDataInput() = default;
};

/// A new import object (count 1); null when memory runs out.
INLET_API IDataInput* CreateIDataInput();
