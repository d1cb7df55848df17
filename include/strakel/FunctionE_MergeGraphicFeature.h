// CFunctionE_MergeGraphicFeature: the line-to-surface tool. A right click turns every selected
// line of the current graphic layer into a filled surface of the line's track outline (round
// ends) and adds the surfaces to the layer under one undo record; the lines stay.
#pragma once

#include <base/Collections.h>

#include "FunctionE_SelectArea.h"
#include "StrakelExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class ILine;
class IPhysicLayer;
class ISurface;

class STRAKEL_API CFunctionE_MergeGraphicFeature : public CFunctionE_SelectArea {
public:
  CFunctionE_MergeGraphicFeature();

  /// 0 without a current graphic layer or without a selected line (the context menu shows).
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

private:
  /// Walks the features from the last to the first: each line's surface is appended to the
  /// surfaces; every other feature leaves the feature array.
  void ConvertToSurfaces(IFunctionModuleInfo* pInfo, CPtrArray& features, IDCodeManager* pDCodes, CPtrArray& surfaces);
  /// A new surface (count 1) of the line's outline, 100 units wide for an unknown aperture.
  ISurface* ConvertLineToSurface(ILine* pLine, IDCodeManager* pDCodes, ICreateGraphicObj* pFactory);
  /// Appends the surfaces to the layer's last positive logic layer (which takes the references).
  void AddSurfaces(IPhysicLayer* pLayer, CPtrArray& surfaces);
};
