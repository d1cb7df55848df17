// Typing the layers of an import in "Layer setting", as a person does after a photoplot import,
// whose files arrive untyped.
#pragma once

#include <DialogScript.h>
#include <strakel/LayerCommands.h>
#include <testing/PromptScript.h>
#include <ui/GridCtrl.h>

#include <cstring>
#include <vector>

#include "NetTestHost.h"
#include "dialog/LayerSettingDlg.h"
#include "res/StrakelResource.h"

namespace corpus {

// The type a person picks in the layer settings for the layers whose name holds the text.
struct LayerTyping {
  const char* pszNamePart;
  const char* pszType;
};

// Each layer takes the type of the first rule its name matches (others stay as they are), a
// drill layer spans every copper layer (0 to 0), and "Default order" sorts the rows by type
// before OK.
inline void TypeLayers(nettest::CNetTestHost& host, const std::vector<LayerTyping>& typing) {
  // Columns of the layer grid.
  constexpr int kName = 1, kType = 3, kFrom = 6, kTo = 7;
  using vx::test::CDialogDriver;
  vx::test::Prompts().ExpectDialog(IDD_LAYER_SETTING, vx::test::DriveDialog([&](CDialogDriver& d) {
                                     CGridCtrl& grid = d.As<CLayerSettingDlg>()->Grid();
                                     for (int nRow = 1; nRow < grid.GetRowCount(); ++nRow) {
                                       const CString sName = grid.GetItemText(nRow, kName);
                                       for (const LayerTyping& rule : typing) {
                                         if (sName.Find(rule.pszNamePart) < 0) continue;
                                         grid.SetItemText(nRow, kType, rule.pszType);
                                         if (std::strcmp(rule.pszType, "Drill") == 0) {
                                           grid.SetItemText(nRow, kFrom, "0");
                                           grid.SetItemText(nRow, kTo, "0");
                                         }
                                         break;
                                       }
                                     }
                                     d.Press(IDC_LAYER_DEFAULT_ORDER);
                                     d.Press(IDOK);
                                   }));
  CFunction_LayerSetting command;
  command.OnCommand(&host);
}

}  // namespace corpus
