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
#include "CadBenchCommon.h"
#include "PadsBoard.h"
#include "import/CadReaders.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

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
  cadbench::SetFileBytesProcessed(state, path);
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(
      state, path, IsPadsFile(path) ? ImportPads : ImportAccel,
      {{"parts", {"AddPart"}}, {"pads", {"AddPadCircle", "AddPadRect", "AddPadSquare"}}, {"lines", {"AddLine"}}});
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("ReadAndSplit/" + sName, nReps, cadbench::MeasureReadAndSplit<cadbench::CLineAssembler>,
                          path);
  if (IsPadsFile(path)) {
    cadbench::RegisterTimes("PcbRnd/" + sName, nReps, BM_PcbRnd, path)->UseManualTime();
    return;
  }
  cadbench::RegisterPcbnew(path, sName, nReps, "PCAD");
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteAccelBoard}, {"--generate-pads", WritePadsBoard}},
                           "components", RegisterAll);
}
