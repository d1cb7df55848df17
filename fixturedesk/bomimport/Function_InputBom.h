// CFunction_InputBom: the command "InputBom". The user describes the columns of a bill of
// materials in the text-import dialog; every row then gives the value, tolerances,
// description, serial number, height and class of the parts it names. The height unit and
// scale stay in the command object from run to run.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/String.h>

class CFunction_InputBom : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The reading of the file with the chosen columns; FALSE when the description is refused
  /// or the file cannot be opened ("Failure!" shown, nothing changed).
  BOOL ImportBom(IFunctionModuleInfo* pInfo, const CString& sPath, int nFirstRow, int nLastRow,
                 const CArray<int, int>& columns);

  /// The type names of the dialog, in the order of the column types.
  static CStringArray TypeNames();

  UINT m_nUnit = 0;
  int m_nScale = 0;

protected:
  /// The text-import dialog; TRUE with the path, rows and column types on OK.
  virtual BOOL ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns);
};
