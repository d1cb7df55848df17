// The viewer program: the one application object and the program entry.
#include <ui/WinApp.h>

#include "app/PinscopeApp.h"

namespace {
CPinscopeApp theApp;
}

int main(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
