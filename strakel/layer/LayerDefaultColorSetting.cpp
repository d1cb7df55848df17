// The default layer colours: built-in table, the user's table and their use on a layer list.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/LayerDefaultColorSetting.h>

#include "dialog/DrlDefaultColorDlg.h"
#include "dialog/LayerDefaultColorDlg.h"

#include <algorithm>
#include <array>

namespace {

using ColorTable = std::array<COLORREF, CFunction_LayerDefaultColorSetting::COLOR_COUNT>;

// Lines and pads alternate: each even index is a line colour and the next index is its pad colour.
// A COLORREF is 0x00BBGGRR, so red is in the lowest byte.
constexpr ColorTable kDefaults = {0x0000FF, 0x71B33C, 0x2068FF, 0xFFFF00, 0x800080, 0x800080, 0x800080, 0x800080,
                                  0xCCFFCC, 0xCCFFCC, 0xCCFFCC, 0xCCFFCC, 0xFF0000, 0xFF0000, 0xCBC0FF, 0xCBC0FF};

// The registry value names, parallel to kDefaults. Index i must mean the same colour in both
// tables, and a renamed entry would no longer find the value stored under its old name.
constexpr const char* kValueNames[CFunction_LayerDefaultColorSetting::COLOR_COUNT] = {
    "TopLineColor",     "TopPadColor",     "BotLineColor",     "BotPadColor",     "TopMaskLineColor", "TopMaskPadColor",
    "BotMaskLineColor", "BotMaskPadColor", "TopSilkLineColor", "TopSilkPadColor", "BotSilkLineColor", "BotSilkPadColor",
    "BotDrlLineColor",  "BotDrlPadColor",  "BotRoulLineColor", "BotRoulPadColor"};

/// The user's colours. They start as the defaults, so that an import that colours layers
/// before any settings object was made gets the defaults, never black.
ColorTable& UserColors() {
  // A function-local static is built on first use, so it is ready whichever caller comes first.
  // The returned reference lets callers write to the one shared table.
  static ColorTable colors = kDefaults;
  return colors;
}

/// The line-colour index of a layer type; -1 for a type without defaults.
int TypeIndex(UINT nType) {
  switch (nType) {
    case 1: return 0;
    case 2: return 2;
    case 5: return 4;
    case 6: return 6;
    case 7: return 8;
    case 8: return 10;
    case 11: return 12;
    case 12: return 14;
    default: return -1;
  }
}

}  // namespace

const char* const CFunction_LayerDefaultColorSetting::REG_KEY = "Vexa-Cam\\Strakel\\LayerDefaultColorSetting";

// Loads the registry values over a copy of the defaults, so a value that is absent keeps its
// default, and then replaces the shared table as a whole.
CFunction_LayerDefaultColorSetting::CFunction_LayerDefaultColorSetting() {
  ColorTable colors = kDefaults;
  HKEY hKey = IReg::GetRegLoadKey(REG_KEY);
  if (hKey) {
    for (int i = 0; i < COLOR_COUNT; i++) {
      DWORD nValue = 0;
      // The entry changes only when the load reports success; otherwise the 0 in nValue would turn
      // it black.
      if (IReg::RegLoadDWord(hKey, kValueNames[i], nValue)) colors[i] = nValue;
    }
    RegCloseKey(hKey);
  }
  UserColors() = colors;
  // Options() reads the shared table, so this starting state must be taken after the loaded
  // colours are in place.
  m_startOptions = Options();
}

CFunction_LayerDefaultColorSetting::~CFunction_LayerDefaultColorSetting() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_LayerDefaultColorSetting::Options() const {
  COptionValues options(REG_KEY);
  for (int i = 0; i < COLOR_COUNT; i++) options.DWord(kValueNames[i], UserColors()[i]);
  return options;
}

// The caller's array must have room for COLOR_COUNT entries; GetColors and SetColors expect the
// same size.
void CFunction_LayerDefaultColorSetting::DefaultColor(COLORREF* pColors) {
  std::copy(kDefaults.begin(), kDefaults.end(), pColors);
}

void CFunction_LayerDefaultColorSetting::GetColors(COLORREF* pColors) {
  std::copy(UserColors().begin(), UserColors().end(), pColors);
}

void CFunction_LayerDefaultColorSetting::SetColors(const COLORREF* pColors) {
  std::copy(pColors, pColors + COLOR_COUNT, UserColors().begin());
}

// AUTOMATIC stays in the table as it is and is replaced by the built-in colour only on reading
// here. nIndex must be within 0 and COLOR_COUNT - 1.
COLORREF CFunction_LayerDefaultColorSetting::GetColor(int nIndex) {
  const COLORREF cr = UserColors()[nIndex];
  return cr == AUTOMATIC ? kDefaults[nIndex] : cr;
}

// Type 5 has index 4, so its line colour is entry 4 and its pad colour entry 5. For a type without
// defaults the outputs are left untouched.
bool CFunction_LayerDefaultColorSetting::GetLayerDefaultColor(UINT nType, COLORREF& crLine, COLORREF& crPad) {
  const int nIndex = TypeIndex(nType);
  if (nIndex < 0) return false;
  crLine = GetColor(nIndex);
  crPad = GetColor(nIndex + 1);
  return true;
}

// True means that at least one layer has a type with defaults, even if its colours were the same
// before.
bool CFunction_LayerDefaultColorSetting::AssignDefaultColor(ILayerList* pList) {
  if (pList == nullptr) return false;
  bool bChanged = false;
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    ILayer* pLayer = pList->GetLayer(i);
    COLORREF crLine = 0, crPad = 0;
    if (!GetLayerDefaultColor(static_cast<UINT>(pLayer->GetLayerType()), crLine, crPad)) continue;
    pLayer->SetLineColor(crLine);
    pLayer->SetPadColor(crPad);
    bChanged = true;
  }
  return bChanged;
}

// Listeners are told once after all layers are coloured, and not at all when none was.
void CFunction_LayerDefaultColorSetting::DoDefaultColor(ILayerList* pList) {
  if (AssignDefaultColor(pList)) pList->NotifyCallBacks(nullptr);
}

void CFunction_LayerDefaultColorSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  CLayerDefaultColorDlg dlg;
  GetColors(dlg.m_aColors);
  DefaultColor(dlg.m_aDefaultColors);
  if (dlg.DoModal() != IDOK) return;
  // The new colours must be in the shared table before Options() collects them on the next line.
  SetColors(dlg.m_aColors);
  Options().StoreConfirmed(m_startOptions);
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  if (pData != nullptr) DoDefaultColor(pData->GetLayerList());
}

void CFunction_DrlDefaultColorSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  CDrlDefaultColorDlg dlg;
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  // Without a window the dialog still opens, with a null draw object.
  dlg.m_pDraw = pView != nullptr ? pView->GetDraw() : nullptr;
  dlg.DoModal();
}
