// CFunction_InputTPName: the test-point name import. The user maps the list's columns in the
// text-import dialog and sets the circle radius and an offset in "Input TestPoint Name"; each
// name becomes a circle on the new layer "TPName_top" or "TPName_bot" with the name as the tip
// of its map point, laid out by the wiring map's tip tidying. Unit, implied decimals and radius
// are kept in the registry.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Array.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include "testimport/TpNameReader.h"

class IPhysicLayer;

class CFunction_InputTPName : public CThreadFunctionModule {
public:
  static const char* const REG_KEY;

  /// Loads the kept settings.
  CFunction_InputTPName();
  /// Stores the kept settings.
  ~CFunction_InputTPName() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Reads the list at the path; FALSE when it cannot be opened, the columns lack Name, X or
  /// Y, a line past the line bound cut it, or no row was accepted. The error rows go to the
  /// output pane; a list that was not read (not opened, columns lacking, cut) ends there with
  /// "Import failed", so that none of its rows is built.
  BOOL ReadList(IFunctionModuleInfo* pInfo, const CString& sPath, int nFirstRow, int nLastRow,
                const CArray<int, int>& columns, TPNAME_RESULT& result);
  /// Appends "TPName_top" and "TPName_bot" built from the entries, with tidied tips.
  void BuildLayers(IFunctionModuleInfo* pInfo, const TPNAME_RESULT& result);

  UINT m_nUnit = 0;
  int m_nDecimal = 0;
  LONG m_nTPRadio = 1000;
  LONG m_nOffsetX = 0;
  LONG m_nOffsetY = 0;

protected:
  /// The text-import dialog; TRUE with the path, rows and column map on OK.
  virtual BOOL ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns);
  /// "Input TestPoint Name": radius and offsets, kept as they were on Cancel.
  virtual void ChooseParameters(IFunctionModuleInfo* pInfo);

private:
  void BuildSide(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, const std::vector<TPNAME_ENTRY>& entries);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
