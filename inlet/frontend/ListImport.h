// CListImport: format identification and import of the listed files. Identification offers
// each examined file to the readers' probes in the table's order, then to the wheel check with
// each aperture template, keeps the first that accepts, ticks the accepted rows and binds plain
// Gerber files to the wheels found. Import validates the ticked rows, reads the wheels the
// ticked plain Gerber files need, then each ticked file by its kind into the callback object's
// images and drill sinks, making a layer of every file read. A file that is not read is named
// in the import's error log, with what its reader logged.
#pragma once

#include <base/String.h>

#include <vector>

#include "ImportFileList.h"
#include "ImportReaders.h"

class IDataInputPara;

/// The aperture templates of the template folder, with their titles.
struct ImportTemplates {
  std::vector<IImportApertureTemplate*> items;
  std::vector<CString> names;
  BOOL bLoaded = FALSE;

  /// Loads every "*.atr" file of the folder that the table's template reader accepts; once
  /// until released. Nothing without a template reader.
  void Load(const ImportReaders& readers, const CString& sFolder);
  void Release(const ImportReaders& readers);
};

class CListImport {
public:
  /// How an import request ended.
  struct Outcome {
    enum Kind { kImported, kNoFile, kFormatError } nKind = kImported;
    int nRow = -1;  ///< the row to show with a format error
  };

  CListImport(CImportFileList& files, const ImportReaders& readers, const ImportTemplates& templates,
              IDataInputPara* pPara)
      : m_files(files), m_readers(readers), m_templates(templates), m_pPara(pPara) {}

  /// The unit hint of a unit combo index: 0 "Auto" -1, 1 "Inch" 0, 2 "mm" 1.
  static int UnitHint(int nComboIndex);
  /// Identifies the ticked rows, or every row when none is ticked; "Finish" when announcing.
  void Identify(int nGerberUnit, int nDrillUnit, BOOL bAnnounce);
  /// Validates and imports the ticked rows. A refused request shows its message and names the
  /// row to show; an import (also one the user stopped) ends with kImported.
  Outcome Import();

private:
  BOOL IsStop() const;
  BOOL Offer(int nRow, const IdentifyHints& hints, std::vector<int>& wheels);
  void BindWheels(const std::vector<int>& wheels);
  Outcome Validate(std::vector<BYTE>& needed) const;
  void ReadWheels(const std::vector<BYTE>& needed, std::vector<IImageInput*>& wheelImages);
  void ImportRow(int nRow, const std::vector<IImageInput*>& wheelImages);
  void ImportImage(int nRow, IImageInput* pWheel);
  void ImportDrill(int nRow);
  void LogMissingReader(int nRow) const;
  void LogRefused(int nRow, int nResult, const std::vector<CString>& lines) const;

  CImportFileList& m_files;
  const ImportReaders& m_readers;
  const ImportTemplates& m_templates;
  IDataInputPara* m_pPara;
};
