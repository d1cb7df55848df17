// CPadShapeDlg: the "Line-pad Convert" dialog: the pad a selection becomes (size, shape, angle
// or a custom macro of the selection), proposed by the best fit, with a preview, and the two
// clean-up options of the selection.
#pragma once

#include "dialog/PadShapePreview.h"

#include <base/Collections.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>
#include <ui/SpinButtonCtrl.h>

class ICreateGraphicObj;
class IDCodeManager;
class IUnitInfo;

class CPadShapeDlg : public CDialog {
public:
  explicit CPadShapeDlg(ICreateGraphicObj* pFactory);

  /// The unit converter, the selection (shared with the caller) and the layer's aperture table.
  void Bind(IUnitInfo* pUnitInfo, CPtrArray* pSelection, IDCodeManager* pDCodes);
  /// Asks the dialog to open at (x, y) in screen coordinates, or with its right edge at nAltX
  /// when it would pass the work area's right edge.
  void RequestPosition(int x, int y, int nAltX);

  int m_nShape = 2;
  int m_bMacro = 0;
  int m_nAngle = 0;
  double m_dHeight = 0;
  double m_dWidth = 0;
  int m_bRemoveDiscontinuous = 1;
  int m_bRemoveInner = 1;
  // The pad in board units and its centre.
  LONG m_nPadWidth = 0;
  LONG m_nPadHeight = 0;
  POINT m_ptCentre = {0, 0};

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

protected:
  DECLARE_MESSAGE_MAP()

private:
  void OnShapeChanged();
  void OnSizeChanged();
  void OnAngleChanged();
  void OnMacroClicked();
  void OnFeatureRemoved();

  /// Reads the controls without messages (a text that is no number reads as 0).
  void ReadControls();
  /// Board units of a value in the display unit; 0 when it does not fit the board's range.
  LONG ToBoardUnits(double dValue) const;
  double MaxDisplayValue() const;
  void Fit();
  void ShowSize(LONG nWidth, LONG nHeight);
  void RefreshPreview();
  void EnableShapeControls();
  void PlaceWindow();

  ICreateGraphicObj* m_pFactory;
  IUnitInfo* m_pUnitInfo = nullptr;
  CPtrArray* m_pSelection = nullptr;
  IDCodeManager* m_pDCodes = nullptr;
  int m_nScreenX = -1;
  int m_nScreenY = -1;
  int m_nAltX = 0;
  bool m_bValidateSize = false;
  bool m_bOpen = false;
  CPadShapePreview m_preview;
  CSpinButtonCtrl m_spin;
  CComboBox m_shapes;
};
