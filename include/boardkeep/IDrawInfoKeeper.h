// IDrawInfoKeeper: the drawing engine's draw-information file kept by a program that shares it
// with others (the engine made by the factory is one, reached from its IDraw): only the settings
// the program changed are written over what the file holds, so that another program's stay.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>

class IDrawInfoKeeper {
public:
  /// Writes in the draw-information file at sPath the settings that differ between `kept` (an
  /// image IDraw::SerializeDrawInfo stored: the settings as this program last read or wrote them
  /// there) and this engine over the settings the file holds now; every other setting stays as
  /// the file holds it. Where the file or `kept` does not read, the file gets this engine's
  /// settings whole. Read and written under the file's lock (CFileLock::ForSave), waited for at
  /// most nWaitMs (0: only tried); FALSE, with the file as it was, when that lock cannot be had or
  /// the file cannot be written.
  virtual BOOL StoreDrawInfoChanges(const CString& sPath, const std::string& kept, DWORD nWaitMs) = 0;
};
