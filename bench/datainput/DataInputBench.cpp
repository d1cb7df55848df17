// The data-input command on a synthetic board: every file of a folder identified and imported
// through the command's worker step (callback object, sinks, adoption, end steps), as the import
// dialog's OK does; wall time and the process's peak memory until the end steps return. Beside
// it gerbv exports the same files as RS-274-X to nowhere; and the text import's first lines of a
// file of a million lines.
//
//   datainput <flashes and draws> <holes> [benchmark flags]
#include <IFunctionModuleInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <inlet/IDataInput.h>
#include <datainput/IDataInputPara.h>
#include <strakel/Function_DataInput.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <SyntheticPhotoplot.h>

#include "dialog/InputTextEditorDlg.h"
#include "frontend/ListImport.h"
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;

/// An Excellon file of n hits of three tools on a 10 inch board, inch, 2.4 with leading zeros.
void WriteExcellon(long nCount, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "M48\nINCH,LZ\nT01C0.0120\nT02C0.0280\nT03C0.0400\n%\n";
  std::mt19937 random(11);
  std::uniform_int_distribution<long> coordinate(0, 100000);
  char line[64];
  for (long i = 0; i < nCount; ++i) {
    if (i % (nCount / 3 + 1) == 0) out << "T0" << 1 + i / (nCount / 3 + 1) << "\n";
    std::snprintf(line, sizeof line, "X%06ldY%06ld\n", coordinate(random), coordinate(random));
    out << line;
  }
  out << "M30\n";
}

/// Imports every file of a folder as the import dialog's OK does.
class CFolderImport : public IDataInput {
public:
  explicit CFolderImport(CString sFolder) : m_sFolder(std::move(sFolder)) {}
  LONG AddRef() override { return ++m_nRefs; }
  LONG Release() override { return --m_nRefs; }
  LONG GetRefCount() override { return m_nRefs; }
  CString GetBrowsePath() override { return m_sFolder; }
  BOOL InputGerberDrill(IDataInputPara* pPara) override {
    CImportFileList files;
    files.Build(m_sFolder, "*.*", "");
    const ImportReaders readers = ImportReaders::Library();
    ImportTemplates templates;
    CListImport(files, readers, templates, pPara).Identify(0, 0, FALSE);
    return CListImport(files, readers, templates, pPara).Import().nKind == CListImport::Outcome::kImported;
  }
  BOOL InputOdb(IDataInputPara*) override { return FALSE; }

private:
  CString m_sFolder;
  LONG m_nRefs = 1;
};

class CFolderCommand : public CFunction_DataInput {
public:
  explicit CFolderCommand(CFolderImport* pInput) : CFunction_DataInput(0, 0), m_pInput(pInput) {}

protected:
  IDataInput* CreateDataInput() override {
    m_pInput->AddRef();
    return m_pInput;
  }

private:
  CFolderImport* m_pInput;
};

/// A host with a board and the model's factory, and no panes.
class CBoardHost : public IFunctionModuleInfo {
public:
  CBoardHost() : m_pData(GetICreateGraphicObj()->CreateGraphicData()) {}
  ~CBoardHost() override { m_pData->Release(); }
  IProgressBar* GetProgressBar() override { return nullptr; }
  IGraphicWnd* GetGraphicWnd() override { return nullptr; }
  IOutputWnd* GetOutputWnd() override { return nullptr; }
  IPropertyGrid* GetPropertyGrid() override { return nullptr; }
  IUndoWnd* GetUndoWnd() override { return nullptr; }
  IPreviewWnd* GetPreviewWnd() override { return nullptr; }
  IDCodeManagerWnd* GetDCodeManagerWnd() override { return nullptr; }
  IPartWnd* GetPartWnd() override { return nullptr; }
  IUnitInfo* GetUnitInfo() override { return nullptr; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IHelpView* GetHelpView() override { return nullptr; }

private:
  IGraphicData* m_pData;
};

void BM_DataInputCommand(benchmark::State& state, fs::path folder) {
  CFolderImport input(folder.string().c_str());
  int nLayers = 0;
  for (auto _ : state) {
    CBoardHost host;
    CFolderCommand command(&input);
    command.OnThreadCommand(&host);
    nLayers = host.GetGraphicData()->GetLayerList()->GetLayerCount();
  }
  state.counters["layers"] = nLayers;
  state.counters["peak_rss_MB"] = bench::PeakRssMb(RUSAGE_SELF);
}

/// gerbv exporting both files as RS-274-X to nowhere: wall time and the child's peak memory.
void BM_Gerbv(benchmark::State& state, fs::path folder) {
  bench::RunGerbvExport(state, {(folder / "layer.gbr").string(), (folder / "holes.drl").string()});
}

/// The lines the text import shows of a file of a million short lines: only the first ones are read.
void BM_ShownLines(benchmark::State& state, fs::path path) {
  INT_PTR nLines = 0;
  for (auto _ : state) {
    CStringArray lines;
    ReadShownLines(path.string().c_str(), CInputTextEditorDlg::MAX_LINES, CInputTextEditorDlg::MAX_LINE_LENGTH, lines);
    nLines = lines.GetSize();
  }
  state.counters["lines"] = static_cast<double>(nLines);
}

void WriteManyLines(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 1000000; ++i) out << "R" << i << "\t1k\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <flashes and draws> <holes> [benchmark flags]\n", argv[0]);
    return 2;
  }
  const long nFeatures = vxbench::CountArg(argv[1], "<flashes and draws>");
  const long nHoles = vxbench::CountArg(argv[2], "<holes>", 0);
  const fs::path folder = fs::temp_directory_path() / ("datainput-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  bench::WriteGerberLayer(nFeatures / 2, nFeatures - nFeatures / 2, (folder / "layer.gbr").string());
  WriteExcellon(nHoles, folder / "holes.drl");
  const std::string suffix = "/" + std::to_string(nFeatures) + "+" + std::to_string(nHoles);
  benchmark::RegisterBenchmark(("Command" + suffix).c_str(), BM_DataInputCommand, folder)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("Gerbv" + suffix).c_str(), BM_Gerbv, folder)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  // Outside the folder, which the command imports whole.
  const fs::path manyLines = fs::temp_directory_path() / ("datainput-bench-lines-" + std::to_string(getpid()) + ".txt");
  WriteManyLines(manyLines);
  benchmark::RegisterBenchmark("ShownLines/1000000", BM_ShownLines, manyLines)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  bench::RunBenchmarks(argc, argv, 2);
  fs::remove_all(folder);
  fs::remove(manyLines);
  return 0;
}
