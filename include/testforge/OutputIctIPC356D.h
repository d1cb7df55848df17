// CFunction_OutputIctIPC356D: the IPC-D-356 netlist output of the ICT command host: the CAM
// writer with the job's components filled into the pad records. Every component pin is marked
// before the records are chosen; a marked pad is written with its component and pin name (or
// its foot number when the pin has no name).
#pragma once

#include <strakel/Function_OutputIPC356D.h>

#include <unordered_map>

#include "TestforgeExport.h"

class IPartManager;

class TESTFORGE_API CFunction_OutputIctIPC356D : public CFunction_OutputIPC356D {
public:
  /// Marks every pin of every live component; the component and pin of each marked pad are
  /// kept in the run's own table, so any number of components and pins is named rightly.
  void SignFootItemData(IFunctionModuleInfo* pInfo) override;
  BOOL GetFootInfo(IPad* pPad, CString& sReference, CString& sPin) override;

private:
  struct PIN_OF_PART {
    int nPart;
    int nPin;
  };
  IPartManager* m_pParts = nullptr;
  std::unordered_map<IPad*, PIN_OF_PART> m_pins;
};

/// A new ICT IPC-D-356 output module (count 1).
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputIctIPC356D();
