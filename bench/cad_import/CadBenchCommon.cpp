// What the CAD reader benchmarks share: the line-file floor, pcbnew as the yardstick and main.
#include "CadBenchCommon.h"

#include <corekit/TextLineFile.h>

#include <base/String.h>

#include <cstdlib>
#include <filesystem>
#include <BenchArgs.h>

namespace cadbench {

void SetFileBytesProcessed(benchmark::State& state, const std::string& path) {
  // Meant for after the timing loop, when iterations() is the number of passes made. The size is
  // looked up once, outside the timed part, and this overload of file_size throws if the file is
  // missing.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void MeasureReadLines(benchmark::State& state, const std::string& path) {
  long long nLines = 0;
  for (auto _ : state) {
    CTextLineFile file;
    if (!file.Open(path.c_str())) return state.SkipWithError("cannot open the file");
    CString sLine;
    // Reset in each pass, so the counter below holds one pass's lines and not the sum over the
    // iterations.
    nLines = 0;
    while (file.ReadLine(sLine)) {
      benchmark::DoNotOptimize(sLine.GetString());
      ++nLines;
    }
  }
  SetFileBytesProcessed(state, path);
  state.counters["lines"] = static_cast<double>(nLines);
}

namespace {

// Both strings come by value because the child's argument list needs writable char pointers, which
// data() gives only on a non-const string. Under python3 -c the argument after the script is
// sys.argv[1], so the path needs no quoting.
void MeasurePcbnewLoad(benchmark::State& state, std::string path, std::string sScript) {
  bench::RunChild(
      state, {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"), sScript.data(), path.data(), nullptr});
  SetFileBytesProcessed(state, path);
}

void MeasurePcbnewStart(benchmark::State& state) {
  bench::RunChild(state, {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"),
                          const_cast<char*>("import pcbnew\n"), nullptr});
}

}  // namespace

void RegisterPcbnew(const std::string& path, const std::string& sName, int nReps, const char* pszPlugin) {
  // The plugin name is pasted in as Python code, so it must be an attribute of IO_MGR: "PCAD"
  // gives pcbnew.IO_MGR.Load(pcbnew.IO_MGR.PCAD, sys.argv[1]).
  const std::string sScript =
      std::string("import sys, pcbnew\npcbnew.IO_MGR.Load(pcbnew.IO_MGR.") + pszPlugin + ", sys.argv[1])\n";
  RegisterTimes("Pcbnew/" + sName, nReps, MeasurePcbnewLoad, path, sScript)->UseManualTime();
  RegisterTimes("PcbnewStart", nReps, MeasurePcbnewStart)->UseManualTime();
}

int RunMain(int argc, char** argv, std::initializer_list<CGenerator> generators, const char* pszCountNoun,
            RegisterFn registerAll) {
  for (const CGenerator& generator : generators) {
    if (argc == 4 && std::string(argv[1]) == generator.pszOption) {
      generator.write(vxbench::CountArg(argv[2], pszCountNoun), argv[3]);
      return 0;
    }
  }
  if (argc < 3) {
    // The generator list must not be empty, as its first entry is read here.
    std::fprintf(stderr, "usage: %s <file> <reps> [benchmark flags]\n       %s %s <%s> <file>\n", argv[0], argv[0],
                 generators.begin()->pszOption, pszCountNoun);
    return 2;
  }
  const std::string path = argv[1];
  registerAll(path, std::filesystem::path(path).filename().string(), vxbench::CountArg(argv[2], "<reps>"));
  bench::RunBenchmarks(argc, argv, 2);
  return 0;
}

}  // namespace cadbench
