// "CreatePartOutlineMill": one new mill layer per chosen side with a pocket shaped like each
// component's outline, as deep as the component is high plus the depth spacing less the
// press-bar length of its side, rounded up to the precision in whole micrometres.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <decalwork/MillCommands.h>
#include <strakel/MillLayerEditor.h>

#include <cstdint>

#include "mill/MillDialogs.h"
#include "mill/MillSupport.h"
#include "res/DecalworkResource.h"
#include "res/MillResource.h"
#include "study/StudySupport.h"

namespace {

constexpr const char* kOutlineMillRegKey = "Vexa-ICT\\Decalwork\\Function_CreatePartOutlineMill";

// Pairs a registry value name with the member it belongs to. The constructor loads through this
// table and Options() writes through it, so a length added here is both read and stored.
struct LongSetting {
  const char* pszName;
  LONG CFunction_CreatePartOutlineMill::*pMember;
};

constexpr LongSetting kOutlineMillLengths[] = {
    {"m_nToolSize", &CFunction_CreatePartOutlineMill::m_nToolSize},
    {"m_nExtraZ", &CFunction_CreatePartOutlineMill::m_nExtraZ},
    {"m_nThickness", &CFunction_CreatePartOutlineMill::m_nThickness},
    {"m_nZPrecision", &CFunction_CreatePartOutlineMill::m_nZPrecision},
    {"m_nTopPressLength", &CFunction_CreatePartOutlineMill::m_nTopPressLength},
    {"m_nBotPressLength", &CFunction_CreatePartOutlineMill::m_nBotPressLength},
};

}  // namespace

// Works out one pocket's depth in micrometres and converts it back to board units. With a depth of
// 1230 micrometres and a step of 500, 1230 / 500 gives 2, one more step gives 3, and the result is
// 1500; a depth of exactly 1500 stays.
BOOL OutlineMillDepth(LONG nHeight, LONG nExtraZ, LONG nPress, LONG nPrecision, LONG nThickness, LONG* pZ) {
  // Added up in 64 bits, because the sum of three LONG values can leave the LONG range.
  const int64_t nDepth = static_cast<int64_t>(nHeight) + nExtraZ - nPress;
  // A press bar at least as long as height plus spacing leaves nothing to mill. *pZ is then left
  // untouched, and the caller skips the component.
  if (nDepth <= 0) return FALSE;
  const int64_t nStep = IMath::Long(nPrecision * MICRONS_PER_UNIT);
  int64_t nMicrons = IMath::Long(static_cast<double>(nDepth) * MICRONS_PER_UNIT);
  // A step below one micrometre leaves the depth as it is.
  if (nStep > 0 && nMicrons % nStep != 0) nMicrons = (nMicrons / nStep + 1) * nStep;
  // The comparison with the thickness uses the rounded depth, so rounding up alone can carry a
  // pocket to the thickness, and the depth is then reported as 0.
  const LONG nZ = IMath::Long(static_cast<double>(nMicrons) * UNITS_PER_MICRON);
  *pZ = nZ >= nThickness ? 0 : nZ;
  return TRUE;
}

// The defaults are set first and the registry values are read over them, so without a registry key
// the defaults stay in force.
CFunction_CreatePartOutlineMill::CFunction_CreatePartOutlineMill()
    : m_nToolSize(IMath::Long(3.175 * UNITS_PER_MM)),
      m_nExtraZ(IMath::Long(UNITS_PER_MM)),
      m_nThickness(IMath::Long(10 * UNITS_PER_MM)),
      m_nZPrecision(IMath::Long(0.5 * UNITS_PER_MM)) {
  if (HKEY hKey = IReg::GetRegLoadKey(kOutlineMillRegKey); hKey != nullptr) {
    for (const LongSetting& setting : kOutlineMillLengths)
      IReg::RegLoadLong(hKey, setting.pszName, this->*setting.pMember);
    IReg::RegLoadInt(hKey, "m_iToolNo", m_iToolNo);
    IReg::RegLoadInt(hKey, "m_bIncludeZeroHeight", m_bIncludeZeroHeight);
    ::RegCloseKey(hKey);
  }
  // Taken after loading, so that the destructor and OnCommand compare against the values the
  // command started with and not against the defaults.
  m_startOptions = Options();
}

CFunction_CreatePartOutlineMill::~CFunction_CreatePartOutlineMill() {
  Options().StoreChanged(m_startOptions);
}

// Collects the current settings under the names the constructor reads. A name changed in one of
// the two places must be changed in the other, or the stored value is no longer found.
COptionValues CFunction_CreatePartOutlineMill::Options() const {
  COptionValues options(kOutlineMillRegKey);
  for (const LongSetting& setting : kOutlineMillLengths)
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  options.DWord("m_iToolNo", static_cast<DWORD>(m_iToolNo));
  options.DWord("m_bIncludeZeroHeight", static_cast<DWORD>(m_bIncludeZeroHeight));
  return options;
}

// The dialog receives this object as well as the unit information, while the two layer names come
// back in the dialog's own members. Cancelling ends the command before anything is stored or
// milled.
void CFunction_CreatePartOutlineMill::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  if (IctRoot(pInfo) == nullptr) return;
  const CString sTitle = pInfo->GetGraphicWnd() != nullptr ? pInfo->GetGraphicWnd()->GetTitle() : CString();
  COutlineMillDlg dlg(pInfo->GetUnitInfo(), this, sTitle);
  if (dlg.DoModal() != IDOK) return;
  Options().StoreConfirmed(m_startOptions);
  Run(pInfo, dlg.m_sTopName, dlg.m_sBottomName);
}

// Handles the top side first, then the bottom. An empty name means that the side gets no layer,
// and a layer that could not be appended does not stop the other side.
void CFunction_CreatePartOutlineMill::Run(IFunctionModuleInfo* pInfo, const CString& sTopName,
                                          const CString& sBottomName) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  ILayerList* pList = pRoot->GetLayerList();
  // Collects the new layers and is moved into HandOverLayers at the end, so it must not be used
  // after that call.
  CQvRef<CUndoAddLayers> undo(new CUndoAddLayers(DecalworkString(IDS_DECALWORK_OUTLINE_MILL_UNDO), pList));
  const CString* names[2] = {&sTopName, &sBottomName};
  for (int nSide = 0; nSide < 2; ++nSide) {
    if (names[nSide]->IsEmpty()) continue;
    IMillLayer* pLayer = AppendMillLayer(pList, *names[nSide], m_nThickness, m_iToolNo, m_nToolSize);
    if (pLayer == nullptr) continue;
    undo->Add(pLayer);
    AddSideMills(pInfo, pLayer, nSide == 1);
    // Sorted once per layer, after AddSideMills has added all its polygons.
    pLayer->SortFeatures();
  }
  HandOverLayers(pInfo, pList, std::move(undo));
}

// Adds the pockets of one side for each entry of BoardAndUnits. A null entry stands for the board
// itself, whose polygons stay where they are.
void CFunction_CreatePartOutlineMill::AddSideMills(IFunctionModuleInfo* pInfo, IMillLayer* pLayer, BOOL bBottom) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  ILayerList* pList = pRoot->GetLayerList();
  IPartManager* pParts = pRoot->GetPartManager();
  const LONG nThickness = pLayer->GetThickness();
  for (IUnit* pUnit : BoardAndUnits(pList)) {
    // A mirrored unit shows its other side, so the bottom mill layer takes that unit's components
    // from the top layer and the top mill layer takes them from the bottom.
    const BOOL bSideBottom = (pUnit != nullptr && pUnit->IsMirrored()) ? !bBottom : bBottom;
    const int nIndex = pList->FindLayerByType(bSideBottom ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP);
    if (nIndex < 0) continue;
    ILayer* pSide = pList->GetLayer(nIndex);
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pSide)) continue;
      if (pPart->GetHeight() == 0 && !m_bIncludeZeroHeight) continue;
      ISurface* pOutline = m_bNotInflate ? pPart->UpdateOutline() : pPart->GetOutline();
      // Fewer than three points enclose no area to mill.
      if (pOutline == nullptr || pOutline->GetPointCount() < 3) continue;
      // The press length follows the component's own side and not the side of the mill layer; the
      // two differ in a mirrored unit.
      const LONG nPress = pPart->IsOnBottom() ? m_nBotPressLength : m_nTopPressLength;
      LONG nZ = 0;
      if (!OutlineMillDepth(pPart->GetHeight(), m_nExtraZ, nPress, m_nZPrecision, nThickness, &nZ)) continue;
      // The polygon is created after all the tests above, so a skipped component leaves no empty
      // feature in the layer.
      IMillPoly* pPoly = pLayer->AddMillPoly();
      pPoly->SetOutline(pOutline->GetPoints(), pOutline->GetPointCount(), m_iToolNo, nZ);
      // The outline was set in the component's own coordinates, so the conversion to the unit's
      // place has to come after SetOutline.
      if (pUnit != nullptr) CMillLayerEditor::ConvertByUnit(pPoly, pUnit);
    }
  }
}

IFunctionModule* CreateFunction_CreatePartOutlineMill() {
  return new CFunction_CreatePartOutlineMill;
}
