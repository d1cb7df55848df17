// The viewer program: the one application object and the program entry, which answers --help
// with the command line's usage instead of opening a window.
#include <base/Language.h>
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
}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) {
    vx::SetThreadLanguageFromMarkers();
    std::fputs(ViewerString(IDS_VIEWER_USAGE).GetString(), stdout);
    std::fflush(stdout);
    // Nothing was started: the process ends without the teardown of a run, which would store
    // the settings of a session that never was.
    std::_Exit(0);
  }
  return AfxWinMain(argc, argv);
}
