// The Boardstation folder reader on a generated folder into the counting sink, beside a plain
// read of the same files as lines (no other tool reads the format), in the same run: time,
// throughput and peak memory. The generator writes a route, a neutral and a PF file for n
// components of ten pins each (every fifth on the bottom, every pin of a net of five, so 2n nets
// for n components), each net routed as two chains of five points, and one via and test mark per
// net, so that 10k, 20k and 40k components show how the cost grows.
//
//   mentor_import <folder> <reps> [benchmark flags]
//   mentor_import --generate <components> <folder>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGeometries = 20;
constexpr int kPinsPerPart = 10;
// Must divide the pins of a component evenly for the nets to come out whole: 10 pins over 5 gives
// two nets a component, each lying within that one component.
constexpr int kPinsPerNet = 5;
constexpr int kChainsPerNet = 2;
constexpr int kPointsPerChain = 5;
constexpr long kPartPitch = 1000;

// The names written here are the links to the neutral file: G0 to G19 are the symbols its COMP
// lines use, and VIA20 is the padstack of its N_VIA lines. Even geometries take the TH60 pin, odd
// ones SMD.
void WritePf(const fs::path& folder) {
  // Binary mode keeps each line end a single byte on any platform, so file sizes, and the
  // throughput computed from them, do not shift.
  std::ofstream out(folder / "library.pf", std::ios::binary);
  out << "// generated library\n$$page(1, 2, 3, \"@mils\");\n";
  out << "$$create_pin(\"TH60\");\n$$circle(\"PAD_1\", 0, 0, 60, 0);\n$$circle(\"PAD_2\", 0, 0, 60, 0);\n"
         "$$circle(\"SOLDER_MASK\", 0, 0, 70, 0);\n$$attribute(\"TERMINAL_DRILL_SIZE\", 1, 2, 3, 4, [30]);\n";
  out << "$$create_pin(\"SMD\");\n$$polygon(\"PAD\", 0, [-20, -10, 20, -10, 20, 10, -20, 10]);\n";
  out << "$$create_via(\"VIA20\");\n$$circle(\"PAD_1\", 0, 0, 20, 0);\n$$circle(\"PAD_2\", 0, 0, 20, 0);\n"
         "$$attribute(\"TERMINAL_DRILL_SIZE\", 1, 2, 3, 4, [10]);\n";
  for (int g = 0; g < kGeometries; ++g) {
    out << "$$create_component(\"G" << g << "\");\n";
    out << "$$attribute(\"COMPONENT_DEFAULT_PADSTACK\", \"" << (g % 2 == 0 ? "TH60" : "SMD") << "\");\n";
    for (int p = 0; p < kPinsPerPart; ++p) {
      // Pins stand in two rows of five: pin 1 at (0, 0), pin 5 at (400, 0), pin 6 at (0, 300), pin
      // 10 at (400, 300). The outline below leaves 50 around them, so it has to change with this
      // grid.
      out << "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"" << p + 1 << "\", 0, 0, 0, [" << p % 5 * 100 << ", "
          << p / 5 * 300 << "]);\n";
    }
    out << "$$attribute(\"COMPONENT_PLACEMENT_OUTLINE\", 0, 0, 0, 0, [-50, -50, 450, -50, 450, 350, -50, 350]);\n";
    out << "$$path(\"SILKSCREEN\", 8, 0, [-50, -50, 450, -50, 450, 350]);\n";
  }
}

void WriteNeutral(const fs::path& folder, long nParts) {
  std::ofstream out(folder / "board.neu", std::ios::binary);
  out << "# generated board\nB_UNITS mils\nBOARD gen 0 x:0 y:0 0 0\n";
  for (long i = 0; i < nParts; ++i) {
    // A hundred components make a row. For i = 104 this writes geometry G4 at (4000, 1000), side 2
    // because 104 % 5 is 4, and angle 0.
    out << "COMP U" << i << " PN SYM G" << i % kGeometries << " " << i % 100 * kPartPitch << " " << i / 100 * kPartPitch
        << " " << (i % 5 == 4 ? 2 : 1) << " " << i % 4 * 90 << "\n";
    for (int p = 0; p < kPinsPerPart; ++p) {
      // Pins are numbered through the whole board before the division: index 7 of U3 is pin 37,
      // which falls in net N7. The highest pin gives net 2n - 1, so the NET lines below cover them
      // all.
      out << "C_PIN U" << i << "-" << p + 1 << " x x 1 x x x N" << (i * kPinsPerPart + p) / kPinsPerNet << "\n";
    }
    out << "C_PROP (VALUE,\"10k\") (REFLOC,\"ML,0,400,0,BL,40,0,8,0,0\")\n";
  }
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  for (long n = 0; n < nNets; ++n) {
    // Five hundred nets make a row at a pitch of 200: net 501 has its via at (250, 250). The test
    // mark repeats the via's point.
    const long x = n % 500 * 200 + 50;
    const long y = n / 500 * 200 + 50;
    out << "NET N" << n << "\nN_VIA " << x << " " << y << " VIA20 1 2\nN_TEST VIA " << x << " " << y << " TOP x\n";
  }
}

// Coordinates are the neutral file's grid times 254, so one mil there is 254 units here. The net
// count must follow the same formula as in WriteNeutral, or routes would name nets without pins.
void WriteRoute(const fs::path& folder, long nParts) {
  std::ofstream out(folder / "board.rte", std::ios::binary);
  out << "UNITS TN\nST 1\nXRF 1 SIGNAL_1\nXRF 2 SIGNAL_2\n";
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  for (long n = 0; n < nNets; ++n) {
    // The net's name appears in this file only on this line; the chains up to the next such line
    // belong to it.
    out << "# NET N" << n << "\n";
    const long x = n % 500 * 200 * 254;
    const long y = n / 500 * 200 * 254;
    for (int c = 0; c < kChainsPerNet; ++c) {
      // The count has to equal the number of SEG lines that follow.
      out << "WIR " << kPointsPerChain << "\n";
      for (int p = 0; p < kPointsPerChain; ++p) {
        // Points lie 10 mils apart. The second chain runs 20 mils above the first and on layer 2,
        // which the XRF lines at the top declare.
        out << "SEG " << x + p * 2540 << " " << y + c * 5080 << " " << c + 1 << " 254\n";
      }
    }
  }
}

// Existing files of the same three names are overwritten, but others in the folder stay and would
// be counted and read by the benchmarks.
void WriteMentorFolder(long nParts, const std::string& path) {
  const fs::path folder(path);
  fs::create_directories(folder);
  WritePf(folder);
  WriteNeutral(folder, nParts);
  WriteRoute(folder, nParts);
}

// Takes regular files directly in the folder, without descending, in no defined order. A folder
// that cannot be opened throws.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  return files;
}

// Both benchmarks use this sum, so their throughputs rest on the same number of bytes.
void SetFolderBytesProcessed(benchmark::State& state, const std::string& folder) {
  uintmax_t nBytes = 0;
  for (const std::string& file : FilesOf(folder)) nBytes += fs::file_size(file);
  state.SetBytesProcessed(static_cast<int64_t>(nBytes) * state.iterations());
}

void BM_Import(benchmark::State& state, std::string folder) {
  long long nParts = 0;
  long long nPads = 0;
  long long nLines = 0;
  for (auto _ : state) {
    // A new sink in each pass keeps the counts those of one import, not a running total.
    CCountingSink sink;
    benchmark::DoNotOptimize(ImportMentor(CString(folder), &sink));
    nParts = sink.GetCount("AddPart");
    nPads = sink.GetCount("AddPadCircle") + sink.GetCount("AddPadDCode") + sink.GetCount("AddPadRect");
    nLines = sink.GetCount("AddLine");
  }
  SetFolderBytesProcessed(state, folder);
  state.counters["parts"] = static_cast<double>(nParts);
  state.counters["pads"] = static_cast<double>(nPads);
  state.counters["lines"] = static_cast<double>(nLines);
  // The peak belongs to the whole process and never falls, so it also includes whatever ran before
  // this benchmark.
  state.counters["peak_rss_MB"] = bench::PeakRssMb(RUSAGE_SELF);
}

void BM_ReadLines(benchmark::State& state, std::string folder) {
  const std::vector<std::string> files = FilesOf(folder);
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    for (const std::string& file : files) {
      std::FILE* pFile = std::fopen(file.c_str(), "rb");
      // After SkipWithError the loop must be left at once; the return also passes over the byte
      // count.
      if (!pFile) return state.SkipWithError("cannot open a file");
      // One assembler per file, so an unfinished last line cannot run into the next file.
      cadbench::CLineAssembler lines;
      for (size_t nRead; (nRead = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0;)
        benchmark::DoNotOptimize(lines(std::string_view(buffer.data(), nRead)));
      std::fclose(pFile);
    }
  }
  SetFolderBytesProcessed(state, folder);
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("ReadLines/" + sName, nReps, BM_ReadLines, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteMentorFolder}}, "components", RegisterAll);
}
