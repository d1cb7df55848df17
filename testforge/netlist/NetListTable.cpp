// The Teradyne, Spectrum and GenRad writers and option dialogs as the tester output command
// makes and shows them.
#include "netlist/NetListTable.h"

#include <testforge/NetListWriters.h>
#include <testforge/OutputIctTest.h>

#include <memory>

void AddNetListWriters(TesterWriterTable& table) {
  table.teradyne = [](const TeradyneWriterArgs& args) -> WriterPtr { return std::make_unique<COutputTeradyne>(args); };
  table.spectrum = [](const SpectrumWriterArgs& args) -> WriterPtr { return std::make_unique<COutputSpectrum>(args); };
  table.genrad = [](const GenradWriterArgs& args) -> WriterPtr { return std::make_unique<COutputGenrad>(args); };
}
