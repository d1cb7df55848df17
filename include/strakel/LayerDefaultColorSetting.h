// CFunction_LayerDefaultColorSetting: the default line and pad colours of the eight layer types
// that have them (top and bottom copper, masks, silkscreens, drill and rout), kept in the
// registry. Importers colour their new layers with DoDefaultColor. The command
// "LayerDefaultColorSetting" edits the table in the "Layer default color" dialog and applies it
// to the board; "DrlDefaultColorSetting" edits the drawing engine's drill colours.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/WinTypes.h>

#include "StrakelExport.h"

class ILayerList;

class STRAKEL_API CFunction_LayerDefaultColorSetting : public CFunctionModuleBase {
public:
  /// Line (even index) and pad (odd index) colours of the eight types.
  static constexpr int COLOR_COUNT = 16;
  /// A stored colour that means "the built-in default".
  static constexpr COLORREF AUTOMATIC = 0xFFFFFFFF;
  static const char* const REG_KEY;

  /// Reloads the user's colours from the registry.
  CFunction_LayerDefaultColorSetting();
  /// Stores the user's colours.
  ~CFunction_LayerDefaultColorSetting() override;
  CFunction_LayerDefaultColorSetting(const CFunction_LayerDefaultColorSetting&) = delete;
  CFunction_LayerDefaultColorSetting& operator=(const CFunction_LayerDefaultColorSetting&) = delete;

  /// The dialog; after OK the new colours go to every layer of the board.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The colours of a layer type; false (both left as they are) for a type without defaults.
  static bool GetLayerDefaultColor(UINT nType, COLORREF& crLine, COLORREF& crPad);
  /// Colours every layer of a type with defaults; the listeners hear of it when any changed.
  static void DoDefaultColor(ILayerList* pList);
  /// Gives each layer of the list its type's colours; true when any layer changed.
  static bool AssignDefaultColor(ILayerList* pList);

  /// The built-in defaults, in index order.
  static void DefaultColor(COLORREF* pColors);
  /// The user's colours as the colour dialog edits them (AUTOMATIC for a default).
  static void GetColors(COLORREF* pColors);
  static void SetColors(const COLORREF* pColors);

private:
  static COLORREF GetColor(int nIndex);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

class STRAKEL_API CFunction_DrlDefaultColorSetting : public CFunctionModuleBase {
public:
  /// The "Drill default color" dialog over the board view's drawing engine, which applies it.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};
