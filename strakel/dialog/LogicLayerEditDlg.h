// CLogicLayerEditDlg: "Logic layer edit": either composes a new layer from single-logic-layer
// graphic layers, in a chosen order and each positive (checked) or negative, or chooses a
// layer of several logic layers to split into one layer each.
#pragma once

#include <base/Array.h>
#include <ui/BCGPButton.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>

#include "ColorCheckListBox.h"
#include "StrakelDialog.h"

class ILayerList;

class CLogicLayerEditDlg : public CStrakelDialog {
public:
  explicit CLogicLayerEditDlg(CWnd* pParent = nullptr);

  static constexpr int MODE_COMPOSE = 0;
  static constexpr int MODE_DISCOMPOSE = 1;

  ILayerList* m_pLayerList = nullptr;
  /// After OK in compose mode: the layer-list indices to compose, in order, and their
  /// polarities (1 positive, 0 negative).
  CArray<int, int> m_arLayerIndex;
  CArray<int, int> m_arPolarity;
  /// After OK in discompose mode: the layer-list index of the layer to split.
  int m_nDiscomposeLayer = -1;
  int m_nDiscomposeSel = 0;
  int m_nMode = MODE_COMPOSE;
  CString m_sNewName = "New";

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void EnableForMode();
  void MoveRight();
  void MoveLeft();
  void Swap(int nOffset);
  static void KeepSelection(CListBox& list, int nIndex);

  CBCGPButton m_btnDown;
  CBCGPButton m_btnUp;
  CComboBox m_comboLayers;
  CColorCheckListBox m_listCompose;
  CListBox m_listCandidates;
};
