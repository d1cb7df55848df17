// CFunction_OutputPanelInfo ("OutputPanelInfo"): writes a panel file: the outline a drill layer
// builds and copies of the chosen layers under the names the user gives them, all moved so that
// the reference point (the outline's centre or a given point) lies at the origin. The board
// never changes. The reference settings live under "Vexa-Cam\Strakel\OuputPanelInfo".
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Geometry.h>
#include <base/Registry.h>

#include "StrakelExport.h"

class ICreateGraphicObj;
class ILayerList;
class IPanel;
class ISurface;

class STRAKEL_API CFunction_OutputPanelInfo : public CFunctionModuleBase {
public:
  CFunction_OutputPanelInfo();
  ~CFunction_OutputPanelInfo() override;
  CFunction_OutputPanelInfo(const CFunction_OutputPanelInfo&) = delete;
  CFunction_OutputPanelInfo& operator=(const CFunction_OutputPanelInfo&) = delete;

  /// Asks in "Output panel", builds the panel and writes it.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// A panel of the outline (moved itself, and referenced by the panel) and copies of the layers
  /// at the indices, named by the names, all moved by minus the reference.
  static IPanel* CreatePanel(ICreateGraphicObj* pFactory, ILayerList* pLayers, CArray<int, int>& layers,
                             CStringArray& names, ISurface* pOutline, CPoint reference);
  /// Writes the panel file in one step; FALSE, with any old file as it was, when it fails.
  static BOOL SavePanel(IPanel* pPanel, CString& sPath);

  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;

  /// 0 the outline's centre, 1 the given point.
  int m_nRefPoint = 0;
  /// The given reference point, absolute board units.
  POINT m_ptRefPoint = {0, 0};

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
