// The custom numbering rule's summary and its edit in "Custom package".
#include "study/CustomSetting.h"

#include <base/ResourceScope.h>
#include <decalwork/CustomPackageSetting.h>

#include "res/DecalworkResource.h"
#include "study/CustomPackageDlg.h"
#include "study/StudySupport.h"

// Labels a custom numbering rule and edits it through a dialog that works on its own setting, so
// Cancel leaves the caller's rule untouched.
CString CustomSummary(const CustomPackageSetting& setting) {
  if (setting.m_bOneOrTwoRows) return DecalworkString(IDS_DECALWORK_ONE_TWO_ROW);
  CString sNumber;
  // Presets count from 0, so the label for preset 2 ends in 3.
  sNumber.Format("%d", setting.m_nFourRowPreset + 1);
  return DecalworkString(IDS_DECALWORK_FOUR_ROW) + sNumber;
}

BOOL EditCustomSetting(CustomPackageSetting* pSetting) {
  CResourceScope scope(DecalworkResources());
  CCustomPackageDlg dlg;
  CopyCustomChoices(*pSetting, &dlg.m_setting);
  if (dlg.DoModal() != IDOK) return FALSE;
  CopyCustomChoices(dlg.m_setting, pSetting);
  return TRUE;
}
