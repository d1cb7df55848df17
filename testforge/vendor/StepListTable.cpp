// The step-list writers and option dialogs as the tester output command makes and shows them.
#include "vendor/StepListTable.h"

#include <testforge/OutputIctTest.h>
#include <testforge/StepListWriters.h>

#include <memory>

#include "res/StepListResource.h"
#include "vendor/StepListDlg.h"

namespace {

// Fills the step-list entries of the tester table with functions that make a writer and functions
// that show an option dialog. The dialog functions share one path: load the options from the
// command, show the dialog, and store them back only on OK, so a cancel changes nothing and gives
// FALSE. Writers receive their options as arguments and never touch a dialog.
template <class Dialog>
BOOL RunDialog(Dialog& dlg, CFunction_OutputIctTest& command) {
  dlg.FromOptions(command);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToOptions(command);
  return TRUE;
}

// The template number is a template argument, so each instance has the plain signature the table's
// dialog slots take.
template <UINT nTemplate>
BOOL RunStepOptionsDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
  CStepOptionsDlg dlg(nTemplate);
  return RunDialog(dlg, command);
}

BOOL RunSanXingDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
  COutputSanXingDlg dlg;
  return RunDialog(dlg, command);
}

BOOL RunSrcDialog(CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
  COutputSrcDlg dlg;
  return RunDialog(dlg, command);
}

}  // namespace

void AddStepListWriters(TesterWriterTable& table) {
  // Each call makes a new writer that the caller owns. The return type is spelled out so that the
  // derived pointer converts to WriterPtr.
  table.takaya = [](const StepWriterArgs& args) -> WriterPtr { return std::make_unique<COutputTakaya>(args); };
  table.tescon = [](const StepWriterArgs& args) -> WriterPtr { return std::make_unique<COutputTescon>(args); };
  table.okano = [](const StepWriterArgs& args) -> WriterPtr { return std::make_unique<COutputOkano>(args); };
  table.srcTdf = [](const SrcWriterArgs& args) -> WriterPtr { return std::make_unique<COutputSrcTdf>(args); };
  table.srcIcs = [](const SrcWriterArgs& args) -> WriterPtr { return std::make_unique<COutputSrcIcs>(args); };
  table.hioki = []() -> WriterPtr { return std::make_unique<COutputHIOKI>(); };
  table.sanXing = [](const SanXingWriterArgs& args) -> WriterPtr { return std::make_unique<COutputSanXing>(args); };
  table.agilentI1000 = []() -> WriterPtr { return std::make_unique<COutputAgilentI1000>(); };
  table.dialogs[TESTER_TAKAYA] = RunStepOptionsDialog<IDD_OUTPUT_TAKAYA>;
  table.dialogs[TESTER_TESCON] = RunStepOptionsDialog<IDD_OUTPUT_TESCON>;
  table.dialogs[TESTER_OKANO] = RunStepOptionsDialog<IDD_OUTPUT_OKANO>;
  // One dialog serves both SRC writers; its radio buttons choose the program form.
  table.dialogs[TESTER_SRC] = RunSrcDialog;
  table.dialogs[TESTER_SANXING] = RunSanXingDialog;
}
