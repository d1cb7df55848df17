// The custom numbering rule's summary and its edit in "Custom package".
#include "study/CustomSetting.h"

#include <base/ResourceScope.h>
#include <decalwork/CustomPackageSetting.h>

#include "res/DecalworkResource.h"
#include "study/CustomPackageDlg.h"

namespace {

void CopyChoices(const CustomPackageSetting& from, CustomPackageSetting* pTo) {
  pTo->m_nFourRowPreset = from.m_nFourRowPreset;
  pTo->m_bOneOrTwoRows = from.m_bOneOrTwoRows;
  pTo->m_nStartCorner = from.m_nStartCorner;
  pTo->m_nOrient = from.m_nOrient;
  pTo->m_arrOrder.Copy(from.m_arrOrder);
}

}  // namespace

CString CustomSummary(const CustomPackageSetting& setting) {
  if (setting.m_bOneOrTwoRows) return DecalworkString(IDS_DECALWORK_ONE_TWO_ROW);
  CString sNumber;
  sNumber.Format("%d", setting.m_nFourRowPreset + 1);
  return DecalworkString(IDS_DECALWORK_FOUR_ROW) + sNumber;
}

BOOL EditCustomSetting(CustomPackageSetting* pSetting) {
  CResourceScope scope(DecalworkResources());
  CCustomPackageDlg dlg;
  CopyChoices(*pSetting, &dlg.m_setting);
  if (dlg.DoModal() != IDOK) return FALSE;
  CopyChoices(dlg.m_setting, pSetting);
  return TRUE;
}
