// CFunction_OutputDocInfo: the command "OutputDocInfo", which writes the document-information
// file (".vdi"): two test layers made for the occasion ("TopTest", "BotTest") with a test part
// per component, a test pad per via and a test probe per assistant pin of the chosen types, the
// net names they share, and copies of the chosen layers as document layers.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/String.h>
#include <common/QvRef.h>

#include <vector>

#include "TestforgeExport.h"

class ILayer;
class IIctPhysicLayer;
class IPartManager;
class IPhysicLayer;
class IProbeDB;
class ITestLayer;

class TESTFORGE_API CFunction_OutputDocInfo : public CFunctionModuleBase {
public:
  /// The settings from "Vexa-ICT\Testforge\OutputDocInfo", each applied when present.
  CFunction_OutputDocInfo();
  ~CFunction_OutputDocInfo() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Builds and saves the file in one step; FALSE, with the old file kept and the failure
  /// named, when it cannot be saved.
  BOOL WriteDocInfoFile(IFunctionModuleInfo* pInfo, const CString& sPath, const CByteArray& assistTypes,
                        const CArray<int, int>& layerIndexes);

  BOOL m_bAssist = TRUE;
  BOOL m_bPart = FALSE;
  BOOL m_bVia = FALSE;

private:
  struct RUN;
  void AddPartTestParts(RUN& run);
  void AddViaTestPads(RUN& run, ITestLayer* pTest, IIctPhysicLayer* pLayer);
  void MarkPadNumbers(RUN& run, IIctPhysicLayer* pLayer);
  void AttachNetNames(RUN& run);
  void AddAssistTestProbes(RUN& run, ITestLayer* pTest, IIctPhysicLayer* pLayer, const CByteArray& assistTypes);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputDocInfo module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputDocInfo();
