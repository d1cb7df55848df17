// ImportReaders: the readers the import dialog identifies and imports with, as a table. The
// identification asks its probes in order and keeps the first that accepts a file; the import
// looks its reader up by the file's kind. A kind without a reader in the table is not imported.
#pragma once

#include <base/WinTypes.h>

#include <functional>
#include <map>
#include <vector>

class IDataInputPara;
class IDrlInput;
class IImageInput;
class IImportApertureTemplate;
class IProgressBar;
struct ImportFileItem;

/// What a probe is given besides the path: the unit hints (-1 the reader decides, 0 inch,
/// 1 mm) and the progress display.
struct IdentifyHints {
  int nGerberUnit = -1;
  int nDrillUnit = -1;
  IProgressBar* pProgress = nullptr;
};

struct ImportReaders {
  /// Offers the file; on acceptance sets the item's kind (and format or unit) and returns TRUE.
  /// The item's format, when the probe uses it, is a fresh default.
  using Probe = std::function<BOOL(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item)>;
  /// Reads the file into the image: 0 read, otherwise refused (1 cannot be opened).
  using ImageReader = std::function<int(const char* pszPath, IImageInput* pImage, const ImportFileItem& item)>;
  using DrillReader = std::function<int(const char* pszPath, IDrlInput* pDrl)>;
  /// Reads the file and makes its own layers through the callback object.
  using LayerReader = std::function<int(const char* pszPath, int nUnit, IDataInputPara* pPara)>;

  std::vector<Probe> probes;
  std::map<int, ImageReader> imageReaders;  ///< by kind
  DrillReader drillReader;                  ///< Excellon into a drill sink
  LayerReader dxfReader;

  // Aperture templates and the aperture-list (wheel) reader.
  std::function<IImportApertureTemplate*(const char* pszPath)> loadTemplate;  ///< null when it fails
  std::function<void(IImportApertureTemplate*)> releaseTemplate;
  std::function<BOOL(const char* pszPath, IImportApertureTemplate* pTemplate, IProgressBar* pProgress)> checkWheel;
  std::function<int(const char* pszPath, IImageInput* pImage, IImportApertureTemplate* pTemplate)> importWheel;

  /// The library's readers: Excellon, Fire 9xxx, RS-274-X, DPF, HP-GL and DXF probes, in that
  /// order; RS-274-X, RS-274-D, Excellon, Fire 9xxx, DPF, HP-GL and DXF imports; the aperture
  /// template loader and the aperture-list check and import.
  static ImportReaders Library();
  /// TRUE when a file of the kind can be imported with this table.
  BOOL CanImport(int nKind) const;
};
