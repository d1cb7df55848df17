// The net analysis command: a scripted run with its dialog, nets through drill holes, names,
// pad nets, hole records, the count line; the refusals and failures of its table; a stop that
// leaves the board as it was; planes; and bad input refused before anything changes.
#include <DialogScript.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ISurface.h>
#include <corekit/IDib.h>
#include <strakel/Function_AnalyzeNet.h>
#include <testing/PromptScript.h>
#include <ui/SliderCtrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "NetBoard.h"
#include "netscan/ScanNetDlg.h"
#include "NetTestHost.h"
#include "VoidBoards.h"
#include "res/StrakelResource.h"

using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// A view whose stop request turns on at its nth question.
class CStopAtView : public CRecordingGraphicWnd {
public:
  // The count goes up on the left of the &&, so questions are counted even while nStopAt is -1 and
  // the answer stays FALSE. Once the limit is reached the answer stays TRUE: with nStopAt = 3 it
  // is FALSE, FALSE, then TRUE from there on.
  BOOL IsStopDoing() override { return ++nAsked >= nStopAt && nStopAt >= 0 ? TRUE : FALSE; }
  int nStopAt = -1;
  int nAsked = 0;
};

class AnalyzeNetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The prompt script is shared by the whole test program, so answers left over from another
    // test would be given here.
    Prompts().Reset();
    m_host.m_pGraphicWnd = &m_view;
  }
  void TearDown() override { Prompts().Reset(); }

  // Runs the command with the dialog confirmed at a trackbar position, on the fixture's host or
  // another; the texts shown.
  std::vector<CString> Run(int nPosition = 11, int nMessages = 1, IFunctionModuleInfo* pHost = nullptr) {
    Prompts().ExpectDialog(IDD_SCAN_NET, DriveDialog([nPosition](CDialogDriver& d) {
                             auto* pSlider = dynamic_cast<CSliderCtrl*>(d.Item(IDC_SCAN_PRECISION));
                             ASSERT_NE(pSlider, nullptr);
                             pSlider->SetPos(nPosition);
                             // Setting the trackbar's position does not tell the dialog about it.
                             // The scroll call stands in for the message a user's drag would send,
                             // and the dialog takes the new precision from it.
                             d.Dialog()->OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(nPosition), nullptr);
                             d.Press(IDOK);
                           }));
    // One message is the usual case, the count line or the failure at the end. A board with
    // several board layers and no drill layer needs a second one for its notice.
    for (int i = 0; i < nMessages; ++i) Prompts().ExpectMessage(IDOK);
    CFunction_AnalyzeNet command;
    // Returns only when the run is over, so the prompts can be read right after it. The command is
    // new each time and carries nothing over from an earlier run.
    command.OnThreadCommand(pHost != nullptr ? pHost : &m_host);
    std::vector<CString> texts;
    for (const auto& shown : Prompts().GetShown()) {
      // The list of shown prompts holds the dialog as well; only the messages are wanted.
      if (shown.kind == vx::PromptKind::Message) texts.push_back(shown.sText);
    }
    Prompts().Reset();
    return texts;
  }
  CString NetName(int nNet) {
    CString s;
    m_host.m_pData->GetNetName(&s, nNet);
    return s;
  }

  nettest::CNetTestHost m_host;
  CStopAtView m_view;
  CNetBoard m_board{m_host.m_pData};
};

TEST_F(AnalyzeNetTest, TwoLayersJoinedThroughADrillHole) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pBottom = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  IDrlLayer* pDrill = m_board.AddDrill(0, 0, 1000);
  // Top: pad A - track - pad B; a lone pad C. Bottom: pad D under B, track to pad E.
  IPad* pA = CNetBoard::Pad(pTop, 0, 0, 3000);
  IPad* pB = CNetBoard::Pad(pTop, 20000, 0, 3000);
  ILine* pTrack = CNetBoard::Track(pTop, POINT{0, 0}, POINT{20000, 0}, 1000);
  IPad* pC = CNetBoard::Pad(pTop, 0, 20000, 3000);
  IPad* pD = CNetBoard::Pad(pBottom, 20000, 0, 3000);
  IPad* pE = CNetBoard::Pad(pBottom, 20000, 30000, 3000);
  CNetBoard::Track(pBottom, POINT{20000, 0}, POINT{20000, 30000}, 1000);
  IDrlHole* pVia = CNetBoard::Hole(pDrill, 20000, 0);
  IDrlHole* pAlone = CNetBoard::Hole(pDrill, 60000, 60000);
  // An arbitrary mark from before the run; the run must leave it at 0.
  pTop->SetChecked(9);

  // Position 20 is the finest precision, 0.1 mil.
  const auto texts = Run(20);
  ASSERT_FALSE(texts.empty());
  // Two nets: A, the track, B, D, the lower track and E are joined through the hole at (20000, 0),
  // and C stands alone. The hole at (60000, 60000) touches nothing, keeps -1 and adds no net.
  EXPECT_EQ(texts.back(), "Net count: 2 (PAD), 2 (All).");
  EXPECT_EQ(m_host.m_pData->GetNetCount(), 2);
  const int nJoined = pA->GetNet();
  EXPECT_GE(nJoined, 0);
  // The list mixes pads and a line, so each entry is cast to the base they share.
  for (IGraphicFeature* p : {static_cast<IGraphicFeature*>(pB), static_cast<IGraphicFeature*>(pTrack),
                             static_cast<IGraphicFeature*>(pD), static_cast<IGraphicFeature*>(pE)}) {
    EXPECT_EQ(p->GetNet(), nJoined);
  }
  EXPECT_NE(pC->GetNet(), nJoined);
  EXPECT_GE(pC->GetNet(), 0);
  EXPECT_EQ(pVia->GetNet(), nJoined);
  EXPECT_EQ(pAlone->GetNet(), -1);
  EXPECT_EQ(NetName(0), "NET0");
  EXPECT_EQ(NetName(1), "NET1");
  EXPECT_EQ(pTop->IsChecked(), 0);
  POINT c;
  int w = 0;
  int h = 0;
  EXPECT_TRUE(pB->GetHole(&c, &w, &h));
  // The width of the hole record is the size given to the drill layer, 1000 units or 10 mil.
  EXPECT_EQ(w, 1000);
  EXPECT_TRUE(pD->GetHole(&c, &w, &h));
  EXPECT_FALSE(pA->GetHole(&c, &w, &h));
  const auto& lines = m_host.output.lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Scan net...");
  EXPECT_EQ(lines[1], "Initialize net");
  EXPECT_EQ(lines.back(), "Net count: 2 (PAD), 2 (All).");
  EXPECT_TRUE(m_view.m_bModified);
}

TEST_F(AnalyzeNetTest, TheDialogShowsThePrecisionAndCancelChangesNothing) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPad* pPad = CNetBoard::Pad(pTop, 0, 0, 3000);
  pPad->SetNet(7);
  Prompts().ExpectDialog(IDD_SCAN_NET, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_SCAN_PRECISION_TEXT), "1.0 mil");
                           auto* pSlider = dynamic_cast<CSliderCtrl*>(d.Item(IDC_SCAN_PRECISION));
                           ASSERT_NE(pSlider, nullptr);
                           EXPECT_EQ(pSlider->GetRangeMin(), 1);
                           EXPECT_EQ(pSlider->GetRangeMax(), 20);
                           // The positions run against the precision: the text is (21 - position)
                           // tenths of a mil, so 20 gives 0.1, 14 gives 0.7 and 1 gives 2.0.
                           // PrecisionOf follows the same rule in board units, 10 for each step:
                           // position 11 gives 100.
                           for (const auto& [nPos, pszText] :
                                {std::pair{20, "0.1 mil"}, std::pair{1, "2.0 mil"}, std::pair{14, "0.7 mil"}}) {
                             pSlider->SetPos(nPos);
                             d.Dialog()->OnHScroll(SB_THUMBTRACK, static_cast<UINT>(nPos), nullptr);
                             EXPECT_EQ(d.Text(IDC_SCAN_PRECISION_TEXT), pszText);
                           }
                           d.Press(IDCANCEL);
                         }));
  CFunction_AnalyzeNet command;
  command.OnThreadCommand(&m_host);
  EXPECT_EQ(pPad->GetNet(), 7);
  EXPECT_TRUE(m_host.output.lines.empty());
  for (const auto& [nPosition, nUnits] : {std::pair{1, 200}, std::pair{11, 100}, std::pair{20, 10}}) {
    EXPECT_EQ(CScanNetDlg::PrecisionOf(nPosition), nUnits);
  }
}

TEST_F(AnalyzeNetTest, RefusalsAndFailures) {
  // Two Top layers: refused before the dialog.
  m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  m_board.AddGraphic(LAYER_TYPE_TOP, "Top 2");
  // Run is not used here because it would queue a dialog that never opens. The single prompt shown
  // proves that the refusal comes first.
  Prompts().ExpectMessage(IDOK);
  CFunction_AnalyzeNet command;
  command.OnThreadCommand(&m_host);
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_EQ(Prompts().GetShown()[0].sText, "Found 2 more Top layer!");
  Prompts().Reset();
}

TEST_F(AnalyzeNetTest, NoBoardLayerAndNoDrillLayer) {
  m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Mask");
  // A mask layer alone is not a board layer. The dialog still opens and is confirmed, then the
  // reason and the general failure follow as two messages.
  EXPECT_EQ(Run(11, 2), (std::vector<CString>{"No data.", "Fail to do!"}));

  // Two board layers without drills: each layer on its own.
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pBottom = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  IPad* pUp = CNetBoard::Pad(pTop, 0, 0, 3000);
  IPad* pDown = CNetBoard::Pad(pBottom, 0, 0, 3000);
  const auto texts = Run(11, 2);
  ASSERT_EQ(texts.size(), 2u);
  // Only a notice: the run goes on and ends with its count. The pads lie at the same place on two
  // layers, and with no hole to join them they are two nets.
  EXPECT_EQ(texts[0], "No drill-layer!");
  EXPECT_EQ(texts[1], "Net count: 2 (PAD), 2 (All).");
  EXPECT_NE(pUp->GetNet(), pDown->GetNet());
}

TEST_F(AnalyzeNetTest, AStopLeavesNetsCountAndNamesAsTheyWere) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPad* pA = CNetBoard::Pad(pTop, 0, 0, 3000);
  IPad* pB = CNetBoard::Pad(pTop, 10000, 0, 3000);
  // A first run counts the stop questions of a whole run.
  Run();
  // nStopAt is still -1 here, so the run goes through to its end and nAsked holds the number of
  // its last question.
  const int nQuestions = m_view.nAsked;
  ASSERT_GT(nQuestions, 2);
  // These values differ from what the first run wrote, so a stopped run that wrote anything would
  // be noticed.
  pA->SetNet(5);
  pB->SetNet(6);
  m_host.m_pData->SetNetCount(9);
  m_host.m_pData->SetNetName(0, "GND");
  // The last question is the hard case: the whole analysis is done by then, yet nothing may have
  // been written to the board. The first question checks a stop right at the start.
  for (const int nStopAt : {nQuestions, 1}) {
    // The view counts on from run to run, so the count has to start again for nStopAt to mean the
    // same question.
    m_view.nAsked = 0;
    m_view.nStopAt = nStopAt;
    const auto texts = Run();
    EXPECT_EQ(texts.back(), "Fail to do!") << nStopAt;
    EXPECT_EQ(pA->GetNet(), 5) << nStopAt;
    EXPECT_EQ(pB->GetNet(), 6) << nStopAt;
    EXPECT_EQ(m_host.m_pData->GetNetCount(), 9) << nStopAt;
    EXPECT_EQ(NetName(0), "GND") << nStopAt;
  }
}

TEST_F(AnalyzeNetTest, APlaneIsOneObjectWithItsClearances) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pPlane = m_board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
  IDrlLayer* pDrill = m_board.AddDrill(0, 0, 1000);
  // A plane layer is copper where nothing is drawn: its dark features are clearances.
  pPlane->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(POINT{30000, 0}, CNetBoard::Round(pPlane, 6000));
  IPad* pInPlane = CNetBoard::Pad(pTop, 0, 0, 3000);
  IPad* pInClearance = CNetBoard::Pad(pTop, 30000, 0, 3000);
  IPad* pAlsoInPlane = CNetBoard::Pad(pTop, -40000, 0, 3000);
  CNetBoard::Hole(pDrill, 0, 0);
  CNetBoard::Hole(pDrill, 30000, 0);
  CNetBoard::Hole(pDrill, -40000, 0);
  Run();
  EXPECT_GE(pInPlane->GetNet(), 0);
  // No track joins these two pads on the top layer. Their only link is the plane, through a hole
  // in each, while the third pad's hole lies inside the 6000-unit clearance.
  EXPECT_EQ(pAlsoInPlane->GetNet(), pInPlane->GetNet());
  EXPECT_NE(pInClearance->GetNet(), pInPlane->GetNet());
}

// A copper surface's voids lie over it in their order, each over the ones before it: a pad under a
// cut-out is a net of its own unless an island after the cut-out holds it, and the pads an island
// holds are one net apart from the outline's; each board alone and all of them side by side.
TEST_F(AnalyzeNetTest, ASurfacesVoidsJoinAndPartPadsInTheirOrder) {
  for (const std::vector<voidboards::Case>& surfaces : voidboards::Boards()) {
    // A host of its own for each board, so that pads and nets of the boards before it cannot count
    // here.
    nettest::CNetTestHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
    // A pad and the piece that holds it, numbered across the board's surfaces; -1 for none.
    std::vector<std::pair<IPad*, int>> pads;
    std::vector<const char*> names;
    int nPieces = 0;
    for (const voidboards::Case& c : surfaces) {
      voidboards::AddSurface(pTop->GetLogicLayer(0), c);
      int nMost = 0;
      for (const voidboards::PadUnder& pad : c.pads) {
        // Piece numbers start at 0 in each surface, so the pieces of the surfaces before are
        // added. If the first surface has pads on pieces 0 and 1, nMost is 2, and piece 0 of the
        // next surface becomes 2.
        pads.emplace_back(CNetBoard::Pad(pTop, pad.at.x, pad.at.y, 3000), pad.nPiece >= 0 ? nPieces + pad.nPiece : -1);
        names.push_back(c.name);
        CNetBoard::Hole(pDrill, pad.at.x, pad.at.y);
        nMost = std::max(nMost, pad.nPiece + 1);
      }
      nPieces += nMost;
    }
    Run(11, 1, &host);
    for (size_t i = 0; i < pads.size(); ++i) {
      ASSERT_GE(pads[i].first->GetNet(), 0) << names[i];
      for (size_t j = 0; j < i; ++j) {
        // The test for -1 is needed: two pads that no piece holds have the same number, but each
        // must be a net of its own.
        const bool bJoined = pads[i].second >= 0 && pads[i].second == pads[j].second;
        EXPECT_EQ(pads[i].first->GetNet() == pads[j].first->GetNet(), bJoined)
            << names[i] << ": pads " << j << " and " << i << (surfaces.size() > 1 ? ", side by side" : "");
      }
    }
  }
}

// A command whose tiles a test can compare with a plain painting of the whole layer.
class CTiledAnalyzeNet : public CFunction_AnalyzeNet {
public:
  using CFunction_AnalyzeNet::m_nColCount;
  using CFunction_AnalyzeNet::m_nRowCount;
  using CFunction_AnalyzeNet::m_pDib;
  using CFunction_AnalyzeNet::m_pZoom;
};

TEST_F(AnalyzeNetTest, EveryTilePaintsWhatPaintingTheWholeLayerWould) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pPlane = m_board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
  // The top layer gets three logic layers, dark, clear and dark again. The features are spread
  // over them by i % 3, so later layers cut into or cover what lies below, and a wrong drawing
  // order would show.
  ILogicLayer* pClear = pTop->AddLogicLayer();
  pClear->SetPolarity(0);
  pTop->AddLogicLayer()->SetPolarity(1);
  // A fixed seed, so repeated runs of the same build draw the same board and a failure can be
  // repeated.
  std::mt19937 random(11);
  std::uniform_int_distribution<LONG> pos(0, 120000);
  for (int i = 0; i < 400; ++i) {
    const POINT a = {pos(random), pos(random)};
    const int nLogic = i % 3;
    CNetBoard::Pad(pTop, a.x, a.y, 500 + (i % 7) * 300, nLogic);
    CNetBoard::Track(pTop, a, POINT{a.x + 9000, a.y + (i % 2) * 5000}, 400, nLogic);
    if (i % 5 == 0) pTop->GetLogicLayer(nLogic)->AddArc()->Set(a, 4000, 30.0f, 200.0f, CNetBoard::Round(pTop, 600));
    CNetBoard::Pad(pPlane, a.x, a.y, 2000);
  }
  CTiledAnalyzeNet command;
  Prompts().ExpectMessage(IDOK);  // "No drill-layer!"
  // Sets up the tiles directly, without the dialog; the two board layers have no drill layer,
  // which brings up the message queued above.
  ASSERT_TRUE(command.Initialize(&m_host, 20));
  // With a single tile there would be no borders between tiles, where a feature could be cut or
  // left out.
  ASSERT_GT(command.m_nColCount * command.m_nRowCount, 1);
  IIndexPainter* pPainter = GetICreateGraphicObj()->CreateIndexPainter();
  IDib* pPlain = CreateIDib();
  const CSize size = command.m_pDib->GetSize();
  ASSERT_TRUE(pPlain->Create(size.cx, size.cy, 32));
  for (int nLayer = 0; nLayer < 2; ++nLayer) {
    CPtrArray collected;
    const BOOL bPlane = nLayer == 1;
    for (int r = 0; r < command.m_nRowCount; ++r) {
      for (int c = 0; c < command.m_nColCount; ++c) {
        // Has to come before the plain painting, which uses command.m_pZoom and therefore needs it
        // set to this tile.
        command.DrawLayerOnDIB(nLayer, r, c);
        // The ground is 1 for the plane and 0 for the top layer, because a plane is copper where
        // nothing is drawn. The features are then painted with the opposite value.
        CDC* pDC = pPlain->GetDC(bPlane ? 1 : 0, TRUE);
        pPainter->DrawLayer(pDC, command.m_pZoom.Get(), nLayer == 0 ? pTop : pPlane, !bPlane, 1,
                            collected.GetSize() == 0 && !bPlane ? &collected : nullptr, TRUE, TRUE, FALSE);
        pPlain->ReleaseDC();
        const auto* pA = reinterpret_cast<const DWORD*>(command.m_pDib->GetBits(nullptr));
        const auto* pB = reinterpret_cast<const DWORD*>(pPlain->GetBits(nullptr));
        const size_t nPixels = static_cast<size_t>(size.cx) * size.cy;
        size_t nDiffer = 0;
        // The differing pixels are counted first and checked once, so a bad tile gives one message
        // and not one for each pixel.
        for (size_t i = 0; i < nPixels; ++i) nDiffer += pA[i] != pB[i] ? 1 : 0;
        EXPECT_EQ(nDiffer, 0u) << "layer " << nLayer << " tile " << r << "," << c;
      }
    }
  }
  pPlain->Release();
  pPainter->Release();
  // The test called Initialize itself, so it also has to clear what that set up.
  command.ResetContent();
}

// Two pads at the two ends of the range, or 100 mil inside them, along x and along y, analysed at
// 2 mil a pixel, where the raster's tiles pass the range: joined by a track or a thin surface they
// are one net, alone two, and nothing fails.
TEST_F(AnalyzeNetTest, PadsAtBothEndsOfTheRangeAreAnalysed) {
  enum Join { kNone, kTrack, kSurface };
  constexpr LONG kIn = 10000;  // 100 mil
  struct Case {
    POINT a, b;
    Join join;
  } const cases[] = {
      {{INT_MIN, 0}, {INT_MAX, 0}, kTrack},
      {{INT_MIN + kIn, 0}, {INT_MAX - kIn, 0}, kSurface},
      {{INT_MIN + kIn, 0}, {INT_MAX - kIn, 0}, kNone},
      {{0, INT_MIN}, {0, INT_MAX}, kSurface},
      {{0, INT_MIN}, {0, INT_MAX}, kNone},
      {{0, INT_MIN + kIn}, {0, INT_MAX - kIn}, kTrack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y << " join " << c.join);
    nettest::CNetTestHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    IPad* pA = CNetBoard::Pad(pTop, c.a.x, c.a.y, 3000);
    IPad* pB = CNetBoard::Pad(pTop, c.b.x, c.b.y, 3000);
    if (c.join == kTrack) CNetBoard::Track(pTop, c.a, c.b, 1000);
    if (c.join == kSurface) {
      // The band is widened by 500 units to either side, across its length only: a level one gets
      // dx = 0 and dy = 500. Widening it along its length would overflow for the ends at INT_MIN
      // and INT_MAX.
      const LONG dx = c.a.y == c.b.y ? 0 : 500;
      const LONG dy = c.a.x == c.b.x ? 0 : 500;
      const POINT band[4] = {
          {c.a.x - dx, c.a.y - dy}, {c.b.x - dx, c.b.y - dy}, {c.b.x + dx, c.b.y + dy}, {c.a.x + dx, c.a.y + dy}};
      pTop->GetLogicLayer(0)->AddSurface()->SetOutline(band, 4, 0);
    }
    // Position 1 is the coarsest precision, 200 units a pixel, so the full range of about 4.29
    // billion units is some 21.5 million pixels long. There is one board layer only, so no notice
    // about drill layers comes and the count is the single message.
    const auto texts = Run(1, 1, &host);
    const CString sWanted = c.join == kNone ? "Net count: 2 (PAD), 2 (All)." : "Net count: 1 (PAD), 1 (All).";
    EXPECT_EQ(texts, std::vector<CString>{sWanted});
    for (const std::string& sLine : host.output.lines) EXPECT_EQ(sLine.find("Fail"), std::string::npos) << sLine;
    EXPECT_GE(pA->GetNet(), 0);
    EXPECT_EQ(pA->GetNet() == pB->GetNet(), c.join != kNone);
  }
}

TEST_F(AnalyzeNetTest, FarCoordinatesAreRefusedBeforeAnythingChanges) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPad* pFirst = CNetBoard::Pad(pTop, -2000000000, 0, 3000);
  IPad* pTwin = CNetBoard::Pad(pTop, -2000000000, 0, 3000);
  CNetBoard::Pad(pTop, 2000000000, 0, 3000);
  pFirst->SetNet(3);
  // At position 20 a pixel is 10 units, so the 4 billion units between the pads are 400 million
  // pixels, too many for the tiles allowed. The test above spans even more but passes at 200 units
  // a pixel.
  const auto texts = Run(20);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Layer Top: the board raster needs more than 65536 tiles at this precision.");
  // The twin lies exactly on the first pad and would be a candidate for removal. That it is still
  // there shows that the refusal comes before the board is tidied.
  EXPECT_FALSE(pTwin->IsDeleted());
  EXPECT_EQ(pFirst->GetNet(), 3);
  EXPECT_TRUE(m_host.output.lines.empty());
}

}  // namespace
