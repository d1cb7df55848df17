// What the drawing tools share: the current layer and the D-code pane's choice, the board
// rectangle of a new feature, handing an "Add feature" record to the undo window, lengths typed
// in the display unit and the XOR preview's outline style.
#pragma once

#include <base/Geometry.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>
#include <common/Saturate.h>

class CUndoAddOrDeleteFeature;
class IDraw;
class IFeature;
class IFunctionModuleInfo;
class ILayer;
class IUnitInfo;

namespace addtool {

/// The current layer of the board's layer list, without a reference; null when none.
ILayer* CurrentLayer(IFunctionModuleInfo* pInfo);
/// The layer's kind, -1 for none.
int KindOf(ILayer* pLayer);
/// The D-code or tool picked in the D-code pane; -1 when nothing is picked or the host has no pane.
int PaneSelection(IFunctionModuleInfo* pInfo);
/// The board rectangle of a feature of the layer: graphic features by their aperture, drill
/// features by their tool, others by their own extent.
RECT FeatureRect(IFeature* pFeature, ILayer* pLayer);
/// Repaints the board rectangle of a new feature.
void InvalidateFeature(IFunctionModuleInfo* pInfo, IFeature* pFeature, ILayer* pLayer);
/// Hands a record holding features to the undo window and marks the document modified; an empty
/// record is dropped. Returns true when the record was kept.
bool Commit(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> pRecord);
/// Adds one feature as its own undo step.
void CommitOne(IFunctionModuleInfo* pInfo, IFeature* pFeature);
/// A length of the display unit in board units; false when it is not a number or lies outside
/// the board's 32-bit range.
bool BoardLength(IUnitInfo* pUnitInfo, double fValue, LONG& nBoard);
/// A board length in the display unit, as the dialogs show it.
double DisplayLength(IUnitInfo* pUnitInfo, LONG nBoard);

/// Switches the drawing engine to outlines while it lives.
class COutlineStyle {
public:
  explicit COutlineStyle(IDraw* pDraw);
  ~COutlineStyle();
  COutlineStyle(const COutlineStyle&) = delete;
  COutlineStyle& operator=(const COutlineStyle&) = delete;

private:
  IDraw* m_pDraw;
  int m_nPrevious;
};

}  // namespace addtool

namespace addtool {
/// The "Add Line" dialog over the width and colour of coloured lines; true after "OK", with
/// both changed.
bool EditColorLine(IFunctionModuleInfo* pInfo, COLORREF& crColor, LONG& nWidth);
}  // namespace addtool
