// What each layer kind gives the DXF writer: graphic layers feature by feature, drill layers
// through a temporary graphic layer, mill polygons and remarks, panel outlines and test pads.
#include <apertory/IDCodeManager.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/OutputDXF.h>
#include <strakel/PhysicLayerEditor.h>

#include <cmath>
#include <cstdint>

#include "HeldLayers.h"

namespace {

// Turns board layers into DXF blocks and entities. ConvertLayers comes first, because the two
// output passes ignore drill layers and can write them only once they have been redrawn as graphic
// layers. OutputBlock_Layers and OutputEntity_Layers then each walk the layer list and branch on
// the layer kind. Both number the blocks from 1 and move the base on by BlockSpan after each layer
// with an aperture table, so they must be given the same layers in the same order for pads to
// refer to the right blocks.
constexpr int kToolDCodeOffset = 9;

// The 64-bit offsets make the sums 64-bit too, so they cannot wrap before SatLong brings them back
// to LONG.
POINT Offset(const POINT& p, int64_t dx, int64_t dy) {
  return {SatLong(p.x + dx), SatLong(p.y + dy)};
}

}  // namespace

// Keeps the order of the given layers and drops null entries. A converted drill layer is a new
// object and goes in through Adopt, while the caller's own layers go in through Share.
void COutputDXF::ConvertLayers(CPtrArray& given, CHeldLayers& list) {
  for (int i = 0; i < given.GetSize(); ++i) {
    ILayer* pLayer = static_cast<ILayer*>(given[i]);
    if (pLayer == nullptr) continue;
    if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
      list.Adopt(ConvertLayer_DrlLayer(static_cast<IDrlLayer*>(pLayer)));
      continue;
    }
    list.Share(pLayer);
  }
}

// Redraws the drill layer on one positive logic layer under the same name: holes and circles
// become round pads, slots become outlines, and other feature types are dropped. Without a factory
// it returns null, which ConvertLayers passes on to Adopt.
IPhysicLayer* COutputDXF::ConvertLayer_DrlLayer(IDrlLayer* pLayer) {
  if (m_pFactory == nullptr) return nullptr;
  IPhysicLayer* pConverted = m_pFactory->CreatePhysicLayer();
  CString sName;
  pLayer->GetName(&sName);
  pConverted->SetName(sName);
  ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(pConverted);
  IDCodeManager* pTable = pConverted->GetDCodeManager();
  // Tool 0 is left out. Tool 1 gets D-code 10 and tool 5 gets 14; the pads made from holes below
  // rely on the same offset to find their circle.
  for (int t = 1; t < pLayer->GetToolCount(); ++t) pTable->AddCircle(pLayer->GetToolSize(t), t + kToolDCodeOffset, 0);
  // A thin circle of 0.01 mm serves as the pen for slot outlines. No code is asked for here, so
  // the one AddCircle returns has to be kept.
  const int nOutline = pTable->AddCircle(IMath::Long(0.01 * UNITS_PER_MM), -1, 0);
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    POINT centre;
    switch (pFeature->GetTypeCode()) {
      case OBJ_DRLHOLE:
        pFeature->GetCenter(&centre);
        pLogic->AddPad()->SetCenterAndDCode(centre, pFeature->GetTool() + kToolDCodeOffset);
        break;
      case OBJ_DRLCIRCLE: {
        // The model keeps the circle's radius.
        const int64_t nDiameter = 2 * static_cast<int64_t>(static_cast<IDrlCircle*>(pFeature)->GetRadius());
        pFeature->GetCenter(&centre);
        // The size need not match any tool, so the circle's diameter gets an aperture of its own:
        // radius 500 gives a pad 1000 across.
        pLogic->AddPad()->SetCenterAndDCode(centre, pTable->AddCircle(SatLong(nDiameter), -1, 0));
        break;
      }
      case OBJ_DRLSLOT: {
        auto* pSlot = static_cast<IDrlSlot*>(pFeature);
        CPoint begin;
        CPoint end;
        pSlot->GetBegin(&begin);
        pSlot->GetEnd(&end);
        // The tool's size is the slot's full width; Slot_Outline halves it.
        Slot_Outline(begin, end, pLayer->GetToolSize(pFeature->GetTool()), nOutline, pLogic);
        break;
      }
      default: break;
    }
  }
  return pConverted;
}

// Draws the slot as two parallel lines closed by a half circle at each end. The slot's direction,
// scaled to half the width, is turned by 90 degrees to give the offset of the sides. From (0,0) to
// (100,0) with width 20, u is (10,0) and n is (0,10), so the sides run at y = 10 and y = -10.
void COutputDXF::Slot_Outline(const CPoint& start, const CPoint& end, long nWidth, int nDCode, ILogicLayer* pLogic) {
  const int64_t h = nWidth / 2;
  const int64_t dx = static_cast<int64_t>(end.x) - start.x;
  const int64_t dy = static_cast<int64_t>(end.y) - start.y;
  int64_t ux = 0;
  int64_t uy = 0;
  // Slots parallel to an axis need no square root and stay exact. A slot whose ends coincide also
  // comes here with uy = -h, giving two half circles and lines of zero length.
  if (dx == 0) {
    uy = dy > 0 ? h : -h;
  } else if (dy == 0) {
    ux = dx > 0 ? h : -h;
  } else {
    // For dx 30, dy 40 and h 10 the length is 50, so ux is 6 and uy is 8. Fractions are cut off
    // both here and in the results.
    const auto nLength = static_cast<int64_t>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    if (nLength == 0) return;
    // h * d / len stays below h in magnitude; the products fit in 128 bits only, so go by doubles.
    ux = static_cast<int64_t>(static_cast<double>(h) * static_cast<double>(dx) / static_cast<double>(nLength));
    uy = static_cast<int64_t>(static_cast<double>(h) * static_cast<double>(dy) / static_cast<double>(nLength));
  }
  const int64_t nx = -uy;
  const int64_t ny = ux;
  const POINT sPlus = Offset(start, nx, ny);
  const POINT sMinus = Offset(start, -nx, -ny);
  const POINT ePlus = Offset(end, nx, ny);
  const POINT eMinus = Offset(end, -nx, -ny);
  pLogic->AddLine()->Set(sPlus, ePlus, nDCode);
  // With y pointing up, the outer half circle runs counterclockwise from eMinus to ePlus, and
  // likewise from sPlus to sMinus at the other end, so both arcs take the same flag. The order of
  // the points matters for this.
  pLogic->AddArc()->SetFromPoints(&end, &eMinus, &ePlus, FALSE, nDCode);
  pLogic->AddLine()->Set(eMinus, sMinus, nDCode);
  pLogic->AddArc()->SetFromPoints(&start, &sPlus, &sMinus, FALSE, nDCode);
}

// Entries must not be null; ConvertLayers has already dropped such layers from its list.
int COutputDXF::OutputEntity_Layers(COutputText& file, CPtrArray& layers) {
  int nBase = 1;
  for (int i = 0; i < layers.GetSize(); ++i) {
    ILayer* pLayer = static_cast<ILayer*>(layers[i]);
    switch (pLayer->GetLayerKind()) {
      case LAYER_KIND_GRAPHIC: {
        auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
        OutputEntity_PhysicLayer(file, pPhysic, nBase);
        // Spans of 12 and 5 put the following layers at bases 13 and 18. Mill and panel layers
        // take no block numbers, so they leave the base alone.
        nBase += BlockSpan(pPhysic->GetDCodeManager());
        break;
      }
      case LAYER_KIND_MILL: OutputEntity_MillLayer(file, static_cast<IMillLayer*>(pLayer)); break;
      case LAYER_KIND_PANEL: OutputEntity_PanelLayer(file, static_cast<IPanelLayer*>(pLayer)); break;
      case LAYER_KIND_TEST: {
        auto* pTest = static_cast<ITestLayer*>(pLayer);
        OutputEntity_TestLayer(file, pTest, nBase);
        nBase += BlockSpan(pTest->GetDCodeManager());
        break;
      }
      default: break;
    }
  }
  return 1;
}

int COutputDXF::OutputBlock_Layers(COutputText& file, CPtrArray& layers) {
  int nBase = 1;
  for (int i = 0; i < layers.GetSize(); ++i) {
    ILayer* pLayer = static_cast<ILayer*>(layers[i]);
    IDCodeManager* pTable = nullptr;
    if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC)
      pTable = static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
    else if (pLayer->GetLayerKind() == LAYER_KIND_TEST)
      pTable = static_cast<ITestLayer*>(pLayer)->GetDCodeManager();
    else
      continue;
    OutputBlock_DCodeManager(file, pTable, nBase);
    // A layer kind that gets a table here needs the same step in OutputEntity_Layers, or the pads
    // of the layers after it would point at the wrong blocks.
    nBase += BlockSpan(pTable);
  }
  return 1;
}

// Flattens all logic layers onto one DXF layer name without looking at their polarity. Only pads
// need nBlockBase, as they alone refer to the numbered blocks. The counts include deleted
// features, hence the test in each loop.
int COutputDXF::OutputEntity_PhysicLayer(COutputText& file, IPhysicLayer* pLayer, int nBlockBase) {
  const CString sName = GetLayerName(pLayer);
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad->IsDeleted()) continue;
      CPoint centre;
      pPad->GetCenter(&centre);
      OutputEntity_Pad(file, pTable, centre, pPad->GetDCode(), nBlockBase, sName);
    }
    for (int i = 0; i < pLogic->GetLineCount(); ++i)
      if (!pLogic->GetLine(i)->IsDeleted()) OutputEntity_Line(file, pTable, pLogic->GetLine(i), sName);
    for (int i = 0; i < pLogic->GetArcCount(); ++i)
      if (!pLogic->GetArc(i)->IsDeleted()) OutputEntity_Arc(file, pTable, pLogic->GetArc(i), sName);
    for (int i = 0; i < pLogic->GetSurfaceCount(); ++i)
      if (!pLogic->GetSurface(i)->IsDeleted()) OutputEntity_Surface(file, pLogic->GetSurface(i), sName);
    for (int i = 0; i < pLogic->GetTextCount(); ++i)
      if (!pLogic->GetText(i)->IsDeleted()) OutputEntity_Text(file, pLogic->GetText(i), sName);
  }
  return 1;
}

// Of the features only mill polygons are written, and of the remarks only texts and colour lines;
// other types are passed over.
int COutputDXF::OutputEntity_MillLayer(COutputText& file, IMillLayer* pLayer) {
  const CString sName = GetLayerName(pLayer);
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature->IsDeleted() || pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    OutputEntity_MillPoly(file, static_cast<IMillPoly*>(pFeature), sName);
  }
  for (int i = 0; i < pLayer->GetRemarkCount(); ++i) {
    IFeature* pRemark = pLayer->GetRemark(i);
    if (pRemark == nullptr || pRemark->IsDeleted()) continue;
    if (pRemark->GetTypeCode() == OBJ_TEXT) {
      OutputEntity_Text(file, static_cast<IText*>(pRemark), sName);
    } else if (pRemark->GetTypeCode() == OBJ_COLORLINE) {
      auto* pLine = static_cast<IColorLine*>(pRemark);
      CPoint begin;
      CPoint end;
      pLine->GetBegin(&begin);
      pLine->GetEnd(&end);
      // A width of zero stands for no width of its own, so the writer's default is used.
      const long nWidth = pLine->GetWidth() != 0 ? pLine->GetWidth() : m_nDefaultLineWidth;
      OutputEntity_Line(file, nWidth, begin, end, sName);
    }
  }
  return 1;
}

int COutputDXF::OutputEntity_PanelLayer(COutputText& file, IPanelLayer* pLayer) {
  const CString sName = GetLayerName(pLayer);
  for (int i = 0; i < pLayer->GetPanelCount(); ++i) {
    IPanel* pPanel = pLayer->GetPanel(i);
    if (pPanel == nullptr || pPanel->IsDeleted() || pPanel->GetOutline() == nullptr) continue;
    IFeature* pOutline = pPanel->GetOutline();
    // Only an outline stored as a surface is written; a panel with another kind of outline yields
    // no entity.
    if (pOutline->GetTypeCode() == OBJ_SURFACE) OutputEntity_Surface(file, static_cast<ISurface*>(pOutline), sName);
  }
  return 1;
}

int COutputDXF::OutputEntity_TestLayer(COutputText& file, ITestLayer* pLayer, int nBlockBase) {
  const CString sName = GetLayerName(pLayer);
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
    ITestPad* pPad = pLayer->GetTestPad(i);
    if (pPad == nullptr || pPad->IsDeleted()) continue;
    CPoint centre;
    pPad->GetCenter(&centre);
    // Test pads take the same path as graphic pads, with this layer's own table and block base.
    OutputEntity_Pad(file, pTable, centre, pPad->GetDCode(), nBlockBase, sName);
  }
  return 1;
}
