// The Jet and TRI writers and option dialogs as the tester output command makes and shows them.
#include "jettri/JetTriWriters.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputJet.h>
#include <testforge/OutputTRI.h>

#include <memory>

#include "jettri/JetTriDlg.h"

namespace {

// Connects the Jet and TRI writers and their option dialogs to the tester writer table. Each
// dialog function loads its dialog from the command, shows it, and copies the result back on OK;
// FALSE means the user cancelled. TRI may show a second dialog for transistor kinds and values,
// which works on the command's device table and its kind list.
IPartManager* PartsOf(IFunctionModuleInfo* pInfo) {
  auto* pBoard = pInfo == nullptr ? nullptr : dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pBoard == nullptr ? nullptr : pBoard->GetPartManager();
}

BOOL RunJetDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
  COutputJetDlg dlg;
  dlg.FromOptions(command);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToOptions(command);
  return TRUE;
}

// The six transistor values come from the command's device table and go back into it.
BOOL RunTransistorDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo* pInfo) {
  CTransistorSettingDlg dlg;
  dlg.m_pParts = PartsOf(pInfo);
  CDeviceSettingTable& table = command.m_deviceTable;
  for (int i = 0; i < CTransistorSettingDlg::kValueCount; ++i)
    dlg.m_asValues[i] = table.GetText(CTransistorSettingDlg::kValueTexts[i]);
  if (dlg.DoModal() != IDOK) return FALSE;
  // Device texts are numbered from 1 while m_asText is indexed from 0, hence the minus one: text
  // 17 is stored in m_asText[16].
  for (int i = 0; i < CTransistorSettingDlg::kValueCount; ++i)
    table.m_asText[CTransistorSettingDlg::kValueTexts[i] - 1] = dlg.m_asValues[i];
  command.m_abTransKindByPart.Copy(dlg.m_abKinds);
  return TRUE;
}

BOOL RunTriDialogs(CFunction_OutputIctTest& command, IFunctionModuleInfo* pInfo) {
  // Kinds from an earlier run are dropped first. Without this, a run that does not show the
  // transistor dialog would still carry the old choices, and they take precedence over the part
  // descriptions in the TRI writer.
  command.m_abTransKindByPart.RemoveAll();
  COutputTriDlg dlg;
  dlg.FromOptions(command);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToOptions(command);
  // Cancelling the transistor dialog cancels the whole run, although the options of the first
  // dialog are already stored in the command by then.
  return !command.m_bTransistorExtraStep || RunTransistorDialog(command, pInfo);
}

}  // namespace

void AddJetTriWriters(TesterWriterTable& table) {
  table.jet = [](const JetWriterArgs& args) -> WriterPtr { return std::make_unique<COutputJet>(args); };
  table.tri = [](const TriWriterArgs& args) -> WriterPtr { return std::make_unique<COutputTRI>(args); };
  table.dialogs[TESTER_JET] = RunJetDialog;
  table.dialogs[TESTER_TRI] = RunTriDialogs;
}
