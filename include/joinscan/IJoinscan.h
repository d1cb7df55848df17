// IJoinscan: the connectivity analyser. It labels the copper of every tile of every layer that
// an INetAnalyzeInfo draws, joins labels across the tiles' shared pixel lines and through the
// plated holes, and numbers the joined labels densely as nets.
#pragma once

#include <base/WinTypes.h>

#include "JoinscanExport.h"

class INetAnalyzeInfo;

class IJoinscan {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;
  /// Runs one analysis through the callback; TRUE when it ran to the end, FALSE when the
  /// callback has no layer or the user stopped it.
  virtual BOOL Analyze(INetAnalyzeInfo* pInfo) = 0;
  virtual ~IJoinscan() = default;
};

/// A new analyser (count 1); null when memory runs out.
JOINSCAN_API IJoinscan* CreateIJoinscan();
