// CAroundOffsetDlg: shows one or two drill layers over a reference layer in a zoomable preview
// and moves the drill layers in place by a step with arrow buttons, or back to where they were
// with no offset. The caller sets the public members before ShowDlg and, after OK, reads the
// step and the total offset.
#pragma once

#include <base/Geometry.h>
#include <strakel/LayerPreviewCtrl.h>
#include <ui/BCGPButton.h>
#include <ui/Button.h>
#include <ui/Dialog.h>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDrlLayer;
class ILayer;
class ILayerList;
class IUnitInfo;

class STRAKEL_API CAroundOffsetDlg : public CDialog {
public:
  explicit CAroundOffsetDlg(CWnd* pParent = nullptr);
  ~CAroundOffsetDlg() override;

  /// Runs the dialog modally with this library's resources: IDOK or IDCANCEL.
  int ShowDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnButtonUp();
  void OnButtonDown();
  void OnButtonLeft();
  void OnButtonRight();
  void OnButtonCenter();
  void OnDoubleclickedButtonUp() { OnButtonUp(); }
  void OnDoubleclickedButtonDown() { OnButtonDown(); }
  void OnDoubleclickedButtonLeft() { OnButtonLeft(); }
  void OnDoubleclickedButtonRight() { OnButtonRight(); }
  void OnSize(UINT nType, int cx, int cy) override;

  ICreateGraphicObj* m_pCreateGraphicObj = nullptr;
  IDrlLayer* m_pDrlLayer1 = nullptr;
  IDrlLayer* m_pDrlLayer2 = nullptr;
  ILayer* m_pBackLayer = nullptr;
  ILayerList* m_pLayerList = nullptr;
  /// In: the offset already applied to the layers elsewhere; out: it plus every move made here.
  CPoint m_ptOffset{0, 0};
  IUnitInfo* m_pUnitInfo = nullptr;
  CButton m_btnCancel;
  CButton m_btnOk;
  CLayerPreviewCtrl m_preview;
  CBCGPButton m_btnUp;
  CBCGPButton m_btnRight;
  CBCGPButton m_btnLeft;
  CBCGPButton m_btnDown;
  CBCGPButton m_btnCenter;
  /// The step in the display unit.
  double m_dStep = 0.0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void Move(const CPoint& offset);
  /// Reads the step: its absolute value in board units, 0 when it rounds to none or lies beyond
  /// the board's range.
  LONG StepUnits();
};
