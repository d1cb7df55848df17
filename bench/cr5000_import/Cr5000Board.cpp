// The CR5000 reader on one footprint and board file pair into the counting sink, beside the
// list lexer alone walking every atom of the same two files (no other tool reads the format), in
// the same run: time, throughput and peak memory. The generator writes n components (10 pins
// each, every fifth on side B) on 20 footprints, nets of five pins (2n nets for n components)
// each drawn as two tracks and a via, and a plane surface per thousand components, so that 10k,
// 20k and 40k components show how the cost grows.
//
//   cr5000_import <file.pcf> <reps> [benchmark flags]
//   cr5000_import --generate <components> <file.pcf>   (writes the .ftf beside it)
#include "CadBenchCommon.h"
#include "LexerWalk.h"
#include "import/CadReaders.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFootprints = 20;
// The net count is parts * kPinsPerPart / kPinsPerNet in whole numbers, so pins stay without a net
// when the product doesn't divide evenly. The footprint outline is fixed in the text and fits two
// rows of five pins.
constexpr int kPinsPerPart = 10;
constexpr int kPinsPerNet = 5;

// Formats hundredths of a millimetre with integer arithmetic and pads the fraction to two digits:
// 1205 gives "12.05", 254 gives "2.54". The value must not be negative, as the remainder would
// carry its own minus sign.
std::string Mm(long nHundredths) {
  return std::to_string(nHundredths / 100) + "." + (nHundredths % 100 < 10 ? "0" : "") +
         std::to_string(nHundredths % 100);
}

void WriteFootprints(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "(ftf (header (version 1) (unit mm))\n(footprintContainer\n(pads\n"
         " (pad r06 (geometry (circle 0.3 (pt 0 0))))\n"
         " (pad smd (geometry (rectangle (pt 0 0) (width 0.5) (height 1.2) (rangle 0)))))\n"
         "(padstacks\n"
         " (padstack via (padset (footlayer top) (connect (pad r06))) (padset (footlayer bottom) (connect (pad r06)))"
         " (throughmode through) (hole (geometry (circle 0.15 (pt 0 0)))))\n"
         " (padstack th (padset (footlayer top) (connect (pad r06))) (padset (footlayer bottom) (connect (pad r06)))"
         " (throughmode through) (hole (geometry (circle 0.2 (pt 0 0))))))\n(footprints\n";
  for (int f = 0; f < kFootprints; ++f) {
    out << " (footprint fp" << f
        << "\n  (heelprint (layout (layer (footLayer silk-a) (line (geometry (line (vertex "
           "(pt -1 -1) (pt 12 -1 (width 0.2)) (pt 12 8) (pt -1 8))))))\n"
           "   (layer (footLayer comparea-a) (area (upperheight 1.5) (geometry (surface (vertex (pt -1 -1) (pt 12 -1) "
           "(pt 12 8) (pt -1 8))))))))\n  (toeprint\n";
    for (int p = 0; p < kPinsPerPart; ++p) {
      // Five pins to a row, 2.54 mm apart, with 7.62 mm between the rows: p = 6 (pin 7) lies at
      // (2.54, 7.62).
      const std::string sX = Mm(p % 5 * 254);
      const std::string sY = Mm(p / 5 * 762);
      out << "   (pin " << p + 1 << " (pt " << sX << " " << sY << ") (layout ";
      // Even footprints take the through-hole padstack and odd ones a surface pad on top, so the
      // reader meets both ways of describing a pin.
      if (f % 2 == 0) {
        out << "(layer (fpadstack) (fpadstack (pt " << sX << " " << sY << ") (angle 0) (padstackGroup (padstack th))))";
      } else {
        out << "(layer (footLayer top) (fpad smd (pt " << sX << " " << sY << ") (angle 0)))";
      }
      out << "))\n";
    }
    out << "  ))\n";
  }
  out << ")))\n";
}

// Leaves boardContainer open on return: WriteComponents must follow, because its last line closes
// it. Tracks are placed by net number alone, not routed to the pins of the net.
void WriteLayout(std::ofstream& out, long nParts) {
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  out << "(boardContainer\n(boardLayout (layout\n(layer (conductive 1)\n";
  // Nets stand 500 to a row at a pitch of 5.08 mm. Net 501 starts at (5.08, 5.08) and runs 3.81 mm
  // right to its via at (8.89, 5.08), which leaves 1.27 mm before the next net.
  for (long n = 0; n < nNets; ++n) {
    const std::string sX = Mm(n % 500 * 508);
    const std::string sY = Mm(n / 500 * 508);
    const std::string sX2 = Mm(n % 500 * 508 + 381);
    out << " (line (net n" << n << ") (geometry (line (vertex (pt " << sX << " " << sY << " (width 0.25)) (pt " << sX2
        << " " << sY << ")))))\n (padstack via (pt " << sX2 << " " << sY << ") (angle 0) (net n" << n << "))\n";
  }
  out << ")\n(layer (conductive 3)\n";
  // The second track has to start at the same X2 and Y as the via above, which joins it to the
  // first; it runs 3.81 mm in Y.
  for (long n = 0; n < nNets; ++n) {
    const std::string sX2 = Mm(n % 500 * 508 + 381);
    out << " (line (net n" << n << ") (geometry (line (vertex (pt " << sX2 << " " << Mm(n / 500 * 508)
        << " (width 0.25)) (pt " << sX2 << " " << Mm(n / 500 * 508 + 381) << ")))))\n";
  }
  out << ")\n(layer (conductive 2)\n";
  // The + 1 gives boards of fewer than 1000 components a surface too. Each outline zigzags between
  // Y 0 and 12.70 over 200 vertices and is 199 * 1.27 = 252.73 mm wide, so it stays clear of the
  // next one, 254 mm on.
  for (long k = 0; k < nParts / 1000 + 1; ++k) {
    out << " (surface (net n0) (geometry (surface (vertex";
    for (int p = 0; p < 200; ++p) out << " (pt " << Mm(k * 25400 + p * 127) << " " << Mm(p % 2 * 1270) << ")";
    out << "))))\n";
  }
  out << ")))\n";
}

void WriteComponents(std::ofstream& out, long nParts) {
  out << "(components\n";
  // Side, angle and footprint all derive from the index: u123 is fp3 at (584.20, 25.40), turned by
  // 270 degrees, on side a.
  for (long i = 0; i < nParts; ++i) {
    out << " (component (reference u" << i << ") (part p" << i % 7 << ") (footprint fp" << i % kFootprints
        << ") (location (pt " << Mm(i % 100 * 2540) << " " << Mm(i / 100 * 2540) << ")) (angle " << i % 4 * 90
        << ") (placementSide " << (i % 5 == 4 ? "b" : "a") << "))\n";
  }
  out << ")\n(nets\n";
  // Must give the same count as in WriteLayout, so that the nets named by the tracks are the ones
  // listed here.
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  for (long n = 0; n < nNets; ++n) {
    out << " (net n" << n;
    for (int j = 0; j < kPinsPerNet; ++j) {
      // Numbers the pins of the whole board in sequence, so each pin falls in exactly one net. Net
      // 3 takes 15 to 19, which are pins 6 to 10 of u1.
      const long nPin = n * kPinsPerNet + j;
      out << " (comp u" << nPin / kPinsPerPart << " (pin " << nPin % kPinsPerPart + 1 << "))";
    }
    out << ")\n";
  }
  out << "))\n";
}

void WriteCr5000Board(long nParts, const std::string& path) {
  WriteFootprints(fs::path(path).replace_extension(".ftf").string());
  std::ofstream out(path, std::ios::binary);
  // Map a puts a footprint's top on conductive layer 1 and its bottom on 3, and map b swaps them
  // for components on side b. The layer numbers must agree with the layers WriteLayout fills.
  out << "(pcf (header (version 1))\n(technologyContainer (technology\n"
         " (conductiveLayer (layerNumber 1) (layerNumber 2) (layerNumber 3))\n"
         " (layerMapping (map a (correspondence (footLayer top) (boardLayer (conductive 1)))"
         " (correspondence (footLayer bottom) (boardLayer (conductive 3))))\n"
         "  (map b (correspondence (footLayer top) (boardLayer (conductive 3)))"
         " (correspondence (footLayer bottom) (boardLayer (conductive 1))))\n"
         "  (map a_thru (correspondence (footLayer top) (boardLayer (conductive 1)))"
         " (correspondence (footLayer bottom) (boardLayer (conductive 3))))\n"
         "  (map b_thru (correspondence (footLayer top) (boardLayer (conductive 3)))"
         " (correspondence (footLayer bottom) (boardLayer (conductive 1)))))\n"
         " (footprintLayer (layer comparea-a (type comparea)))))\n";
  WriteLayout(out, nParts);
  WriteComponents(out, nParts);
  out << ")\n";
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(state, path, ImportCr5000,
                          {{"parts", {"AddPart"}},
                           {"pads", {"AddPadCircle", "AddPadRect", "AddPadDonut", "AddPadOblong", "AddPadDCode"}},
                           {"lines", {"AddLine"}}});
  // Both files are read: the throughput counts the footprint file too.
  state.SetBytesProcessed(
      state.iterations() *
      static_cast<int64_t>(fs::file_size(path) + fs::file_size(fs::path(path).replace_extension(".ftf"))));
}

// Walks the same two files as BM_Import, so both results rest on the same input bytes.
void BM_LexerWalk(benchmark::State& state, std::string path) {
  cadbench::MeasureLexerWalk(state, {fs::path(path).replace_extension(".ftf").string(), path}, {'(', ')', 0, 0, ';'});
}

// Both benchmarks share the name suffix and the repetition count, so their results can be paired.
void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("LexerWalk/" + sName, nReps, BM_LexerWalk, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteCr5000Board}}, "components", RegisterAll);
}
