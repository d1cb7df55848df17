// IPartFootAppoint: a list of parts, each with the pins that count as its feet, read from texts
// such as "U1.1-4". The foot-pad marker passes an appointed holed pin over instead of marking it.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "TestbenchExport.h"

class IPartManager;

class IPartFootAppoint {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// The components the texts name; not reference counted.
  virtual void SetPartManager(IPartManager* pParts) = 0;
  /// Adds or merges one entry (ITestbenchTool::AnalyzePartName). A part named alone means all
  /// its pins, and stays so whatever is merged in later. FALSE without a part manager or when
  /// the text names no part or an unknown pin; the list is then unchanged.
  virtual BOOL AddPartFeet(const CString& sText) = 0;
  virtual int GetCount() = 0;
  /// Entry i's pin-flag array (empty: all pins), owned by the list, and its part index into
  /// *pPart (when given); null and -1 outside the list.
  virtual CByteArray* GetAt(int i, int* pPart) = 0;

  virtual ~IPartFootAppoint() = default;
};

/// A new, empty list (count 1); null when memory runs out.
TESTBENCH_API IPartFootAppoint* CreateIPartFootAppoint();
