// Layers of hostile values through every writer: coordinates and sizes at the ends of the
// 32-bit range, NaN and huge tool values, texts of line feeds only or of one 1 MiB line, sweeps
// of 0 and ±360 and arcs of radius 0. Nothing crashes, every run ends, and ezdxf audits each
// DXF clean.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputMill.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "DrillOutputHost.h"
#include "DxfTestSupport.h"

using namespace dxftest;

namespace {

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

// All values come from one generator, so a seed fixes the layers completely, but only for the same
// order of calls. Adding or moving a draw changes everything drawn after it.
class CHostile {
public:
  explicit CHostile(unsigned nSeed) : m_random(nSeed) {}
  LONG Coordinate() {
    static const LONG edges[] = {kMax, kMin, kMax - 1, kMin + 2, 0, -1, 1};
    // One coordinate in three on average comes from the ends of the range or from around zero. The
    // others stay within 1000000 units, which is 10 inches, so ordinary and extreme points mix in
    // one feature.
    if (m_random() % 3 == 0) return edges[m_random() % std::size(edges)];
    return static_cast<LONG>(m_random() % 2000001) - 1000000;
  }
  POINT Point() { return {Coordinate(), Coordinate()}; }
  // About a quarter of the sizes are the largest LONG, where adding to or doubling the value in 32
  // bits would overflow.
  LONG Size() { return m_random() % 4 == 0 ? kMax : static_cast<LONG>(m_random() % 100000); }
  float Sweep() {
    static const float sweeps[] = {0.0f, 360.0f, -360.0f, 359.999f, -0.001f, 90.0f, -270.0f};
    return sweeps[m_random() % std::size(sweeps)];
  }
  float Value() {
    static const float values[] = {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, 0.0f, 200.0f};
    return values[m_random() % std::size(values)];
  }
  std::string Text() {
    switch (m_random() % 4) {
      case 0: return "\n\n\n";
      case 1: return std::string(1 << 20, 'W');
      case 2: return "A\r\n\r\nB\rC\n";
      default: return "";
    }
  }
  unsigned Next(unsigned n) { return m_random() % n; }

private:
  std::mt19937 m_random;
};

// The name holds angle brackets, which DXF does not allow in layer names, so the writer cannot
// copy it unchanged and still pass the audit.
IPhysicLayer* GraphicLayer(ICreateGraphicObj* pFactory, CHostile& h) {
  IPhysicLayer* pLayer = pFactory->CreatePhysicLayer();
  pLayer->SetName("G<1>");
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  const int nRound = pTable->AddCircle(h.Size(), -1, 0);
  const int nRect = pTable->AddRect(h.Size(), h.Size(), 45.0f, -1, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  for (int i = 0; i < 20; ++i) {
    // Pads take turns between the round code, the rectangle and 999, a code this function never
    // adds to the table.
    pLogic->AddPad()->SetCenterAndDCode(h.Point(), i % 3 == 0 ? nRound : (i % 3 == 1 ? nRect : 999));
    pLogic->AddLine()->Set(h.Point(), h.Point(), nRound);
    pLogic->AddArc()->Set(h.Point(), h.Next(3) == 0 ? 0 : h.Size(), 30.0f, h.Sweep(), nRound);
    const POINT outline[] = {h.Point(), h.Point(), h.Point()};
    pLogic->AddSurface()->SetOutline(outline, 3, 0);
  }
  for (int i = 0; i < 3; ++i) {
    const POINT at = h.Point();
    pLogic->AddText()->Set(h.Text().c_str(), &at, 5000, 500, 90 * static_cast<int>(h.Next(4)), 0,
                           static_cast<BYTE>(h.Next(2)), 0, 0);
  }
  return pLayer;
}

IDrlLayer* DrillLayer(ICreateGraphicObj* pFactory, CHostile& h) {
  IDrlLayer* pLayer = pFactory->CreateDrlLayer();
  pLayer->SetName("D");
  DRL_TOOL tool;
  tool.nSize = h.Size();
  pLayer->SetTool(1, tool);
  for (int i = 0; i < 20; ++i) {
    pLayer->AddDrlHole()->Set(h.Point(), 1);
    const POINT a = h.Point();
    // On average one slot in four ends where it starts, giving a slot without length or direction.
    pLayer->AddDrlSlot()->Set(a, h.Next(4) == 0 ? a : h.Point(), 0, 1);
  }
  return pLayer;
}

IMillLayer* MillLayer(ICreateGraphicObj* pFactory, CHostile& h) {
  IMillLayer* pLayer = pFactory->CreateMillLayer();
  pLayer->SetName("M");
  // The thickness is either the largest value or 39370 units, which is 10 mm. With the step of 1
  // << 24 set below, the largest depth needs about 128 passes.
  pLayer->SetThickness(static_cast<int>(h.Next(2) == 0 ? kMax : 39370));
  MILL_TOOL tool;
  tool.nSize = h.Size();
  // Each of the three values may be NaN, for which every ordered comparison is false, so a plain
  // range check written as two comparisons would let it through.
  tool.fValue[0] = h.Value();
  tool.fValue[1] = h.Value();
  tool.fValue[2] = h.Value();
  // A large step keeps the passes of a depth near the end of the range few.
  tool.nValue = 1 << 24;
  pLayer->SetTool(1, tool);
  for (int i = 0; i < 10; ++i) {
    IMillPoly* pPoly = pLayer->AddMillPoly();
    const POINT outline[] = {h.Point(), h.Point(), h.Point(), h.Point()};
    pPoly->SetOutline(outline, 4, 1, h.Next(2) == 0 ? 0 : static_cast<int>(h.Size()));
    // The pen-up marker splits the path into a lone first point and a stroke of two points, so the
    // writers also meet a piece with nothing to draw.
    const POINT path[] = {h.Point(), {IMath::PEN_UP, IMath::PEN_UP}, h.Point(), h.Point()};
    pPoly->SetPath(path, 4);
  }
  return pLayer;
}

TEST(DxfMillRandomTest, HostileLayersThroughEveryWriter) {
  // Without ezdxf the audit is skipped, but the layers still go through all the writers, so
  // crashes and failed writes are still found.
  const bool bPeer = HaveEzdxf();
  drilltest::CDrillOutputHost host;
  ICreateGraphicObj* pFactory = host.m_pFactory;
  const fs::path dir = FreshFolder("random");
  for (unsigned nSeed = 1; nSeed <= 4; ++nSeed) {
    SCOPED_TRACE(nSeed);
    CHostile h(nSeed);
    // The references keep the layers alive for the whole pass, as the pointer array below does not
    // own them. Building each layer in its own statement also fixes the order of the draws from h.
    const CQvRef<IPhysicLayer> graphic(GraphicLayer(pFactory, h));
    const CQvRef<IDrlLayer> drill(DrillLayer(pFactory, h));
    const CQvRef<IMillLayer> mill(MillLayer(pFactory, h));
    CPtrArray layers;
    layers.Add(graphic.Get());
    layers.Add(drill.Get());
    layers.Add(mill.Get());
    const fs::path path = dir / ("seed" + std::to_string(nSeed) + ".dxf");
    CString sPath = path.string().c_str();
    // The last argument takes the values 1, 2, 0 and 1 over the four seeds, so each of the three
    // is used at least once.
    COutputDXF writer(&host, 100, nSeed % 3);
    // A failed write ends the test here, because the checks that follow read the file back.
    ASSERT_EQ(writer.Output(sPath, layers), 1);
    if (bPeer) {
      const PeerView peer = ReadWithEzdxf(path);
      EXPECT_TRUE(peer.bAuditClean) << peer.sAudit.substr(0, 2000);
      // The entities ezdxf loads must match those counted in the raw text, so an entity it dropped
      // while reading would show up even after a clean audit.
      EXPECT_EQ(peer.counts, EntityCounts(ReadRaw(path)));
    }
    CFunction_OutputMill command;
    // The output methods are called directly rather than through OnCommand, so the host has to be
    // attached by hand first.
    command.AttachHost(&host);
    CString sProgram = (dir / ("seed" + std::to_string(nSeed) + ".nc")).string().c_str();
    EXPECT_TRUE(command.OutputGCode(mill.Get(), sProgram));
    CString sPim = (dir / ("pim" + std::to_string(nSeed))).string().c_str();
    EXPECT_TRUE(command.OutputPim(mill.Get(), sPim));
    // The format is switched only after the first two outputs, so it applies to the OutputLayer
    // call alone.
    command.m_nFileFormat = 2;
    EXPECT_TRUE(
        command.OutputLayer(mill.Get(), (dir / ("seed" + std::to_string(nSeed) + ".rou")).string().c_str(), nullptr));
  }
}

}  // namespace
