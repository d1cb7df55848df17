// "PartHeight": the height of every component of a class, a package type, a BOM value or a
// description, or of all components.
#include <IFunctionModuleInfo.h>
#include <base/ResourceScope.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <decalwork/OutlineCommands.h>

#include "outline/OutlineSupport.h"
#include "outline/PartHeightDlg.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// Sets one height on each live component that fits the user's choice. OnCommand opens the dialog
// with the values held in the object, converts the accepted height to board units, tests the
// components with PartHeightMatches and sets the height through an undo record. Value and
// description are compared as whole texts, with case. When no component fits, the command ends
// without output or an undo step.
BOOL TextMatches(IPart* pPart, int nText, const CString& sText) {
  CString texts[PART_TEXT_COUNT];
  return pPart->GetValues(texts) && texts[nText] == sText;
}

}  // namespace

// The "all" choice overrides the mode, and a mode outside 0 to 3 matches nothing.
BOOL PartHeightMatches(IPart* pPart, const PART_HEIGHT_CHOICE& choice) {
  if (choice.bAll) return TRUE;
  switch (choice.nMode) {
    case 0: return pPart->GetPartClass() == choice.nClass;
    case 1: return pPart->GetKind() == choice.nPackage;
    case 2: return TextMatches(pPart, PART_TEXT_VALUE, choice.sText);
    case 3: return TextMatches(pPart, PART_TEXT_DESCRIPTION, choice.sText);
    default: return FALSE;
  }
}

void CFunction_PartFrameAndHeight::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  IPartManager* pParts = pRoot->GetPartManager();
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  const double fScale = pUnitInfo != nullptr ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  CPartHeightDlg dlg(pUnitInfo, pRoot->GetPartClassTable(), pParts);
  // The held height is in board units, so it stays right when the display unit changes between
  // runs. With a scale of 100, a held 2500 is shown as 25.
  dlg.m_fHeight = m_nHeight / fScale;
  dlg.m_nMode = m_nMode;
  dlg.m_nClass = m_nClass;
  dlg.m_nPackage = m_nPackage;
  if (dlg.DoModal() != IDOK) return;
  LONG nHeight = 0;
  if (!LengthFromUnit(pUnitInfo, dlg.m_fHeight, &nHeight)) return;
  // The held values change only after OK and a successful conversion, so a cancelled dialog leaves
  // them as they were.
  m_nHeight = nHeight;
  m_nMode = dlg.m_nMode;
  m_nClass = dlg.m_nClass;
  m_nPackage = dlg.m_nPackage;
  PART_HEIGHT_CHOICE choice;
  choice.bAll = dlg.m_bAll;
  choice.nMode = dlg.m_nMode;
  choice.nClass = dlg.m_nClass;
  choice.nPackage = dlg.m_nPackage;
  choice.sText = dlg.m_nMode == 3 ? dlg.m_sDescription : dlg.m_sValue;
  CQvRef<CUndoPartHeights> undo(new CUndoPartHeights(DecalworkString(IDS_DECALWORK_SET_HEIGHT_UNDO)));
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !PartHeightMatches(pPart, choice)) continue;
    // A component that already has this height is recorded too, and so counts in the number shown
    // below.
    undo->SetHeight(pPart, m_nHeight);
  }
  if (undo->GetCount() == 0) return;
  CString sLine;
  sLine.Format(DecalworkString(IDS_DECALWORK_SET_HEIGHT_COUNT), undo->GetCount());
  if (pInfo->GetOutputWnd() != nullptr) pInfo->GetOutputWnd()->OutputText(sLine, nullptr, nullptr);
  // The reference moves into a holder of the interface type, so the record outlives this
  // function's own holder.
  HandOverBoardChange(pInfo, CQvRef<IUndo>(undo.Detach()));
}

IFunctionModule* CreateFunction_PartFrameAndHeight() {
  return new CFunction_PartFrameAndHeight;
}
