// The docking framework's shared fonts and messages.
#include <ui/BCGPGlobalData.h>

#include <gdi/GdiApi.h>

// Defines two message numbers and the shared global object, whose regular font yields a text
// height.
const UINT BCGM_TOOLBARMENU = WM_USER + 0x2C01;
const UINT BCGM_COLOR_CHANGED = WM_USER + 0x2C02;

CBCGPGlobalData globalData;

CBCGPGlobalData::CBCGPGlobalData() = default;

int CBCGPGlobalData::GetTextHeight() const {
  LOGFONT lf{};
  // A height of -11 gives 11; no font or a zero height gives 13.
  if (fontRegular.GetSafeHandle() != nullptr && ::GetObject(fontRegular.GetSafeHandle(), sizeof(lf), &lf) != 0 && lf.lfHeight != 0)
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  return 13;
}

void BCGCBProCleanUp() {}
