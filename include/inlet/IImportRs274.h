// IImportRs274X and IImportRs274D: the extended and plain Gerber readers. One reader object
// serves both; each factory returns it for its interface, and Release deletes it.
#pragma once

#include <datainput/FileFormatInfo.h>

#include "InletExport.h"

class IImageInput;
class IProgressBar;

class IImportRs274X {
public:
  virtual void Release() = 0;
  /// Reads the file into the image: 0 read, 1 cannot be opened.
  virtual int Import(const char* pszFileName, IImageInput* pImage) = 0;
  /// 1 when the file is extended Gerber, with its number format in pFormat (bStated: the file
  /// states it); 0 when refused. nUnitHint 0 inch, 1 mm, otherwise decided from the drawing.
  virtual int Identify(const char* pszFileName, int nUnitHint, bool& bStated, _FILE_FORMAT_INFO* pFormat,
                       IProgressBar* pProgress) = 0;

protected:
  virtual ~IImportRs274X() = default;
};

class IImportRs274D {
public:
  virtual void Release() = 0;
  /// Reads the file with the apertures the caller copied into the image: 0 read, 1 cannot open.
  virtual int Import(const char* pszFileName, IImageInput* pImage) = 0;

protected:
  virtual ~IImportRs274D() = default;
};

INLET_API IImportRs274X* CreateIImportRs274X();
INLET_API IImportRs274D* CreateIImportRs274D();
