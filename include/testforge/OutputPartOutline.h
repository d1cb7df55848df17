// CFunction_OutputPartOutline: the command "OutputPartOutline", which writes for each chosen
// side a DXF drawing for the fixture plates of that side: component outlines in layers by
// height, the drilled pins of the other side, the test probes, guide and assistant pins, the
// board outline, masked vias and via pads, the drill layers that reach the side, the surface-
// mount pads and the silkscreen; every live step unit adds its copies.
//
// CFunction_OutputAssistHoleCheck: the command "OutputAssistHoleCheck", the same drawing for
// checking guide and assistant holes: one "NC-COMPAREA" layer of component areas and the other
// side's drilled pins, the chosen probe types, outline, drill layers and surface-mount pads.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include <vector>

#include "TestforgeExport.h"

class ICreateGraphicObj;
class IIctGraphicData;
class ILayer;
class IPart;
class IPhysicLayer;
class IProbe;
class IUnit;

class TESTFORGE_API CFunction_OutputPartOutline : public CThreadFunctionModule {
public:
  /// The seven settings from "Vexa-ICT\Testforge\" + sName, each applied when present.
  explicit CFunction_OutputPartOutline(const char* pszName = "OutputPartOutline");
  ~CFunction_OutputPartOutline() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Marks the component pads when a via option is on, then writes each chosen side.
  virtual BOOL Output(IFunctionModuleInfo* pInfo, CString& sTopPath, CString& sBottomPath);
  /// Adds one side's features, moved into the unit when one is given, to the layers.
  virtual BOOL BuildSideLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit);
  /// The height layers: outlines grouped by height within the tolerance, tallest first.
  virtual BOOL BuildHeightLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit);
  /// Whether a guide or assistant pin goes into the AssistProbe layer.
  virtual BOOL IsAssistProbeOutput(IProbe* pProbe);

  /// Builds the side (and its copies in every live step unit) and writes it; FALSE when
  /// nothing was built or the file could not be written.
  BOOL OutputSide(IFunctionModuleInfo* pInfo, const CString& sPath, BOOL bTop);
  void CollectSideLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers);
  /// The first Top (or Bottom) layer; null when there is none.
  static IPhysicLayer* GetSideLayer(IFunctionModuleInfo* pInfo, BOOL bTop);
  /// The side's live components in list order, test points only with m_bOutputTP.
  std::vector<IPart*> CollectSideParts(IFunctionModuleInfo* pInfo, BOOL bTop) const;
  /// Tallest first; equal heights keep their order.
  static void SortPartsByHeight(std::vector<IPart*>& parts);
  /// The first layer of the set named exactly so; null when none is.
  static IPhysicLayer* FindLayer(const CPtrArray& layers, const char* pszName);

  LONG m_nTol;
  BOOL m_bTop = FALSE;
  BOOL m_bBottom = FALSE;
  LONG m_nDefaultLineWidth;
  BOOL m_bOutputTP = FALSE;
  BOOL m_bOutputAssistProbe = FALSE;
  BOOL m_bOutputVia = FALSE;
  BOOL m_bOutputPad = FALSE;
  CString m_sName;
  UINT m_nUnit = 0;

protected:
  /// The layer of the set with that name, made and appended when missing.
  static IPhysicLayer* FindOrMakeLayer(IFunctionModuleInfo* pInfo, CPtrArray& layers, const char* pszName);
  /// The full circles of the other side's drilled pins, into the layer.
  void AddOtherSidePins(IFunctionModuleInfo* pInfo, BOOL bTop, IPhysicLayer* pLayer, IUnit* pUnit) const;
  /// The nail symbols of the test probes (first array) or the guide and assistant pins.
  void AddProbes(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit, BOOL bAssist);
  void AddBoardOutline(IFunctionModuleInfo* pInfo, CPtrArray& layers, IUnit* pUnit) const;
  /// The masked pads of no component pin: with holes as VIA circles, without as PAD copies.
  void AddMaskedPads(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit, BOOL bHoles) const;
  void AddDrillLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers) const;
  void AddSmdPads(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit) const;
  void AddSilkscreen(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers) const;
  /// Stores the options the user has just confirmed, so that they are kept however the program ends.
  void StoreConfirmedOptions();

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

class TESTFORGE_API CFunction_OutputAssistHoleCheck : public CFunction_OutputPartOutline {
public:
  CFunction_OutputAssistHoleCheck();

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  /// Test points take part (stored so); the sides, without pad marking.
  BOOL Output(IFunctionModuleInfo* pInfo, CString& sTopPath, CString& sBottomPath) override;
  BOOL BuildSideLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit) override;
  /// A new "NC-COMPAREA" layer with the side's component outlines and the other side's
  /// drilled pins; FALSE, adding nothing, when the side has no components.
  BOOL BuildHeightLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit) override;
  /// Guide pins by the guide-pin types, all other pins by the assistant-pin types.
  BOOL IsAssistProbeOutput(IProbe* pProbe) override;

  /// Per probe type index, non-zero: drawn. Replaced at every confirmed run; not stored.
  CByteArray m_guideTypes;
  CByteArray m_assistTypes;
};

/// A new OutputPartOutline module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputPartOutline();
/// A new OutputAssistHoleCheck module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputAssistHoleCheck();
