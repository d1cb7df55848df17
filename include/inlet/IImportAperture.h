// IImportApertureTemplate and IImportAperture: aperture lists (wheels), the text reports some
// photoplotters and CAM programs write beside plain Gerber files, read with the help of an
// aperture template (".atr") that describes how one report lays out its table.
#pragma once

#include <base/WinTypes.h>

#include <functional>

#include "InletExport.h"

class IImageInput;
class IProgressBar;

/// Loads one aperture template and holds it for the aperture-list reader.
class IImportApertureTemplate {
public:
  /// Deletes the loader and its template.
  virtual void Release() = 0;
  /// 0 loaded; 1 the file cannot be opened (the object stays as it was); 2 the file holds a bad
  /// line (each one sent to the error sink when there is one) and the template is discarded.
  virtual int Load(const char* pszFileName, IImageInput* pErrorSink) = 0;

protected:
  virtual ~IImportApertureTemplate() = default;
};

/// What a matching run reports: the first table line, the last line read and the table lines
/// that matched no record, all counted from 0.
using ApertureListLines = std::function<void(int nFirstTableLine, int nLastLine, const int* pUnmatched, int nCount)>;

class IImportAperture {
public:
  virtual void Release() = 0;
  /// Defines every listed aperture in the image: 0 read, 1 the file cannot be opened, 2 no
  /// loaded template or the table was not found.
  virtual int Import(const char* pszFileName, IImageInput* pImage, IImportApertureTemplate* pTemplate) = 0;
  /// TRUE when the file is an aperture list of the template.
  virtual BOOL Check(const char* pszFileName, IImportApertureTemplate* pTemplate, IProgressBar* pProgress) = 0;
  /// Matches the file's lines without an image; when the table was read, reports its lines once
  /// and returns TRUE.
  virtual BOOL ImportWithCallback(const char* pszFileName, IImportApertureTemplate* pTemplate,
                                  const ApertureListLines& callback) = 0;

protected:
  virtual ~IImportAperture() = default;
};

INLET_API IImportApertureTemplate* CreateIImportApertureTemplate();
INLET_API IImportAperture* CreateIImportAperture();
