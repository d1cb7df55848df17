// IJoinscan: the connectivity analyser. It labels the copper of every tile of every layer that
// an INetAnalyzeInfo draws, joins labels across the tiles' shared pixel lines and through the
// plated holes, and numbers the joined labels densely as nets.
#pragma once

#include <base/WinTypes.h>

#include "JoinscanExport.h"

class INetAnalyzeInfo;
class INetAnalyzeTiles;

class IJoinscan {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;
  /// Runs one analysis through the callback; TRUE when it ran to the end, FALSE when the
  /// callback has no layer or the user stopped it.
  virtual BOOL Analyze(INetAnalyzeInfo* pInfo) = 0;
  virtual ~IJoinscan() = default;
  /// The same analysis with the tiles drawn and labelled on up to nThreads threads through
  /// pTiles; the nets, their numbers and every record equal those of Analyze. With one thread,
  /// or without pTiles, it is Analyze. No worker outlives the call, a stopped one included.
  virtual BOOL AnalyzeOnThreads(INetAnalyzeInfo* pInfo, INetAnalyzeTiles* pTiles, int nThreads) = 0;
};

/// The threads an analysis may use: the processors this process may run on, at least 1.
JOINSCAN_API int GetAnalysisThreadCount();

/// A new analyser (count 1); null when memory runs out.
JOINSCAN_API IJoinscan* CreateIJoinscan();
