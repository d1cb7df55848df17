// The navigation commands of the board view: "GoToXY" centres the view on a typed coordinate
// pair through a modeless "Jump to XY" window, "FindNext" steps to the next output line that
// points somewhere, and "UnitMIL", "UnitMM" and "UnitINCH" switch the display unit.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Geometry.h>
#include <base/String.h>

#include "StrakelExport.h"

class CJumpXYDlg;
class IUnitInfo;

class STRAKEL_API CFunction_GoToXY : public CFunctionModuleBase {
public:
  CFunction_GoToXY() = default;
  ~CFunction_GoToXY() override;
  CFunction_GoToXY(const CFunction_GoToXY&) = delete;
  CFunction_GoToXY& operator=(const CFunction_GoToXY&) = delete;

  /// Shows the "Jump to XY" window, made on the first call and kept with its last text.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Reads "x<sep>y" (sep the first comma, blank or tab) as two numbers of the current display
  /// unit into board units; a side where no number starts reads 0. FALSE without a separator,
  /// or with a number that no double or the board's range holds: then *psRefused (when given)
  /// is that side as typed.
  static BOOL ReadXY(const char* pszText, IUnitInfo* pUnitInfo, POINT* pPt, CString* psRefused = nullptr);

  /// The window, or NULL before the first command.
  CJumpXYDlg* GetDialog() const { return m_pDlg; }

private:
  CJumpXYDlg* m_pDlg = nullptr;
};

class STRAKEL_API CFunction_FindNext : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class STRAKEL_API CFunction_Unit : public CFunctionModuleBase {
public:
  /// 0 mil, 1 mm, any other type inch.
  explicit CFunction_Unit(UINT nType) : m_nType(nType) {}

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Checks the item exactly while the display unit is the module's.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;

private:
  UINT GetUnit() const;

  UINT m_nType;
};
