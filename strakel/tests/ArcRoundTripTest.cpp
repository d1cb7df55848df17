// Arcs through every writer that writes them and back through our reader of that format: what is
// read back draws the same pixels as what was written, for sweeps under a turn, of a turn and of
// more than one, either way round.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <inlet/IImportDXF.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/OutputDXF.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DrillOutputHost.h"
#include "ReadLayer.h"
#include "ImagePara.h"
#include "tests/DrawCanvas.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPicture = 240;
constexpr double kPixelsPerUnit = 0.002;  // 500 board units (5 mil) a pixel
constexpr POINT kCentre = {60000, 60000};
constexpr int kRadius = 40000;
constexpr LONG kPen = 3000;
constexpr int kArcDCode = 10;

/// The layer drawn white on black: whether each pixel is lit, row by row.
std::vector<bool> Drawn(ILayer* pLayer) {
  bktest::CDrawCanvas canvas(kPicture, kPicture);
  const CQvRef<IZoom> zoom(bktest::MakeZoom(kPicture, kPicture, kPixelsPerUnit));
  corpus::DrawWhiteOnBlack(canvas.DC(), zoom.Get(), pLayer);
  std::vector<bool> pixels;
  for (int y = 0; y < kPicture; ++y) {
    for (int x = 0; x < kPicture; ++x) pixels.push_back(canvas.At(x, y) != 0);
  }
  return pixels;
}

/// How two pictures differ: the pixels lit in one only, and of those the ones no lit pixel of
/// the other touches.
struct PictureDifference {
  int nDiffering = 0;
  int nStray = 0;
};

bool LitAround(const std::vector<bool>& pixels, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int u = x + dx;
      const int v = y + dy;
      if (u >= 0 && v >= 0 && u < kPicture && v < kPicture && pixels[static_cast<size_t>(v * kPicture + u)])
        return true;
    }
  }
  return false;
}

PictureDifference Compare(const std::vector<bool>& a, const std::vector<bool>& b) {
  PictureDifference d;
  for (int y = 0; y < kPicture; ++y) {
    for (int x = 0; x < kPicture; ++x) {
      const size_t i = static_cast<size_t>(y * kPicture + x);
      if (a[i] == b[i]) continue;
      ++d.nDiffering;
      if (!LitAround(a[i] ? b : a, x, y)) ++d.nStray;
    }
  }
  return d;
}

int Count(const std::vector<bool>& pixels) {
  int n = 0;
  for (const bool b : pixels) n += b ? 1 : 0;
  return n;
}

fs::path FreshFolder() {
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "arcroundtrip";
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

class ArcRoundTripTest : public ::testing::Test {
protected:
  /// A layer of one arc about kCentre over the sweep, drawn with a round pen.
  IPhysicLayer* ArcLayer(float fStart, float fSweep) {
    IPhysicLayer* pLayer = m_host.m_pFactory->CreatePhysicLayer();
    pLayer->SetName("arcs");
    pLayer->GetDCodeManager()->AddCircle(kPen, kArcDCode, 0);
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    pLogic->AddArc()->Set(kCentre, kRadius, fStart, fSweep, kArcDCode);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }

  /// Written as RS-274X in inch 2.5 (one digit a board unit) and read back.
  std::vector<bool> ThroughGerber(IPhysicLayer* pLayer, const std::string& sName) {
    _FILE_FORMAT_INFO format = {2, 5, 0, 1, 0, 1, 0, 0};
    const fs::path path = m_dir / (sName + ".gbx");
    CFunction_OutputGerber writer;
    EXPECT_EQ(writer.Output(pLayer, 0, &format, path.c_str(), &m_host), TRUE);
    corpus::CReadLayer back;
    EXPECT_TRUE(back.Read(path));
    return back.Layer() != nullptr ? Drawn(back.Layer()) : std::vector<bool>();
  }

  /// Written as DXF in mil (four decimals: a hundredth of a board unit) and read back.
  std::vector<bool> ThroughDxf(IPhysicLayer* pLayer, const std::string& sName) {
    CString sPath = (m_dir / (sName + ".dxf")).c_str();
    COutputDXF writer(&m_host, 0, kUnitMil);
    CPtrArray layers;
    layers.Add(pLayer);
    EXPECT_EQ(writer.Output(sPath, layers), 1);
    importtest::CImagePara para;
    CQvRef<IImportDXF> reader(CreateIImportDXF());
    EXPECT_EQ(reader->Import(sPath.GetString(), static_cast<int>(kUnitMil), &para), 0);
    EXPECT_EQ(para.m_layers.size(), 1u);
    return para.m_layers.size() == 1 ? Drawn(para.m_layers[0].second) : std::vector<bool>();
  }

  drilltest::CDrillOutputHost m_host;
  fs::path m_dir = FreshFolder();
};

// A sweep of a turn or more is drawn as its circle; the writers write that circle, whichever way
// round and however far past the turn the sweep goes. DXF has no wide circle of its own: a turn is
// written as two half turns joined on the circle's level diameter, and a turn drawn from another
// start joins its halves there instead, which may move one pixel of the pen's edge.
TEST_F(ArcRoundTripTest, WhatIsReadBackDrawsAsWhatWasWritten) {
  for (const float fStart : {0.0f, 30.0f}) {
    const std::vector<bool> circle = Drawn(ArcLayer(fStart, 360.0f));
    for (const float fSweep : {10.0f, -10.0f, 359.0f, 360.0f, 370.0f, 450.0f, 720.0f, -370.0f}) {
      const std::string sName =
          "start" + std::to_string(static_cast<int>(fStart)) + "-sweep" + std::to_string(static_cast<int>(fSweep));
      SCOPED_TRACE(sName);
      IPhysicLayer* pLayer = ArcLayer(fStart, fSweep);
      const std::vector<bool> written = Drawn(pLayer);
      ASSERT_GT(Count(written), 0);
      const bool bTurn = std::fabs(fSweep) >= 360.0f;
      if (bTurn) {
        EXPECT_EQ(Compare(written, circle).nDiffering, 0);
      }
      const std::vector<bool> gerber = ThroughGerber(pLayer, sName);
      ASSERT_EQ(gerber.size(), written.size());
      EXPECT_EQ(Compare(gerber, written).nDiffering, 0)
          << "RS-274X: " << Count(gerber) << " pixels, not " << Count(written);
      const std::vector<bool> dxf = ThroughDxf(pLayer, sName);
      ASSERT_EQ(dxf.size(), written.size());
      const PictureDifference d = Compare(dxf, written);
      EXPECT_EQ(d.nStray, 0) << "DXF: " << Count(dxf) << " pixels, not " << Count(written);
      EXPECT_LE(d.nDiffering, bTurn && fStart != 0.0f ? 2 : 0)
          << "DXF: " << Count(dxf) << " pixels, not " << Count(written);
    }
  }
}

}  // namespace
