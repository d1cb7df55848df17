// The icon carrier program: the one application object and the program entry.
#include "app/EmblemcaseApp.h"

namespace {
CEmblemcaseApp theApp;
}

int main(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
