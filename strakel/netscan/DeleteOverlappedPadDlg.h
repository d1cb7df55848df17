// CDeleteOverlappedPadDlg: the "Delete overlapped PAD" dialog: the graphic layers to clean, the
// position tolerance in the display unit and whether contained pads go too.
#pragma once

#include <base/Collections.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class ILayerList;

class CDeleteOverlappedPadDlg : public CDialog {
public:
  explicit CDeleteOverlappedPadDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;
  CByteArray m_arrSelected;  // one byte per layer of the list, 1 = chosen
  double m_fTolerance = 0.0;
  int m_bIncludeContained = 1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  CCheckListBox m_layers;
};
