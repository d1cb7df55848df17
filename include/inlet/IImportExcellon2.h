// IImportExcellon2: the Excellon drill and rout reader. It reads a file into a drill layer or, for
// a caller without one, into a photoplot image, and identifies a file's number format.
#pragma once

#include <base/WinTypes.h>
#include <datainput/FileFormatInfo.h>

#include "InletExport.h"

class IDrlInput;
class IImageInput;
class IProgressBar;

class IImportExcellon2 {
public:
  virtual void Release() = 0;
  /// Reads the file into the drill layer: 0 read, 1 cannot be opened.
  virtual int ImportToDrill(const char* pszFileName, IDrlInput* pDrl) = 0;
  /// Reads the file into the image, each tool a round aperture of D-code tool + 9.
  virtual int ImportToImage(const char* pszFileName, IImageInput* pImage) = 0;
  /// TRUE when the file is Excellon, with its number format in pFormat. nUnitHint -1 decides the
  /// unit from the file, 0 inch, 1 mm.
  virtual BOOL Identify(const char* pszFileName, int nUnitHint, _FILE_FORMAT_INFO* pFormat,
                        IProgressBar* pProgress) = 0;

protected:
  virtual ~IImportExcellon2() = default;
};

INLET_API IImportExcellon2* CreateIImportExcellon2();
