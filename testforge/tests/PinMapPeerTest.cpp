// The peers of the pin maps on a dense two-sided map with a step unit, written plain, mirrored
// and turned: gerbv renders each Gerber file, and the render is compared with the drawing
// engine's picture of the built layer at gerbv's window; ezdxf audits each DXF file, finds the
// built layers in it with as many entities each as the file holds, and draws it.
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DxfTestSupport.h"
#include "GerbvCompare.h"
#include "PinMapBoard.h"
#include "PinMapPeer.h"
#include "ViewHost.h"

namespace fs = std::filesystem;
using namespace gerbvcmp;

namespace {

// A pin map is almost all thin strokes and stroke texts, which the drawing engine paints one
// pixel wider (and its texts bolder) than gerbv: every difference lies on an edge, but edges make
// up more of the picture than on a board, so the share allowed is that of this picture's edges.
constexpr double kEdgeShare = 0.015;

// Rows of nails chained by map lines on the top, a smaller block on the bottom, guide pins, a
// 4 x 3 region grid and a step unit turned by 90 degrees that repeats the grid.
class CDenseJob : public pmtest::CPinMapBoard {
public:
  CDenseJob() {
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = {0, 0, 400000, 240000};
    pPara->nRegionCountX = 4;
    pPara->nRegionCountY = 3;
    pPara->bDigitsAcross = 1;
    pPara->nFrameTextSize = 12000;
    int n = 1;
    for (int row = 0; row < 6; ++row) {
      IMapPt* pPrevious = nullptr;
      for (int col = 0; col < 10; ++col) {
        IMapPt* pPt = Nail(m_pTop, {20000 + col * 38000, 20000 + row * 38000}, n++, row < 2);
        Tip(pPt);
        if (pPrevious != nullptr) Line(m_pTop, pPrevious, pPt);
        pPrevious = pPt;
      }
    }
    for (int i = 0; i < 25; ++i) Tip(Nail(m_pBottom, {40000 + (i % 5) * 50000, 30000 + (i / 5) * 40000}, n++));
    FixtureProbe(m_pTop, PROBE_KIND_GUIDE, pmtest::kGuideType, {-20000, -20000});
    FixtureProbe(m_pBottom, PROBE_KIND_GUIDE, pmtest::kGuideType, {420000, 260000});
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {400000, 0}, {400000, 240000}, {0, 240000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), 1);
    const int nTurn = 0;
    pUnit->Apply({0, 0}, &nTurn, 1, {0, 0});
    pUnit->Apply({700000, 0}, nullptr, 0, {0, 0});
    pUnit->SetShowRegion(1);
    m_root->GetLayerList()->AddUnit(pUnit);
  }

  static void Tip(IMapPt* pPt) {
    POINT c;
    pPt->GetPosition(&c);
    const RECT tip = {c.x + 4000, c.y - 6000, c.x + 24000, c.y + 6000};
    pPt->SetTipRect(&tip);
  }
};

}  // namespace

TEST(PinMapGerbv, WrittenMapsRenderAsTheirBuiltLayers) {
  if (!pmpeer::HaveGerbv()) GTEST_SKIP() << "gerbv is not installed";
  const fs::path dir = tftest::TempFolder("pinmap-gerbv");
  CDenseJob job;
  job.m_wnd.m_draw->SetNailFilled(TRUE);
  for (const pmpeer::MAP_CASE& c : pmpeer::kCases) {
    pmtest::CFreshOutputMap module;
    ILayer* pSource = c.bTop ? static_cast<ILayer*>(job.m_pTop) : job.m_pBottom;
    const COMPARISON result = pmpeer::CompareWithGerbv(module, &job, pSource, c, dir);
    EXPECT_LE(result.fShare, kEdgeShare) << c.pszName;
    EXPECT_EQ(result.nFar, 0) << c.pszName;
  }
}

TEST(PinMapEzdxf, WrittenMapsPassTheAuditWithTheBuiltLayers) {
  if (!dxftest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = tftest::TempFolder("pinmap-ezdxf");
  CDenseJob job;
  struct Case {
    const char* pszName;
    bool bTop;
    BOOL bMirrorX;
    BOOL bMirrorY;
    int nRotation;
  };
  const Case cases[] = {{"top-mm", true, FALSE, FALSE, 0}, {"bottom-x-90", false, TRUE, FALSE, 90}};
  for (const Case& c : cases) {
    pmtest::CFreshOutputMap module;
    module.m_nFileFormat = 1;
    module.m_nDXFUnit = 1;
    module.SetFactory(GetICreateGraphicObj());
    ILayer* pSource = c.bTop ? static_cast<ILayer*>(job.m_pTop) : job.m_pBottom;
    const fs::path path = dir / (std::string(c.pszName) + ".dxf");
    ASSERT_TRUE(module.OutputMapLayer(path.c_str(), pSource, &job, c.bMirrorX, c.bMirrorY, c.nRotation, FALSE));
    CPtrArray built;
    CString sTitle = "JOB1";
    module.BuildMapLayers(job.m_root.Get(), pSource, nullptr, &built, FALSE, nullptr, sTitle, FALSE);
    const dxftest::PeerView peer = dxftest::ReadWithEzdxf(path);
    EXPECT_TRUE(peer.bAuditClean) << c.pszName << ": " << peer.sAudit;
    const auto ours = dxftest::EntityCounts(dxftest::ReadRaw(path));
    EXPECT_EQ(peer.counts, ours) << c.pszName;
    for (const std::string& sName : pmtest::Names(built)) {
      const bool bEmpty = pmtest::Features(pmtest::Named(built, sName.c_str())).empty();
      EXPECT_EQ(ours.count(sName), bEmpty ? 0u : 1u) << c.pszName << " " << sName;
    }
    pmtest::ReleaseLayers(built);
  }
  const fs::path render = dir / "top-mm.png";
  const std::string sDraw = dxftest::RunCommand(std::string(dxftest::kPython) + " -m ezdxf draw -o '" +
                                                render.string() + "' '" + (dir / "top-mm.dxf").string() + "' 2>&1");
  ASSERT_TRUE(fs::exists(render)) << sDraw;
  if (const char* pszKeep = std::getenv("VX_SCREENSHOT_KEEP"))
    fs::copy_file(render, pszKeep, fs::copy_options::overwrite_existing);
}
