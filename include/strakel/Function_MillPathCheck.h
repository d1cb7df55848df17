// CFunction_MillPathCheck: the command "MillPathCheck". Lists the mill polygons of the current
// mill layer whose tool path does not go round their outline: the first loop of the path has
// another number of vertices than the outline, or there is no path. Changes nothing.
#pragma once

#include <FunctionModuleBase.h>

#include "StrakelExport.h"

class IMillLayer;
class IMillPoly;

class STRAKEL_API CFunction_MillPathCheck : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void DoCheck(IFunctionModuleInfo* pInfo, IMillLayer* pLayer);
  /// The vertices of the path's first loop: up to the first vertex again or a pen-up.
  static int GetPathVertexCount(IMillPoly* pPoly);
};
