// The dialogs of the mill commands: "DIP pin mill" (the pin drill and pin mill settings),
// "Create component outline mill" (sides, layer names and depths) and "Part-mill overlap
// checking" (the mill layer of each side). Lengths are shown and typed in the current display
// unit; the dialogs hold board units.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class CFunction_CreateFootDrl;
class CFunction_CreatePartOutlineMill;
class ILayerList;
class IUnitInfo;

/// Shows the command's settings; OK stores them back into it, only when every field is valid.
class CDipPinMillDlg : public CDialog {
public:
  CDipPinMillDlg(IUnitInfo* pUnitInfo, CFunction_CreateFootDrl* pCommand);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ApplyRules();
  /// The controls' values into the command; FALSE (the command as it was) when one is refused.
  BOOL ReadControls();
  BOOL ReadMillFields();

  IUnitInfo* m_pUnitInfo;
  CFunction_CreateFootDrl* m_pCommand;
};

/// The command's settings and the two sides; OK stores them back, only when every field is
/// valid. The names start from the view title.
class COutlineMillDlg : public CDialog {
public:
  COutlineMillDlg(IUnitInfo* pUnitInfo, CFunction_CreatePartOutlineMill* pCommand, const CString& sTitle);

  /// The layer name of each side asked for; empty for a side not ticked.
  CString m_sTopName;
  CString m_sBottomName;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ApplyRules();
  BOOL ReadControls();

  IUnitInfo* m_pUnitInfo;
  CFunction_CreatePartOutlineMill* m_pCommand;
  CString m_sTitle;
};

class CPartMillOverlapDlg : public CDialog {
public:
  explicit CPartMillOverlapDlg(ILayerList* pList);

  /// Layer-list indexes of the chosen mill layers, -1 for a side not checked.
  int m_nTopLayer = -1;
  int m_nBottomLayer = -1;
  int m_bZeroHeight = 0;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ApplyRules();

  ILayerList* m_pList;
};

/// A length field's text: the value in the current unit with its default decimals, zeros kept.
CString LengthText(IUnitInfo* pUnitInfo, LONG nValue);
/// A typed mill tool number; anything else is refused as the dialog data exchange refuses it.
BOOL ToolFromField(CDialog* pDlg, int nId, int* pValue);
