// CFunction_IctEditable: the ICT host's visibility and editability commands, one class in four
// modes: "Editable" (0) and "EditableInProbe" (1) add the ICT object kinds to the
// "Visible,Editable" lists; "EditableInMap" (2) and "EditableInView" (3) show their own "Show"
// dialogs. Every switch lives in the view's drawing engine.
#pragma once

#include <strakel/Function_Editable.h>

#include <functional>
#include <vector>

class CFunction_IctEditable : public CFunction_Editable {
public:
  static constexpr int MODE_GENERAL = 0;
  static constexpr int MODE_PROBE = 1;
  static constexpr int MODE_MAP = 2;
  static constexpr int MODE_VIEW = 3;

  explicit CFunction_IctEditable(int nMode) : m_nMode(nMode) {}

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  ~CFunction_IctEditable() override = default;

  int GetMode() const { return m_nMode; }

protected:
  void SetVisibles(IDraw* pDraw, CArray<int, int>& states) override;
  void SetEditables(IDraw* pDraw, CArray<int, int>& states) override;
  void GetVisibles(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) override;
  void GetEditables(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) override;

private:
  /// One list row: its text and the drawing engine's switch behind it.
  struct Row {
    CString sText;
    std::function<BOOL(IDraw*)> get;
    std::function<void(IDraw*, BOOL)> set;
  };
  std::vector<Row> VisibleRows();
  std::vector<Row> EditableRows();
  static void AppendRows(IDraw* pDraw, const std::vector<Row>& rows, CStringArray& names, CArray<int, int>& states);
  static void TakeRows(IDraw* pDraw, const std::vector<Row>& rows, CArray<int, int>& states);
  void ShowMapDialog(IDraw* pDraw);
  bool ShowViewDialog(IDraw* pDraw);

  int m_nMode;
  IFunctionModuleInfo* m_pInfo = nullptr;
};
