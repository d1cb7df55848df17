// The Flying Takaya writer and options dialog as the tester output command makes and shows them.
// The dialog edits the command's options and the board's four reference records; OK writes the
// records back to the board, which the view then shows as modified.
#include "flying/FlyingTable.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <common/Saturate.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputTakayaCA8.h>
#include <testforge/OutputFlyingTeradyne.h>
#include <testforge/OutputSeica.h>
#include <testforge/OutputTakayaCA9.h>

#include <memory>

#include "flying/FlyingTakayaDlg.h"

namespace {

// Carries the Flying Takaya options between the tester output command, the board and the options
// dialog, and enters the writers of this family in the tester's table. A run loads the dialog from
// the command and the board, shows it, and only after OK copies the options into the command and
// the four reference records into the board. Until then the dialog works on its own copies, so
// Cancel changes neither. Lengths are whole numbers in the command and values of the current unit
// in the dialog, converted on the way in and out.
double ToUnit(LONG nValue, IUnitInfo* pUnit) {
  return pUnit == nullptr ? static_cast<double>(nValue) : nValue / pUnit->GetUnitScale(kCurrentUnit);
}

// The way back from ToUnit. SatLong is there because a typed length can exceed what a LONG holds;
// without units the number is just cut to its integer part.
LONG FromUnit(double dValue, IUnitInfo* pUnit) {
  return pUnit == nullptr ? static_cast<LONG>(dValue) : SatLong(pUnit->ValueFromUnit(dValue, kCurrentUnit));
}

// Record r: top for rows 0 and 1, second for the odd rows.
void FromCommand(COutputFlyingTakayaDlg& dlg, const CFunction_OutputIctTest& o, IIctGraphicData* pBoard) {
  dlg.m_aSmdOffset.Copy(o.m_aSmdOffset);
  dlg.m_aSmdOffsetThreshold.Copy(o.m_aSmdOffsetThreshold);
  dlg.m_bOutputIcCap = o.m_bOutputIcCap;
  dlg.m_bOutputIcDiode = o.m_bOutputIcDiode;
  dlg.m_bOutputIcOpen = o.m_bOutputIcOpen;
  dlg.m_bOutputBGAandCustom = o.m_bOutputBGAandCustom;
  dlg.m_bOutputBT = o.m_bOutputBT;
  dlg.m_bOutputBGA = o.m_bOutputBGA;
  dlg.m_bMergeByBomR = o.m_bMergeByBomR;
  dlg.m_bMergeByBomC = o.m_bMergeByBomC;
  dlg.m_bTakayaAddNC = o.m_bTakayaAddNC;
  dlg.m_iICOpenMethod = o.m_iICOpenMethod;
  dlg.m_bOutputGndVccTest = o.m_bOutputGndVccTest;
  dlg.m_dSensorOffset = ToUnit(o.m_nSensorOffset, dlg.m_pUnitInfo);
  dlg.m_dICOpenMinDist = ToUnit(o.m_nICOpenMinDist, dlg.m_pUnitInfo);
  for (int r = 0; r < 4; ++r) {
    dlg.m_bOutputBRPs[r] = o.m_bOutputBRPs[r];
    // This argument pair fixes the row order: r = 1 reads top, second and r = 2 reads bottom,
    // first. The write after OK has to use the same pair, or records would change places.
    pBoard->GetSideRecord(r < 2, r % 2, &dlg.m_aSideRecords[r]);
  }
}

void ToCommand(const COutputFlyingTakayaDlg& dlg, CFunction_OutputIctTest& o) {
  o.m_aSmdOffset.Copy(dlg.m_aSmdOffset);
  o.m_aSmdOffsetThreshold.Copy(dlg.m_aSmdOffsetThreshold);
  o.m_bOutputIcCap = dlg.m_bOutputIcCap;
  o.m_bOutputIcDiode = dlg.m_bOutputIcDiode;
  o.m_bOutputIcOpen = dlg.m_bOutputIcOpen;
  o.m_bOutputBGAandCustom = dlg.m_bOutputBGAandCustom;
  o.m_bOutputBT = dlg.m_bOutputBT;
  o.m_bOutputBGA = dlg.m_bOutputBGA;
  o.m_bMergeByBomR = dlg.m_bMergeByBomR;
  o.m_bMergeByBomC = dlg.m_bMergeByBomC;
  o.m_bTakayaAddNC = dlg.m_bTakayaAddNC;
  o.m_iICOpenMethod = dlg.m_iICOpenMethod;
  o.m_bOutputGndVccTest = dlg.m_bOutputGndVccTest;
  o.m_nSensorOffset = FromUnit(dlg.m_dSensorOffset, dlg.m_pUnitInfo);
  o.m_nICOpenMinDist = FromUnit(dlg.m_dICOpenMinDist, dlg.m_pUnitInfo);
  for (int r = 0; r < 4; ++r) o.m_bOutputBRPs[r] = dlg.m_bOutputBRPs[r];
  o.m_bCA8 = dlg.m_bCA8;
  o.m_bCA9 = dlg.m_bCA9;
  o.m_bOffsetLayers = dlg.m_bOffsetLayers;
  o.m_aIcOpenParts.Copy(dlg.m_aIcOpenParts);
}

BOOL RunFlyingTakayaDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo* pInfo) {
  auto* pBoard = pInfo == nullptr ? nullptr : dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  // Without a board of this kind there are no reference records to edit, and the caller gets the
  // same FALSE as for Cancel.
  if (pBoard == nullptr) return FALSE;
  COutputFlyingTakayaDlg dlg;
  // Must be set before FromCommand, which converts the lengths with it; a null unit there would
  // put raw board numbers in the dialog.
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_pPartManager = pBoard->GetPartManager();
  FromCommand(dlg, command, pBoard);
  if (dlg.DoModal() != IDOK) return FALSE;
  ToCommand(dlg, command);
  for (int r = 0; r < 4; ++r) pBoard->SetSideRecord(r < 2, r % 2, dlg.m_aSideRecords[r]);
  // Runs after each OK, even when the records come back unchanged.
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
  return TRUE;
}

}  // namespace

void AddFlyingTakayaWriters(TesterWriterTable& table) {
  table.takayaCA8 = [](const FlyingTakayaWriterArgs& args) -> WriterPtr {
    return std::make_unique<COutputTakayaCA8>(args);
  };
  table.takayaCA9 = [](const FlyingTakayaWriterArgs& args) -> WriterPtr {
    return std::make_unique<COutputTakayaCA9>(args);
  };
  table.dialogs[TESTER_FLYING_TAKAYA] = RunFlyingTakayaDialog;
  table.seica = []() -> WriterPtr { return std::make_unique<COutputSeica>(); };
  table.flyingTeradyne = []() -> WriterPtr { return std::make_unique<COutputFlyingTeradyne>(); };
}
