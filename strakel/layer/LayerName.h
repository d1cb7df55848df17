// A layer's name as a value, for the checks and scans that name layers in their reports.
#pragma once

#include <base/String.h>
#include <boardkeep/ILayer.h>

inline CString NameOf(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return sName;
}
