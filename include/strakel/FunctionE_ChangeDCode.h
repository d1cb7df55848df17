// CFunctionE_ChangeDCode ("E_ChangeDCode"): gives the selected graphic features of the current
// graphic layer another aperture, after showing which apertures the selection uses.
// CFunctionE_ChangeNet ("E_ChangeFeatureNet"): puts the selected graphic features, texts
// excepted, on a net chosen by name or number. Each change is one undo step.
#pragma once

#include "FunctionE_SelectArea.h"

class STRAKEL_API CFunctionE_ChangeDCode : public CFunctionE_SelectArea {
public:
  CFunctionE_ChangeDCode();

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Graphic features.
  static BOOL ChangeDCode_CanSelect(IFeature* pFeature, void* pParam);
};

class STRAKEL_API CFunctionE_ChangeNet : public CFunctionE_SelectArea {
public:
  CFunctionE_ChangeNet();

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Graphic features other than texts.
  static BOOL ChangeNet_CanSelect(IFeature* pFeature, void* pParam);
};
