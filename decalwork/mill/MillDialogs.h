// The dialogs of the mill commands: "DIP pin mill" (the pin drill and pin mill settings),
// "Create component outline mill" (sides, layer names and depths) and "Part-mill overlap
// checking" (the mill layer of each side). Lengths are shown and typed in the current display
// unit; the dialogs hold board units.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class ILayerList;
class IUnitInfo;

class CDipPinMillDlg : public CDialog {
public:
  explicit CDipPinMillDlg(IUnitInfo* pUnitInfo);

  int m_iMode = 1;
  LONG m_nInflate = 0;
  LONG m_nZ = 0;
  int m_iTool = 1;
  LONG m_nToolSize = 0;
  LONG m_nThickness = 0;
  LONG m_nFootDist = 0;
  int m_bSingleToCircle = 0;
  int m_bIgnoreTPFoot = 0;
  int m_bCreateUnusePadsInPart = 0;
  CString m_sTName;
  CString m_sBName;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ApplyRules();
  /// The controls' values into the members; FALSE (members as they were) when one is refused.
  BOOL ReadControls();

  IUnitInfo* m_pUnitInfo;
};

class COutlineMillDlg : public CDialog {
public:
  explicit COutlineMillDlg(IUnitInfo* pUnitInfo);

  int m_bTop = 0;
  CString m_sTopName;
  int m_bBottom = 0;
  CString m_sBottomName;
  LONG m_nThickness = 0;
  LONG m_nToolSize = 0;
  LONG m_nExtraZ = 0;
  LONG m_nZPrecision = 0;
  int m_iToolNo = 1;
  LONG m_nTopPressLength = 0;
  LONG m_nBotPressLength = 0;
  int m_bIncludeZeroHeight = 0;
  int m_bNotInflate = 0;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ApplyRules();
  BOOL ReadControls();

  IUnitInfo* m_pUnitInfo;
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
/// A typed whole number; FALSE for no number, trailing text or beyond the int range.
BOOL IntFromText(CString sText, int* pValue);
