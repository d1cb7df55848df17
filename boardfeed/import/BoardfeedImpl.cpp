// CBoardfeedImpl: the per-format entries, the automatic import and the library's factories.
#include "import/BoardfeedImpl.h"

#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardfeed/BoardfeedVer.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/VersionInfo.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <ui/FolderBrowser.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <new>

#include "framework/CadReader.h"
#include "framework/PinNumbering.h"
#include "import/CadReaders.h"
#include "import/FormatDetect.h"
#include "res/BoardfeedResource.h"

namespace {

// One row per format, found by using the format code as the index, so the rows must stay in the
// order of the CAD_FORMAT codes. The Mentor row has an empty filter because that format is chosen
// as a folder.
struct FormatInfo {
  const char* pszSubkey;
  const char* pszStartSuffix;
  const char* pszFilter;
};

// The registry subkey, start-line suffix and file filter of every format code.
constexpr std::array<FormatInfo, CAD_FORMAT_COUNT> kFormats = {{
    {"Pads", "PADS------", "Pads Files(*.asc)|*.asc|"},
    {"FAB", "Fab FATF------", "FAB Files(*.fab,*.fat,*.asc)|*.fab;*.fat;*.asc|"},
    {"Cadence", "Cadence------", "Cadence Files(*.cad, *.val)|*.cad;*.val|"},
    {"GenCAD", "Gencad------", "Gen_CAD Files(*.cad)|*.cad|"},
    {"Cadif", "Redac Cadif------", "Redac CADIF Files(*.paf)|*.paf|"},
    {"Mentor", "Mentor------", ""},
    {"Protel", "Protel PCB Ascii------", "Protel PCB 2.7/2.8 Ascii Files(*.pcb)|*.pcb|"},
    {"CR5000", "Zuken CR5000------", "CR5000 Files(*.ftf)|*.ftf|"},
    {"PcadAccel", "Pcad Accel------", "Pcad Accel Files(*.pcb)|*.pcb|"},
    {"PcadPdif", "Pcad PDIF------", "Pcad PDIF Files(*.pdf)|*.pdf|"},
    {"Unidat", "Cadsoft Eagle Unidat------", "Cadsoft Eagle Unidat Files(*.uni)|*.uni|"},
}};

// Ends the filter list; the double bar closes it, so it must come last.
constexpr const char* kFilterTail = "All files (*.*)|*.*||";
// The automatic import remembers its folder under this subkey, apart from those of the single
// formats.
constexpr const char* kAutoSubkey = "CAD";
constexpr const char* kKeyRoot = "Vexa-ICT\\Boardfeed\\Import\\";
constexpr const char* kCurPath = "m_sCurPath";
constexpr const char* kBrowsePath = "m_sBrowsePath";

// Set by the entries called with a NULL sink (from the commands' constructors), read by the
// automatic import; the flags only ever go from unset to set.
std::array<std::atomic<bool>, CAD_FORMAT_COUNT> g_enabled{};

CString KeyOf(const char* pszSubkey) {
  return CString(kKeyRoot) + pszSubkey;
}

/// The index of the last path separator ('/' or a stored path's '\'), or -1.
int LastSeparator(const CString& sPath) {
  const int nSlash = sPath.ReverseFind('/');
  const int nBackslash = sPath.ReverseFind('\\');
  return nSlash > nBackslash ? nSlash : nBackslash;
}

// Without a separator LastSeparator gives -1, so Mid starts at 0 and the whole path is the name.
CString NameAfterFolder(const CString& sPath) {
  return sPath.Mid(LastSeparator(sPath) + 1);
}

// Uses nFormat as an index without a check and calls the sink directly, so both must be valid by
// now.
void LogStartLine(IBoardImportSink* pSink, int nFormat) {
  const CString sLine = "------" + BoardfeedString(IDS_INPUT) + kFormats[static_cast<size_t>(nFormat)].pszStartSuffix;
  pSink->ReportMessage(sLine, nullptr);
}

}  // namespace

// Hands the input to the reader of its format. It neither checks the enabled flags nor remembers
// paths; ImportFormat and ImportAuto do that around it.
BOOL ImportCadFile(int nFormat, const CString& sInput, IBoardImportSink* pSink) {
  if (nFormat == CAD_FORMAT_PCAD_ACCEL) return ImportAccel(sInput, pSink);
  if (nFormat == CAD_FORMAT_PADS) return ImportPads(sInput, pSink);
  if (nFormat == CAD_FORMAT_CADENCE) return ImportCadence(sInput, pSink);
  if (nFormat == CAD_FORMAT_GENCAD) return ImportGenCad(sInput, pSink);
  if (nFormat == CAD_FORMAT_FAB) return ImportFab(sInput, pSink);
  if (nFormat == CAD_FORMAT_CADIF) return ImportCadif(sInput, pSink);
  if (nFormat == CAD_FORMAT_PCAD_PDIF) return ImportPcadPdif(sInput, pSink);
  if (nFormat == CAD_FORMAT_CR5000) return ImportCr5000(sInput, pSink);
  if (nFormat == CAD_FORMAT_UNIDAT) return ImportUnidat(sInput, pSink);
  if (nFormat == CAD_FORMAT_PROTEL) return ImportProtel(sInput, pSink);
  if (nFormat == CAD_FORMAT_MENTOR) return ImportMentor(sInput, pSink);
  // A code outside the table returns quietly, which also protects the lookup below. A code inside
  // it that no branch above took is reported.
  if (nFormat < 0 || nFormat >= CAD_FORMAT_COUNT) return FALSE;
  CString sFormat = kFormats[static_cast<size_t>(nFormat)].pszStartSuffix;
  // Cuts the dashes off the start-line suffix to get a readable name: "Fab FATF------" becomes
  // "Fab FATF".
  sFormat.TrimRight('-');
  pSink->ReportMessage(BoardfeedString(IDS_ERROR) + ": " + BoardfeedString(IDS_READER_NOT_AVAILABLE) + ": " + sFormat,
                       nullptr);
  return FALSE;
}

// Gives null when the memory for the object cannot be had.
IBoardfeed* CreateIBoardfeed() {
  return new (std::nothrow) CBoardfeedImpl;
}

IVersion* CBoardfeed_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(208, 208, "Boardfeed.dll");
}

// The range is tested before the lookup, so any int may be passed.
BOOL CBoardfeedImpl::IsFormatEnabled(int nFormat) {
  return nFormat >= 0 && nFormat < CAD_FORMAT_COUNT && g_enabled[static_cast<size_t>(nFormat)].load();
}

// After this ImportAuto runs no reader until entries have been called with a null sink again.
void CBoardfeedImpl::ResetEnabledFormats() {
  for (std::atomic<bool>& bEnabled : g_enabled) bEnabled.store(false);
}

// Loads the remembered folders of one subkey. They are emptied first, because the object serves
// several formats and a missing key would otherwise leave the folders of the one before. The
// snapshot is taken last, so that it holds what was loaded and StoreMemory can tell what changed
// since.
void CBoardfeedImpl::LoadMemory(const char* pszSubkey) {
  m_sCurPath.Empty();
  m_sBrowsePath.Empty();
  if (HKEY hKey = IReg::GetRegLoadKey(KeyOf(pszSubkey)); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, kCurPath, m_sCurPath);
    IReg::RegLoadRegSz(hKey, kBrowsePath, m_sBrowsePath);
    RegCloseKey(hKey);
  }
  m_startMemory = Memory(pszSubkey);
}

void CBoardfeedImpl::StoreMemory(const char* pszSubkey) const {
  Memory(pszSubkey).StoreChanged(m_startMemory);
}

// Builds the option set from the current members. The start snapshot and the later ones come from
// here, so they hold the same entries and can be compared.
COptionValues CBoardfeedImpl::Memory(const char* pszSubkey) const {
  COptionValues memory(KeyOf(pszSubkey));
  memory.Text(kCurPath, m_sCurPath);
  memory.Text(kBrowsePath, m_sBrowsePath);
  return memory;
}

// Asks for a file, then sets the remembered folder and gives the sink its job name and source
// path. On a cancelled or empty answer it returns before the members or the sink are touched.
BOOL CBoardfeedImpl::ChooseFile(IBoardImportSink* pSink, const CString& sFilter, CString& sPath) {
  vx::FilePrompt prompt;
  prompt.bOpen = TRUE;
  prompt.sFilter = sFilter + kFilterTail;
  prompt.sInitialFolder = m_sCurPath;
  prompt.dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  const vx::FileAnswer answer = vx::GetPromptService().ShowFileDialog(prompt);
  if (!answer.bOk || answer.paths.empty() || answer.paths.front().IsEmpty()) return FALSE;
  sPath = answer.paths.front();
  const int nSeparator = LastSeparator(sPath);
  m_sCurPath = nSeparator < 0 ? sPath : sPath.Left(nSeparator);
  if (nSeparator >= 0) {
    CString sJob = sPath.Mid(nSeparator + 1);
    // Only the last extension is cut: "C:\jobs\a.b.cad" gives the folder "C:\jobs" and the job
    // name "a.b".
    const int nDot = sJob.ReverseFind('.');
    if (nDot >= 0) sJob = sJob.Left(nDot);
    pSink->SetJobName(sJob);
  }
  pSink->SetSourcePath(sPath);
  return TRUE;
}

BOOL CBoardfeedImpl::ChooseFolder(IBoardImportSink* pSink, CString& sFolder) {
  CFolderBrowser browser;
  browser.m_sTitle = BoardfeedString(IDS_FILE_PATH);
  browser.m_sPath = m_sBrowsePath;
  if (browser.DoModal() != IDOK || browser.m_sPath.IsEmpty()) return FALSE;
  m_sBrowsePath = sFolder = browser.m_sPath;
  pSink->SetJobName(NameAfterFolder(sFolder));
  pSink->SetSourcePath(sFolder);
  return TRUE;
}

// The shared course of the per-format entries: load the folders, log the start, ask for the input,
// read it, store the folders. A null sink imports nothing; it marks the format as enabled for
// ImportAuto and returns FALSE. The code is used as an index unchecked, so it must be a valid one.
BOOL CBoardfeedImpl::ImportFormat(int nFormat, IBoardImportSink* pSink) {
  if (pSink == nullptr) {
    g_enabled[static_cast<size_t>(nFormat)].store(true);
    return FALSE;
  }
  CResourceScope scope(BoardfeedResources());
  const FormatInfo& format = kFormats[static_cast<size_t>(nFormat)];
  LoadMemory(format.pszSubkey);
  LogStartLine(pSink, nFormat);
  CString sInput;
  const BOOL bChosen =
      nFormat == CAD_FORMAT_MENTOR ? ChooseFolder(pSink, sInput) : ChooseFile(pSink, format.pszFilter, sInput);
  // Done before the reader starts, so it does not depend on how the import ends.
  if (bChosen) Memory(format.pszSubkey).StoreConfirmed(m_startMemory);
  const BOOL bResult = bChosen && ImportCadFile(nFormat, sInput, pSink);
  // Reached after a cancelled choice and a failed import as well.
  StoreMemory(format.pszSubkey);
  return bResult;
}

// Lets the user choose a file and finds its format from the file. Once the folders are loaded,
// each way out stores them first. pFormat may be null; it is set once detection has run, also to
// CAD_FORMAT_UNKNOWN, and is left alone when the choice is cancelled or the door turns the file
// down.
BOOL CBoardfeedImpl::ImportAuto(IBoardImportSink* pSink, int* pFormat) {
  if (pSink == nullptr) return FALSE;
  CResourceScope scope(BoardfeedResources());
  LoadMemory(kAutoSubkey);
  CString sInput;
  if (!ChooseFile(pSink, "", sInput)) {
    StoreMemory(kAutoSubkey);
    return FALSE;
  }
  Memory(kAutoSubkey).StoreConfirmed(m_startMemory);
  // The chosen file passes the door before its format is told: one that holds no design, or a
  // line too long to read, is named as such rather than as of no known format.
  CCadReader door;
  if (!door.Import(sInput, pSink)) {
    StoreMemory(kAutoSubkey);
    return FALSE;
  }
  const int nFormat = DetectCadFormat(sInput);
  if (pFormat != nullptr) *pFormat = nFormat;
  if (nFormat == CAD_FORMAT_UNKNOWN) {
    AfxMessageBox(BoardfeedString(IDS_UNKNOWN_FORMAT));
    StoreMemory(kAutoSubkey);
    return FALSE;
  }
  if (nFormat == CAD_FORMAT_MENTOR) {
    // The Mentor reader reads a folder of files: the chosen file names its folder.
    sInput = sInput.Left(std::max(LastSeparator(sInput), 0));
    pSink->SetJobName(NameAfterFolder(sInput));
    pSink->SetSourcePath(sInput);
  }
  LogStartLine(pSink, nFormat);
  // A format that was not enabled still gets its start line in the log, but no reader runs and the
  // result is FALSE.
  const BOOL bResult = IsFormatEnabled(nFormat) && ImportCadFile(nFormat, sInput, pSink);
  StoreMemory(kAutoSubkey);
  return bResult;
}

BOOL CBoardfeedImpl::SortPinNames(CStringArray* pNames, int* pNumbers) {
  // The leading :: picks the free function; without it the method would call itself.
  return ::SortPinNames(pNames, pNumbers);
}

// This and the entries below differ only in the format code they pass on. The reader functions of
// the same names, called by ImportCadFile, take the input path as well.
BOOL CBoardfeedImpl::ImportPads(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_PADS, pSink);
}

BOOL CBoardfeedImpl::ImportFab(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_FAB, pSink);
}

BOOL CBoardfeedImpl::ImportCadence(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_CADENCE, pSink);
}

BOOL CBoardfeedImpl::ImportGenCad(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_GENCAD, pSink);
}

BOOL CBoardfeedImpl::ImportCadif(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_CADIF, pSink);
}

// The one entry for which ImportFormat asks for a folder instead of a file.
BOOL CBoardfeedImpl::ImportMentor(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_MENTOR, pSink);
}

BOOL CBoardfeedImpl::ImportProtel(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_PROTEL, pSink);
}

BOOL CBoardfeedImpl::ImportCr5000(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_CR5000, pSink);
}

BOOL CBoardfeedImpl::ImportPcadAccel(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_PCAD_ACCEL, pSink);
}

BOOL CBoardfeedImpl::ImportPcadPdif(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_PCAD_PDIF, pSink);
}

BOOL CBoardfeedImpl::ImportUnidat(IBoardImportSink* pSink) {
  return ImportFormat(CAD_FORMAT_UNIDAT, pSink);
}
