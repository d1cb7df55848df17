// IImportHPGL: the pen-plotter reader (HP-GL and the drawing commands of HP-GL/2). Unlike the
// other readers it is reference counted: the factory hands it out with a count of 1.
#pragma once

#include <base/WinTypes.h>

#include "InletExport.h"

class IImageInput;
class IProgressBar;

class IImportHPGL {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;
  /// Reads the file into the image: 0 read, 1 cannot be opened, 2 refused whole (a text cut at
  /// the reader's bound).
  virtual int Import(const char* pszFileName, IImageInput* pImage) = 0;
  /// The same as Import.
  virtual int Import2(const char* pszFileName, IImageInput* pImage) = 0;
  /// TRUE when the file is HP-GL. The second argument is not used.
  virtual BOOL Identify(const char* pszFileName, int* pUnused, IProgressBar* pProgress) = 0;
  virtual ~IImportHPGL() = default;
};

INLET_API IImportHPGL* CreateIImportHPGL();
