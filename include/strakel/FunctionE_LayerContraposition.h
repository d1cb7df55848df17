// CFunctionE_LayerContraposition ("E_LayerContraposition"): shifts a whole layer so that a point
// of it lies on another. The first click on a pad, hole, slot or test pad (failing that, a line or
// text) picks that feature's layer and the anchor; the layer's extent follows the cursor; a click
// off the picked layer moves every feature of it by the difference, as one undo step.
#pragma once

#include <boardkeep/IDraw.h>
#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class ILayer;

class STRAKEL_API CFunctionE_LayerContraposition : public CMoveFunctionModule {
public:
  CFunctionE_LayerContraposition();
  ~CFunctionE_LayerContraposition() override;
  CFunctionE_LayerContraposition(const CFunctionE_LayerContraposition&) = delete;
  CFunctionE_LayerContraposition& operator=(const CFunctionE_LayerContraposition&) = delete;

  /// Picks a layer, or moves the picked one to the click.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  /// The base feedback, then the picked layer's extent at the cursor.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  /// Drops the pick; the picked feature is shown unselected again.
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Moves every feature of the layer by the offset.
  virtual void MoveLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& offset);
  virtual IDraw::OBJ_FILTER GetCanSelect1();
  virtual IDraw::OBJ_FILTER GetCanSelect2();

  /// Pads, drill holes, circles and slots, test pads.
  static BOOL LayerContraposition_CanSelect1(IFeature* pFeature, void* pParam);
  /// Lines and texts.
  static BOOL LayerContraposition_CanSelect2(IFeature* pFeature, void* pParam);

private:
  int QueryObjInfo(IFunctionModuleInfo* pInfo, CPoint pt, IDraw::PT_OBJ_INFO* pObjInfo);
  /// The layer and feature under the point; null when none.
  ILayer* GetLayer(IFunctionModuleInfo* pInfo, CPoint& pt, IFeature** ppFeature);
  void Pick(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature, POINT pt);
  void Move(IFunctionModuleInfo* pInfo, CDC* pDC, POINT pt);

  CQvRef<ILayer> m_pMoveLayer;
  CQvRef<IFeature> m_pPickFeature;
  RECT m_rcLayer = {0, 0, 0, 0};
  POINT m_ptAnchor = {0, 0};
};
