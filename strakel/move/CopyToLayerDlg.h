// CCopyToLayerDlg: "Copy/Cut to layer": the layers the selection can go to (ticked ones are
// served), or one new layer by name; copy or cut.
#pragma once

#include <base/Array.h>

#include "dialog/StrakelDialog.h"

class ILayerList;

class CCopyToLayerDlg : public CStrakelDialog {
public:
  CCopyToLayerDlg(ILayerList* pLayerList, UINT nLayerKind);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes with a name for a new layer, or with at least one ticked layer.
  void OnOK() override;

  int m_nTarget = 0;  ///< 0 the ticked layers, 1 a new layer
  CString m_sNewLayerName;
  int m_nAction = 0;  ///< 0 copy, 1 cut
  CArray<int, int> m_arrLayerIndex;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableTarget();

  ILayerList* m_pLayerList;
  UINT m_nLayerKind;
};
