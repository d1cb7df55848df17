// IImportFire9XXX: the Fire 9xxx photoplotter reader, served by the Gerber reader object. Its
// files carry Gerber data blocks behind a header of their own.
#pragma once

#include <datainput/FileFormatInfo.h>

#include "InletExport.h"

class IImageInput;
class IProgressBar;

class IImportFire9XXX {
public:
  virtual void Release() = 0;
  /// Reads the file into the image: 0 read, 1 cannot be opened.
  virtual int Import(const char* pszFileName, IImageInput* pImage) = 0;
  /// 1 when the file is a Fire 9xxx file, with the format its header states in pFormat; 0 when
  /// refused. The second argument is not used.
  virtual int Identify(const char* pszFileName, int nUnused, _FILE_FORMAT_INFO* pFormat, IProgressBar* pProgress) = 0;

protected:
  virtual ~IImportFire9XXX() = default;
};

INLET_API IImportFire9XXX* CreateIImportFire9XXX();
