// The drill files of the corpus boards read beside their copper: each board's holes,
// drawn at the copper's scale, land on its pads. A drill file read in another number format
// than it was written in puts its holes at 10 or 100 times their place, off the copper.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include <common/QvRef.h>

#include "ReadLayer.h"
#include "tests/DrawCanvas.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBoards = fs::path(STRAKEL_CORPUS_DIR) / "boards";

constexpr int kSide = 1500;

struct BOARD {
  const char* pszDrill;
  const char* pszCopper;
  double fLeast;  ///< the share of hole pixels on copper it must reach
};

// The drill file and an outer copper layer of each board. A plated hole has a pad on the outer
// layers, so its pixels lie on copper but for a pad's edge; the boards whose drill file also
// holds large unplated mounting holes, which sit in clearances, reach less (Allegro: four of
// 125 mil, T06; DipTrace: the corner and connector holes).
const BOARD kBoardsWithHoles[] = {
    {"allegro/ncdrill-1-4.drl", "allegro/l1_primary.art", 0.72},
    {"diptrace/mainboard.drl", "diptrace/mainboard_Bottom.gbr", 0.60},
    {"diptrace/keyboard.drl", "diptrace/keyboard_Bottom.gbr", 0.60},
    {"diptrace/panel.drl", "diptrace/panel_Bottom.gbr", 0.99},
    {"easyeda/Gerber_Drill_PTH.DRL", "easyeda/Gerber_TopLayer.GTL", 0.99},
    {"geda/controller.plated-drill.cnc", "geda/controller.top.gbr", 0.99},
    {"geda/driver.plated-drill.cnc", "geda/driver.top.gbr", 0.99},
    {"orcad/arena_12-12_v6_L1-L6.drl", "orcad/TOP.art", 0.99},
    {"pads/Drill.drl", "pads/Top.pho", 0.99},
    {"siemens-2/NCDrill/ThruHolePlated.ncd", "siemens-2/Gerber/EtchLayerTop.gdo", 0.99},
    {"upverter/design_export.drl", "upverter/design_export.gtl", 0.99},
};

// The layer drawn white on black in a square picture round the box.
std::vector<char> Mask(ILayer* pLayer, const RECT& box) {
  bktest::CDrawCanvas canvas(kSide, kSide);
  const double fZoom = kSide * 0.95 / std::max<LONG>(std::max(box.right - box.left, box.bottom - box.top), 1);
  CQvRef<IZoom> pZoom(CreateZoom());
  SIZE size = {kSide, kSide};
  pZoom->SetClientSize(&size);
  POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  pZoom->SetZoom(&centre, fZoom);
  corpus::DrawWhiteOnBlack(canvas.DC(), pZoom.Get(), pLayer);
  std::vector<char> on(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; y++) {
    for (int x = 0; x < kSide; x++)
      on[static_cast<size_t>(y) * kSide + x] = (canvas.DC()->GetPixel(x, y) & 0xFFFFFF) != 0;
  }
  return on;
}

TEST(HolesOnPadsTest, HolesOfEachBoardLandOnItsCopper) {
  if (!fs::exists(kBoards)) GTEST_SKIP() << "no corpus at " << kBoards;
  for (const BOARD& board : kBoardsWithHoles) {
    SCOPED_TRACE(board.pszDrill);
    corpus::CReadLayer drill;
    corpus::CReadLayer copper;
    ASSERT_TRUE(drill.Read(kBoards / board.pszDrill));
    ASSERT_TRUE(copper.Read(kBoards / board.pszCopper));
    // The box of both, so that holes read at another scale show off the copper.
    RECT box = {};
    RECT holeBox = {};
    ASSERT_TRUE(copper.Layer()->GetRect(&box, FALSE, nullptr, TRUE, TRUE));
    ASSERT_TRUE(drill.Layer()->GetRect(&holeBox, FALSE, nullptr, TRUE, TRUE));
    box = RECT{std::min(box.left, holeBox.left), std::min(box.top, holeBox.top), std::max(box.right, holeBox.right),
               std::max(box.bottom, holeBox.bottom)};
    const std::vector<char> holes = Mask(drill.Layer(), box);
    const std::vector<char> pads = Mask(copper.Layer(), box);
    size_t nHole = 0;
    size_t nOnPad = 0;
    for (size_t i = 0; i < holes.size(); ++i) {
      nHole += holes[i] != 0;
      nOnPad += holes[i] != 0 && pads[i] != 0;
    }
    ASSERT_GT(nHole, 0u);
    const double fShare = static_cast<double>(nOnPad) / static_cast<double>(nHole);
    std::cout << board.pszDrill << ": " << fShare * 100.0 << " % of " << nHole << " hole pixels on copper\n";
    EXPECT_GE(fShare, board.fLeast);
  }
}

}  // namespace
