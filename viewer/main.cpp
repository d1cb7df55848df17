// The viewer program: the one application object and the program entry, which answers --help
// with the command line's usage, and an option it does not know with a word on standard error,
// instead of opening a window.
#include <base/Language.h>
#include <ui/CommandLineInfo.h>
#include <ui/WinApp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/PinscopeApp.h"
#include "res/ViewerResource.h"

namespace {
CPinscopeApp theApp;

bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "/?") == 0)
      return true;
  }
  return false;
}

// The switches the framework's command line reads (given with '/' or '-').
bool IsKnownSwitch(const char* pszParam) {
  const CString sFlag(pszParam + 1);
  for (const char* pszKnown :
       {"nologo", "p", "pt", "Register", "Regserver", "Unregister", "Unregserver", "Embedding", "Automation"}) {
    if (sFlag.CompareNoCase(pszKnown) == 0) return true;
  }
  return false;
}

// The first parameter that is a switch the program does not know; null when there is none.
const char* UnknownSwitch(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (AfxIsCommandLineSwitch(argv[i]) && !IsKnownSwitch(argv[i])) return argv[i];
  }
  return nullptr;
}

// Ends the process without the teardown of a run, which would store the settings of a session
// that never was.
[[noreturn]] void EndBeforeStart(std::FILE* pTo, const CString& sText, int nCode) {
  std::fputs(sText.GetString(), pTo);
  std::fflush(pTo);
  std::_Exit(nCode);
}
}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) {
    vx::SetThreadLanguageFromMarkers();
    EndBeforeStart(stdout, ViewerString(IDS_VIEWER_USAGE), 0);
  }
  if (const char* pszUnknown = UnknownSwitch(argc, argv)) {
    vx::SetThreadLanguageFromMarkers();
    CString sText;
    sText.Format(ViewerString(IDS_VIEWER_UNKNOWN_OPTION), pszUnknown);
    EndBeforeStart(stderr, sText, 2);
  }
  return AfxWinMain(argc, argv);
}
