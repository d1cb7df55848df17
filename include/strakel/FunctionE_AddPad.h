// CFunctionE_AddPad ("E_AddPad"): one pad of the D-code pane's aperture on a graphic layer, or
// one hole of its tool on a drill layer, at every click, with an outline preview.
#pragma once

#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class IDrlHole;
class IFeature;
class ILayer;
class IPad;

class STRAKEL_API CFunctionE_AddPad : public CMoveFunctionModule {
public:
  CFunctionE_AddPad();
  ~CFunctionE_AddPad() override;
  CFunctionE_AddPad(const CFunctionE_AddPad&) = delete;
  CFunctionE_AddPad& operator=(const CFunctionE_AddPad&) = delete;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// 'X': the snap rectangle.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  /// Nothing is ever half done: the right button stays the view's.
  int HasContent() override { return 0; }
  int ResetContent(IFunctionModuleInfo*) override { return 0; }

  /// A pad or hole at the point; null when the layer or the pane allows none.
  virtual IFeature* DoAdd(IFunctionModuleInfo* pInfo, CPoint& point, CDC* pDC);

private:
  CQvRef<IPad> m_pPreviewPad;
  CQvRef<IDrlHole> m_pPreviewHole;
  CQvRef<ILayer> m_pLayer;
  int m_nNumber = -1;
};
