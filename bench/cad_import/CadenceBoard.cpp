// The Allegro extract reader on one file into the counting sink, beside a plain read and line
// split of the same bytes and KiCad's pcbnew loading the file with its extract plugin, in the
// same run: time, throughput and peak memory. The generator writes a board of n components
// (10 pins each, nets of five pins), 20 tracks per component on named and unnamed copper,
// tagged copper shapes, symbol drawings, custom pin drawings and vias, so that 10k, 20k and 40k
// components show how the cost grows.
//
//   cadence_import <file> <reps> [benchmark flags]
//   cadence_import --generate <components> <file>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <cstring>
#include <fstream>
#include <string>

namespace {

// Must stay even: parts take symbol i % kSymbols and pad stacks by the parity of i, so an even
// count gives all parts of one symbol the same pad stacks.
constexpr int kSymbols = 20;
constexpr int kPinsPerPart = 10;
constexpr int kPinsPerNet = 5;
constexpr int kTracksPerPart = 20;
// The second row of every table, written straight after its "A" row of column names.
constexpr const char* kUnits = "J!generated.brd!date!0!0!0!0!0.0001!mils!!1!2!UP TO DATE!\n";

// The one source of positions, sides, pad stacks and nets. The tables refer to the same parts and
// pins, so the writers take these values from here to stay in agreement.
struct Board {
  long nParts;
  // Parts stand 100 to a row, 600 apart, with rows 500 apart: part 250 is at x = 50 * 600 = 30000,
  // y = 2 * 500 = 1000.
  long X(long i) const { return i % 100 * 600; }
  long Y(long i) const { return i / 100 * 500; }
  // Pin indexes count from 0 and fill two rows of five: pin 7 lies at (200, 300) from its part.
  // The tables print the index plus one as the pin number.
  static long PinX(int p) { return p % 5 * 100; }
  static long PinY(int p) { return p / 5 * 300; }
  static bool Mirrored(long i) { return i % 7 == 0; }
  /// Every tenth symbol's first pin is a drawn custom pad.
  static const char* PadStackOf(long i, int p) {
    // With 20 symbols this picks SYM3 and SYM13. Both are odd, so the other nine pins of those
    // parts are SMD.
    if (i % kSymbols % 10 == 3 && p == 0) return "CUST";
    return i % 2 == 0 ? "TH" : "SMD";
  }
  // Pins are numbered through the whole board and cut into fives, so part i has nets 2i and 2i +
  // 1: part 3, pin 7 gives 37 / 5 = net 7. The highest net is 2 * nParts - 1.
  long Net(long i, int p) const { return (i * kPinsPerPart + p) / kPinsPerNet; }
};

void WriteComponents(std::ofstream& out, const Board& b) {
  out << "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!COMP_HEIGHT!COMP_DEVICE_LABEL!COMP_INSERTION_CODE!SYM_TYPE!SYM_NAME!"
         "SYM_MIRROR!SYM_ROTATE!SYM_X!SYM_Y!COMP_VALUE!COMP_TOL!COMP_VOLTAGE!\n"
      << kUnits;
  // Fields are placed by position under the column names, each closed by "!", so an empty one
  // still needs its mark: the three marks after 1.2MM leave the device label and insertion code
  // blank.
  for (long i = 0; i < b.nParts; ++i) {
    out << "S!U" << i << "!IC!PN" << i % 50 << "!1.2MM!!!PACKAGE!SYM" << i % kSymbols << "!"
        << (Board::Mirrored(i) ? "YES" : "NO") << "!" << i % 4 * 90 << "!" << b.X(i) << "!" << b.Y(i) << "!10k!5%!!\n";
  }
}

void WriteNets(std::ofstream& out, const Board& b) {
  out << "A!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!\n" << kUnits;
  for (long i = 0; i < b.nParts; ++i) {
    for (int p = 0; p < kPinsPerPart; ++p) out << "S!N" << b.Net(i, p) << "!U" << i << "!" << p + 1 << "!!N!N!\n";
  }
}

void WritePadStacks(std::ofstream& out) {
  out << "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADFLASH!PADSHAPENAME!"
         "TRELSHAPE1!TRELWIDTH!TRELHGHT!TRELXOFF!TRELYOFF!TRELFLASH!TRELSHAPENAME!APADSHAPE1!APADWIDTH!APADHGHT!"
         "APADXOFF!"
         "APADYOFF!APADFLASH!APADSHAPENAME!\n"
      << kUnits;
  // Each row holds stack, layer, shape and size. The size serves as both width and height, except
  // for SMD, whose height is 50, so its TOP pad is 20 by 50. In the ~DRILL rows a number stands in
  // the shape column.
  const char* rows[][4] = {
      {"TH", "TOP", "CIRCLE", "60"},      {"TH", "BOTTOM", "CIRCLE", "60"}, {"TH", "INNER2", "CIRCLE", "60"},
      {"TH", "~DRILL", "35", "35"},       {"TH", "~TSM", "CIRCLE", "64"},   {"SMD", "TOP", "RECTANGLE", "20"},
      {"SMD", "~TSM", "RECTANGLE", "24"}, {"CUST", "TOP", "SHAPE", "30"},   {"VIA", "TOP", "CIRCLE", "24"},
      {"VIA", "BOTTOM", "CIRCLE", "24"},  {"VIA", "~DRILL", "12", "12"},
  };
  for (const auto& row : rows) {
    out << "S!" << row[0] << "!1!" << row[1] << "!o!!" << row[2] << "!" << row[3] << "!"
        << (std::strcmp(row[0], "SMD") == 0 ? "50" : row[3]) << "!0!0!!!!0!0!0!0!!!!0!0!0!0!!!\n";
  }
}

void WriteSymbolGraphics(std::ofstream& out, const Board& b) {
  out << "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!"
         "GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!SUBCLASS!SYM_NAME!"
         "REFDES!\n"
      << kUnits;
  for (long i = 0; i < b.nParts; ++i) {
    const std::string sSide = Board::Mirrored(i) ? "BOTTOM" : "TOP";
    const long x = b.X(i);
    const long y = b.Y(i);
    // The rectangle is given by two opposite corners, 50 outside the pins on every side. The
    // oblong starts from the middle of the pin field, (x + 200, y + 150), followed by its extents.
    // The second number of the record tag keeps a part's three drawings apart.
    out << "S!RECTANGLE!1!" << i << " 1!" << x - 50 << "!" << y - 50 << "!" << x + 450 << "!" << y + 350
        << "!5!!!!!ASSEMBLY_" << sSide << "!SYM" << i % kSymbols << "!U" << i << "!\n"
        << "S!OBLONG_X!1!" << i << " 2!" << x + 200 << "!" << y + 150 << "!500!300!5!!!!!PLACE_BOUND_" << sSide
        << "!SYM" << i % kSymbols << "!U" << i << "!\n"
        << "S!TEXT!1!" << i << " 3!" << x << "!" << y << "!0!NO!LEFT!0 0 40 30 0 0 0 0!U" << i << "!!!SILKSCREEN_"
        << sSide << "!SYM" << i % kSymbols << "!U" << i << "!\n";
  }
}

void WritePins(std::ofstream& out, const Board& b) {
  out << "A!SYM_NAME!SYM_MIRROR!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!\n"
      << kUnits;
  for (long i = 0; i < b.nParts; ++i) {
    for (int p = 0; p < kPinsPerPart; ++p) {
      // Coordinates are absolute, the part's position plus the pin's offset. REFDES and the pin
      // number from 1 match the rows of WriteNets, which carry the net. The last pin, index 9, is
      // marked as a test point.
      out << "S!SYM" << i % kSymbols << "!" << (Board::Mirrored(i) ? "YES" : "NO") << "!!" << p + 1 << "!"
          << b.X(i) + Board::PinX(p) << "!" << b.Y(i) + Board::PinY(p) << "!" << Board::PadStackOf(i, p) << "!U" << i
          << "!0!" << (p == 9 ? "TOP" : "") << "!\n";
    }
  }
}

void WriteVias(std::ofstream& out, const Board& b) {
  out << "A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!VIA_MIRROR!\n" << kUnits;
  // One via for every two parts, so a board of one part gets only the header rows. Every fifth via
  // has no net; the others use N<i>, which WriteNets also lists because i is below nParts.
  for (long i = 0; i < b.nParts / 2; ++i) {
    out << "S!" << b.X(i) + 250 << "!" << b.Y(i) + 450 << "!VIA!" << (i % 5 == 0 ? "" : "N" + std::to_string(i))
        << "!!NO!\n";
  }
}

void WriteBoardGraphics(std::ofstream& out, const Board& b) {
  out << "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
         "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
         "NET_NAME!\n"
      << kUnits;
  const char* layers[] = {"TOP", "BOTTOM", "INNER2", "PLANE_A"};
  const long nTracks = b.nParts * kTracksPerPart;
  // Each group of 20 tracks holds 16 named lines, 3 unnamed ones and 1 shape. As 20 is a multiple
  // of the four layers, the unnamed runs fall on TOP, BOTTOM and INNER2, and PLANE_A gets named
  // lines only.
  for (long t = 0; t < nTracks; ++t) {
    const long x = t % 1000 * 60;
    const long y = t / 1000 * 40;
    const char* pszLayer = layers[t % 4];
    if (t % 20 < 16) {
      // Named copper.
      out << "S!ETCH!" << pszLayer << "!LINE!1!" << t << " 1!" << x << "!" << y << "!" << x + 55 << "!" << y + 30
          << "!10!!!!!N" << t % (b.nParts * 2) << "!\n";
    } else if (t % 20 < 19) {
      // Unnamed copper in runs of three records of one tag.
      out << "S!ETCH!" << pszLayer << "!LINE!1!" << t / 20 << " " << t % 20 << "!" << x << "!" << y << "!" << x + 55
          << "!" << y << "!10!!!!!!\n";
    } else {
      // A tagged square copper shape of four segments.
      const long s = 20;
      // The first corner is repeated at the end, so segment k can run from corner k to k + 1 and
      // the fourth one closes the square.
      const long corners[5][2] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
      for (int k = 0; k < 4; ++k) {
        // The four segments share the tag's first number. The added million keeps it clear of the
        // unnamed runs, which use t / 20: without it, the shape of track 19 would share number 19
        // with tracks 396 to 398.
        out << "S!ETCH!TOP!LINE!1!" << 1000000 + t << " " << k + 1 << " 0!" << corners[k][0] << "!" << corners[k][1]
            << "!" << corners[k + 1][0] << "!" << corners[k + 1][1] << "!0!!!!!GND!\n";
      }
    }
  }
}

void WritePinShapes(std::ofstream& out, const Board& b) {
  out << "A!SUBCLASS!PAD_SHAPE_NAME!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
         "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
         "PAD_STACK_NAME!REFDES!PIN_NUMBER!\n"
      << kUnits;
  long nTag = 1;
  for (long i = 0; i < b.nParts; ++i) {
    // Only pin 0 can have the custom stack, so testing it is enough; the rows below name it as pin
    // 1. Parts 3, 13, 23 and so on pass, with tags 1, 2, 3.
    if (std::strcmp(Board::PadStackOf(i, 0), "CUST") != 0) continue;
    const long x = b.X(i);
    const long y = b.Y(i);
    // Pin 0 has no offset from its part, so the square is centred on the part's position. Its side
    // of 30 equals the CUST size in WritePadStacks.
    const long corners[5][2] = {
        {x - 15, y - 15}, {x + 15, y - 15}, {x + 15, y + 15}, {x - 15, y + 15}, {x - 15, y - 15}};
    const char* pszSide = Board::Mirrored(i) ? "BOTTOM" : "TOP";
    for (int k = 0; k < 4; ++k) {
      out << "S!" << pszSide << "!SQ!LINE!1!" << nTag << " " << k + 1 << " 0!" << corners[k][0] << "!" << corners[k][1]
          << "!" << corners[k + 1][0] << "!" << corners[k + 1][1] << "!0!!!!!CUST!U" << i << "!1!\n";
    }
    ++nTag;
  }
}

void WriteCadenceBoard(long nParts, const std::string& path) {
  // Binary mode keeps line ends as a single "\n", so the same count gives the same bytes on every
  // platform.
  std::ofstream out(path, std::ios::binary);
  const Board board{nParts};
  out << "R!generated extract!\n";
  WriteComponents(out, board);
  WriteNets(out, board);
  WritePadStacks(out);
  WriteBoardGraphics(out, board);
  WriteSymbolGraphics(out, board);
  WritePinShapes(out, board);
  WritePins(out, board);
  WriteVias(out, board);
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(
      state, path, ImportCadence,
      {{"parts", {"AddPart"}}, {"pads", {"AddPadCircle", "AddPadRect", "AddPadDCode"}}, {"lines", {"AddLine"}}});
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  // This floor only counts line ends and copies no text, so it is a lower one than CLineAssembler
  // would give.
  cadbench::RegisterTimes("ReadAndSplit/" + sName, nReps, cadbench::MeasureReadAndSplit<cadbench::CLineEndCounter>,
                          path);
  cadbench::RegisterPcbnew(path, sName, nReps, "FABMASTER");
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteCadenceBoard}}, "components", RegisterAll);
}
