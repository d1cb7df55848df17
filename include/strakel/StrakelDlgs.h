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
};
