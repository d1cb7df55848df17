// "AutoSetPackage": the package type of every component from its pins.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IPartManager.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/StudyCommands.h>

#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// PLCC needs a first pin the user picks, so it is never tried here.
constexpr int kTriedTypes[] = {PACKAGE_SOT23, PACKAGE_SOIC, PACKAGE_QFP, PACKAGE_BGA};
// A part with 15 pins is tried no further than QFP, one with 16 gets the BGA attempt too.
constexpr int kMinBgaPins = 16;

// Compares the later pins with pin 0, so a part with no pin or one pin answers TRUE.
BOOL PinsOnOneLayer(IPart* pPart) {
  for (int i = 1; i < pPart->GetPinCount(); ++i) {
    if (pPart->GetPinLayer(i) != pPart->GetPinLayer(0)) return FALSE;
  }
  return TRUE;
}

void ReportUnset(IFunctionModuleInfo* pInfo, IPart* pPart) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput == nullptr) return;
  CString sName;
  pPart->GetName(&sName);
  const CString sText = DecalworkString(IDS_DECALWORK_CAN_NOT_SET) + ": " + sName;
  pOutput->OutputText(sText, pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr, pPart);
}

}  // namespace

// One pin, or pins on several layers, settles the type as custom without matching. Otherwise the
// first type of kTriedTypes that fits at some angle wins, so the order of that array decides
// between types that would both fit. On FALSE *pType is left as the caller set it.
BOOL CFunction_AutoSetPackage::Classify(IPart* pPart, int* pType) {
  const int nPins = pPart->GetPinCount();
  if (nPins == 1 || (nPins > 1 && !PinsOnOneLayer(pPart))) {
    *pType = PACKAGE_CUSTOM;
    return TRUE;
  }
  CPtrArray pads;
  CArray<int, int> numbers;
  for (int i = 0; i < nPins; ++i) {
    int nNumber = 0;
    IFeature* pPad = pPart->GetPin(i, &nNumber);
    if (pPad == nullptr) continue;
    pads.Add(pPad);
    numbers.Add(nNumber);
  }
  if (pads.GetSize() == 0) return FALSE;
  const PackagePatternMatcher matcher(500);
  for (int nType : kTriedTypes) {
    // nPins counts the part's pins, including those whose null pad was left out of the arrays.
    if (nType == PACKAGE_BGA && nPins < kMinBgaPins) continue;
    if (FirstMatchingAngle(matcher, pads, numbers, nType) < 0) continue;
    *pType = nType;
    return TRUE;
  }
  return FALSE;
}

void CFunction_AutoSetPackage::GetDoingDescription(CString& sDescription) {
  sDescription = DecalworkString(IDS_DECALWORK_AUTO_SET_PACKAGE_DOING);
}

// Deleted parts advance the progress bar but are neither classified nor changed. The windows and
// the progress bar are optional, hence the null tests around each use.
void CFunction_AutoSetPackage::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  IPartManager* pParts = PartList(pInfo);
  if (pParts == nullptr) return;
  IProgressBar* pProgress = pInfo->GetProgressBar();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pProgress != nullptr) pProgress->Show(TRUE);
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(DecalworkString(IDS_DECALWORK_AUTO_SET_PACKAGE) + "...", nullptr, nullptr);
  }
  const int nCount = pParts->GetPartCount();
  // Spaces the progress steps: 250 parts give nStep 2, so each third part steps the bar, 83 times
  // in all. Below 100 parts nStep is 0 and each part steps it.
  const int nStep = nCount / 100;
  if (pProgress != nullptr) pProgress->SetPos(0);
  int nCounter = 0;
  for (int i = 0; i < nCount; ++i) {
    if (++nCounter > nStep) {
      nCounter = 0;
      if (pProgress != nullptr) pProgress->StepIt();
    }
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // Classify leaves this value alone when nothing fits, so an unmatched part is reported and
    // still set to custom.
    int nType = PACKAGE_CUSTOM;
    if (!Classify(pPart, &nType)) ReportUnset(pInfo, pPart);
    pPart->SetKind(nType);
  }
  if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  if (pProgress != nullptr) pProgress->Show(FALSE);
  if (pOutput != nullptr) pOutput->OutputText(DecalworkString(IDS_DECALWORK_DONE), nullptr, nullptr);
}

IFunctionModule* CreateFunction_AutoSetPackage() {
  return new CFunction_AutoSetPackage;
}
