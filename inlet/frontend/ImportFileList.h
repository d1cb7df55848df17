// CImportFileList: the files of the import dialog, one row per file with its tick and its
// import item (kind, number format, wheel, unit, template), and the texts that show a row. The
// dialog mirrors it into its list control; identification and import work on it alone.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <datainput/FileFormatInfo.h>

#include <memory>
#include <vector>

class IImportApertureTemplate;

/// The format of a listed file; the Format menu's command for a kind is ID_FORMAT_BASE + kind.
enum ImportFileKind : int {
  kKindNone = 0,
  kKindRs274x = 1,
  kKindRs274d = 2,
  kKindExcellon2 = 3,
  kKindWheel = 4,
  kKindDpf = 5,
  kKindHpgl = 6,
  kKindDxf = 7,
  kKindFire9xxx = 8,
};
constexpr int kKindCount = 9;

/// The kind's name as the Format column shows it; "" for none and for unknown values.
const char* KindName(int nKind);

/// How one listed file is imported.
struct ImportFileItem {
  int nKind = kKindNone;
  std::unique_ptr<_FILE_FORMAT_INFO> pFormat;    ///< made on first need, with the default
  CString sWheelName;                            ///< the wheel file of a plain Gerber file
  int nWheelRow = -1;                            ///< that wheel's row, -1 none
  int nUnit = 2;                                 ///< DPF and DXF unit: 0 inch, 1 mm, 2 mil
  CString sTemplateName;                         ///< a wheel's aperture template
  IImportApertureTemplate* pTemplate = nullptr;  ///< not owned: the dialog's template list holds it

  /// The format, made with the default {3, 3, 1, 1, 0, 1, 1, 0} when the item has none.
  _FILE_FORMAT_INFO& Format();
  void SetFormat(const _FILE_FORMAT_INFO& format) { Format() = format; }
};

struct ImportFileRow {
  CString sName;  ///< the file name, without folder
  BOOL bChecked = FALSE;
  ImportFileItem item;
};

class CImportFileList {
public:
  /// Lists the folder's files: the names the include patterns match that the exclude patterns
  /// do not, in the order collected, unticked and of no kind. An empty folder or include text
  /// gives no rows.
  void Build(const CString& sFolder, const CString& sInclude, const CString& sExclude);
  /// The tokens of a pattern text, split at comma, semicolon, space and bar, trimmed, without
  /// empty ones and repeats.
  static std::vector<CString> SplitPatterns(const CString& sPatterns);
  /// The names of the folder's files (not folders) that match the patterns, each once, in
  /// pattern order. A pattern that names another folder matches nothing.
  static std::vector<CString> CollectNames(const CString& sFolder, const CString& sPatterns);

  int GetCount() const { return static_cast<int>(m_rows.size()); }
  ImportFileRow& Row(int nRow) { return m_rows[static_cast<size_t>(nRow)]; }
  const ImportFileRow& Row(int nRow) const { return m_rows[static_cast<size_t>(nRow)]; }
  BOOL IsRow(int nRow) const { return nRow >= 0 && nRow < GetCount(); }
  /// The folder + "/" + the row's file name.
  CString PathOf(int nRow) const;
  BOOL AnyChecked() const;
  void SetAllChecked(BOOL bChecked);

  /// "Abs,Leading,Inch,2.4": coordinate mode, zero mode, unit and digits; "" without format.
  static CString FormatText(const ImportFileItem& item);
  /// "Inch", "Mm" or "Mil" of a unit value (0, 1, 2; other values read as inch).
  static CString UnitText(int nUnit);
  /// The Parameter column of the item, by its kind.
  static CString ParameterText(const ImportFileItem& item);

  /// Sets the row's kind by hand; DPF takes mil and DXF inch, the rest of the item stays.
  void SetKind(int nRow, int nKind);
  /// Gives the row, and with bAll every row of its kind, the format.
  void ApplyFormat(int nRow, const _FILE_FORMAT_INFO& format, BOOL bAll);
  /// Binds the row, and with bAll every plain Gerber row, to the wheel row (-1 none).
  void ApplyWheel(int nRow, int nWheelRow, BOOL bAll);
  /// Gives the wheel row, and with bAll every wheel row, the template (null and "" for none).
  void ApplyTemplate(int nRow, const CString& sName, IImportApertureTemplate* pTemplate, BOOL bAll);
  /// Gives the row, and with bAll every row of its kind, the unit.
  void ApplyUnit(int nRow, int nUnit, BOOL bAll);
  /// The rows of a kind, in list order.
  std::vector<int> RowsOfKind(int nKind) const;

  CString m_sFolder;

private:
  template <class F>
  void ForRowAndKind(int nRow, BOOL bAll, F&& apply);

  std::vector<ImportFileRow> m_rows;
};
