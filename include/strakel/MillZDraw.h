// "MillZDraw": how the work layer is displayed. On a mill layer, "Mill show by z" chooses per
// depth whether it shows and with which fill pattern and colour, and the hatch lines; on a panel
// layer, "Panel preview" chooses the layers drawn inside the panels. Other layers: nothing.
#pragma once

#include <FunctionModuleBase.h>

#include "StrakelExport.h"

class IMillLayer;
class IPanelLayer;

class STRAKEL_API CFunction_MillZDraw : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// After OK the view repaints and the document is modified.
  void MillZDraw(IFunctionModuleInfo* pInfo, IMillLayer* pLayer);
  void PanelGraphicDraw(IFunctionModuleInfo* pInfo, IPanelLayer* pLayer);
};
