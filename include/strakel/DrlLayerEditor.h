// CDrlLayerEditor: adds drilled features to one drill layer by size rather than by tool number,
// keeping the tool table consistent: it finds or creates the tool of each size (sizes within 10
// board units share a tool), renumbers tools, takes over another layer's tool definitions and
// copies features from another drill layer.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>

#include "StrakelExport.h"

class CUndoAddOrDeleteFeature;
class ICreateGraphicObj;
class IDrlArc;
class IDrlCircle;
class IDrlHole;
class IDrlLayer;
class IDrlSlot;

class STRAKEL_API CDrlLayerEditor {
public:
  /// Sizes that differ by at most this many board units use the same tool.
  static constexpr int kSizeTolerance = 10;

  /// The layer gains no reference; it must outlive the editor.
  explicit CDrlLayerEditor(IDrlLayer* pLayer);
  virtual ~CDrlLayerEditor();

  /// The first tool within the tolerance of the size, else a new tool of that size in the first
  /// free number.
  int AddToolBySize(long nSize);
  // The returned features belong to the layer: callers must not release them.
  IDrlHole* AddDrlHole(POINT* pCenter, long nSize);
  IDrlSlot* AddDrlSlot(POINT* pBegin, POINT* pEnd, long nSize);
  IDrlCircle* AddDrlCircle(POINT* pCenter, long nDiameter, long nSize);
  /// Angles in degrees; a negative sweep runs clockwise.
  IDrlArc* AddDrlArc(POINT* pCenter, long nRadius, float fStart, float fSweep, long nSize);
  /// Four slots along the sides: top, right, bottom, left.
  void AddRect(CRect& rect, long nSize);

  /// Every tool of this layer takes the record of the other layer's tool of its size; with bMap
  /// the matched tools also take the other layer's numbers. Sizes the other layer lacks are
  /// appended to aMissing once each; returns how many of this layer's tools had no match.
  int CopyToolInfo(IDrlLayer* pOther, int bMap, CDWordArray& aMissing);
  /// map[i] is the new number of tool i (0 or out of range: keep). Tools and every feature,
  /// deleted ones included, follow. A tool whose target is taken by a staying tool displaces
  /// it; of two tools sent to one number the first wins. A displaced tool and a losing tool
  /// move, with their features, to the first free number.
  void SortTool(const CDWordArray& map);
  /// Renumbers the tools 1, 2, 3 ... by ascending size.
  void SortToolBySize();

  /// Copies every live feature of the source layer, without a record.
  void CopyFeatureToDrlLayer(IDrlLayer* pSource, int bMatchTool);
  /// Copies the features, which belong to pSource, unselected into this layer, each pushed to
  /// the record when one is given. A used tool maps to an equal tool here (with bMatchTool),
  /// else keeps its number when that is free here, else takes the first free number; a tool
  /// the source lacks is a 5-mil default.
  void CopyFeatureToDrlLayer(CPtrArray& aFeatures, IDrlLayer* pSource, CUndoAddOrDeleteFeature* pUndo, int bMatchTool);

  /// Moves every feature of the layer by the offset.
  void MoveLayer(ICreateGraphicObj* pFactory, POINT* pOffset);

private:
  int PlaceTool(IDrlLayer* pSource, int nTool, int bMatchTool);

  IDrlLayer* m_pLayer;
};
