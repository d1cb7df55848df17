// The layer commands that act on the layer list as a whole: "LayerSetting" edits every layer's
// name, type, colours, drill span and place in one table; "EditLogicLayer" composes
// single-logic-layer layers into a new stacked layer or splits a stacked layer into one new
// layer per logic layer; "DeleteLayers" removes the layers the user ticks, after asking;
// "ShowSide" flips the view between the top and the bottom side of the board.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/String.h>

#include "StrakelExport.h"

class IDCodeManager;
class ILayerList;
class ILogicLayer;

class STRAKEL_API CFunction_LayerSetting : public CFunctionModuleBase {
public:
  /// The "Layer setting" dialog, which applies what it shows; after OK the document is modified.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class STRAKEL_API CFunction_EditLogicLayer : public CFunctionModuleBase {
public:
  static constexpr int MODE_COMPOSE = 0;
  static constexpr int MODE_DECOMPOSE = 1;

  /// The "Logic layer edit" dialog; after OK the new layers join the end of the list. Sources
  /// stay as they are, so the user undoes by deleting the new layers.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  int GetMode() const { return m_nMode; }

  /// One new graphic layer named sName with one logic layer per source, in order, copied from
  /// the source's first logic layer and positive where flags[k] is non-zero.
  static void LayerComposite(ILayerList* pList, CArray<int, int>& indices, CArray<int, int>& flags, CString& sName);
  /// One new graphic layer per logic layer of the source, named "<name>_<n>p" or "_<n>n" after
  /// the copied polarity, each with one positive logic layer.
  static void CompositeToLayer(ILayerList* pList, int nIndex);
  /// Renumbers the apertures of a copied logic layer into its new layer's table; D-codes up to 9
  /// (no aperture) and numbers the source does not define keep their number.
  static void CopyDM(IDCodeManager* pSource, IDCodeManager* pDest, ILogicLayer* pLogic);

private:
  int m_nMode = MODE_COMPOSE;
};

class STRAKEL_API CFunction_DeleteLayers : public CFunctionModuleBase {
public:
  /// The "Remove layers" dialog, a Yes/No question naming what goes, then the removal from the
  /// last layer to the first.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class STRAKEL_API CFunction_ShowSide : public CFunctionModuleBase {
public:
  /// Hides one side's layers, shows the matching layers of the other side and moves the work
  /// layer across; from no side (or no work layer) to the top side.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

private:
  static void NotShowAllLayer(ILayerList* pList);
  static void ShowLayer(ILayerList* pList, UINT nType);
  static int HasLayerShow(ILayerList* pList, UINT nType);
};
