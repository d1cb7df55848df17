// Photoplot and drill layers of the shared corpus read through their readers into the image and
// drill sinks, drawn by the drawing engine at the window of gerbv's own render of the same file,
// and compared with that render as black/non-black masks. gerbv's export maps the layer's
// bounding box to the picture with a border of 2.5 % of the picture on each side, the box's
// lower-left corner at the border's lower-left corner, and the largest scale that fits both ways.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <gdi/Gdi.h>
#include <gdi/ImageFiles.h>
#include <gtest/gtest.h>
#include <inlet/IImportExcellon2.h>
#include <inlet/IImportRs274.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GerbvCompare.h"
#include "ReadLayer.h"
#include "tests/DrawCanvas.h"

namespace {

namespace fs = std::filesystem;
using namespace gerbvcmp;

const fs::path kGerbvTests = fs::path(STRAKEL_CORPUS_DIR) / "gerbv" / "test";

// Why renders differ from gerbv's.
const char* const EDGES = "only within 2 px of gerbv's edges: gerbv anti-aliases, the engine does not";
// A flash that gerbv leaves out on bare ground has no edge of gerbv's mask near it, so its pixels
// count as far ones; that is why many of these entries pin a high far count as well as a share.
const char* const SMALL_FLASHES = "gerbv leaves out round flashes under about 3 px across; the engine draws them";
// The ground between the image's extent and the picture's border is lit in one mask and black in
// the other, so whole blocks of pixels differ and the pinned shares run to 25 % and more.
const char* const NEGATIVE_IMAGE =
    "negative image: gerbv fills its whole window dark, the reader fills the image's extent";
// DrawLayer fits the layer's own box to the picture, so an extent that takes in distant objects
// also draws the board smaller than gerbv does.
const char* const NEGATIVE_EXTENT =
    "negative image, and the image's extent takes in objects far from the board that gerbv's box leaves out";
const char* const KNOCKOUT = "the reader refuses knockout statements (KO)";
const char* const LAYER_TRANSFORM = "the reader refuses layer rotation, axis select and scale statements";
const char* const INCLUDE = "the reader does not read included files (IF)";
const char* const JUSTIFY = "the reader does not justify the image (IJ)";
const char* const SQUARE_STROKES = "the engine strokes rectangular apertures with round ends";
const char* const POLYGON_TURN = "regular polygon apertures come out turned against gerbv's";
const char* const MACRO_DETAIL = "moire, thermal and rotated line macro primitives differ in detail";
// A shift of 3 px is beyond EDGE_DISTANCE, which is 2, so these cases carry a far count although
// the shapes agree.
const char* const PLACEMENT = "shapes match; far edges land up to 3 px off, gerbv's fit not being exact";
const char* const WIDTHS =
    "holes and slots at gerbv's scale, a pixel wider by the engine's width rule; far ones land up to 3 px off";
const char* const DRILL_GUESS =
    "the file states no number format: the reader assumes digits for a board of 2.5 to 25 inches and says "
    "so, gerbv takes 2.4";
const char* const DRILL_SCATTERED =
    "gerbv's render scatters this file's holes; the reader places them as one board at the stated 4 integer digits";
const char* const ARC_STROKES = "arcs are stroked a pixel thinner than gerbv's and land a pixel off";

/// A render whose difference has a known cause, pinned at what it is now so that it cannot grow.
struct KNOWN_DIFFERENCE {
  // Goes only into the printed table; the verdict rests on the two numbers below.
  const char* pszCause;
  // In per cent, whereas COMPARISON::fShare and MAX_DIFFERENT_SHARE are fractions: 0.28 here
  // allows a share of 0.0028.
  double fPercent;  ///< pixels that differ, in per cent (rounded up)
  // An inclusive upper limit. With 0, every differing pixel has to stay in the edge band, however
  // high the share above is pinned.
  int nFar;         ///< of them, those farther than EDGE_DISTANCE from gerbv's edges
};

// Keyed by the case name, the first field of its line in tests.list, which must match exactly. A
// case without an entry is held to the general limits. A low share can still need an entry: 0.28 %
// is under the general 0.5 %, but 126 far pixels are not allowed there.
const std::map<std::string, KNOWN_DIFFERENCE> kKnownDifferences = {
    {"Altium_file_format_inch", {WIDTHS, 0.28, 126}},
    {"Altium_inch_file_format", {WIDTHS, 0.28, 126}},
    {"example_am_test", {MACRO_DETAIL, 1.56, 727}},
    {"example_cslk", {EDGES, 4.58, 0}},
    {"example_dan_top", {EDGES, 1.79, 0}},
    {"example_dan_top_sr", {SMALL_FLASHES, 3.38, 48}},
    {"example_eaglecad1", {SMALL_FLASHES, 4.07, 4}},
    {"example_ekf2_d1", {EDGES, 4.51, 0}},
    {"example_ekf2_drill0", {SMALL_FLASHES, 2.88, 3703}},
    {"example_ekf2_drill20", {SMALL_FLASHES, 0.65, 185}},
    {"example_ekf2_drill30", {SMALL_FLASHES, 0.21, 87}},
    {"example_ekf2_gnd", {SMALL_FLASHES, 8.43, 9}},
    {"example_ekf2_l0", {SMALL_FLASHES, 15.91, 4787}},
    {"example_ekf2_l1", {SMALL_FLASHES, 15.29, 4350}},
    {"example_ekf2_l2", {SMALL_FLASHES, 14.23, 9152}},
    {"example_ekf2_l3", {SMALL_FLASHES, 15.74, 7792}},
    {"example_ekf2_l4", {SMALL_FLASHES, 13.70, 9894}},
    {"example_ekf2_l5", {SMALL_FLASHES, 13.51, 10745}},
    {"example_ekf2_pow", {SMALL_FLASHES, 10.05, 18}},
    {"example_ekf2_pow3", {SMALL_FLASHES, 9.19, 18}},
    {"example_ekf2_resplan", {SMALL_FLASHES, 9.27, 15}},
    {"example_ekf2_sieb0", {EDGES, 6.21, 0}},
    {"example_ekf2_sieb1", {SMALL_FLASHES, 7.35, 6940}},
    {"example_ekf2_stp0", {SMALL_FLASHES, 9.28, 2443}},
    {"example_ekf2_stp1", {SMALL_FLASHES, 10.95, 11141}},
    {"example_exposure", {MACRO_DETAIL, 0.84, 339}},
    {"example_jj_l1-2", {EDGES, 0.87, 0}},
    {"example_jj_l1-3", {SMALL_FLASHES, 12.28, 105}},
    {"example_jj_l1-orig", {SMALL_FLASHES, 12.18, 105}},
    {"example_mentor_boardstation", {SMALL_FLASHES, 8.42, 4644}},
    {"example_nollezappare_EtchLayer2Bottom", {SMALL_FLASHES, 16.39, 26415}},
    {"example_numpres_numpres.pcb.output_group1", {EDGES, 2.46, 0}},
    {"example_numpres_numpres.pcb.output_group2", {EDGES, 1.79, 0}},
    {"example_numpres_numpres.pcb.output_plated-drill", {WIDTHS, 1.56, 38}},
    {"example_numpres_numpres.pcb.output_soldermask", {NEGATIVE_IMAGE, 25.65, 73480}},
    {"example_numpres_numpres_pcb_output_componentmask", {NEGATIVE_IMAGE, 25.65, 73480}},
    {"example_numpres_numpres_pcb_output_componentsilk", {EDGES, 3.51, 0}},
    {"example_orcad_rs232_cm_asb", {EDGES, 2.20, 0}},
    {"example_orcad_rs232_cm_ast", {EDGES, 2.83, 0}},
    {"example_orcad_rs232_cm_bot", {EDGES, 1.62, 0}},
    {"example_orcad_rs232_cm_drd", {EDGES, 0.97, 0}},
    {"example_orcad_rs232_cm_smb", {EDGES, 0.87, 0}},
    {"example_orcad_rs232_cm_smt", {EDGES, 1.23, 0}},
    {"example_orcad_rs232_cm_ssb", {EDGES, 0.95, 0}},
    {"example_orcad_rs232_cm_sst", {EDGES, 1.50, 0}},
    {"example_orcad_rs232_cm_top", {EDGES, 2.05, 0}},
    {"example_orcad_thruhole_tap", {DRILL_GUESS, 1.71, 3136}},
    {"example_polarity_6_vbat", {NEGATIVE_EXTENT, 54.85, 162995}},
    {"example_thermal_bpB", {SMALL_FLASHES, 3.09, 2198}},
    {"example_thermal_dsp", {SMALL_FLASHES, 3.37, 415}},
    {"example_trailing_cd1r2.1_sieb0", {SMALL_FLASHES, 6.16, 6978}},
    {"example_trailing_cd1r2.1_sieb1", {SMALL_FLASHES, 12.15, 25072}},
    {"LimeSDR-QPCIe_1v2-RoundHoles", {DRILL_SCATTERED, 2.17, 6326}},
    {"parse_aperture_strtok", {INCLUDE, 53.18, 163340}},
    {"test-aperture-circle-flash-1", {PLACEMENT, 1.27, 126}},
    {"test-aperture-circle-full", {ARC_STROKES, 3.46, 5307}},
    {"test-aperture-macro-line21-rotation", {MACRO_DETAIL, 13.11, 37535}},
    {"test-aperture-obround-1", {PLACEMENT, 1.08, 1}},
    {"test-aperture-obround-flash-1", {PLACEMENT, 1.17, 244}},
    {"test-aperture-polygon-flash-1", {POLYGON_TURN, 6.82, 13514}},
    {"test-aperture-rectangle-1", {SQUARE_STROKES, 2.55, 3221}},
    {"test-aperture-rectangle-flash-1", {PLACEMENT, 1.56, 773}},
    {"test-circular-interpolation-1", {ARC_STROKES, 3.38, 7688}},
    {"test-circular-interpolation-mq-ccw", {ARC_STROKES, 0.94, 7}},
    {"test-circular-interpolation-zero-error", {EDGES, 2.94, 0}},
    {"test-drill-leading-zero-1", {WIDTHS, 0.35, 18}},
    {"test-drill-slot-drilled-g85", {WIDTHS, 1.06, 613}},
    {"test-drill-spaces", {WIDTHS, 0.35, 18}},
    {"test-drill-trailing-zero-1", {WIDTHS, 0.35, 18}},
    {"test-image-justify-1", {JUSTIFY, 1.87, 5248}},
    {"test-image-polarity-1", {NEGATIVE_IMAGE, 32.61, 99203}},
    {"test-image-rotation-1", {EDGES, 0.88, 0}},
    {"test-layer-axis-select-1", {LAYER_TRANSFORM, 4.83, 12975}},
    {"test-layer-knockout-1", {KNOCKOUT, 37.26, 108953}},
    {"test-layer-knockout-2", {KNOCKOUT, 66.80, 203320}},
    {"test-layer-mirror-image-1", {EDGES, 0.57, 0}},
    {"test-layer-mode-1", {EDGES, 0.80, 0}},
    {"test-layer-rotation-1", {LAYER_TRANSFORM, 7.92, 18970}},
    {"test-layer-scale-factor-1", {LAYER_TRANSFORM, 6.14, 15219}},
};

struct GOLDEN_CASE {
  // Names gerbv's PNG, the picture written to the output folder and the key in kKnownDifferences,
  // so renaming a case means renaming its entry too.
  std::string sName;
  fs::path input;
};

// Strips the ends only: "  a b \r" has its first kept character at 2 and its last at 4, which
// gives the three characters "a b". GoldenCases relies on inner blanks surviving to recognise
// arguments. The CR is in the set because getline leaves it on lines that end in CR LF.
std::string Trim(const std::string& s) {
  const size_t nFirst = s.find_first_not_of(" \t\r");
  // Without this return, substr would throw out_of_range for a text of blanks alone.
  if (nFirst == std::string::npos) return "";
  return s.substr(nFirst, s.find_last_not_of(" \t\r") - nFirst + 1);
}

/// The renders of one input file made with gerbv's plain export (no further arguments).
std::vector<GOLDEN_CASE> GoldenCases() {
  std::vector<GOLDEN_CASE> cases;
  // A list that cannot be opened yields no lines and so an empty result, not an error.
  std::ifstream list(kGerbvTests / "tests.list");
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '|')) fields.push_back(Trim(field));
    // A third field holds further gerbv arguments, and a blank inside the second means the same;
    // such renders do not show the plain export that DrawLayer imitates.
    if (fields.size() != 2 || fields[1].find(' ') != std::string::npos) continue;
    // Inputs may climb out of the folder: "../../example/a.gbx" becomes gerbv/example/a.gbx. The
    // path is resolved as text, without asking the file system.
    const fs::path input = (kGerbvTests / "inputs" / fields[1]).lexically_normal();
    // A case lacking its render or its input is dropped silently, so the test sees complete pairs
    // only.
    if (fs::exists(kGerbvTests / "golden" / (fields[0] + ".png")) && fs::exists(input))
      cases.push_back({fields[0], input});
  }
  return cases;
}

// One test runs through all cases. The EXPECT checks let it go on after a mismatch, so a single
// run reports every case that differs.
TEST(GerbvGoldenTest, LayersDrawAsGerbvRendersThem) {
  if (!fs::exists(kGerbvTests / "tests.list")) GTEST_SKIP() << "no corpus at " << kGerbvTests;
  fs::create_directories(STRAKEL_TEST_OUTPUT_DIR);
  std::ostringstream table;
  int nCompared = 0;
  for (const GOLDEN_CASE& test : GoldenCases()) {
    corpus::CReadLayer read;
    // An input the reader does not take is passed over, not failed; the count at the end catches
    // the run in which this happens to all of them.
    if (!read.Read(test.input)) continue;  // other formats
    MASK golden;
    // The mask also supplies the size for DrawLayer. Compare walks both masks by the golden's
    // width and height, so the two must be equal. A PNG that cannot be loaded ends the whole test
    // here, before the table is printed.
    ASSERT_TRUE(LoadGoldenMask(kGerbvTests / "golden" / (test.sName + ".png"), golden)) << test.sName;
    const fs::path output = fs::path(STRAKEL_TEST_OUTPUT_DIR) / (test.sName + ".png");
    const COMPARISON result = Compare(golden, DrawLayer(read.Layer(), golden.nWidth, golden.nHeight, output));
    ++nCompared;
    // Both limits must hold: in a picture of 1000 x 800, up to 4000 pixels may differ, but not one
    // of them outside the edge band.
    const bool bPass = result.fShare <= MAX_DIFFERENT_SHARE && result.nFar == 0;
    const auto known = kKnownDifferences.find(test.sName);
    const bool bKnown = known != kKnownDifferences.end();
    // The line is added before the checks, so failing cases show their figures too. To pin a new
    // entry, round the printed percentage up: 0.274 becomes 0.28.
    table << test.sName << ": " << result.fShare * 100.0 << " % differ, " << result.nFar << " far from an edge"
          << (bPass    ? ""
              : bKnown ? " (" + std::string(known->second.pszCause) + ")"
                       : " (unexplained)")
          << "\n";
    // Known cases skip the general limits and are checked against their own pins below. These are
    // ceilings, so a render that improves still passes.
    if (!bKnown) {
      EXPECT_TRUE(bPass) << test.sName << " differs; drawn as " << output;
      continue;
    }
    EXPECT_LE(result.fShare * 100.0, known->second.fPercent) << test.sName << " differs more; drawn as " << output;
    EXPECT_LE(result.nFar, known->second.nFar) << test.sName << " differs farther from edges; drawn as " << output;
  }
  std::cout << table.str();
  // With nothing compared, the loop would have checked nothing and the test would pass empty.
  EXPECT_GT(nCompared, 0);
}

}  // namespace
