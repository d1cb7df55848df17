// IImportSiebMeyer3: the Sieb & Meyer 3000 drill reader. It reads a drill program into a
// photoplot image: every hole a round pad, every tool a round aperture of D-code tool + 9.
#pragma once

#include "InletExport.h"

class IImageInput;

class IImportSiebMeyer3 {
public:
  virtual void Release() = 0;
  /// Reads the file into the image: 0 read, 1 cannot be opened, 2 refused whole (past the read
  /// budget, or a line past the line bound).
  virtual int Import(const char* pszFileName, IImageInput* pImage) = 0;

protected:
  virtual ~IImportSiebMeyer3() = default;
};

INLET_API IImportSiebMeyer3* CreateIImportSiebMeyer3();
