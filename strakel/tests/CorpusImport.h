// Imports a board folder of the corpus through the data-input command, as a person does: the
// import dialog is answered by a script (one folder, the files matching a pattern) and the
// command runs on its worker while this thread serves the windows.
#pragma once

#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/WorkerBusy.h>
#include <gtest/gtest.h>
#include <testing/HangGuard.h>
#include <strakel/Function_DataInput.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <string>
#include <utility>

#include "NetTestHost.h"
#include "res/StrakelResource.h"

namespace corpus {

// Ids of the import library's "Import Gerber/Drl" dialog and its controls.
constexpr UINT kImportDialog = 13000;
constexpr int kFolderEdit = 1087;
constexpr int kIncludeEdit = 1427;
constexpr int kApplyButton = 1430;

// The Allegro board's files by name: four copper layers, masks, silk, paste and the through-hole
// drill file; the drawings stay documents.
inline constexpr std::pair<const char*, int> kAllegroLayerTypes[] = {{"l1_primary", LAYER_TYPE_TOP},
                                                                     {"l2_gnd", LAYER_TYPE_SIGNAL},
                                                                     {"l3_vcc", LAYER_TYPE_SIGNAL},
                                                                     {"l4_secondary", LAYER_TYPE_BOTTOM},
                                                                     {"mask_prm", LAYER_TYPE_SOLDERMASK_TOP},
                                                                     {"mask_sec", LAYER_TYPE_SOLDERMASK_BOTTOM},
                                                                     {"silk_prm", LAYER_TYPE_SILKSCREEN_TOP},
                                                                     {"silk_sec", LAYER_TYPE_SILKSCREEN_BOTTOM},
                                                                     {"paste_prm", LAYER_TYPE_PASTE_TOP},
                                                                     {"paste_sec", LAYER_TYPE_PASTE_BOTTOM},
                                                                     {"ncdrill", LAYER_TYPE_DRILL}};

// Runs the command on its worker while this thread serves the windows, as the frame does;
// false only when it hangs.
inline bool RunToEnd(CFunction_DataInput& command, IFunctionModuleInfo* pHost) {
  command.OnCommand(pHost);
  return AfxPumpMessagesUntil(
      [&] {
        CString s;
        return command.IsDoing(s) == 0 && !CWorkerBusy::IsBusy();
      },
      vx::test::kHangGuardMs);
}

// Imports every file of the folder whose name matches the pattern through the command.
inline void ImportFolder(nettest::CNetTestHost& host, const std::string& sFolder, const char* pszInclude) {
  using vx::test::CDialogDriver;
  vx::test::Prompts().ExpectDialog(kImportDialog, vx::test::DriveDialog([&](CDialogDriver& d) {
                                     d.Type(kFolderEdit, sFolder.c_str());
                                     d.Type(kIncludeEdit, pszInclude);
                                     d.Press(kApplyButton);
                                     d.Press(IDOK);
                                   }));
  // The readers' remarks, if any, end in the error report.
  vx::test::Prompts().ExpectDialog(IDD_ERROR_REPORT, [](const vx::DialogPrompt&) -> INT_PTR { return IDCANCEL; });
  CFunction_DataInput command(0, 0);
  ASSERT_TRUE(RunToEnd(command, &host));
  // A board whose files read without a remark shows no report.
  if (vx::test::Prompts().GetPendingCount() == 1) vx::test::Prompts().Reset();
}

// Types the Allegro board's two copper sides by their file names, leaving the other layers as
// imported.
inline void TypeAllegroSides(ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    for (const auto& [pszName, nType] : kAllegroLayerTypes) {
      if (sName.Find(pszName) >= 0 && (nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM))
        pLayer->SetLayerType(nType);
    }
  }
}

}  // namespace corpus
