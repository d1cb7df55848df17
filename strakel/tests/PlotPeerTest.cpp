// HP-GL plots and DXF drawings of the corpus read by their readers and drawn by the drawing
// engine with lines one pixel wide, beside the pictures the peers make of the same files: hp2xx
// for HP-GL, ezdxf for each DXF layer (after a small ezdxf script keeps only that layer and the
// entity kinds the reader takes, drawn continuous and white). Both pictures become ink masks
// cropped to the drawing's extent, ours drawn at the scale that maps our extent onto the peer's,
// with the stroke fonts loaded as the program loads them, so that labels and texts draw;
// every inked pixel of either must lie within two pixels of one of the other. Files whose
// difference has a known cause (fonts, fills, commands the reader leaves out) are pinned at the
// share of pixels they miss now, so that the difference cannot grow.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>
#include <gdi/ImageFiles.h>
#include <gtest/gtest.h>
#include <inlet/IImportDXF.h>
#include <inlet/IImportHPGL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DxfTestSupport.h"
#include "ImagePara.h"
#include "input/ImageInput.h"
#include "tests/DrawCanvas.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPeerCorpus = fs::path(STRAKEL_CORPUS_DIR) / "hpgl-dxf";

/// How far, in pixels, an inked pixel of one picture may lie from one of the other.
constexpr int kReach = 2;

// Why pictures differ from the peers'.
const char* const FONTS =
    "labels: the engine's text is not the peer's font, and where labels reach the drawing's edge "
    "the extents, and so the scales, differ";
const char* const LABEL_PLACES =
    "character plot (CP) and label origin (LO), which the reader ignores: its labels start at the pen, "
    "and their font is not the peer's";
const char* const LABEL_DIRECTIONS =
    "label directions (DI) between the axes: the reader turns a label to the multiple of 90 degrees below";
const char* const PAGES = "page ejects (PG): hp2xx draws each page on its own, the reader every page on one";
const char* const FILLS =
    "filled shapes (polygon mode PM/FP, wedges WG, fill types FT) that hp2xx fills and the reader "
    "reads as outlines or leaves out";
const char* const LINE_TYPES = "line types (LT, UL) that hp2xx draws dashed, the reader continuous";
const char* const CLIPPING = "the input window (IW) clips hp2xx's strokes; the reader ignores it and draws them whole";
const char* const PEN_WIDTHS =
    "pens several millimetres wide (PW): hp2xx fills the stroke, the comparison draws its middle";
const char* const SCALE_WITHOUT_IP =
    "SC without IP: the reader keeps plotter units, hp2xx scales to its default P1/P2 and draws circles as ellipses";
const char* const ROTATION = "plot rotation (RO), which the reader ignores, and labels";
const char* const ARC_CHORDS =
    "ezdxf draws large arcs as chords inside the arc: a few pixels of them lie 3 px off ours";
const char* const POINTS = "the reader draws a POINT as a circle of radius 200 board units, ezdxf as a dot";
const char* const GLYPH_BARS =
    "outlined glyph bars thinner than a pixel: the engine inks both their sides, ezdxf one soft row";
const char* const SHORT_STROKES =
    "a few short strokes that hp2xx leaves out (35 of about 80000 edge pixels, not traced)";

/// A picture whose difference has a known cause, pinned at what it is now.
struct PEER_DIFFERENCE {
  const char* pszCause;
  double fPercent;  ///< edge pixels of either picture with none of the other within reach, in per cent
};

const std::map<std::string, PEER_DIFFERENCE> kPeerDifferences = {
    {"arcs.hp", {SCALE_WITHOUT_IP, 87.0}},
    {"ci.hp", {PEN_WIDTHS, 92.0}},
    {"cp.hp", {LABEL_PLACES, 98.0}},
    {"di.hp", {LABEL_DIRECTIONS, 100.0}},
    {"fwedges.plt", {FILLS, 100.0}},
    {"inter.hp", {SHORT_STROKES, 0.05}},
    {"iw.hp", {CLIPPING, 91.0}},
    {"lt.hp", {LINE_TYPES, 10.1}},
    {"pages.hp", {PAGES, 80.0}},
    {"pic_programmer-F_Cu_hpgl.plt", {FILLS, 5.5}},
    {"pw.hpg", {CLIPPING, 66.0}},
    {"spectrum.plt", {ROTATION, 94.5}},
    {"ul.hp", {LINE_TYPES, 21.5}},
    {"win_1.hp", {FONTS, 43.0}},
    {"Complete-Lib-V_TEXT", {FONTS, 11.0}},
    {"Complete-Lib-V_TEXTINFO", {FONTS, 68.0}},
    {"kin116_0", {ARC_CHORDS, 0.2}},
    {"lm_29_0", {ARC_CHORDS, 0.03}},
    {"pic_programmer-F_Cu_dxf_BLACK", {GLYPH_BARS, 0.07}},
    {"tp2_0", {POINTS, 0.1}},
};

/// A picture as a mask of inked pixels and the box round them.
struct INK {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<char> on;
  int nLeft = 0, nTop = 0, nRight = -1, nBottom = -1;  ///< inclusive; empty when right < left

  bool At(int x, int y) const { return on[static_cast<size_t>(y) * nWidth + x] != 0; }
  bool Empty() const { return nRight < nLeft; }
  size_t Count() const { return static_cast<size_t>(std::count(on.begin(), on.end(), 1)); }
};

void FindBox(INK& ink) {
  ink.nLeft = ink.nWidth;
  ink.nTop = ink.nHeight;
  ink.nRight = ink.nBottom = -1;
  for (int y = 0; y < ink.nHeight; y++) {
    for (int x = 0; x < ink.nWidth; x++) {
      if (!ink.At(x, y)) continue;
      ink.nLeft = std::min(ink.nLeft, x);
      ink.nRight = std::max(ink.nRight, x);
      ink.nTop = std::min(ink.nTop, y);
      ink.nBottom = std::max(ink.nBottom, y);
    }
  }
}

int ColourDistance(COLORREF a, COLORREF b) {
  int nMost = 0;
  for (int nShift : {0, 8, 16})
    nMost = std::max(nMost, std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)));
  return nMost;
}

/// The pixels that stand out from the picture's commonest colour (hp2xx draws black on white,
/// ezdxf light on dark grey, both with soft edges).
INK InkOf(CDC* pDC, int nWidth, int nHeight) {
  std::vector<COLORREF> pixels(static_cast<size_t>(nWidth) * nHeight);
  std::map<COLORREF, size_t> counts;
  for (int y = 0; y < nHeight; y++) {
    for (int x = 0; x < nWidth; x++) {
      const COLORREF cr = pDC->GetPixel(x, y) & 0xFFFFFF;
      pixels[static_cast<size_t>(y) * nWidth + x] = cr;
      ++counts[cr];
    }
  }
  const COLORREF crBackground =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  INK ink{nWidth, nHeight, std::vector<char>(pixels.size())};
  for (size_t i = 0; i < pixels.size(); i++) ink.on[i] = ColourDistance(pixels[i], crBackground) > 64;
  FindBox(ink);
  return ink;
}

bool LoadInk(const fs::path& path, INK& ink) {
  HBITMAP hBitmap = Png_LoadFile(path.c_str());
  if (hBitmap == nullptr) return false;
  BITMAP bm = {};
  ::GetObject(hBitmap, sizeof bm, &bm);
  CDC dc;
  dc.AttachSurface(hBitmap);
  ink = InkOf(&dc, bm.bmWidth, std::abs(bm.bmHeight));
  dc.DeleteDC();
  DeleteObject(hBitmap);
  return true;
}

/// Where the layer lands in a picture: the board point (fBoardX, fBoardY) on the pixel point
/// (fPixelX, fPixelY), pixels counted from the top left corner, pixel i covering [i, i + 1).
struct FIT {
  double fZoom = 1.0;
  double fBoardX = 0.0, fBoardY = 0.0;
  double fPixelX = 0.0, fPixelY = 0.0;
};

/// The board box (x from left to right, y from bottom to top) scaled onto the peer's inked box
/// and centred on it, at one scale for both directions: taken along the longer side, or, for a
/// box that must lie whole inside the peer's, the smaller of the two sides' scales.
FIT FitOnto(double fLeft, double fBottom, double fRight, double fTop, const INK& peer, bool bWhole = false) {
  const double fPeerWidth = peer.nRight - peer.nLeft, fPeerHeight = peer.nBottom - peer.nTop;
  const double fAcross = fPeerWidth / std::max(fRight - fLeft, 1.0);
  const double fUp = fPeerHeight / std::max(fTop - fBottom, 1.0);
  FIT fit;
  if (bWhole)
    fit.fZoom = std::min(fAcross, fUp);
  else
    fit.fZoom = fPeerWidth >= fPeerHeight ? fAcross : fUp;
  fit.fBoardX = (fLeft + fRight) / 2.0;
  fit.fBoardY = (fBottom + fTop) / 2.0;
  fit.fPixelX = (peer.nLeft + peer.nRight) / 2.0 + 0.5;
  fit.fPixelY = (peer.nTop + peer.nBottom) / 2.0 + 0.5;
  return fit;
}

/// The commonest length of the runs of inked pixels along rows and columns: the width of the
/// peer's strokes.
int StrokeWidth(const INK& ink) {
  std::map<int, size_t> runs;
  for (const bool bRows : {true, false}) {
    const int nLines = bRows ? ink.nHeight : ink.nWidth, nAlong = bRows ? ink.nWidth : ink.nHeight;
    for (int nLine = 0; nLine < nLines; nLine++) {
      int nRun = 0;
      for (int i = 0; i <= nAlong; i++) {
        if (i < nAlong && (bRows ? ink.At(i, nLine) : ink.At(nLine, i))) {
          nRun++;
          continue;
        }
        if (nRun > 0) ++runs[nRun];
        nRun = 0;
      }
    }
  }
  if (runs.empty()) return 1;
  return std::max_element(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

/// How far to thin strokes of the width: hp2xx's wide pens to the middle pixel or so; strokes
/// of up to three pixels, which ezdxf's soft diagonal lines measure, are left alone.
int PeerThinning(int nStrokeWidth) {
  return nStrokeWidth >= 4 ? (nStrokeWidth - 1) / 2 : 0;
}

/// The peer's strokes thinned to about one pixel: every inked pixel whose square of the given
/// reach is all inked stays. Filled areas shrink by the reach, well within the comparison's.
INK Thinned(const INK& ink, int nReach) {
  if (nReach <= 0) return ink;
  INK thin = ink;
  for (int y = 0; y < ink.nHeight; y++) {
    for (int x = 0; x < ink.nWidth; x++) {
      bool bAll = ink.At(x, y);
      for (int dy = -nReach; dy <= nReach && bAll; dy++) {
        for (int dx = -nReach; dx <= nReach && bAll; dx++) {
          const int qx = x + dx, qy = y + dy;
          bAll = qx >= 0 && qy >= 0 && qx < ink.nWidth && qy < ink.nHeight && ink.At(qx, qy);
        }
      }
      thin.on[static_cast<size_t>(y) * ink.nWidth + x] = bAll;
    }
  }
  FindBox(thin);
  return thin;
}

/// The layer drawn white on black with one-pixel lines on a canvas of the peer's size.
INK DrawFitted(ILayer* pLayer, const FIT& fit, const INK& peer, const fs::path& output) {
  bktest::CDrawCanvas canvas(peer.nWidth, peer.nHeight);
  CQvRef<IZoom> pZoom(CreateZoom());
  SIZE size = {peer.nWidth, peer.nHeight};
  pZoom->SetClientSize(&size);
  POINT centre = {static_cast<LONG>(std::lround(fit.fBoardX + (peer.nWidth / 2.0 - fit.fPixelX) / fit.fZoom)),
                  static_cast<LONG>(std::lround(fit.fBoardY - (peer.nHeight / 2.0 - fit.fPixelY) / fit.fZoom))};
  pZoom->SetZoom(&centre, fit.fZoom);
  pLayer->SetLineColor(0xFFFFFF);
  pLayer->SetPadColor(0xFFFFFF);
  canvas.DC()->SetBkColor(0);
  CQvRef<IDraw> pDraw(GetICreateGraphicObj()->CreateDraw());
  pDraw->SetLineWidthStyle(2);
  pDraw->DrawLayer(canvas.DC(), pZoom.Get(), pLayer);
  Png_SaveFile(canvas.Bitmap(), output.c_str());
  return InkOf(canvas.DC(), peer.nWidth, peer.nHeight);
}

/// The layer drawn over the peer's picture, cropped to what it draws: a first drawing of the
/// layer's whole extent finds the inked box (the extent also counts features that draw nothing,
/// such as circles of radius 0), and the second scales that box onto the peer's. The picture is
/// kept in the build tree for a look beside the peer's.
INK DrawOver(ILayer* pLayer, const INK& peer, const fs::path& output) {
  RECT box = {};
  pLayer->GetRect(&box, FALSE, nullptr, TRUE, TRUE);
  const FIT first = FitOnto(box.left, box.top, box.right, box.bottom, peer, true);
  const INK drawn = DrawFitted(pLayer, first, peer, output);
  if (drawn.Empty()) return drawn;
  const auto boardX = [&](int nPixel) { return first.fBoardX + (nPixel + 0.5 - first.fPixelX) / first.fZoom; };
  const auto boardY = [&](int nPixel) { return first.fBoardY - (nPixel + 0.5 - first.fPixelY) / first.fZoom; };
  const FIT second =
      FitOnto(boardX(drawn.nLeft), boardY(drawn.nBottom), boardX(drawn.nRight), boardY(drawn.nTop), peer);
  return DrawFitted(pLayer, second, peer, output);
}

/// The inked pixels next to an uninked one (or the picture's border): filled areas become their
/// outlines, strokes a few pixels wide stay as they are.
INK EdgesOf(const INK& ink) {
  INK edges = ink;
  for (int y = 0; y < ink.nHeight; y++) {
    for (int x = 0; x < ink.nWidth; x++) {
      if (!ink.At(x, y)) continue;
      const bool bInside = x > 0 && y > 0 && x + 1 < ink.nWidth && y + 1 < ink.nHeight && ink.At(x - 1, y) &&
                           ink.At(x + 1, y) && ink.At(x, y - 1) && ink.At(x, y + 1);
      edges.on[static_cast<size_t>(y) * ink.nWidth + x] = !bInside;
    }
  }
  return edges;
}

/// The mask grown by the reach in every direction.
std::vector<char> GrownInk(const INK& ink) {
  std::vector<char> rows(ink.on.size()), grown(ink.on.size());
  for (int y = 0; y < ink.nHeight; y++) {
    for (int x = 0; x < ink.nWidth; x++) {
      bool bOn = false;
      for (int dx = -kReach; dx <= kReach && !bOn; dx++) bOn = x + dx >= 0 && x + dx < ink.nWidth && ink.At(x + dx, y);
      rows[static_cast<size_t>(y) * ink.nWidth + x] = bOn;
    }
  }
  for (int y = 0; y < ink.nHeight; y++) {
    for (int x = 0; x < ink.nWidth; x++) {
      bool bOn = false;
      for (int dy = -kReach; dy <= kReach && !bOn; dy++)
        bOn = y + dy >= 0 && y + dy < ink.nHeight && rows[static_cast<size_t>(y + dy) * ink.nWidth + x];
      grown[static_cast<size_t>(y) * ink.nWidth + x] = bOn;
    }
  }
  return grown;
}

/// Edge pixels of either picture with none of the other within reach, as a share of the edge
/// pixels of both.
double MissedShare(const INK& peerInk, const INK& drawnInk) {
  const INK peer = EdgesOf(peerInk), drawn = EdgesOf(drawnInk);
  const std::vector<char> peerNear = GrownInk(peer), drawnNear = GrownInk(drawn);
  size_t nMissed = 0;
  for (size_t i = 0; i < peer.on.size(); i++) nMissed += (peer.on[i] && !drawnNear[i]) + (drawn.on[i] && !peerNear[i]);
  const size_t nInked = peer.Count() + drawn.Count();
  return nInked == 0 ? 0.0 : static_cast<double>(nMissed) / static_cast<double>(nInked);
}

/// One layer to compare: the peer's picture and our layer (owned elsewhere).
struct PEER_CASE {
  std::string sName;
  fs::path render;
  ILayer* pLayer = nullptr;
};

/// Compares each case, prints a table and checks every result against the known differences.
void CompareCases(const std::vector<PEER_CASE>& cases, const fs::path& folder) {
  std::ostringstream table;
  for (const PEER_CASE& test : cases) {
    SCOPED_TRACE(test.sName);
    INK drawnByPeer;
    ASSERT_TRUE(LoadInk(test.render, drawnByPeer)) << "the peer drew nothing at " << test.render;
    const INK peer = Thinned(drawnByPeer, PeerThinning(StrokeWidth(drawnByPeer)));
    ASSERT_FALSE(peer.Empty()) << "the peer's picture is blank: " << test.render;
    const fs::path output = folder / (test.sName + ".drawn.png");
    const double fMissed = MissedShare(peer, DrawOver(test.pLayer, peer, output));
    const auto known = kPeerDifferences.find(test.sName);
    const bool bKnown = known != kPeerDifferences.end();
    table << test.sName << ": " << fMissed * 100.0 << " % of edge pixels out of reach"
          << (fMissed == 0.0 ? ""
              : bKnown       ? " (" + std::string(known->second.pszCause) + ")"
                             : " (unexplained)")
          << "\n";
    const double fAllowed = bKnown ? known->second.fPercent : 0.0;
    EXPECT_LE(fMissed * 100.0, fAllowed) << "drawn as " << output << " beside " << test.render;
  }
  std::cout << table.str();
}

fs::path FreshPeerFolder(const char* pszName) {
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "plotpeer" / pszName;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

/// Runs the commands on a few threads at once (the peers start slowly, the machine is shared).
void RunAll(const std::vector<std::string>& commands) {
  std::atomic<size_t> nNext{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; i++) {
    workers.emplace_back([&] {
      for (size_t n = nNext++; n < commands.size(); n = nNext++) dxftest::RunCommand(commands[n]);
    });
  }
  for (std::thread& worker : workers) worker.join();
}

/// A board root with its stroke fonts loaded, as the program has one from its start: labels and
/// texts take their glyphs, and the import its measure of them, from the fonts of the root.
class CStrokeFonts {
public:
  CStrokeFonts() : m_pRoot(GetICreateGraphicObj()->CreateGraphicData()) { m_pRoot->GetVectorFont()->Load(); }

private:
  CQvRef<IGraphicData> m_pRoot;
};

/// The texts of the layer, and those of them with a letter or digit that draw no stroke.
std::pair<int, int> LabelsAndBlanks(IPhysicLayer* pLayer) {
  std::pair<int, int> counts;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); l++) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetTextCount(); i++) {
      TEXT_ATTR attr;
      pLogic->GetText(i)->GetAttr(&attr);
      int nStrokes = 0;
      pLogic->GetText(i)->GetStrokes(&attr, nullptr, &nStrokes);
      const std::string sText = attr.sText.GetString();
      const bool bWritten =
          std::any_of(sText.begin(), sText.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
      counts.first++;
      counts.second += bWritten && nStrokes == 0;
    }
  }
  return counts;
}

bool HaveHp2xx() {
  return dxftest::RunCommand("command -v hp2xx >/dev/null 2>&1 && echo yes") == "yes\n";
}

TEST(PlotPeerTest, HpglPlotsDrawAsHp2xxDrawsThem) {
  if (!fs::exists(kPeerCorpus)) GTEST_SKIP() << "no corpus at " << kPeerCorpus;
  if (!HaveHp2xx()) GTEST_SKIP() << "hp2xx is not installed";
  const fs::path folder = FreshPeerFolder("hpgl");
  std::vector<fs::path> plots;
  std::vector<fs::path> pictures;
  std::vector<std::string> commands;
  for (const char* pszSub : {"hp2xx", "kicad-generated"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kPeerCorpus / pszSub)) {
      const std::string name = entry.path().filename().string();
      const bool bPlot = name.find(".hp") != std::string::npos || name.find(".plt") != std::string::npos;
      if (!entry.is_regular_file() || !bPlot) continue;
      fs::path plot = entry.path();
      std::string command;
      if (plot.extension() == ".gz") {
        const fs::path unpacked = folder / plot.stem();
        command = "gzip -dc " + Quoted(plot) + " > " + Quoted(unpacked) + " && ";
        plot = unpacked;
      }
      // hp2xx keeps file names in buffers of a fixed size: it reads a copy and writes its picture
      // under short names in the folder.
      const std::string sShort = "p" + std::to_string(plots.size());
      plots.push_back(plot);
      pictures.push_back(folder / (sShort + ".png"));
      commands.push_back(command + "cp " + Quoted(plot) + " " + Quoted(folder / sShort) + " && cd " + Quoted(folder) +
                         " && hp2xx -q -m png -d 150 -f " + sShort + ".png " + sShort);
    }
  }
  RunAll(commands);
  const CStrokeFonts fonts;
  std::vector<std::unique_ptr<CImageInput>> images;
  std::vector<PEER_CASE> cases;
  int nAllLabels = 0;
  for (size_t i = 0; i < plots.size(); ++i) {
    const fs::path& plot = plots[i];
    images.push_back(std::make_unique<CImageInput>(GetICreateGraphicObj(), nullptr, nullptr));
    CQvRef<IImportHPGL> pReader(CreateIImportHPGL());
    EXPECT_EQ(pReader->Import(plot.c_str(), images.back().get()), 0) << plot;
    cases.push_back({plot.filename().string(), pictures[i], images.back()->GetPhysicLayer()});
    const auto [nLabels, nBlank] = LabelsAndBlanks(images.back()->GetPhysicLayer());
    nAllLabels += nLabels;
    EXPECT_EQ(nBlank, 0) << plot << ": labels that draw nothing";
  }
  EXPECT_GT(nAllLabels, 50) << "the plots' labels (LB)";
  EXPECT_GT(cases.size(), 10u);
  CompareCases(cases, folder);
}

using importtest::CImagePara;

// Writes one DXF per layer that holds entities the reader takes, numbered in order of first
// use, and prints the layer names in that order. INSERTs are kept only of blocks the reader
// turns into pads (one circle at the block's origin); every entity is drawn continuous and white
// so that ezdxf draws plain strokes.
const char* const kLayerScript = R"(import sys
from ezdxf import recover
READ = {"LINE", "CIRCLE", "ARC", "POINT", "TEXT", "LWPOLYLINE", "POLYLINE"}
def pad_block(doc, insert):
    block = doc.blocks.get(insert.dxf.name)
    if block is None or block.block.dxf.layer not in (insert.dxf.layer, "0"):
        return False
    entities = list(block)
    return (len(entities) == 1 and entities[0].dxftype() == "CIRCLE"
            and tuple(block.block.dxf.base_point)[:2] == (0, 0) and tuple(entities[0].dxf.center)[:2] == (0, 0))
def kept(doc, entity):
    return entity.dxftype() in READ or (entity.dxftype() == "INSERT" and pad_block(doc, entity))
doc = recover.readfile(sys.argv[1])[0]
order = []
for entity in doc.modelspace():
    if kept(doc, entity) and entity.dxf.layer not in order:
        order.append(entity.dxf.layer)
for number, name in enumerate(order):
    doc = recover.readfile(sys.argv[1])[0]
    space = doc.modelspace()
    for entity in list(space):
        if not kept(doc, entity) or entity.dxf.layer != name:
            space.delete_entity(entity)
    for entity in space:
        entity.dxf.linetype = "CONTINUOUS"
        entity.dxf.color = 7
        entity.dxf.lineweight = 0
    doc.saveas(f"{sys.argv[2]}/{number}.dxf")
    print(name)
)";

struct DXF_FILE {
  fs::path path;
  fs::path folder;  ///< the script's layer files and their pictures
  std::vector<std::string> layers;
};

TEST(PlotPeerTest, DxfLayersDrawAsEzdxfDrawsThem) {
  if (!fs::exists(kPeerCorpus)) GTEST_SKIP() << "no corpus at " << kPeerCorpus;
  if (!dxftest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path folder = FreshPeerFolder("dxf");
  std::ofstream(folder / "layers.py") << kLayerScript;
  std::vector<DXF_FILE> files;
  for (const char* pszSub : {"librecad", "kicad-generated"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kPeerCorpus / pszSub)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".dxf") continue;
      files.push_back({entry.path(), folder / entry.path().stem(), {}});
      fs::create_directories(files.back().folder);
    }
  }
  std::vector<std::string> commands;
  for (const DXF_FILE& file : files) {
    commands.push_back(std::string(dxftest::kPython) + " " + Quoted(folder / "layers.py") + " " + Quoted(file.path) +
                       " " + Quoted(file.folder) + " > " + Quoted(file.folder / "layers.txt") + " 2>/dev/null");
  }
  RunAll(commands);
  commands.clear();
  for (DXF_FILE& file : files) {
    std::ifstream list(file.folder / "layers.txt");
    for (std::string name; std::getline(list, name);) {
      const fs::path layer = file.folder / (std::to_string(file.layers.size()) + ".dxf");
      commands.push_back(std::string(dxftest::kPython) + " -m ezdxf draw --dpi 150 --all-layers-visible -o " +
                         Quoted(fs::path(layer).replace_extension(".png")) + " " + Quoted(layer) + " >/dev/null 2>&1");
      file.layers.push_back(name);
    }
  }
  RunAll(commands);
  const CStrokeFonts fonts;
  std::vector<std::unique_ptr<CImagePara>> imports;
  std::vector<PEER_CASE> cases;
  for (const DXF_FILE& file : files) {
    SCOPED_TRACE(file.path.filename().string());
    imports.push_back(std::make_unique<CImagePara>());
    CQvRef<IImportDXF> pReader(CreateIImportDXF());
    EXPECT_EQ(pReader->Import(file.path.c_str(), 1, imports.back().get()), 0);
    std::map<std::string, ILayer*> ours;
    for (const auto& [sName, pLayer] : imports.back()->m_layers) ours[sName] = pLayer;
    for (size_t i = 0; i < file.layers.size(); i++) {
      const std::string sLayer = file.path.stem().string() + "_" + file.layers[i];
      const auto found = ours.find(sLayer);
      EXPECT_NE(found, ours.end()) << "no layer " << sLayer;
      if (found == ours.end()) continue;
      cases.push_back({sLayer, file.folder / (std::to_string(i) + ".png"), found->second});
    }
  }
  EXPECT_GT(cases.size(), 10u);
  CompareCases(cases, folder);
}

}  // namespace
