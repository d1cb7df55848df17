// Free drawing on the wiring map: coloured lines, rectangles and texts added to the current
// map, copied (also to the other side), deleted and mirrored.
#pragma once

#include <corekit/OptionValues.h>
#include <strakel/FunctionE_AddLine.h>
#include <strakel/FunctionE_AddRect.h>
#include <strakel/FunctionE_AddText.h>
#include <strakel/FunctionE_CopyFeature.h>
#include <strakel/FunctionE_DeleteFeature.h>

#include "WireweaveExport.h"

class IMapManager;

/// The map of the current layer when it is a map layer with a map manager, else null.
WIREWEAVE_API IMapManager* CurrentDrawingMap(IFunctionModuleInfo* pInfo);

class WIREWEAVE_API CFunctionE_AddLineInMap : public CFunctionE_AddLine {
public:
  /// Follows the mouse; without a map the half-done line is dropped.
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  /// One colour line of the line tool's width and colour in the map; null without a map.
  IFeature* DoAdd_Line(IFunctionModuleInfo* pInfo, CPoint& from, CPoint& to) override;
};

class WIREWEAVE_API CFunctionE_AddRectInMap : public CFunctionE_AddRect {
public:
  /// Starts the tool with the line parameter dialog.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  /// Four colour lines, top, right, bottom, left, as one undo step.
  void DoAdd_Rect(IFunctionModuleInfo* pInfo, CRect& rect, LONG nRadius) override;
};

class WIREWEAVE_API CFunctionE_AddTextInMap : public CFunctionE_AddText {
public:
  /// Settings under "Vexa-ICT\Wireweave\AddTextInMap".
  CFunctionE_AddTextInMap();
  int DoAddText(IFunctionModuleInfo* pInfo, IText* pText) override;
};

class WIREWEAVE_API CFunctionE_CopyFeatureInMap : public CFunctionE_CopyFeature {
public:
  int IsWorkLayerOnly() override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Into the target layer's map: colour lines and texts; a non-graphic layer takes nothing.
  int DoOffset_AddToLayer(IFeature* pFeature, ILayer* pLayer) override;
  /// "Copy to the other side?": on Yes, clones of the selection go to the opposite side's map
  /// as one undo step.
  int CopyToOtherLayer(IFunctionModuleInfo* pInfo) override;

  static BOOL MapDrawing_CanSelect(IFeature* pFeature, void* pParam);
};

class WIREWEAVE_API CFunctionE_DeleteFeatureInMap : public CFunctionE_DeleteFeature {
public:
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Texts, nail descriptions and colour lines.
  static BOOL DeleteInMap_CanSelect(IFeature* pFeature, void* pParam);
};

/// The mirror settings, stored with the tip parameters.
struct MAP_MIRROR_SETTING {
  int m_bTextRelOwnerCenter = 0;
  int m_iMirrorOrient = 0;
  int m_iRelPointType = 0;
  POINT m_ptRel = {0, 0};
};

class WIREWEAVE_API CFunctionE_MirrorFeatureInMap : public CFunctionE_SelectArea {
public:
  /// Loads the settings from "Vexa-ICT\Wireweave\TidyStepText".
  CFunctionE_MirrorFeatureInMap();
  /// Stores them there.
  ~CFunctionE_MirrorFeatureInMap() override;

  int GetCommandStr(CString& sText) override;
  int IsWorkLayerOnly() override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// After a selection: "Mirror", then the mirroring.
  void EndSelect(IFunctionModuleInfo* pInfo, CRect& rcDirty) override;

  /// Mirrors the texts and colour lines with the settings; the number mirrored.
  int MirrorFeatures(IFunctionModuleInfo* pInfo, const CPtrArray& features);

  MAP_MIRROR_SETTING m_setting;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_AddLineInMap();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_AddRectInMap();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_AddTextInMap();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_CopyFeatureInMap();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_DeleteFeatureInMap();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_MirrorFeatureInMap();
