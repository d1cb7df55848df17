// The ICT host's variants of four CAM commands, each replacing one operation of its base so that
// the ICT objects take part: "OutputDXF" also draws test parts (outline or rectangle, feet and
// name) and test probes; "CreatePanelResult" also copies each entry's wiring map with its
// numbers raised by 10000 per entry; "AnalyzeNet" removes redundant pads with the ICT remover;
// "SelectedFeatureToOutput" also describes test parts.
#pragma once

#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_CreatePanelResult.h>
#include <strakel/Function_OutputDXF.h>
#include <strakel/Function_SelectedFeatureToOutput.h>
#include <strakel/OutputDXF.h>

class ITestPart;

/// The DXF writer that adds the test parts and probes of a test layer.
class CIctOutputDXF : public COutputDXF {
public:
  using COutputDXF::COutputDXF;

protected:
  /// The base's test pads; then per live test part its outline surface or rectangle and its
  /// name on the "<layer>Lines" layer and its live feet as flashes; then live probes as circles.
  int OutputEntity_TestLayer(COutputText& file, ITestLayer* pLayer, int nBlockBase) override;

private:
  void OutputTestPart(COutputText& file, ITestPart* pPart, IDCodeManager* pTable, IText* pText, int nBlockBase,
                      const CString& sLayer, const CString& sLines);
};

class CFunction_IctOutputDXF : public CFunction_OutputDXF {
public:
  int Output(IFunctionModuleInfo* pInfo, CPtrArray& layers, CString& sPath, int nUnit) override;
};

class CFunction_IctCreatePanelResult : public CFunction_CreatePanelResult {
public:
  /// Map numbers of one entry stay below this; entry i's are raised by i times it.
  static constexpr int ENTRY_NUMBER_SPAN = 10000;

protected:
  /// The base's features, then the source's wiring map appended to the new layer's.
  void FillLayer_Graphic(IPhysicLayer* pNew, IPhysicLayer* pSource, IFunctionModuleInfo* pInfo, int nEntry) override;
};

class CFunction_IctAnalyzeNet : public CFunction_AnalyzeNet {
public:
  /// The ICT redundant-pad remover.
  void* GetRemoveRedundantPadsObj() override;
};

class CFunction_IctSelectedFeatureToOutput : public CFunction_SelectedFeatureToOutput {
public:
  /// The base's text; a test part as its name, angle and foot count.
  BOOL GetFeatureDes(IFeature* pFeature, CString& sText, IFunctionModuleInfo* pInfo) override;
};
