// CFunctionE_ModifyMill ("E_ModifyMill"): changes the tool, Z value and trim tool of the selected
// mill polygons through "Change mill", as one undo step; paths are rebuilt for the new values.
#pragma once

#include <base/Array.h>

#include "FunctionE_MillPolyBase.h"

class IMillFeature;

class STRAKEL_API CFunctionE_ModifyMill : public CFunctionE_MillPolyBase {
public:
  int GetCommandStr(CString& sText) override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// The distinct tools, Z values and (of mill polygons) trim tools of the mill features,
  /// ascending.
  static void StatisMillInfo(const CPtrArray& features, CArray<int, int>& aTools, CArray<int, int>& aZ,
                             CArray<int, int>& aTrimTools);
  /// Applies the chosen values to one feature; true when it changed.
  bool ModifyMill(IMillFeature* pFeature, IMillLayer* pLayer);

private:
  int m_nTool = 1;
  int m_nTrimTool = 1;
  int m_nZ = 0;
  BOOL m_bTool = FALSE;
  BOOL m_bZ = FALSE;
  BOOL m_bTrimTool = FALSE;
};
