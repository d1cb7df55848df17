// CFunctionE_ManualConvertLinePad: the tool "E_ManualConvertLinePad". The user selects pads,
// lines, arcs and surfaces of the current graphic layer; a right click hands them to the
// line-to-pad service, which asks for the pad in its "Line-pad Convert" dialog and converts the
// selection and its copies on the layer.
#pragma once

#include "FunctionE_SelectArea.h"
#include "StrakelExport.h"

class STRAKEL_API CFunctionE_ManualConvertLinePad : public CFunctionE_SelectArea {
public:
  CFunctionE_ManualConvertLinePad();

  /// "Line-PAD convert".
  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// 0 without a current graphic layer or a selection (the view shows its context menu).
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Pads, lines, arcs and surfaces.
  static BOOL ManualConvertLinePad_CanSelect(IFeature* pFeature, void* pParam);
};
