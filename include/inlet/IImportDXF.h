// IImportDXF: the ASCII DXF reader. One file can give several layers, one per DXF layer that
// receives geometry, so it is handed the import's callback object rather than one image.
#pragma once

#include <base/WinTypes.h>

#include "InletExport.h"

class IDataInputPara;
class IProgressBar;

class IImportDXF {
public:
  virtual void Release() = 0;
  /// Reads the file, making its layers through the callback object: 0 read, 1 cannot be
  /// opened, 2 refused whole (a line past the line bound: no layer made). The unit of the
  /// drawing's numbers: 0 inch, 1 mm, 2 mil (any other counts as inch).
  virtual int Import(const char* pszFileName, int nUnit, IDataInputPara* pPara) = 0;
  /// TRUE when the file's first three lines open a DXF section. The sink is not used.
  virtual BOOL Identify(const char* pszFileName, IProgressBar* pProgress) = 0;

protected:
  virtual ~IImportDXF() = default;
};

INLET_API IImportDXF* CreateIImportDXF();
