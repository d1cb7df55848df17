// The Teradyne, Spectrum and GenRad writers and option dialogs as the tester output command
// makes and shows them.
#include "netlist/NetListTable.h"

#include <testforge/NetListWriters.h>
#include <testforge/OutputIctTest.h>

#include <memory>

#include "netlist/NetListDlg.h"

namespace {

// Dialog needs FromOptions, DoModal and ToOptions; the command itself serves as the options
// record. On a cancel the function returns before ToOptions, so no edited value reaches the
// command.
template <class Dialog>
BOOL RunDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
  Dialog dlg;
  dlg.FromOptions(command);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToOptions(command);
  return TRUE;
}

}  // namespace

// Adds one factory and one dialog runner per tester. Entries for other testers are left alone, and
// a second call just assigns the same entries again.
void AddNetListWriters(TesterWriterTable& table) {
  table.teradyne = [](const TeradyneWriterArgs& args) -> WriterPtr { return std::make_unique<COutputTeradyne>(args); };
  table.spectrum = [](const SpectrumWriterArgs& args) -> WriterPtr { return std::make_unique<COutputSpectrum>(args); };
  table.genrad = [](const GenradWriterArgs& args) -> WriterPtr { return std::make_unique<COutputGenrad>(args); };
  table.dialogs[TESTER_TERADYNE] = RunDialog<COutputTeradyneDlg>;
  table.dialogs[TESTER_SPECTRUM] = RunDialog<COutputSpectrumDlg>;
  table.dialogs[TESTER_GENRAD] = RunDialog<COutputGenradDlg>;
}
