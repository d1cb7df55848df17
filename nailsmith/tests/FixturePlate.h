// A fixture plate added to a fixture setting by the tests of the plate-based drill commands.
#pragma once

#include <boardkeep/IFixtureSetting.h>

namespace nstest {

/// Appends the plate named pszName with the layer suffix; the setting takes the around holes.
inline void AddPlate(IFixtureSetting* pSetting, const char* pszName, const char* pszSuffix,
                     IDrlLayer* pAround = nullptr) {
  auto* pItem = new FIXTURE_ITEM;
  pItem->sText1 = pszName;
  pItem->sText2 = pszSuffix;
  pItem->pLayer = pAround;
  pSetting->AddItem(pItem);
}

}  // namespace nstest
