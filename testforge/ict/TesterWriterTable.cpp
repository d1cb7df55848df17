// The library's tester writers and tester dialogs, each entered here as it is built.
#include <testforge/OutputBasicAsc.h>
#include <testforge/TesterWriter.h>

#include "hp/HPWriters.h"
#include "jettri/JetTriWriters.h"
#include "netlist/NetListTable.h"
#include "vendor/StepListTable.h"
#include "flying/FlyingTable.h"

TesterWriterTable DefaultTesterWriters() {
  TesterWriterTable table;
  AddJetTriWriters(table);
  AddStepListWriters(table);
  AddNetListWriters(table);
  AddHPWriters(table);
  table.basicAscii = MakeBasicAsciiWriter;
  AddFlyingTakayaWriters(table);
  return table;
}
