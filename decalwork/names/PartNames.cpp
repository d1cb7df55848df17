// "PartNameFrom" names the components of the work layer from the texts of a reference layer;
// "ClearAllPartNames" empties every name; "E_ChangePartNameInRect" renames the components picked
// by a rectangle in a small dialog that walks through them.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <decalwork/NameCommands.h>

#include <vector>

#include "names/NameDialogs.h"
#include "pins/PinSupport.h"
#include "res/DecalworkResource.h"
#include "res/PinNameResource.h"
#include "study/StudySupport.h"

namespace {

/// The texts of the positive logic layers that are not deleted, in layer order.
std::vector<IText*> ReferenceTexts(IPhysicLayer* pRef) {
  // Callers get the texts in a fixed order: logic layer by logic layer, then by position within
  // each. ReferPartNames hands out names in that order, so changing it can change which text wins
  // a component.
  std::vector<IText*> texts;
  for (int i = 0; i < pRef->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pRef->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetTextCount(); ++j) {
      IText* pText = pLogic->GetText(j);
      if (!pText->IsDeleted()) texts.push_back(pText);
    }
  }
  return texts;
}

// The middle of the text's extent, worked out by the same Centre function that the index applies
// to the component rectangles, so both points are rounded alike before their distance is taken.
POINT TextPoint(IText* pText) {
  RECT rect;
  pText->GetRectByDCode(&rect, nullptr);
  return CNameReferenceIndex::Centre(rect);
}

/// Steps the bar once every hundredth of the texts.
class CTextProgress {
public:
  // Integer division sets the pace: 250 texts give a step of 2 and fewer than 100 texts give 0. A
  // null bar is accepted, and every later use checks for it again.
  CTextProgress(IProgressBar* pBar, size_t nTexts) : m_pBar(pBar), m_nStep(nTexts / 100) {
    if (m_pBar == nullptr) return;
    m_pBar->Show(TRUE);
    m_pBar->SetPos(0);
  }
  // Hiding the bar here covers each way out of the scope, including an exception thrown from the
  // text loop.
  ~CTextProgress() {
    if (m_pBar != nullptr) m_pBar->Show(FALSE);
  }
  // A copy would hide the bar in its own destructor while the original was still counting, so
  // copying is ruled out.
  CTextProgress(const CTextProgress&) = delete;
  CTextProgress& operator=(const CTextProgress&) = delete;
  void Next() {
    // The counter has to pass the step before the bar moves. With 250 texts and a step of 2, each
    // third call moves it, 83 times in all; with a step of 0 each call does. The total stays below
    // 100.
    if (++m_nCounter <= m_nStep) return;
    m_nCounter = 0;
    if (m_pBar != nullptr) m_pBar->StepIt();
  }

private:
  IProgressBar* m_pBar;
  size_t m_nStep;
  size_t m_nCounter = 0;
};

void Output(IOutputWnd* pOutput, UINT nId, const CString& sSubject, ILayer* pLayer, IFeature* pFeature) {
  // The subject is data: it is appended, never used as a format.
  if (pOutput != nullptr) pOutput->OutputText(DecalworkString(nId) + ":" + sSubject, pLayer, pFeature);
}

// Applies the same three conditions as the candidate loop in ReferPartNames, so a true result
// means that loop will find at least one component. Change both together.
bool AnyPartOn(IPartManager* pParts, ILayer* pLayer) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart != nullptr && !pPart->IsDeleted() && pPart->IsOnLayer(pLayer)) return true;
  }
  return false;
}

// The selection filter that GetFunction_CanSelect returns. DoFunction walks the part list alone,
// so other kinds of features would be of no use to it.
BOOL IsPartFeature(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PART;
}

}  // namespace

// Goes through the texts once and gives each to the component that the index finds for it, without
// going back on an earlier choice. The result counts named components, components left over and
// texts that found nothing. Progress bar and output window may both be null.
PART_NAME_REFERENCE_COUNT ReferPartNames(IPartManager* pParts, IPhysicLayer* pWork, IPhysicLayer* pRef,
                                         IProgressBar* pProgress, IOutputWnd* pOutput) {
  PART_NAME_REFERENCE_COUNT count;
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(DecalworkString(IDS_DECALWORK_NAME_REFERENCE), nullptr, nullptr);
  }
  std::vector<IPart*> candidates;
  std::vector<RECT> rects;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pWork)) continue;
    RECT rect;
    pPart->GetRect(&rect, nullptr);
    // The two vectors grow in step, because the index answers with positions in them and not in
    // the part list. If parts 0, 2 and 5 qualify, they become 0, 1 and 2, so an answer of 2 means
    // part 5.
    candidates.push_back(pPart);
    rects.push_back(rect);
  }
  CNameReferenceIndex index(std::move(rects));
  const std::vector<IText*> texts = ReferenceTexts(pRef);
  {
    // The inner block ends the life of the progress bar before the leftover components are
    // reported.
    CTextProgress progress(pProgress, texts.size());
    for (IText* pText : texts) {
      progress.Next();
      CString sText;
      pText->GetText(&sText);
      // The answer is the unused rectangle holding the point whose centre is nearest, or -1 when
      // none holds it or those that do are already taken.
      const int nFound = index.Find(TextPoint(pText));
      if (nFound < 0) {
        Output(pOutput, IDS_DECALWORK_CAN_NOT_REFER_NAME, sText, pRef, pText);
        ++count.nUnreferredTexts;
        continue;
      }
      // Without this mark a second text in the same rectangle would overwrite the first name. With
      // it, that text goes to another overlapping component or is reported as unreferred.
      index.MarkUsed(nFound);
      candidates[static_cast<size_t>(nFound)]->SetName(sText);
      ++count.nNamed;
    }
  }
  // Components that no text reached keep the name they had, and are listed under it.
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (index.IsUsed(static_cast<int>(i))) continue;
    CString sName;
    candidates[i]->GetName(&sName);
    Output(pOutput, IDS_DECALWORK_NAME_NOT_REFERRED, sName, pWork, candidates[i]);
    ++count.nUnnamedParts;
  }
  return count;
}

void CFunction_PartNameFrom::OnCommand(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  IPhysicLayer* pWork = CurrentGraphicLayer(pInfo);
  if (pWork == nullptr) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_SELECT_WORK_LAYER));
    return;
  }
  IPartManager* pParts = pRoot->GetPartManager();
  if (pParts == nullptr || !AnyPartOn(pParts, pWork)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_NO_PART_ON_WORK_LAYER));
    return;
  }
  CPartNameReferenceDlg dlg(pRoot->GetLayerList());
  {
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) return;
  }
  // The cast gives null for a layer that is not a physical one. That case and a layer of another
  // kind end the command without a message.
  auto* pRef = dynamic_cast<IPhysicLayer*>(pRoot->GetLayerList()->GetLayer(dlg.m_nSelected));
  if (pRef == nullptr || pRef->GetLayerKind() != LAYER_KIND_GRAPHIC) return;
  const PART_NAME_REFERENCE_COUNT count =
      ReferPartNames(pParts, pWork, pRef, pInfo->GetProgressBar(), pInfo->GetOutputWnd());
  CString sCount;
  // The argument order is tied to the resource string: named components, components left over,
  // then unreferred texts.
  sCount.Format(DecalworkString(IDS_DECALWORK_REFERENCE_COUNT), count.nNamed, count.nUnnamedParts,
                count.nUnreferredTexts);
  AfxMessageBox(sCount);
  if (count.nNamed == 0) return;
  if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
}

void CFunction_ClearAllPartNames::OnCommand(IFunctionModuleInfo* pInfo) {
  IPartManager* pParts = PartList(pInfo);
  if (pParts == nullptr) return;
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_CLEAR_ALL_NAMES), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  bool bShown = false;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // The layer of the first pin stands for the whole component; one without pins has none and
    // cannot ask for a repaint.
    ILayer* pLayer = pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
    bShown = bShown || (pLayer != nullptr && pLayer->IsVisible());
    pPart->SetName("");
  }
  if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView == nullptr) return;
  // Set even when no layer concerned is visible, since the names have changed all the same. Only
  // the repaint depends on visibility.
  pView->SetModifiedFlag(TRUE);
  if (bShown) pView->Invalidate(nullptr, FALSE);
}

int CFunctionE_ChangePartNameInRect::GetCommandStr(CString& sText) {
  sText = DecalworkString(IDS_DECALWORK_CHANGE_NAME_BY_RECT);
  return TRUE;
}

IDraw::OBJ_FILTER CFunctionE_ChangePartNameInRect::GetFunction_CanSelect() {
  return IsPartFeature;
}

int CFunctionE_ChangePartNameInRect::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  IPartManager* pParts = PartList(pInfo);
  if (pParts == nullptr) return 0;
  std::vector<IPart*> picked;
  RECT_UNION dirty;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsSelected()) continue;
    // The selection is cleared while collecting, so from here on the picked vector is the only
    // record of what the rectangle chose.
    pPart->SetSelected(FALSE);
    RECT rect;
    pPart->GetRect(&rect, nullptr);
    dirty.Add(rect);
    picked.push_back(pPart);
  }
  if (picked.empty()) return 0;
  // Asked for before the dialog, because DoModal does not return until the dialog closes. Only the
  // union of the picked rectangles is redrawn.
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->Invalidate(&dirty.rc, TRUE);
  // The list moves into the dialog, so nothing below may read it.
  CChangePartNameDlg dlg(std::move(picked), pInfo);
  CResourceScope scope(DecalworkResources());
  dlg.DoModal();
  return 1;
}

IFunctionModule* CreateFunction_PartNameFrom() {
  return new CFunction_PartNameFrom;
}

IFunctionModule* CreateFunction_ClearAllPartNames() {
  return new CFunction_ClearAllPartNames;
}

IFunctionModule* CreateFunctionE_ChangePartNameInRect() {
  return new CFunctionE_ChangePartNameInRect;
}
