// CStrakelDlgs: the library's small shared dialogs for other libraries, each run modally with
// this library's resources: the import error report, a text viewer, one value in the display
// unit, the drill tool table editor, the text-import setup and the open and save dialogs of one
// file type.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDrlLayer;
class IUnitInfo;

class STRAKEL_API CStrakelDlgs {
public:
  CStrakelDlgs() = delete;

  /// Shows an import's messages in the "Error report" dialog.
  static void ShowErrorLogDlg(CStringArray* lines);
  /// The routine that shows the "Error report" dialog; until one is set the lines are not shown.
  using ErrorLogShower = void (*)(const CStringArray* lines);
  static void SetErrorLogShower(ErrorLogShower shower);
  /// Shows a copy of the text, read-only, with "Save as".
  static void ShowTextDlg(CString& text);
  /// One length in the display unit, 0 or more; value is in board units. TRUE on OK.
  static BOOL ShowInputRadioDlg(long& value, IUnitInfo* unitInfo);
  /// Edits the layer's tool table; the layer changes only when the editor closes with OK (TRUE).
  static BOOL ShowToolParaEditorDlg(IDrlLayer* layer, ICreateGraphicObj* factory, IUnitInfo* unitInfo);

  /// The text-import setup: the file, its first and last line to read (from 1; 0 none chosen),
  /// the type index of each field (-1 for none) and, when unit is given, the unit (0 inch, 1 mm,
  /// 2 mil) and scale index (0 to 5 for 1 to 1/100000), both also preselected. The filter is the
  /// caller's description and pattern. Nothing is written back unless the dialog ends with OK.
  static BOOL ShowInputTextEditorDlg(CString& title, CString defaultExtension, CString filter, CStringArray& typeNames,
                                     CString& path, int& beginRow, int& endRow, CArray<int, int>& fieldTypes,
                                     UINT* unit, int* scale);
  /// Appends the fields of the text, separated by runs of blanks and tabs.
  static void GetFieldFromText(CString text, CStringArray& fields);
  /// The index of the first name equal to the text (case-sensitive); FALSE, index unchanged, when none.
  static BOOL TypeStrToValue(CString& text, CStringArray& names, UINT& index);
  /// Chooses a file of the type (extension without the dot) from the shared folder; TRUE with path.
  static BOOL OpenOneTypeFile(CString description, CString extension, CString& path);
  /// Chooses the path of a file of the type to write in the shared folder; TRUE with path.
  static BOOL SaveOneTypeFile(CString description, CString extension, CString& path);
};
