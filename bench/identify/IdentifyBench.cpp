// Format identification of a folder as the import dialog runs it: every file offered to the
// library's readers in their order, with the rows' ticks, kinds and formats as the result; and the
// file list alone, which a crowded folder (thousands of files) makes long.
//
//   identify <folder> <reps> [benchmark flags]
//   identify --strip <file> <copy>   writes the file without its %FS and %MO statements
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/ListImport.h"
#include "testing/RecordingPara.h"
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;

void BM_Identify(benchmark::State& state, std::string folder) {
  const ImportReaders readers = ImportReaders::Library();
  const ImportTemplates templates;
  int nTicked = 0, nFiles = 0;
  for (auto _ : state) {
    CImportFileList files;
    files.Build(folder.c_str(), "*.*", "");
    CRecordingPara para;
    CListImport(files, readers, templates, &para).Identify(0, 0, FALSE);
    nFiles = files.GetCount();
    nTicked = 0;
    for (int i = 0; i < nFiles; ++i) nTicked += files.Row(i).bChecked ? 1 : 0;
  }
  uintmax_t nBytes = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) nBytes += entry.file_size();
  state.counters["files"] = nFiles;
  state.counters["ticked"] = nTicked;
  state.counters["folder_MB"] = static_cast<double>(nBytes) / (1024.0 * 1024.0);
}

/// The folder's file list with include and exclude patterns, as the dialog builds it first.
void BM_List(benchmark::State& state, std::string folder) {
  int nFiles = 0;
  for (auto _ : state) {
    CImportFileList files;
    files.Build(folder.c_str(), "*.gbr;f1*;*.*", "f2*");
    nFiles = files.GetCount();
  }
  state.counters["files"] = nFiles;
}

/// One probe of the table on the folder's largest file: where the identification's time goes.
void BM_Probe(benchmark::State& state, std::string path, size_t nProbe) {
  const ImportReaders readers = ImportReaders::Library();
  BOOL bTaken = FALSE;
  for (auto _ : state) {
    ImportFileItem item;
    bTaken = readers.probes[nProbe](path.c_str(), IdentifyHints{}, item);
  }
  state.counters["taken"] = bTaken;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}

std::string LargestFile(const std::string& folder) {
  std::string path;
  uintmax_t nLargest = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.file_size() < nLargest) continue;
    nLargest = entry.file_size();
    path = entry.path().string();
  }
  return path;
}

/// The file without its format and unit statements, also where they share a block
/// ("%FSLAX25Y25*MOIN*%"); a block left empty goes with them.
int Strip(const char* pszIn, const char* pszOut) {
  std::ifstream in(pszIn, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* pszWord : {"FS", "MOIN", "MOMM"}) {
    for (size_t nAt = bytes.find(pszWord); nAt != std::string::npos; nAt = bytes.find(pszWord, nAt)) {
      const size_t nEnd = bytes.find('*', nAt);
      if (nAt == 0 || (bytes[nAt - 1] != '%' && bytes[nAt - 1] != '*') || nEnd == std::string::npos) {
        ++nAt;
        continue;
      }
      bytes.erase(nAt, nEnd + 1 - nAt);
    }
  }
  for (size_t nAt = bytes.find("%%"); nAt != std::string::npos; nAt = bytes.find("%%", nAt)) bytes.erase(nAt, 2);
  std::ofstream(pszOut, std::ios::binary) << bytes;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--strip") return Strip(argv[2], argv[3]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <folder> <reps> [benchmark flags]\n       %s --strip <file> <copy>\n", argv[0],
                 argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int nReps = vxbench::CountArg(argv[2], "<reps>");
  benchmark::RegisterBenchmark(("Identify/" + fs::path(folder).filename().string()).c_str(), BM_Identify, folder)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("List/" + fs::path(folder).filename().string()).c_str(), BM_List, folder)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  const std::string largest = LargestFile(folder);
  const char* const probes[] = {"Excellon", "Fire9XXX", "Rs274x"};
  for (size_t i = 0; i < std::size(probes) && !largest.empty(); ++i)
    benchmark::RegisterBenchmark(
        ("Probe/" + std::string(probes[i]) + "/" + fs::path(largest).filename().string()).c_str(), BM_Probe, largest, i)
        ->Iterations(nReps)
        ->Unit(benchmark::kMillisecond);
  argc -= 2;
  argv += 2;
  argv[0] = argv[-2];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
