// The CADIF reader on one file into the counting sink, beside the list lexer alone walking every
// atom of the same bytes, in the same run: time, throughput and peak memory. The generator
// writes a board of n components of 10 pins each, n * 2 nets of 5 pins with a route and a via
// each, and four planes with cutouts, so that 10k, 20k and 40k components show how the cost
// grows; "--generate-shuffled" numbers the components, nets and alternatives against their
// positions, so that every lookup misses its hint.
//
//   cadif_import <file> <reps> [benchmark flags]
//   cadif_import --generate <components> <file>
//   cadif_import --generate-shuffled <components> <file>
#include "CadBenchCommon.h"
#include "cadif/CadifReader.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"

#include <fstream>
#include <string>

namespace {

constexpr int kAlternatives = 20;
constexpr int kPinsPerPart = 10;
// Ten pins a part divide evenly by five pins a net, which gives two whole nets per part and leaves
// no pin without a net.
constexpr int kPinsPerNet = 5;
constexpr int kPlanes = 4;
constexpr int kCutoutsPerPlane = 50;
// The factor is a long, so each product with it is computed as a long; a 60 mil pad is written as
// 60 * 2540 = 152400.
constexpr long kMil = 2540;  // file units

/// The id of record i (1-based) of n: its position, or a permutation of the positions.
long IdOf(long i, long n, bool bShuffled) {
  // Reversing keeps the ids within 1 to n without duplicates: of 20 records, record 1 gets id 20
  // and record 20 gets id 1. A definition and its references must pass the same n and bShuffled,
  // or they name different records.
  return bShuffled ? n + 1 - i : i;
}

// The ids declared here are fixed text that the other writers repeat: pc1 and pc2 for part pins,
// pc3 for vias, l1 to l3 for routes, vias and planes, gl1 for the package drawing. Renaming one
// here means changing it there too.
void WriteTechnology(std::ofstream& out) {
  out << "(technology\n (padCodeLib\n"
         "  (padShape ps1 (padRound (filledFigure (circle "
      << 60 * kMil
      << " (pt 0 0)))))\n"
         "  (padShape ps2 (padSquare (filledFigure (rectangle (pt "
      << -25 * kMil << " " << -25 * kMil << ") (pt " << 25 * kMil << " " << 25 * kMil
      << ")))))\n"
         "  (padShape ps3 (padRound (filledFigure (circle "
      << 24 * kMil
      << " (pt 0 0)))))\n"
         "  (padCode pc1 (padCodeDesc (padStack top (pad ps1 l1) (pad ps1 l3)) (padStack bottom (pad ps1 l3) (pad ps1 "
         "l1))"
         " (drill (drillSize "
      << 35 * kMil
      << ") (plated))))\n"
         "  (padCode pc2 (padCodeDesc (padStack top (pad ps2 l1)) (padStack bottom (pad ps2 l3))))\n"
         "  (padCode pc3 (padCodeDesc (padStack top (pad ps3 l1) (pad ps3 l3)) (drill (drillSize "
      << 12 * kMil
      << ")))))\n"
         " (layerStack\n"
         "  (layer l1 (name \"top\") (layerDesc (layerUsage electrical)))\n"
         "  (layer l2 (name \"gnd\") (layerDesc (layerUsage power_plane)))\n"
         "  (layer l3 (name \"bottom\") (layerDesc (layerUsage electrical)))\n"
         "  (layer l4 (name \"top silk\") (layerDesc (layerUsage silkscreen)))\n"
         "  (layer l5 (name \"bottom silk\") (layerDesc (layerUsage silkscreen))))\n"
         " (globalLayers (glbLayer gl1 (layerRef l4)))\n"
         " (techDesc (swapLayerList (swapLayer l4 l5))))\n";
}

void WriteLibrary(std::ofstream& out, bool bShuffled) {
  out << "(package pk1 (name \"dip10\") (packDesc";
  for (int p = 1; p <= kPinsPerPart; ++p) out << " (packTerm k" << p << " (name \"" << p << "\") (id \"" << p << "\"))";
  out << "))\n";
  // All alternatives share the one package pk1. Only the pa id goes through IdOf; the name and the
  // part id pt keep the plain number, so in a shuffled file alt1 has the id pa20.
  for (long a = 1; a <= kAlternatives; ++a) {
    out << "(packAlt pa" << IdOf(a, kAlternatives, bShuffled) << " (name \"alt" << a
        << "\") (packRef pk1)\n (packAltDesc\n";
    for (int p = 1; p <= kPinsPerPart; ++p) {
      // Pins stand in two rows of five: pin 7 is at x = 6 % 5 * 100 = 100 mil and y = 6 / 5 * 300
      // = 300 mil. Odd alternatives take the drilled pad code pc1, even ones the undrilled pc2.
      out << "  (packAltTerm p" << p << " (id \"" << p << "\") (position (pt " << (p - 1) % 5 * 100 * kMil << " "
          << (p - 1) / 5 * 300 * kMil << ")) (padCodeRef pc" << (a % 2 ? 1 : 2) << "))\n";
    }
    out << "  (symData (symFig (symLayer gl1) (pathFigure (rectangle (pt " << -50 * kMil << " " << -50 * kMil
        << ") (pt " << 450 * kMil << " " << 350 * kMil << ")) (width " << 10 * kMil << ")))\n"
        << "   (symLabel (string ref) (symLayer gl1) (position (pt 0 " << 400 * kMil << "))))))\n";
    out << "(part pt" << a << " (partDesc (description \"part " << a << "\")) (attribute value 10k))\n";
  }
}

void WriteComponents(std::ofstream& out, long nParts, bool bShuffled) {
  for (long i = 1; i <= nParts; ++i) {
    // Alternatives are dealt out in turn, so component 21 takes number 1 again. The same number
    // picks the part and, through IdOf, the alternative, which keeps the two paired in a shuffled
    // file.
    const long a = (i - 1) % kAlternatives + 1;
    out << "(component c" << IdOf(i, nParts, bShuffled) << " (name \"u" << i << "\") (compDefn (partRef pt" << a
        << ") (packAltRef pa" << IdOf(a, kAlternatives, bShuffled) << "))\n (location (position (pt "
        << (i - 1) % 100 * 600 * kMil << " " << (i - 1) / 100 * 500 * kMil << ")) (orientation " << (i % 4) * 90 << ")"
        << (i % 3 == 0 ? " (side bottom) (mirrored)" : "") << "))\n";
  }
}

void WriteNets(std::ofstream& out, long nParts, bool bShuffled) {
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  out << "(signalList\n";
  // Signals are declared under the same ids that the nets below refer to, while the names keep the
  // unshuffled number.
  for (long n = 1; n <= nNets; ++n) out << " (signal s" << IdOf(n, nNets, bShuffled) << " (name \"n" << n << "\"))\n";
  out << ")\n";
  for (long n = 1; n <= nNets; ++n) {
    const long x = (n - 1) % 200 * 300 * kMil;
    const long y = (n - 1) / 200 * 250 * kMil;
    out << "(net (signalRef s" << IdOf(n, nNets, bShuffled) << ")\n (route (layerRef l1) (pathFigure (path (pt " << x
        << " " << y << ") (pt " << x + 100 * kMil << " " << y << ") (pt " << x + 100 * kMil << " " << y + 100 * kMil
        << ")) (width " << 8 * kMil << ")))\n (via (position (pt " << x + 100 * kMil << " " << y + 100 * kMil
        << ")) (padCodeRef pc3) (layerRange l1 l3))\n (netJoins";
    for (long j = 0; j < kPinsPerNet; ++j) {
      // Pins are numbered through the whole board from zero, so each belongs to exactly one net.
      // Net 3 starts at pin 10, which is p1 of the second component; only the component id is
      // shuffled, not the pin id.
      const long nPin = (n - 1) * kPinsPerNet + j;
      out << " (compPinRef p" << nPin % kPinsPerPart + 1 << " (compRef c"
          << IdOf(nPin / kPinsPerPart + 1, nParts, bShuffled) << "))";
    }
    out << "))\n";
  }
}

void WritePlanes(std::ofstream& out) {
  for (int p = 0; p < kPlanes; ++p) {
    // The signal ids are written without IdOf: 1 to 4 exist in either numbering once the board has
    // two components, but in a shuffled file they belong to the last four nets.
    out << "(plane (layerRef l2) (signalRef s" << p + 1 << ")\n (filledFigure (rectangle (pt 0 " << p * 10000 * kMil
        << ") (pt " << 60000 * kMil << " " << (p + 1) * 10000 * kMil << "))\n  (cutout";
    // The 50 circles lie along the middle of the plane's 10000 mil strip, from x = 1000 to 50000
    // mil, so none touches an edge or another circle.
    for (int c = 0; c < kCutoutsPerPlane; ++c)
      out << " (circle " << 80 * kMil << " (pt " << (c + 1) * 1000 * kMil << " " << p * 10000 * kMil + 5000 * kMil
          << "))";
    out << ")))\n";
  }
}

void WriteBoard(long nParts, const std::string& path, bool bShuffled) {
  // Binary mode keeps the line ends as written, so the file has the same bytes on every platform.
  std::ofstream out(path, std::ios::binary);
  out << "(CADIF (cadifVersion 4 0)\n(design \"bench\"\n";
  WriteTechnology(out);
  WriteLibrary(out, bShuffled);
  WriteComponents(out, nParts, bShuffled);
  WriteNets(out, nParts, bShuffled);
  WritePlanes(out);
  // The outline stays 60000 by 40000 mil for any nParts, the area the four planes cover together.
  // The last two brackets close the design and CADIF lists opened at the top.
  out << "(area (areaType board_area) (pathFigure (path (pt 0 0) (pt " << 60000 * kMil << " 0) (pt " << 60000 * kMil
      << " " << 40000 * kMil << ") (pt 0 " << 40000 * kMil << ") (pt 0 0))))\n))\n";
}

/// Every atom of the file, as a reader walking every list would meet them.
void WalkAtoms(benchmark::State& state, const std::string& path) {
  long long nAtoms = 0;
  for (auto _ : state) {
    CListLexer lexer('(', ')');
    CCadReader reader;
    CCountingSink sink;
    if (!lexer.Open(path.c_str(), &sink, &reader)) return state.SkipWithError("cannot open the file");
    // Reset for each pass, so the counter reports the atoms of one walk and not the sum over all
    // iterations.
    nAtoms = 0;
    CString sAtom;
    for (;;) {
      int nIsList = 0;
      if (lexer.PeekList(nIsList)) {
        // Nested lists are counted along with atoms. For a list nothing more is called before the
        // next peek, so the loop relies on PeekList itself to step into it.
        if (nIsList == 0 && !lexer.ReadAtom(sAtom)) break;
        ++nAtoms;
        continue;
      }
      // Reached when the current list has nothing more to peek at; the walk goes on in the
      // enclosing list and ends when there is none left to leave.
      if (!lexer.LeaveList()) break;
    }
  }
  cadbench::SetFileBytesProcessed(state, path);
  state.counters["atoms"] = static_cast<double>(nAtoms);
  state.counters["peak_rss_MB"] = bench::PeakRssMb(RUSAGE_SELF);
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  const std::vector<cadbench::CSinkCount> counts = {
      {"parts", {"AddPart"}},          {"pads", {"AddPadCircle", "AddPadRect", "AddPadOblong", "AddPadDCode"}},
      {"lines", {"AddLine"}},          {"nets", {"SetNetName"}},
      {"messages", {"ReportMessage"}},
  };
  // Path and counts are captured by value, so the benchmark does not depend on this function's
  // locals when it runs later.
  cadbench::RegisterTimes("CadifImport/" + sName, nReps, [path, counts](benchmark::State& state) {
    cadbench::MeasureImport(
        state, path,
        [](const char* pszPath, IBoardImportSink* pSink) {
          // A new reader for each call keeps state from one import out of the next.
          CCadifReader reader;
          return reader.Import(pszPath, pSink);
        },
        counts);
  });
  cadbench::RegisterTimes("ListLexerAtoms/" + sName, nReps,
                          [path](benchmark::State& state) { WalkAtoms(state, path); });
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(
      argc, argv,
      {{"--generate", [](long n, const std::string& path) { WriteBoard(n, path, false); }},
       {"--generate-shuffled", [](long n, const std::string& path) { WriteBoard(n, path, true); }}},
      "components", RegisterAll);
}
