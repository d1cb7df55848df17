// The point tools "E_Ruler", which measures between two clicked points, and "E_SetUserOrigin",
// which sets the board's user origin. Both snap to the grid, and X switches the working area.
#pragma once

#include "MoveFunctionModule.h"

class IUnitInfo;

// The X key of the point tools: switches the working-area rectangle; any other key goes to the
// view.
STRAKEL_API int PointToolOnChar(CEditFunctionModuleObj& tool, IFunctionModuleInfo* pInfo, UINT nChar);

class STRAKEL_API CFunctionE_Ruler : public CMoveFunctionModule {
public:
  CFunctionE_Ruler();
  CFunctionE_Ruler(const CFunctionE_Ruler&) = delete;
  CFunctionE_Ruler& operator=(const CFunctionE_Ruler&) = delete;

  /// The first click opens a measurement, the second reports it and closes it.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  void OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  /// The cursor marks, then crosses at both points and the line between them.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  /// "Distance:%s" with the distance and its x and y parts in the display unit, computed in 64
  /// bits so that points at the ends of the coordinate range measure right.
  static CString FormatDistance(IUnitInfo* pUnitInfo, POINT first, POINT second);

private:
  void ShowRuler(IFunctionModuleInfo* pInfo);

  POINT m_ptFirst = {kUnset, kUnset};
};

class STRAKEL_API CFunctionE_SetUserOrigin : public CMoveFunctionModule {
public:
  CFunctionE_SetUserOrigin();
  CFunctionE_SetUserOrigin(const CFunctionE_SetUserOrigin&) = delete;
  CFunctionE_SetUserOrigin& operator=(const CFunctionE_SetUserOrigin&) = delete;

  /// The current point becomes the user origin; the document is marked modified, and in user
  /// coordinates the old and new origin marks are repainted.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  int HasContent() override { return 0; }
  int ResetContent(IFunctionModuleInfo*) override { return 0; }
};
