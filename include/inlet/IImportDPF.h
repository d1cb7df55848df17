// IImportDPF: the DPF photoplot reader: line-oriented statements that define and select
// apertures, set the unit and draw.
#pragma once

#include <base/WinTypes.h>

#include "InletExport.h"

class IImageInput;
class IProgressBar;

class IImportDPF {
public:
  virtual void Release() = 0;
  /// Reads the file into the image: 0 read, 1 cannot be opened. The unit holds until the
  /// file's first unit statement: 0 inch, 1 mm, 2 mil.
  virtual int Import(const char* pszFileName, int nUnit, IImageInput* pImage) = 0;
  /// TRUE when the file is DPF; *pUnit, the starting unit on entry, then holds the unit in
  /// force where the reading stopped.
  virtual BOOL Identify(const char* pszFileName, int* pUnit, IProgressBar* pProgress) = 0;

protected:
  virtual ~IImportDPF() = default;
};

INLET_API IImportDPF* CreateIImportDPF();
