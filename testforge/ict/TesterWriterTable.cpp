// The library's tester writers and tester dialogs, each entered here as it is built.
#include <testforge/TesterWriter.h>

TesterWriterTable DefaultTesterWriters() {
  return {};
}
