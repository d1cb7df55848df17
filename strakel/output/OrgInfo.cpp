// The output origin: its registry values, the offset and reference point of a run, and the
// zero-setting file.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <strakel/OrgInfo.h>

#include <cstdint>

namespace {

// Turns an ORG_INFO into the offset and reference point of an output run, and stores that record
// in the registry or in a zero-setting file. The offset comes from the middle of a reference layer
// or from entered values, and the reference point may then be shifted by it. The file keeps the
// reference layer by name and looks up its index again on loading, while the registry values leave
// the layer out.
constexpr const char* kZeroSettingTag = "Vexa zero setting file.";
constexpr UINT kZeroSettingVersion = 0;

// The middle of a span, the halving rounded toward zero; computed wide so no sum overflows.
LONG Middle(LONG nLow, LONG nHigh) {
  return static_cast<LONG>((static_cast<int64_t>(nLow) + nHigh) / 2);
}

// An index out of range, such as the -1 LoadZeroSetting leaves for an unknown name, falls back to
// the LAYER_TYPE_ROUL layer. The result can still be negative, which the caller must check.
int ReferenceLayer(ILayerList* pList, int iRefLayer) {
  if (iRefLayer < 0 || iRefLayer >= pList->GetLayerCount()) return pList->FindLayerByType(LAYER_TYPE_ROUL);
  return iRefLayer;
}

POINT CentreOffset(IFunctionModuleInfo* pInfo, int iRefLayer) {
  POINT offset = {0, 0};
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  if (pList == nullptr) return offset;
  const int nLayer = ReferenceLayer(pList, iRefLayer);
  if (nLayer < 0) return offset;
  RECT rc;
  if (!pList->GetLayer(nLayer)->GetRect(&rc, TRUE, nullptr, TRUE, TRUE)) return offset;
  // Negated so that adding the offset brings the middle to zero: a span from 1000 to 5000 gives
  // -3000. Without a layer or a rectangle the offset stays 0,0.
  offset.x = -Middle(rc.left, rc.right);
  offset.y = -Middle(rc.top, rc.bottom);
  return offset;
}

bool ShowsUserXY(IFunctionModuleInfo* pInfo) {
  return pInfo->GetGraphicWnd() != nullptr && pInfo->GetGraphicWnd()->GetAbsUserXY() == 1;
}

}  // namespace

void ComputeOutputOrigin(IFunctionModuleInfo* pInfo, const ORG_INFO* pOrg, POINT* pOffset, POINT* pCentre) {
  *pOffset = {0, 0};
  if (pOrg->iOffsetType == 0) {
    *pOffset = CentreOffset(pInfo, pOrg->iRefLayer);
  } else {
    // Entered values then count from the user origin: with the origin at 500 and an entry of 200
    // the offset is -300.
    if (ShowsUserXY(pInfo)) {
      POINT origin = {0, 0};
      pInfo->GetGraphicData()->GetOrigin(&origin);
      *pOffset = {-origin.x, -origin.y};
    }
    pOffset->x += pOrg->ptOffset.x;
    pOffset->y += pOrg->ptOffset.y;
  }
  *pCentre = pOrg->ptRel;
  // The conversion has to come before the offset is added, since it applies to the point as the
  // user entered it.
  if (ShowsUserXY(pInfo)) pInfo->GetUnitInfo()->UserToAbsXY(pCentre);
  if (pOrg->iRelOrgType == 0) {
    pCentre->x += pOffset->x;
    pCentre->y += pOffset->y;
  }
}

void LoadOrgInfo(HKEY hKey, ORG_INFO* pOrg) {
  IReg::RegLoadInt(hKey, "m_OrgInfo_iOffsetType", pOrg->iOffsetType);
  IReg::RegLoadLong(hKey, "m_OrgInfo_ptOffset.x", pOrg->ptOffset.x);
  IReg::RegLoadLong(hKey, "m_OrgInfo_ptOffset.y", pOrg->ptOffset.y);
  IReg::RegLoadLong(hKey, "m_OrgInfo_ptRel.x", pOrg->ptRel.x);
  IReg::RegLoadLong(hKey, "m_OrgInfo_ptRel.y", pOrg->ptRel.y);
  IReg::RegLoadInt(hKey, "m_OrgInfo_iRelOrgType", pOrg->iRelOrgType);
}

// The value names must match those in LoadOrgInfo. Negative coordinates keep their bit pattern in
// the cast, so -1 is stored as 0xFFFFFFFF.
void SaveOrgInfo(COptionValues& options, const ORG_INFO* pOrg) {
  options.DWord("m_OrgInfo_iOffsetType", static_cast<DWORD>(pOrg->iOffsetType));
  options.DWord("m_OrgInfo_ptOffset.x", static_cast<DWORD>(pOrg->ptOffset.x));
  options.DWord("m_OrgInfo_ptOffset.y", static_cast<DWORD>(pOrg->ptOffset.y));
  options.DWord("m_OrgInfo_ptRel.x", static_cast<DWORD>(pOrg->ptRel.x));
  options.DWord("m_OrgInfo_ptRel.y", static_cast<DWORD>(pOrg->ptRel.y));
  options.DWord("m_OrgInfo_iRelOrgType", static_cast<DWORD>(pOrg->iRelOrgType));
}

ZeroSettingResult SaveZeroSetting(const CString& sPath, const ORG_INFO& org, const CStringArray& layerNames) {
  CException* pError = nullptr;
  const BOOL bSaved = SaveArchiveReplacing(
      sPath,
      [&](CArchive& ar) {
        ar << CString(kZeroSettingTag);
        UINT nVersion = kZeroSettingVersion;
        ICorekit::Serialize_Version(ar, kZeroSettingVersion, nVersion);
        const bool bNamed = org.iRefLayer >= 0 && org.iRefLayer < layerNames.GetSize();
        // The loader reads the fields in exactly this order. An index outside the list is written
        // as an empty name.
        ar << org.iOffsetType << (bNamed ? layerNames[org.iRefLayer] : CString());
        ar << org.ptOffset.x << org.ptOffset.y << org.ptRel.x << org.ptRel.y << org.iRelOrgType;
        return TRUE;
      },
      &pError);
  if (bSaved) return ZeroSettingResult::Done;
  // The archive's own failure is reported as such; any failure of the file as one to open it.
  const bool bArchive = dynamic_cast<CArchiveException*>(pError) != nullptr;
  // The exception belongs to this function once it is handed over, and its type has to be tested
  // before it is deleted.
  if (pError != nullptr) pError->Delete();
  return bArchive ? ZeroSettingResult::ArchiveError : ZeroSettingResult::CannotOpen;
}

ZeroSettingResult LoadZeroSetting(const CString& sPath, ORG_INFO& org, const CStringArray& layerNames,
                                  CString& sWhere) {
  // Reading goes into a copy, so a failed load leaves the caller's settings untouched.
  ORG_INFO read = org;
  // A tag or version refused before the record names another format; the rest is damage.
  bool bOtherFormat = false;
  const FileLoadResult result = LoadArchiveFile(
      sPath,
      [&](CArchive& ar) {
        CString sTag;
        ar >> sTag;
        UINT nVersion = 0;
        // The version is read only after the tag has matched.
        bOtherFormat = sTag != kZeroSettingTag || !ICorekit::Serialize_Version(ar, kZeroSettingVersion, nVersion);
        if (bOtherFormat) return FALSE;
        CLoadStep step(ar, "origin");
        CString sLayer;
        ar >> read.iOffsetType >> sLayer;
        ar >> read.ptOffset.x >> read.ptOffset.y >> read.ptRel.x >> read.ptRel.y >> read.iRelOrgType;
        step.Done();
        read.iRefLayer = -1;
        // The first name that matches without regard to case wins; an empty or unknown name leaves
        // -1.
        for (int i = 0; !sLayer.IsEmpty() && i < layerNames.GetSize() && read.iRefLayer < 0; ++i) {
          if (layerNames[i].CompareNoCase(sLayer) == 0) read.iRefLayer = i;
        }
        return TRUE;
      },
      sWhere);
  if (result == FileLoadResult::CannotOpen) return ZeroSettingResult::CannotOpen;
  if (result == FileLoadResult::Failed)
    return bOtherFormat ? ZeroSettingResult::UnknownFormat : ZeroSettingResult::ArchiveError;
  org = read;
  return ZeroSettingResult::Done;
}
