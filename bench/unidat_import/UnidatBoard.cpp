// The Unidat reader on one generated file into the counting sink, beside the same bytes read as
// lines through the line file (no other tool reads the format), in the same run: time,
// throughput and peak memory. The generator writes n components of 10 pins on 20 packages
// (every fifth on the bottom), nets of five pins each drawn as a track, and a panel of four
// placements of the board, so that 10k, 20k and 40k components show how the cost grows.
//
//   unidat_import <file.uni> <reps> [benchmark flags]
//   unidat_import --generate <components> <file.uni>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <fstream>
#include <string>

namespace {

constexpr int kPackages = 20;
constexpr int kPinsPerPart = 10;
constexpr int kPinsPerNet = 5;

void WriteLibrary(std::ofstream& out) {
  out << "%%PADS\nPAD=RND\n%GRAFITEM\nC 0,0,30\n%ENDGRAFITEM\nPAD=SQ\n%GRAFITEM\n%POLY\n"
         "L (-25,-25)(25,-25)(25,25)(-25,25)\n%ENDPOLY\n%ENDGRAFITEM\nPAD=DRL\n%GRAFITEM\nC 0,0,15\n%ENDGRAFITEM\n"
         "%%PACKAGES\n";
  for (int p = 0; p < kPackages; ++p) {
    out << "PACKAGE=PK" << p << "\n%PACKAGEOUTLINE\n%GRAFITEM\nN Symbol-A\nW 8\nL (-50,-50)(450,-50)(450,150)(-50,150)"
        << "(-50,-50)\nN CompArea\n%POLY\nL (-60,-60)(460,-60)(460,160)(-60,160)\n%ENDPOLY\n%ENDGRAFITEM\n"
        << "%PINLIST\n1;0;0\n";
  }
}

void WriteUnidatBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "%%%INFO\nDELIMITER=;\nUNITS=MIL\nTOP_LAYER=Top\nBOTTOM_LAYER=Bottom\n%%%PCBOARD B\n";
  WriteLibrary(out);
  out << "%%COMPONENTS\n";
  for (long i = 0; i < nParts; ++i) {
    out << "U" << i << ";;;;;PK" << i % kPackages << ";;;" << i % 4 * 90 << ";" << (i % 5 == 4 ? "Bottom" : "Top")
        << ";" << i % 100 * 600 << ";" << i / 100 * 300 << "\n";
  }
  out << "%%COMPONENT_PINS\n";
  for (long i = 0; i < nParts; ++i) {
    for (int p = 0; p < kPinsPerPart; ++p) {
      const long nPin = i * kPinsPerPart + p;
      const bool bThrough = i % 2 == 0;
      out << "U" << i << ";" << p + 1 << ";" << p + 1 << ";N" << nPin / kPinsPerNet << ";"
          << i % 100 * 600 + p % 5 * 100 << ";" << i / 100 * 300 + p / 5 * 100 << ";" << (bThrough ? "RND" : "SQ")
          << ";0;;" << (bThrough ? "RND" : "") << ";0;;" << (bThrough ? "DRL" : "") << ";;\n";
    }
  }
  out << "%%TRACKS\n";
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  for (long n = 0; n < nNets; ++n) {
    const long x = n % 500 * 120;
    const long y = n / 500 * 120;
    out << "NET=N" << n << "\n%GRAFITEM\nN Top\nW 10\nL (" << x << "," << y << ")(" << x + 100 << "," << y
        << ")\n%ENDGRAFITEM\n";
  }
  out << "%%OUTLINES\n%GRAFITEM\n%POLY\nL (0,0)(60000,0)(60000," << nParts / 100 * 300 + 300 << ")(0,"
      << nParts / 100 * 300 + 300 << ")\n%ENDPOLY\n%ENDGRAFITEM\n";
  out << "%%%PANEL P\n%%PANELSTRUCTURE\n";
  for (int k = 0; k < 4; ++k) out << "lib/B;" << k % 2 * 70000 << ";" << k / 2 * 70000 << ";0\n";
  out << "%%FIDUCIALS\n;;;;;100;100;top;RND;0\n%%PADS\nPAD=RND\n%GRAFITEM\nC 0,0,30\n%ENDGRAFITEM\n"
         "%%OUTLINES\n%GRAFITEM\n%POLY\nL (0,0)(140000,0)(140000,140000)(0,140000)\n%ENDPOLY\n%ENDGRAFITEM\n";
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(state, path, ImportUnidat,
                          {{"parts", {"AddPart"}},
                           {"pads", {"AddPadCircle", "AddPadDCode"}},
                           {"lines", {"AddLine"}},
                           {"slots", {"AddDrlSlot"}}});
}

void BM_ReadLines(benchmark::State& state, std::string path) {
  cadbench::MeasureReadLines(state, path);
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("ReadLines/" + sName, nReps, BM_ReadLines, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteUnidatBoard}}, "components", RegisterAll);
}
