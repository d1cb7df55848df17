// CFunction_InputCadXY: the CAD XY import. The user maps the list's columns in the text-import
// dialog and chooses the text height in "Font"; each component name becomes a framed text on a
// new layer of its side, named after the side with "_cadxy". Unit, implied decimals and height
// are kept in the registry.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/String.h>

#include "testimport/CadXyReader.h"

class CFunction_InputCadXY : public CFunctionModuleBase {
public:
  static const char* const REG_KEY;

  /// Loads the kept settings.
  CFunction_InputCadXY();
  /// Stores the kept settings.
  ~CFunction_InputCadXY() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The reading and the hand-over of a list whose path and columns are chosen; FALSE when it
  /// failed ("Failure!" shown), or when a line past the line bound cut the list: then no layer
  /// is added and the error list ends "Import failed".
  BOOL ImportList(IFunctionModuleInfo* pInfo, const CString& sPath, int nFirstRow, int nLastRow,
                  const CArray<int, int>& columns);

  UINT m_nUnit = 0;
  int m_nDecimal = 0;
  long m_nFontSize = 2000;

protected:
  /// The text-import dialog; TRUE with the path, rows and column map on OK.
  virtual BOOL ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns);
  /// "Font": the text height in the display unit.
  virtual void ChooseFontSize(IFunctionModuleInfo* pInfo);

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
