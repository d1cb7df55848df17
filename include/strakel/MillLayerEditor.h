// CMillLayerEditor: copies mill polygons and remarks into one mill layer, reconciling the tool
// tables so that every copied polygon keeps a tool of the same record; carries a polygon's
// outline through a step unit; moves the layer.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

#include "StrakelExport.h"

class CUndoAddOrDeleteFeature;
class ICreateGraphicObj;
class IMillLayer;
class IMillPoly;
class IUnit;

class STRAKEL_API CMillLayerEditor {
public:
  /// The layer gains no reference; it must outlive the editor.
  explicit CMillLayerEditor(IMillLayer* pLayer);
  virtual ~CMillLayerEditor();

  /// Carries the outline from the unit's coordinates to the board's; paths and voids stay.
  static void ConvertByUnit(IMillPoly* pPoly, IUnit* pUnit);
  /// Moves every feature of the layer; nothing when the factory gives no edit object.
  void MoveLayer(ICreateGraphicObj* pFactory, POINT* pOffset);
  /// Copies the live polygons and then the live remarks of pSource, without a record.
  void CopyFeatureToMillLayer(IMillLayer* pSource);
  /// Copies the features of the list, whose tools are those of pSource, unselected: polygons
  /// as features, everything else as remarks. A used tool maps to an identical tool of this
  /// layer, else keeps its number when that is free here, else takes the first free number; a
  /// tool pSource lacks is a 5-mil default. Each copy is pushed to the record when one is given.
  void CopyFeatureToMillLayer(CPtrArray& aFeatures, IMillLayer* pSource, CUndoAddOrDeleteFeature* pUndo);

private:
  int PlaceTool(IMillLayer* pSource, int nTool);

  IMillLayer* m_pLayer;
};
