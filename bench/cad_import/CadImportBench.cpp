// The ACCEL reader on one file into the counting sink, beside a plain read and line split of the
// same bytes and KiCad's pcbnew loading the file, in the same run: time, throughput and peak
// memory. The generator writes a board of n components (10 pins each), 5 tracks per component
// and the netlist joining the pins in nets of four, so that 10k, 20k and 40k components show
// how the cost grows.
//
//   cad_import <file> <reps> [benchmark flags]
//   cad_import --generate <components> <file>
//   cad_import --generate-pads <parts> <file>   (a PADS board, read by the PADS reader; its peer
//                                               is pcb-rnd's "-x stat" export)
#include "PadsBoard.h"
#include "import/CadReaders.h"
#include "testing/CountingSink.h"

#include <SyntheticPhotoplot.h>

#include <base/String.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bench::PeakRssMb;

constexpr int kPatterns = 20;
constexpr int kPinsPerPart = 10;
constexpr int kTracksPerPart = 5;
constexpr int kNodesPerNet = 4;

void WriteLibrary(std::ofstream& out) {
  out << "(library \"Library_1\"\n"
         "  (padStyleDef \"P60\" (holeDiam 35) (StartRange 1) (EndRange 2)\n"
         "    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 60) (shapeHeight 60))\n"
         "    (padShape (layerNumRef 2) (padShapeType Ellipse) (shapeWidth 60) (shapeHeight 60)))\n"
         "  (padStyleDef \"SMD\" (holeDiam 0)\n"
         "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 20mil) (shapeHeight 50mil)))\n";
  // Every pattern comes twice, under two names: the second is an alias of the first.
  for (int k = 0; k < 2 * kPatterns; ++k) {
    out << "  (patternDefExtended \"PAT" << k << "\" (originalName \"ORIG" << (k % kPatterns) << "\")\n"
        << "    (patternGraphicsDef (multiLayer\n";
    for (int p = 1; p <= kPinsPerPart; ++p) {
      out << "      (pad (padNum " << p << ") (padStyleRef \"" << ((k % 2) ? "SMD" : "P60") << "\") (pt "
          << (p - 1) % 5 * 100 << " " << (p - 1) / 5 * 300 << "))\n";
    }
    out << "    )\n    (layerContents (layerNumRef 6)\n"
           "      (line (pt -50 -50) (pt 450 -50) (pt 450 350) (pt -50 350) (pt -50 -50) (width 10))\n"
           "      (arc (pt 0 0) (radius 20) (startAngle 0) (sweepAngle 180) (width 10)))))\n";
  }
  for (int k = 0; k < 2 * kPatterns; ++k) {
    out << "  (compDef \"DEF" << k << "\" (attachedPattern (patternNum 1) (patternName \"PAT" << k << "\") (padPinMap";
    for (int p = 1; p <= kPinsPerPart; ++p) out << " (padNum " << p << ") (compPinRef \"" << p << "\")";
    out << ")))\n";
  }
  out << ")\n";
}

void WriteNetlist(std::ofstream& out, long nParts) {
  out << "(netlist \"Netlist_1\"\n";
  for (long i = 0; i < nParts; ++i)
    out << "  (compInst \"U" << i << "\" (compRef \"DEF" << i % (2 * kPatterns) << "\") (compValue \"10k\"))\n";
  const long nPins = nParts * kPinsPerPart;
  for (long n = 0; n < nPins / kNodesPerNet; ++n) {
    out << "  (net \"N" << n << "\"";
    for (long j = 0; j < kNodesPerNet; ++j) {
      const long nPin = n * kNodesPerNet + j;
      out << " (node \"U" << nPin / kPinsPerPart << "\" \"" << nPin % kPinsPerPart + 1 << "\")";
    }
    out << ")\n";
  }
  out << ")\n";
}

void WriteDesign(std::ofstream& out, long nParts) {
  out << "(pcbDesign \"Board\"\n  (pcbDesignHeader (solderSwell 2.0))\n";
  const char* layers[] = {"Top", "Bottom", "", "", "", "Top Silk", "Bot Silk", "Top Mask", "Bot Mask"};
  for (int l = 0; l < 9; ++l) {
    if (*layers[l]) out << "  (layerDef \"" << layers[l] << "\" (layerNum " << l + 1 << ") (layerType NonSignal))\n";
  }
  out << "  (multiLayer\n";
  for (long i = 0; i < nParts; ++i) {
    out << "    (pattern (patternRef \"PAT" << i % (2 * kPatterns) << "\") (refDesRef \"U" << i << "\") (pt "
        << i % 100 * 600 << " " << i / 100 * 500 << ") (rotation " << i % 4 * 90 << ") (isFlipped "
        << ((i % 7 == 0) ? "True" : "False") << "))\n";
  }
  out << "  )\n  (layerContents (layerNumRef 1)\n";
  const long nPins = nParts * kPinsPerPart;
  for (long t = 0; t < nParts * kTracksPerPart; ++t) {
    out << "    (line (pt " << t % 1000 * 60 << " " << t / 1000 * 40 << ") (pt " << t % 1000 * 60 + 55 << " "
        << t / 1000 * 40 + 30 << ") (width 10.0) (netNameRef \"N" << t % (nPins / kNodesPerNet) << "\"))\n";
  }
  out << "  )\n)\n";
}

void WriteAccelBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "ACCEL_ASCII \"generated.pcb\"\n\n(asciiHeader (asciiVersion 3 0) (fileUnits Mil))\n\n";
  WriteLibrary(out);
  WriteNetlist(out, nParts);
  WriteDesign(out, nParts);
}

bool IsPadsFile(const std::string& path) {
  return fs::path(path).extension() == ".asc";
}

/// pcb-rnd loading a PADS file and writing its statistics: wall time of the child and its peak
/// memory.
void BM_PcbRnd(benchmark::State& state, std::string path) {
  std::string sOut = (fs::temp_directory_path() / "cad_import_stat.lht").string();
  bench::RunChild(state, {const_cast<char*>("/usr/bin/pcb-rnd"), const_cast<char*>("-x"), const_cast<char*>("stat"),
                          const_cast<char*>("--outfile"), sOut.data(), path.data(), nullptr});
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

void BM_Import(benchmark::State& state, std::string path) {
  long long nParts = 0;
  long long nPads = 0;
  long long nLines = 0;
  for (auto _ : state) {
    CCountingSink sink;
    benchmark::DoNotOptimize(IsPadsFile(path) ? ImportPads(path.c_str(), &sink) : ImportAccel(path.c_str(), &sink));
    nParts = sink.GetCount("AddPart");
    nPads = sink.GetCount("AddPadCircle") + sink.GetCount("AddPadRect") + sink.GetCount("AddPadSquare");
    nLines = sink.GetCount("AddLine");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["parts"] = static_cast<double>(nParts);
  state.counters["pads"] = static_cast<double>(nPads);
  state.counters["lines"] = static_cast<double>(nLines);
  state.counters["peak_rss_MB"] = PeakRssMb(RUSAGE_SELF);
}

/// The floor under any reader: the file's bytes read and split into lines, nothing more.
void BM_ReadAndSplit(benchmark::State& state, std::string path) {
  size_t nLines = 0;
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile) return state.SkipWithError("cannot open the file");
    std::string line;
    nLines = 0;
    for (size_t nRead; (nRead = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0;) {
      std::string_view block(buffer.data(), nRead);
      for (size_t nEnd; (nEnd = block.find('\n')) != std::string_view::npos; block.remove_prefix(nEnd + 1)) {
        line.append(block.substr(0, nEnd));
        benchmark::DoNotOptimize(line.data());
        line.clear();
        ++nLines;
      }
      line.append(block);
    }
    std::fclose(pFile);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["lines"] = static_cast<double>(nLines);
}

/// KiCad's pcbnew (its Python module under the system's python3) loading the file with its
/// P-CAD plugin: wall time of the child and its peak memory. The start of Python and of the
/// module is in the time; "PcbnewStart" measures it alone.
void BM_Pcbnew(benchmark::State& state, std::string path) {
  bench::RunChild(state,
                  {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"),
                   const_cast<char*>("import sys, pcbnew\npcbnew.IO_MGR.Load(pcbnew.IO_MGR.PCAD, sys.argv[1])\n"),
                   path.data(), nullptr});
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

void BM_PcbnewStart(benchmark::State& state) {
  bench::RunChild(state, {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"),
                          const_cast<char*>("import pcbnew\n"), nullptr});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    WriteAccelBoard(std::atol(argv[2]), argv[3]);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--generate-pads") {
    WritePadsBoard(std::atol(argv[2]), argv[3]);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <file> <reps> [benchmark flags]\n       %s --generate <components> <file>\n",
                 argv[0], argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const int nReps = std::max(1, std::atoi(argv[2]));
  const std::string name = fs::path(path).filename().string();
  benchmark::RegisterBenchmark(("Import/" + name).c_str(), BM_Import, path)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("ReadAndSplit/" + name).c_str(), BM_ReadAndSplit, path)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  if (IsPadsFile(path)) {
    benchmark::RegisterBenchmark(("PcbRnd/" + name).c_str(), BM_PcbRnd, path)
        ->Iterations(nReps)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    bench::RunBenchmarks(argc, argv, 2);
    return 0;
  }
  benchmark::RegisterBenchmark(("Pcbnew/" + name).c_str(), BM_Pcbnew, path)
      ->Iterations(nReps)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PcbnewStart", BM_PcbnewStart)
      ->Iterations(nReps)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  bench::RunBenchmarks(argc, argv, 2);
  return 0;
}
