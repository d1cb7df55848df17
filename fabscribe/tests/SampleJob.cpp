// The generated job of the export tests and the benchmark.
#include "SampleJob.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fabtest {

namespace {

// Fills a host with a job worked out by plain arithmetic from the counts in SAMPLE_JOB, so equal
// counts lead to the same calls. BuildSampleJob creates the layers and their D-code tables first,
// because the pads, vias and tracks that follow refer to the codes below by number. The layer
// pointers travel to the other steps in JOB_LAYERS, and the net count worked out at the start
// keeps the net numbers in range throughout.
constexpr int kVia = 10;
constexpr int kSmd = 11;
constexpr int kThrough = 12;
constexpr int kTrack = 13;
constexpr LONG kPartPitch = 20000;
constexpr LONG kPinPitch = 1000;

struct JOB_LAYERS {
  std::vector<IPhysicLayer*> copper;  ///< Top first, Bottom last
  IDrlLayer* pDrill = nullptr;
  IPhysicLayer* pMask = nullptr;
  IPhysicLayer* pSilk = nullptr;
};

JOB_LAYERS Layers(CFabHost& host, int nCopper) {
  JOB_LAYERS layers;
  layers.copper.push_back(host.Layer(LAYER_TYPE_TOP, "TOP"));
  // Inner layers alternate, starting with a signal layer: four copper layers give IN1 as signal
  // and IN2 as power or ground, and two give no inner layer.
  for (int i = 1; i + 1 < nCopper; ++i) {
    const std::string sName = "IN" + std::to_string(i);
    layers.copper.push_back(host.Layer(i % 2 == 0 ? LAYER_TYPE_POWERGROUND : LAYER_TYPE_SIGNAL, sName.c_str()));
  }
  layers.copper.push_back(host.Layer(LAYER_TYPE_BOTTOM, "BOTTOM"));
  // All copper layers get the same four codes, so a code has the same shape on whichever copper
  // layer a pad or track lies.
  for (IPhysicLayer* pLayer : layers.copper) {
    IDCodeManager* pTable = pLayer->GetDCodeManager();
    pTable->AddCircle(1000, kVia, 0);
    pTable->AddRect(1500, 800, 0.0f, kSmd, 0);
    pTable->AddCircle(1600, kThrough, 0);
    pTable->AddCircle(200, kTrack, 0);
  }
  layers.pMask = host.Layer(LAYER_TYPE_SOLDERMASK_TOP, "MASK_TOP");
  // Code 10 is given another shape here than on copper, an oblong of 1700 by 1000, and on the
  // silkscreen a circle of 500. Codes have to be looked up in the table of their own layer.
  layers.pMask->GetDCodeManager()->AddOblong(1700, 1000, 0.0f, kVia, 0);
  layers.pSilk = host.Layer(LAYER_TYPE_SILKSCREEN_TOP, "SILK_TOP");
  layers.pSilk->GetDCodeManager()->AddCircle(500, kVia, 0);
  // Nothing is drawn on this layer, so the job also holds a mask layer without geometry.
  host.Layer(LAYER_TYPE_SOLDERMASK_BOTTOM, "MASK_BOTTOM");
  layers.pDrill = host.DrillLayer(1, nCopper);
  return layers;
}

void Nets(CFabHost& host, int nNets) {
  host.m_pRoot->SetNetCount(nNets);
  for (int v = 0; v < nNets; ++v) {
    // One net in a hundred, number 99 first, gets the NC_ prefix. The default counts make 120 nets
    // and so one such name.
    const std::string sName = (v % 100 == 99 ? "NC_" : "N") + std::to_string(v);
    host.m_pRoot->SetNetName(v, sName.c_str());
  }
}

// Kinds by part number: through-hole, surface on top, surface on the bottom, surface turned.
void Part(CFabHost& host, const JOB_LAYERS& layers, int i, const SAMPLE_JOB& job, int nNets) {
  const int nKind = i % 4;
  // A hundred parts fill a row: part 123 starts at x 460000 and y 20000.
  const LONG x0 = (i % 100) * kPartPitch;
  const LONG y0 = (i / 100) * kPartPitch;
  const std::string sName = "U" + std::to_string(i + 1);
  // Kind and remainder together repeat after twenty parts, so parts 0 and 20 share DEC0_0. More
  // than twenty parts are needed before a decal is used twice.
  const std::string sDecal = "DEC" + std::to_string(nKind) + "_" + std::to_string(i % 5);
  IPart* pPart = host.Part(sName.c_str(), sDecal.c_str(), nKind == 3 ? 90 : 0);
  IPhysicLayer* pSide = nKind == 2 ? layers.copper.back() : layers.copper.front();
  for (int p = 0; p < job.nPinsPerPart; ++p) {
    // Every fiftieth component has a pin out of place, so its decal gets a second package.
    const LONG nShift = i % 50 == 7 && p == 0 ? 300 : 0;
    // The turned kind runs its pins along y instead of x, to agree with the 90 degrees given to
    // the part.
    const POINT pt = nKind == 3 ? POINT{x0, y0 + p * kPinPitch + nShift} : POINT{x0 + p * kPinPitch + nShift, y0};
    // Neighbouring pins share a net in pairs: the six pins of the first part are on nets 0, 0, 1,
    // 1, 2 and 2. The modulo catches the odd pin left over when the total is odd.
    const int nNet = (i * job.nPinsPerPart + p) / 2 % nNets;
    const std::string sPin = std::to_string(p + 1);
    if (nKind != 0) {
      CFabHost::Pin(pPart, CFabHost::Pad(pSide, pt, kSmd, nNet), p + 1, pSide, sPin.c_str());
      continue;
    }
    // The loop starts at the second copper layer because the pad on the first one is made below,
    // where the pin needs it.
    for (size_t l = 1; l < layers.copper.size(); ++l) CFabHost::Pad(layers.copper[l], pt, kThrough, nNet, 900);
    CFabHost::Pin(pPart, CFabHost::Pad(pSide, pt, kThrough, nNet, 900), p + 1, pSide, sPin.c_str());
    host.Hole(layers.pDrill, pt, 900, nNet);
  }
}

void Via(CFabHost& host, const JOB_LAYERS& layers, int v, int nNets) {
  // Two hundred vias fill a row, and the rows go down from y -20000: via 205 lies at x 10000 and y
  // -22000.
  const POINT pt = {(v % 200) * 2000, -20000 - (v / 200) * 2000};
  const int nNet = v % nNets;
  IPad* pTop = nullptr;
  for (IPhysicLayer* pLayer : layers.copper) {
    IPad* pPad = CFabHost::Pad(pLayer, pt, kVia, nNet, 600);
    if (pTop == nullptr) pTop = pPad;
  }
  host.Hole(layers.pDrill, pt, 600, nNet);
  if (v % 5 == 0) CFabHost::Pad(layers.pMask, pt, kVia, -1);
  // Vias 3, 13, 23 and so on also become a part with one pin and no decal, attached to the pad on
  // the first copper layer.
  if (v % 10 != 3) return;
  const std::string sName = "VX_TP" + std::to_string(v);
  CFabHost::Pin(host.Part(sName.c_str(), nullptr), pTop, 1, layers.copper.front(), "1");
}

// Chains of ten pieces, every hundredth piece an arc.
void Tracks(const JOB_LAYERS& layers, int nPieces, int nNets) {
  for (int t = 0; t < nPieces; ++t) {
    const int nChain = t / 10;
    // The ten pieces of a chain stay on one layer, and the next chain goes to the next copper
    // layer.
    ILogicLayer* pLogic = layers.copper[nChain % layers.copper.size()]->GetLogicLayer(0);
    const LONG x = (t % 10) * 3000;
    const LONG y = 5000000 + nChain * 1000;
    // The nets run from -1, which is no net, to nNets - 1 and start over: chain 0 has no net and
    // chain 1 has net 0.
    const int nNet = nChain % (nNets + 1) - 1;
    if (t % 100 == 50) {
      IArc* pArc = pLogic->AddArc();
      pArc->Set({x, y}, 1500, 180.0f, -180.0f, kTrack);
      pArc->SetNet(nNet);
      continue;
    }
    ILine* pLine = pLogic->AddLine();
    pLine->Set({x, y}, {x + 3000, y}, kTrack);
    pLine->SetNet(nNet);
  }
}

void Extras(const JOB_LAYERS& layers, int nNets) {
  ILogicLayer* pTop = layers.copper.front()->GetLogicLayer(0);
  const POINT plane[] = {{-50000, -50000}, {-10000, -50000}, {-10000, -10000}, {-50000, -10000}};
  ISurface* pSurface = pTop->AddSurface();
  pSurface->SetOutline(plane, 4, 0);
  // Net 1 where there is one, otherwise net 0.
  pSurface->SetNet(std::min(1, nNets - 1));
  const POINT at = {-30000, 0};
  pTop->AddText()->Set("TOP SIDE", &at, 2000, 200, 0, 0, 0, 0, 0);
  layers.pSilk->GetLogicLayer(0)->AddText()->Set("LABEL", &at, 1000, 100, 90, 0, 0, 1, 1);
  layers.pSilk->GetLogicLayer(0)->AddLine()->Set({-40000, 0}, {-40000, 20000}, kVia);
}

}  // namespace

void BuildSampleJob(CFabHost& host, const SAMPLE_JOB& job) {
  // Layers makes a top and a bottom layer in any case, so a smaller count is raised to 2 to agree
  // with what exists.
  const JOB_LAYERS layers = Layers(host, std::max(job.nCopper, 2));
  // At least one net is needed, because the net numbers of pins and vias are taken modulo this
  // count.
  const int nNets = std::max(1, job.nParts * job.nPinsPerPart / 2);
  Nets(host, nNets);
  for (int i = 0; i < job.nParts; ++i) Part(host, layers, i, job, nNets);
  for (int v = 0; v < job.nVias; ++v) Via(host, layers, v, nNets);
  Tracks(layers, job.nTrackPieces, nNets);
  Extras(layers, nNets);
}

}  // namespace fabtest
