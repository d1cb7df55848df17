// IBoardfeed: the board-import object. It lets the user choose a CAD design file (or folder),
// detects or is told its format, runs that format's reader against the host's sink and answers
// whether the reader succeeded; it also numbers a component's pins from their names.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

#include "BoardfeedExport.h"

class IBoardImportSink;

class IBoardfeed {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;
  /// Asks for a file, detects its format into *pFormat (untouched on cancel) and imports it.
  virtual BOOL ImportAuto(IBoardImportSink* pSink, int* pFormat) = 0;
  /// Fills pNumbers[i] with the pin number of name i; FALSE when no rule applied (1 to n).
  virtual BOOL SortPinNames(CStringArray* pNames, int* pNumbers) = 0;
  // The per-format entries, in the order of their format codes 0 to 10. A NULL sink only
  // enables the format for ImportAuto and answers FALSE.
  virtual BOOL ImportPads(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportFab(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportCadence(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportGenCad(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportCadif(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportMentor(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportProtel(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportCr5000(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportPcadAccel(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportPcadPdif(IBoardImportSink* pSink) = 0;
  virtual BOOL ImportUnidat(IBoardImportSink* pSink) = 0;
  virtual ~IBoardfeed() = default;
};

/// A new board-import object (count 1); null when memory runs out.
BOARDFEED_API IBoardfeed* CreateIBoardfeed();
