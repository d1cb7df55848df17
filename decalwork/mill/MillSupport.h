// What the pin drill and the outline mill share: the new layers they append, the tool record of
// their mill layers, the undo step that takes the new layers away and brings them back, and the
// step units a run goes through after the board.
#pragma once

#include <IUndo.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

class IFunctionModuleInfo;
class ILayer;
class ILayerList;
class IMillLayer;
class IUnit;
struct MILL_TOOL;

/// Tool numbers a mill layer keeps.
constexpr int kMinMillTool = 1;
constexpr int kMaxMillTool = 10000;

/// The tool record of the pin and outline mill layers: the size, then 300, 2500, 6000 and 2 mm.
MILL_TOOL PocketTool(LONG nSize);

/// A new layer of the kind appended to the list, named, in one random colour; null when the
/// list cannot make it.
ILayer* AppendLayer(ILayerList* pList, int nKind, const CString& sName);

/// A new mill layer with the plate thickness and the tool.
IMillLayer* AppendMillLayer(ILayerList* pList, const CString& sName, LONG nThickness, int nTool, LONG nToolSize);

/// The board (null) and then every live step unit of the list.
std::vector<IUnit*> BoardAndUnits(ILayerList* pList);

/// Layers a command appended: undo takes them out of the list, redo puts them back where they
/// were. The record keeps a reference on each.
class CUndoAddLayers : public IQvUnknownImpl<IUndo> {
public:
  CUndoAddLayers(const CString& sDescription, ILayerList* pList);

  void Add(ILayer* pLayer);
  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override { sText = m_sDescription; }

private:
  struct Entry {
    CQvRef<ILayer> layer;
    int nIndex;
  };
  void Changed(IFunctionModuleInfo* pInfo);

  CString m_sDescription;
  ILayerList* m_pList;
  std::vector<Entry> m_layers;
};

/// Tells the list's listeners, gives the record to the undo window, redraws the view and marks
/// the document modified.
void HandOverLayers(IFunctionModuleInfo* pInfo, ILayerList* pList, CQvRef<CUndoAddLayers> undo);
