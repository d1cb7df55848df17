// The backup rule of probes and the stored pad clearance of assistant pins.
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <corekit/IReg.h>
#include <nailsmith/ProbeRecords.h>

namespace {

// Tells backup probes from regular ones and loads the assistant pins' pad clearance from the
// registry.
constexpr int kBackupTestPoint = 3;

}  // namespace

BOOL IsBackupProbe(IProbe* pProbe) {
  if (pProbe == nullptr) return FALSE;
  auto* pPad = dynamic_cast<IPad*>(pProbe->GetAttached());
  // An attached object decides alone: the probe's own backup flag counts only when nothing is
  // attached, and an attached object that is no pad means FALSE.
  if (pProbe->GetAttached() != nullptr) return pPad != nullptr && pPad->GetExtInt() == kBackupTestPoint ? TRUE : FALSE;
  return pProbe->GetBak() != 0 ? TRUE : FALSE;
}

int LoadFootPadSafty() {
  int nValue = kDefaultFootPadSafty;
  HKEY hKey = IReg::GetRegLoadKey(kAddOtherProbeKey);
  if (hKey == nullptr) return nValue;
  // A failed read falls back to the default, while a stored negative clearance becomes 0.
  if (!IReg::RegLoadInt(hKey, "m_nFootPadSafty", nValue)) nValue = kDefaultFootPadSafty;
  RegCloseKey(hKey);
  return nValue < 0 ? 0 : nValue;
}
