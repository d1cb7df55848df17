// CFunction_CreatePanelResult ("CreatePanelResult"): flattens the work panel layer: for each
// layer name and kind the user ticks in "Panel->result", one new layer holding that layer's
// features from every live panel entry, optionally with the holes of a fixture hole layer moved
// by an adjustable offset ("around holes"). The new layers join the end of the list; no undo
// record is kept (they can be deleted). A derived command replaces FillLayer_Graphic to carry
// more than the features.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Collections.h>
#include <base/Geometry.h>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDrlLayer;
class IGraphicData;
class ILayer;
class IPanelLayer;
class IPhysicLayer;

/// What the dialog hands back: per row its name, LAYER_KIND, whether it is ticked and its hole
/// layer (IDrlLayer* or null).
struct PANEL_RESULT_ROWS {
  CStringArray names;
  CDWordArray kinds;
  CByteArray checked;
  CPtrArray around;
};

class STRAKEL_API CFunction_CreatePanelResult : public CFunctionModuleBase {
public:
  CFunction_CreatePanelResult();
  ~CFunction_CreatePanelResult() override;
  CFunction_CreatePanelResult(const CFunction_CreatePanelResult&) = delete;
  CFunction_CreatePanelResult& operator=(const CFunction_CreatePanelResult&) = delete;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Creates, fills, names, colours and appends a layer per ticked row; the hole layers count
  /// only with m_bAddAroundHoles. Notifies the list and marks the document once when a layer was
  /// made; returns how many.
  int CreateResultLayers(IFunctionModuleInfo* pInfo, IPanelLayer* pPanel, const PANEL_RESULT_ROWS& rows);
  /// The work layer when it is a panel layer, else null.
  static IPanelLayer* GetPanelLayer(IGraphicData* pData);

  /// Board units; the step of "Adjust position".
  int m_nAroundDistance;
  int m_bAddAroundHoles = 0;
  int m_bComposeTool = 1;
  /// The shift of the around-holes copy, board units.
  POINT m_ptAroundOffset = {0, 0};

protected:
  /// Copies the source's live features of all its logic layers, with their apertures, into the
  /// new layer's positive logic layer. nEntry is the panel entry's index.
  virtual void FillLayer_Graphic(IPhysicLayer* pNew, IPhysicLayer* pSource, IFunctionModuleInfo* pInfo, int nEntry);

private:
  void FillLayer(ILayer* pNew, const CString& sName, IPanelLayer* pPanel, ICreateGraphicObj* pFactory,
                 IDrlLayer* pAround, IFunctionModuleInfo* pInfo);
  void AddAroundHoles(ILayer* pNew, ICreateGraphicObj* pFactory, IDrlLayer* pAround);
};
