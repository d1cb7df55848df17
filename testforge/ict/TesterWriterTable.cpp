// The library's tester writers and tester dialogs, each entered here as it is built.
#include <testforge/OutputBasicAsc.h>
#include <testforge/TesterWriter.h>

#include "jettri/JetTriWriters.h"

TesterWriterTable DefaultTesterWriters() {
  TesterWriterTable table;
  AddJetTriWriters(table);
  table.basicAscii = MakeBasicAsciiWriter;
  return table;
}
