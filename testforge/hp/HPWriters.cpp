// The HP 3070 writer and its dialog as the tester output command makes and shows them.
#include "hp/HPWriters.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <testforge/OutputHP3070.h>
#include <testforge/OutputIctTest.h>

#include <memory>

#include "hp/OutputHP3070Dlg.h"

namespace {

// Connects the HP 3070 to the tester output command through the writer table: a factory that
// builds the writer from its arguments, and a function that shows the dialog. The dialog is filled
// from the command's options, which change only after OK.
BOOL HasStepUnits(IFunctionModuleInfo* pInfo) {
  IGraphicData* pBoard = pInfo == nullptr ? nullptr : pInfo->GetGraphicData();
  ILayerList* pLayers = pBoard == nullptr ? nullptr : pBoard->GetLayerList();
  return pLayers != nullptr && pLayers->GetUnitCount(FALSE) > 0;
}

BOOL RunHPDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo* pInfo) {
  COutputHP3070Dlg dlg;
  dlg.FromOptions(command);
  // Must be set before DoModal, since OnInitDialog reads it.
  dlg.m_bHasUnits = HasStepUnits(pInfo);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToOptions(command);
  return TRUE;
}

}  // namespace

void AddHPWriters(TesterWriterTable& table) {
  table.hp = [](const HpWriterArgs& args) -> WriterPtr { return std::make_unique<COutputHP3070>(args); };
  table.dialogs[TESTER_HP] = RunHPDialog;
}
