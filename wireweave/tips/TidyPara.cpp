// The shared tip parameters behind a lock, their sanity rules and their registry key.
#include <wireweave/TidyStepTextPara.h>

#include <base/Registry.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>

#include <mutex>
#include <optional>

namespace {

constexpr char kTidyRegPath[] = "Vexa-ICT\\Wireweave\\TidyStepText";

// The shared values as last read or stored; a store writes only those changed since. Empty until
// the store is read: values never read are not written over the stored ones.
std::optional<COptionValues>& LoadedTidyOptions() {
  static std::optional<COptionValues> loaded;
  return loaded;
}

// Guards the three statics here, whose accessors return plain references: take this lock before
// touching them. It is not recursive, so code that holds it must not call the shared getters or
// setters.
std::mutex& ParaLock() {
  static std::mutex lock;
  return lock;
}

TIDY_STEP_TEXT_PARA& SharedPara() {
  static TIDY_STEP_TEXT_PARA para;
  return para;
}

int& SharedStep() {
  static int nStep = kDefaultTextStep;
  return nStep;
}

// Zero is refused and kMaxTipLength itself is accepted. The parameter is a LONG so that a registry
// value can be tested before it is narrowed to int.
bool SaneLength(LONG nValue) {
  return nValue > 0 && nValue <= kMaxTipLength;
}

struct FLAG_SETTING {
  const char* pszName;
  BOOL TIDY_STEP_TEXT_PARA::*pMember;
};

// Loading and storing both walk this table, so a flag added here is handled in both directions.
// The names are the registry value names: a renamed one no longer finds what was stored under the
// old name.
constexpr FLAG_SETTING kFlags[] = {
    {"m_bIgnoreLineCross", &TIDY_STEP_TEXT_PARA::m_bIgnoreLineCross},
    {"m_bVertText", &TIDY_STEP_TEXT_PARA::m_bVertText},
    {"m_bNotTidyNoPlace", &TIDY_STEP_TEXT_PARA::m_bNotTidyNoPlace},
    {"m_bAutoDownSize", &TIDY_STEP_TEXT_PARA::m_bAutoDownSize},
};

}  // namespace

TIDY_STEP_TEXT_PARA SaneTidyPara(const TIDY_STEP_TEXT_PARA& para) {
  const TIDY_STEP_TEXT_PARA defaults;
  TIDY_STEP_TEXT_PARA sane = para;
  // Each bad length falls back to its own default and leaves the other fields alone. Callers use
  // this on purpose by passing 0 for a length they could not accept.
  if (!SaneLength(sane.m_nTextHeight)) sane.m_nTextHeight = defaults.m_nTextHeight;
  if (!SaneLength(sane.m_nBestTextLineLength)) sane.m_nBestTextLineLength = defaults.m_nBestTextLineLength;
  return sane;
}

int SaneTextStep(int nStep) {
  return nStep > 0 ? nStep : kDefaultTextStep;
}

TIDY_STEP_TEXT_PARA GetSharedTidyPara() {
  std::lock_guard<std::mutex> guard(ParaLock());
  return SharedPara();
}

void SetSharedTidyPara(const TIDY_STEP_TEXT_PARA& para) {
  std::lock_guard<std::mutex> guard(ParaLock());
  SharedPara() = SaneTidyPara(para);
}

int GetSharedTextStep() {
  std::lock_guard<std::mutex> guard(ParaLock());
  return SharedStep();
}

void SetSharedTextStep(int nStep) {
  std::lock_guard<std::mutex> guard(ParaLock());
  SharedStep() = SaneTextStep(nStep);
}

namespace {

// The shared values as the store keeps them, as they are now.
COptionValues SharedTidyOptions() {
  // Must run without ParaLock held, because both getters take it themselves and a second lock on
  // the same thread would hang.
  COptionValues options(kTidyRegPath);
  const TIDY_STEP_TEXT_PARA para = GetSharedTidyPara();
  options.DWord("m_nTextStep", static_cast<DWORD>(GetSharedTextStep()));
  options.DWord("m_nTextHeight", static_cast<DWORD>(para.m_nTextHeight));
  options.DWord("m_nBestTextLineLength", static_cast<DWORD>(para.m_nBestTextLineLength));
  for (const FLAG_SETTING& flag : kFlags) options.DWord(flag.pszName, static_cast<DWORD>(para.*flag.pMember));
  return options;
}

}  // namespace

void LoadSharedTidyPara() {
  if (HKEY hKey = IReg::GetRegLoadKey(kTidyRegPath); hKey != nullptr) {
    TIDY_STEP_TEXT_PARA para = GetSharedTidyPara();
    int nStep = GetSharedTextStep();
    IReg::RegLoadInt(hKey, "m_nTextStep", nStep);
    LONG nHeight = para.m_nTextHeight;
    LONG nLength = para.m_nBestTextLineLength;
    IReg::RegLoadLong(hKey, "m_nTextHeight", nHeight);
    IReg::RegLoadLong(hKey, "m_nBestTextLineLength", nLength);
    // An out-of-range length becomes 0 before the cast, so no oversized value is cut down to a
    // plausible int. SetSharedTidyPara then turns the 0 into the default.
    para.m_nTextHeight = SaneLength(nHeight) ? static_cast<int>(nHeight) : 0;
    para.m_nBestTextLineLength = SaneLength(nLength) ? static_cast<int>(nLength) : 0;
    for (const FLAG_SETTING& flag : kFlags) IReg::RegLoadInt(hKey, flag.pszName, para.*flag.pMember);
    RegCloseKey(hKey);
    SetSharedTidyPara(para);
    SetSharedTextStep(nStep);
  }
  // Taken even when the key could not be opened: the values in force then become the base that
  // later stores compare with. It is built before the lock below, since it locks on its own.
  COptionValues loaded = SharedTidyOptions();
  std::lock_guard<std::mutex> guard(ParaLock());
  LoadedTidyOptions() = std::move(loaded);
}

void StoreSharedTidyPara() {
  COptionValues now = SharedTidyOptions();
  // The base is copied out under the lock, so that the lock is not held while the registry is
  // written.
  std::optional<COptionValues> loaded;
  {
    std::lock_guard<std::mutex> guard(ParaLock());
    loaded = LoadedTidyOptions();
  }
  // What the store did not keep is offered again by the next store.
  if (!loaded || !now.StoreChanged(*loaded)) return;
  std::lock_guard<std::mutex> guard(ParaLock());
  // The base moves forward only after StoreChanged has succeeded, so it keeps matching what was
  // stored.
  LoadedTidyOptions() = std::move(now);
}
