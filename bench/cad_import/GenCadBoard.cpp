// The GenCAD reader on one file into the counting sink, beside a plain read of the same bytes
// through the reader's own line file, in the same run: time, throughput and peak memory. The
// generator writes a board of n components (10 pins each, every seventh on the bottom), 2n nets,
// 20 route lines and 2 vias per net with a test pin on every via, and a test pin near one pin of
// every tenth net, so that 10k, 20k and 40k components show how the cost grows.
//
//   gencad_import <file> <reps> [benchmark flags]
//   gencad_import --generate <components> <file>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <base/String.h>

#include <fstream>
#include <string>

namespace {

constexpr int kShapes = 20;
constexpr int kPinsPerPart = 10;
constexpr int kNetsPerPart = 2;
constexpr int kLinesPerNet = 10;
constexpr int kViasPerNet = 1;
constexpr long kPitch = 100;  // mil between pins of a row
constexpr long kPartPitch = 1000;

void WriteLibrary(std::ofstream& out) {
  out << "$PADS\nPAD ROUND ROUND 30\nCIRCLE 0 0 30\nPAD SMD RECTANGULAR 0\nRECTANGLE -20 -10 40 20\n"
         "PAD OCT POLYGON 0\nLINE -20 0 0 -20\nLINE 0 -20 20 0\nLINE 20 0 0 20\nLINE 0 20 -20 0\n$ENDPADS\n";
  out << "$PADSTACKS\nPADSTACK TH 30\nPAD ROUND TOP 0 0\nPAD ROUND BOTTOM 0 0\n"
         "PADSTACK SMT 0\nPAD SMD TOP 0 0\nPAD SMD SOLDERMASK_TOP 0 0\n"
         "PADSTACK POLY 0\nPAD OCT TOP 0 0\nPADSTACK VIA 12\nPAD ROUND ALL 0 0\n$ENDPADSTACKS\n";
  const char* stacks[] = {"TH", "SMT", "POLY"};
  out << "$SHAPES\n";
  for (int k = 0; k < kShapes; ++k) {
    out << "SHAPE S" << k << "\nLINE -50 -50 450 -50\nLINE 450 -50 450 350\nARC 0 0 40 0 20 0\n";
    for (int p = 0; p < kPinsPerPart; ++p) {
      out << "PIN " << p + 1 << " " << stacks[(k + p) % 3] << " " << p % 5 * kPitch << " " << p / 5 * 300
          << " TOP 0 0\n";
    }
  }
  out << "$ENDSHAPES\n";
}

POINT PinPosition(long nPart, int nPin) {
  const long x = nPart % 100 * kPartPitch;
  const long y = nPart / 100 * kPartPitch;
  return POINT{static_cast<LONG>(x + nPin % 5 * kPitch), static_cast<LONG>(y + nPin / 5 * 300)};
}

void WriteComponents(std::ofstream& out, long nParts) {
  out << "$COMPONENTS\n";
  for (long i = 0; i < nParts; ++i) {
    const bool bBottom = i % 7 == 0;
    out << "COMPONENT U" << i << "\nDEVICE D" << i % kShapes << "\nPLACE " << i % 100 * kPartPitch << " "
        << i / 100 * kPartPitch << "\nLAYER " << (bBottom ? "BOTTOM" : "TOP") << "\nROTATION 0\nSHAPE S" << i % kShapes
        << " 0 0\nTEXT 0 -80 40 0 0 SILKSCREEN_TOP \"U" << i << "\"\nSHEET \"U" << i << "\"\n";
  }
  out << "$ENDCOMPONENTS\n$DEVICES\n";
  for (int k = 0; k < kShapes; ++k) out << "DEVICE D" << k << "\nVALUE 10k\nTOL 5%\nDESC \"device " << k << "\"\n";
  out << "$ENDDEVICES\n";
}

void WriteSignals(std::ofstream& out, long nParts) {
  out << "$SIGNALS\n";
  const long nNets = nParts * kNetsPerPart;
  const long nPinsPerNet = kPinsPerPart / kNetsPerPart;
  for (long n = 0; n < nNets; ++n) {
    out << "SIGNAL N" << n << "\n";
    for (long j = 0; j < nPinsPerNet; ++j) {
      const long nPin = n * nPinsPerNet + j;
      out << "NODE U" << nPin / kPinsPerPart << " " << nPin % kPinsPerPart + 1 << "\n";
    }
  }
  out << "$ENDSIGNALS\n$TRACKS\nTRACK T10 10\n$ENDTRACKS\n";
}

void WriteRoutes(std::ofstream& out, long nParts) {
  out << "$ROUTES\n";
  const long nNets = nParts * kNetsPerPart;
  for (long n = 0; n < nNets; ++n) {
    const long x = n % 200 * 500;
    const long y = n / 200 * 500 + 50;
    out << "ROUTE N" << n << "\nTRACK T10\nLAYER " << (n % 2 ? "BOTTOM" : "TOP") << "\n";
    for (int k = 0; k < kLinesPerNet; ++k)
      out << "LINE " << x + k * 20 << " " << y << " " << x + k * 20 + 20 << " " << y + 10 << "\n";
    for (int v = 0; v < kViasPerNet; ++v) out << "VIA VIA " << x + v * 250 << " " << y + 200 << " ALL 0 0\n";
  }
  out << "$ENDROUTES\n";
}

void WriteTestPins(std::ofstream& out, long nParts) {
  out << "$TESTPINS\n";
  const long nNets = nParts * kNetsPerPart;
  const long nPinsPerNet = kPinsPerPart / kNetsPerPart;
  for (long n = 0; n < nNets; ++n) {
    const long x = n % 200 * 500;
    const long y = n / 200 * 500 + 50;
    for (int v = 0; v < kViasPerNet; ++v)
      out << "TESTPIN TP" << n << "_" << v << " " << x + v * 250 << " " << y + 200 << " N" << n << " 0 0 0 "
          << (v ? "BOTTOM" : "TOP") << "\n";
    if (n % 10 != 0) continue;
    // A probe beside the net's first pin, to be matched to that pin when the board is built.
    const long nPin = n * nPinsPerNet;
    if (nPin / kPinsPerPart % 7 == 0) continue;
    const POINT pin = PinPosition(nPin / kPinsPerPart, static_cast<int>(nPin % kPinsPerPart));
    out << "TESTPIN TQ" << n << " " << pin.x << ".1 " << pin.y << " N" << n << " 0 0 0 TOP\n";
  }
  out << "$ENDTESTPINS\n";
}

void WriteGenCadBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "$HEADER\nGENCAD 1.4\nUNITS USER 1000\n$ENDHEADER\n$BOARD\nRECTANGLE -1000 -1000 102000 "
      << nParts / 100 * kPartPitch + 2000 << "\n$ENDBOARD\n";
  WriteLibrary(out);
  WriteComponents(out, nParts);
  WriteSignals(out, nParts);
  WriteRoutes(out, nParts);
  WriteTestPins(out, nParts);
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(state, path, ImportGenCad,
                          {{"parts", {"AddPart"}},
                           {"pads", {"AddPadCircle", "AddPadRect", "AddPadDCode"}},
                           {"lines", {"AddLine"}},
                           {"messages", {"ReportMessage"}}});
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("ReadLines/" + sName, nReps, cadbench::MeasureReadLines, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteGenCadBoard}}, "components", RegisterAll);
}
