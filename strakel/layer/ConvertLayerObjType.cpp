// Graphic layer to drill layer and back.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/GrowRect.h>
#include <common/QvRef.h>
#include <strakel/ConvertLayerObjType.h>
#include <ui/CmdTarget.h>

#include "res/StrakelResource.h"

namespace {

// Accepts a null pInfo and passes a null from any step on, so callers have just the final result
// to test.
ILayerList* BoardLayers(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

IDraw* ViewDraw(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  return pView != nullptr ? pView->GetDraw() : nullptr;
}

/// The current layer of the board; null when none is current.
ILayer* CurrentLayer(ILayerList* pList, int& nIndex) {
  // nIndex is set on every path, to -1 without a list; OnCommand later uses it to put the new
  // layer in the old one's place.
  nIndex = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  return nIndex >= 0 ? pList->GetLayer(nIndex) : nullptr;
}

/// The tool that routes surface outlines: 1 mil. Its key in the tool map is no D-code, so a
/// file's own D999 keeps a tool of its own.
constexpr int OUTLINE_KEY = -1;
constexpr int OUTLINE_TOOL_SIZE = 100;
/// Drill tools become round apertures at these distances from the tool number.
constexpr int HOLE_DCODE_OFFSET = 9;
// Tool 1 asks for D10 as a hole and for D110 as a circle, which keeps the two apertures of one
// tool apart.
constexpr int CIRCLE_DCODE_OFFSET = 109;

// Answers yes or no rather than counting: the first feature that is not deleted ends the search
// with TRUE.
template <typename Feature>
int CountLive(int nCount, Feature* (ILogicLayer::*get)(int), ILogicLayer* pLogic) {
  for (int i = 0; i < nCount; i++) {
    if (!(pLogic->*get)(i)->IsDeleted()) return TRUE;
  }
  return FALSE;
}

bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

void AddHole(IDrlLayer* pDrill, const POINT& centre, int nTool, int nNet) {
  IDrlHole* pHole = pDrill->AddDrlHole();
  if (pHole == nullptr) return;
  pHole->Set(centre, nTool);
  pHole->SetNet(nNet);
}

void AddSlot(IDrlLayer* pDrill, const POINT& from, const POINT& to, int nTool, int nNet) {
  IDrlSlot* pSlot = pDrill->AddDrlSlot();
  if (pSlot == nullptr) return;
  pSlot->Set(from, to, 0, nTool);
  pSlot->SetNet(nNet);
}

}  // namespace

bool CFunction_ConvertLayerObjType::CanConvertKind(int nKind) const {
  // m_bToDrill fixes the direction of this command. OnCommand relies on this test for its casts to
  // the concrete layer type.
  return m_bToDrill ? nKind == LAYER_KIND_GRAPHIC : nKind == LAYER_KIND_DRILL;
}

int CFunction_ConvertLayerObjType::HasLine(ILogicLayer* p) {
  return CountLive(p->GetLineCount(), &ILogicLayer::GetLine, p);
}
int CFunction_ConvertLayerObjType::HasText(ILogicLayer* p) {
  return CountLive(p->GetTextCount(), &ILogicLayer::GetText, p);
}
int CFunction_ConvertLayerObjType::HasPad(ILogicLayer* p) {
  return CountLive(p->GetPadCount(), &ILogicLayer::GetPad, p);
}
int CFunction_ConvertLayerObjType::HasArc(ILogicLayer* p) {
  return CountLive(p->GetArcCount(), &ILogicLayer::GetArc, p);
}
int CFunction_ConvertLayerObjType::HasSurface(ILogicLayer* p) {
  return CountLive(p->GetSurfaceCount(), &ILogicLayer::GetSurface, p);
}

// Uses just what ILayer offers, so both directions of the conversion can share it.
void CFunction_ConvertLayerObjType::CopyLayerLook(ILayer* pFrom, ILayer* pTo) {
  CString sText;
  pTo->SetName(*pFrom->GetName(&sText));
  pTo->SetInitName(*pFrom->GetInitName(&sText));
  pTo->SetInitPath(*pFrom->GetInitPath(&sText));
  pTo->SetLineColor(pFrom->GetLineColor());
  pTo->SetPadColor(pFrom->GetPadColor());
}

// Gives each D-code one tool, numbered in order of first use from 1 up. The D-codes 12, 15, 12
// thus yield the tools 1, 2, 1. The size counts on first use alone; later calls with the same key
// return the tool already defined.
int CFunction_ConvertLayerObjType::DefineTool(IDrlLayer* pDrill, int nDCode, int nSize, ToolMap& tools,
                                              int& nLastTool) {
  const auto found = tools.find(nDCode);
  if (found != tools.end()) return found->second;
  const int nTool = ++nLastTool;
  tools[nDCode] = nTool;
  DRL_TOOL tool;
  tool.nSize = nSize;
  pDrill->SetTool(nTool, tool);
  return nTool;
}

// Holes and circles become pads, slots become lines and arcs stay arcs, each with its net. What
// cannot be carried over is counted in m_nSkipped and left out, so the result may hold fewer
// features than the drill layer. The caller gets ownership through Detach, or null when no layer
// could be set up.
IPhysicLayer* CFunction_ConvertLayerObjType::DoConvertToGraphic(ICreateGraphicObj* pFactory, IDrlLayer* pDrill) {
  m_nSkipped = 0;
  if (pFactory == nullptr || pDrill == nullptr) return nullptr;
  CQvRef<IPhysicLayer> graphic(pFactory->CreatePhysicLayer());
  if (!graphic) return nullptr;
  CopyLayerLook(pDrill, graphic.Get());
  ILogicLayer* pLogic = graphic->AddLogicLayer();
  if (pLogic == nullptr) return nullptr;
  // Everything goes on one positive logic layer, since CanConvertToDrl turns down live features on
  // a negative one.
  pLogic->SetPolarity(1);
  IDCodeManager* pTable = graphic->GetDCodeManager();
  for (int i = 0; i < pDrill->GetFeatureCount(); i++) {
    IDrlFeature* pFeature = pDrill->GetFeature(i);
    if (pFeature->IsDeleted()) continue;
    const int nTool = pFeature->GetTool();
    const int nSize = pDrill->GetToolSize(nTool);
    IGraphicFeature* pMade = nullptr;
    POINT centre = {};
    pFeature->GetCenter(&centre);
    // A tool without a size gives no usable aperture. Circles are skipped here too, although their
    // pad is sized by the radius.
    if (nSize <= 0) {
      ++m_nSkipped;
      continue;
    }
    if (auto* pCircle = dynamic_cast<IDrlCircle*>(pFeature)) {
      // The pad takes its diameter from the circle, not from the tool: radius 500 with tool 3 asks
      // for a circle of 1000 as D112.
      const int nDCode = pTable->AddCircle(2 * pCircle->GetRadius(), nTool + CIRCLE_DCODE_OFFSET, 0);
      IPad* pPad = nDCode < 0 ? nullptr : pLogic->AddPad();
      if (pPad) pPad->SetCenterAndDCode(centre, nDCode);
      pMade = pPad;
    } else {
      const int nDCode = pTable->AddCircle(nSize, nTool + HOLE_DCODE_OFFSET, 0);
      // Counted here and left with continue, so the feature does not reach the test below the
      // branches and count twice.
      if (nDCode < 0) {
        ++m_nSkipped;
        continue;
      }
      if (dynamic_cast<IDrlHole*>(pFeature)) {
        IPad* pPad = pLogic->AddPad();
        if (pPad) pPad->SetCenterAndDCode(centre, nDCode);
        pMade = pPad;
      } else if (auto* pSlot = dynamic_cast<IDrlSlot*>(pFeature)) {
        POINT begin = {}, end = {};
        ILine* pLine = pLogic->AddLine();
        if (pLine) pLine->Set(*pSlot->GetBegin(&begin), *pSlot->GetEnd(&end), nDCode);
        pMade = pLine;
      } else if (auto* pDrlArc = dynamic_cast<IDrlArc*>(pFeature)) {
        IArc* pArc = pLogic->AddArc();
        if (pArc) {
          pArc->Set(centre, pDrlArc->GetRadius(), pDrlArc->GetStartAngle(), pDrlArc->GetSweepAngle(), nDCode);
        }
        pMade = pArc;
      }
    }
    // Reached when the feature is of none of the four types, when the circle's aperture was
    // refused, or when the layer could not add the object.
    if (pMade == nullptr) {
      ++m_nSkipped;
      continue;
    }
    pMade->SetNet(pFeature->GetNet());
  }
  return graphic.Detach();
}

// Checks the whole layer before anything is created, so that one feature a drill cannot make stops
// the conversion instead of being lost from the result.
bool CFunction_ConvertLayerObjType::CanConvertToDrl(IPhysicLayer* pGraphic) {
  IDCodeManager* pTable = pGraphic->GetDCodeManager();
  for (int l = 0; l < pGraphic->GetLogicLayerCount(); l++) {
    ILogicLayer* pLogic = pGraphic->GetLogicLayer(l);
    if (pLogic == nullptr) return false;
    if (pLogic->GetPolarity() == 0) {
      // Clear features take copper away from what lies below, which a drilled hole or slot cannot
      // express.
      if (HasLine(pLogic) || HasPad(pLogic) || HasArc(pLogic) || HasSurface(pLogic) || HasText(pLogic)) return false;
      continue;
    }
    if (HasText(pLogic)) return false;
    for (int i = 0; i < pLogic->GetPadCount(); i++) {
      IPad* pPad = pLogic->GetPad(i);
      int nShape = DCODE_ROUND;
      if (pPad->IsDeleted()) continue;
      // A pad with an unknown D-code does not stop the conversion; AddDrillFeatures meets it again
      // and counts it as skipped.
      if (!pTable->GetDCodeInfo(pPad->GetDCode(), nullptr, nullptr, &nShape, nullptr, nullptr, nullptr)) continue;
      // A round tool makes a round hole, or an oblong one when moved along a line; other pad
      // shapes have no such counterpart.
      if (nShape != DCODE_ROUND && nShape != DCODE_OBLONG) return false;
    }
  }
  return true;
}

// Adds one logic layer's pads, lines, arcs and surfaces to the drill layer. The caller passes the
// same tools and nLastTool for every logic layer, so a D-code used in several of them keeps one
// tool.
void CFunction_ConvertLayerObjType::AddDrillFeatures(IDrlLayer* pDrill, IDCodeManager* pTable, ILogicLayer* pLogic,
                                                     ToolMap& tools, int& nLastTool) {
  for (int i = 0; i < pLogic->GetPadCount(); i++) {
    IPad* pPad = pLogic->GetPad(i);
    LONG w = 0, h = 0;
    int nShape = 0;
    if (pPad->IsDeleted()) continue;
    if (!pTable->GetDCodeInfo(pPad->GetDCode(), &w, &h, &nShape, nullptr, nullptr, nullptr)) {
      ++m_nSkipped;
      continue;
    }
    POINT c = {};
    pPad->GetCenter(&c);
    // An oblong with equal sides is a circle. It becomes a hole here, as its slot would have no
    // length.
    if (nShape == DCODE_ROUND || (nShape == DCODE_OBLONG && w == h)) {
      AddHole(pDrill, c, DefineTool(pDrill, pPad->GetDCode(), w, tools, nLastTool), pPad->GetNet());
      continue;
    }
    if (nShape != DCODE_OBLONG) continue;
    // A slot along the pad's long side; at one end of the range it reaches up to that end.
    const LONG nHalf = (w > h ? w - h : h - w) / 2;
    // The ends lie half a tool width inside the pad. For a pad 300 wide and 100 high nHalf is 100,
    // so the slot runs from 100 left to 100 right of the centre, and a tool of 100 covers the full
    // 300. A higher than wide pad runs from +nHalf to -nHalf in y.
    const POINT from = w > h ? MovedPoint(c, -nHalf, 0) : MovedPoint(c, 0, nHalf);
    const POINT to = w > h ? MovedPoint(c, nHalf, 0) : MovedPoint(c, 0, -nHalf);
    // The short side is the tool size, since it is the width of the slot.
    AddSlot(pDrill, from, to, DefineTool(pDrill, pPad->GetDCode(), w > h ? h : w, tools, nLastTool), pPad->GetNet());
  }
  for (int i = 0; i < pLogic->GetLineCount(); i++) {
    ILine* pLine = pLogic->GetLine(i);
    LONG nSize = 0;
    if (pLine->IsDeleted()) continue;
    // The aperture's first size alone sets the tool. CanConvertToDrl checks the shape for pads,
    // not for lines and arcs.
    if (!pTable->GetDCodeInfo(pLine->GetDCode(), &nSize, nullptr, nullptr, nullptr, nullptr, nullptr)) {
      ++m_nSkipped;
      continue;
    }
    const int nTool = DefineTool(pDrill, pLine->GetDCode(), nSize, tools, nLastTool);
    POINT begin = {}, end = {};
    pLine->GetBegin(&begin);
    pLine->GetEnd(&end);
    // A line that ends where it starts is a single spot, so it is drilled as a hole instead of a
    // slot without length.
    if (SamePoint(begin, end)) {
      AddHole(pDrill, begin, nTool, pLine->GetNet());
    } else {
      AddSlot(pDrill, begin, end, nTool, pLine->GetNet());
    }
  }
  for (int i = 0; i < pLogic->GetArcCount(); i++) {
    IArc* pArc = pLogic->GetArc(i);
    LONG nSize = 0;
    if (pArc->IsDeleted()) continue;
    if (!pTable->GetDCodeInfo(pArc->GetDCode(), &nSize, nullptr, nullptr, nullptr, nullptr, nullptr)) {
      ++m_nSkipped;
      continue;
    }
    POINT c = {};
    IDrlArc* pDrlArc = pDrill->AddDrlArc();
    if (pDrlArc == nullptr) continue;
    pDrlArc->Set(*pArc->GetCenter(&c), pArc->GetRadius(), pArc->GetStartAngle(), pArc->GetSweepAngle(),
                 DefineTool(pDrill, pArc->GetDCode(), nSize, tools, nLastTool));
    pDrlArc->SetNet(pArc->GetNet());
  }
  AddDrillOutline(pDrill, pLogic, tools, nLastTool);
}

void CFunction_ConvertLayerObjType::AddDrillOutline(IDrlLayer* pDrill, ILogicLayer* pLogic, ToolMap& tools,
                                                    int& nLastTool) {
  for (int i = 0; i < pLogic->GetSurfaceCount(); i++) {
    ISurface* pSurface = pLogic->GetSurface(i);
    const int nCount = pSurface->GetPointCount();
    const POINT* pPoints = pSurface->GetPoints();
    if (pSurface->IsDeleted() || nCount <= 0 || pPoints == nullptr) continue;
    // One shared key gives the outlines of all surfaces the same tool, which is defined when the
    // first usable surface turns up.
    const int nTool = DefineTool(pDrill, OUTLINE_KEY, OUTLINE_TOOL_SIZE, tools, nLastTool);
    // The remainder closes the outline: with 4 points the slots run 0-1, 1-2, 2-3 and 3-0.
    for (int k = 0; k < nCount; k++) AddSlot(pDrill, pPoints[k], pPoints[(k + 1) % nCount], nTool, pSurface->GetNet());
  }
}

// Null means that no drill layer was made and the graphic layer is as before; nothing here changes
// the source.
IDrlLayer* CFunction_ConvertLayerObjType::DoConvertToDrl(ICreateGraphicObj* pFactory, IPhysicLayer* pGraphic) {
  m_nSkipped = 0;
  if (pFactory == nullptr || pGraphic == nullptr || !CanConvertToDrl(pGraphic)) return nullptr;
  CQvRef<IDrlLayer> drill(pFactory->CreateDrlLayer());
  if (!drill) return nullptr;
  CopyLayerLook(pGraphic, drill.Get());
  // Kept outside the loop so that tool numbers run on from one logic layer to the next instead of
  // starting at 1 again.
  ToolMap tools;
  int nLastTool = 0;
  for (int l = 0; l < pGraphic->GetLogicLayerCount(); l++) {
    ILogicLayer* pLogic = pGraphic->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) return nullptr;
    AddDrillFeatures(drill.Get(), pGraphic->GetDCodeManager(), pLogic, tools, nLastTool);
  }
  return drill.Detach();
}

void CFunction_ConvertLayerObjType::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  int nIndex = -1;
  ILayer* pLayer = CurrentLayer(BoardLayers(pInfo), nIndex);
  // The same test as in OnCommand, so the command is enabled just where it would act.
  pCmdUI->Enable(pLayer != nullptr && CanConvertKind(pLayer->GetLayerKind()));
}

// Asks first, then builds the new layer completely before touching the layer list. A cancelled
// question or a failed conversion therefore leaves the board unchanged.
void CFunction_ConvertLayerObjType::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = BoardLayers(pInfo);
  int nIndex = -1;
  ILayer* pLayer = CurrentLayer(pList, nIndex);
  if (pLayer == nullptr || !CanConvertKind(pLayer->GetLayerKind())) return;
  CString sName, sQuestion;
  pLayer->GetName(&sName);
  sQuestion.Format(StrakelString(m_bToDrill ? IDS_CONVERT_TO_DRILL : IDS_CONVERT_TO_GRAPHIC), sName.GetString());
  if (AfxMessageBox(sQuestion, MB_OKCANCEL) != IDOK) return;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  ILayer* pNew = nullptr;
  // The casts hold because CanConvertKind has tied the direction to the layer kind: graphic for
  // drilling, drill for the way back.
  if (pFactory != nullptr && m_bToDrill) pNew = DoConvertToDrl(pFactory, static_cast<IPhysicLayer*>(pLayer));
  if (pFactory != nullptr && !m_bToDrill) pNew = DoConvertToGraphic(pFactory, static_cast<IDrlLayer*>(pLayer));
  if (pNew == nullptr) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_CONVERT));
    return;
  }
  // A new drill layer is shown in the view's drill colours.
  if (m_bToDrill) static_cast<IDrlLayer*>(pNew)->ApplyDrillColors(ViewDraw(pInfo));
  // Removing first and inserting at the same index gives the new layer the old one's place and
  // leaves the other layers' indices as they were. The listeners are told once, after both steps.
  pList->RemoveLayer(nIndex);
  pList->InsertLayer(nIndex, pNew);
  pList->NotifyCallBacks(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  ReportSkipped(pInfo);
  AfxMessageBox(StrakelString(IDS_DONE));
}

void CFunction_ConvertLayerObjType::ReportSkipped(IFunctionModuleInfo* pInfo) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  // The count is that of the latest conversion, as both DoConvert methods reset it at their start.
  // Nothing is printed when it is zero.
  if (m_nSkipped == 0 || pOutput == nullptr) return;
  CString sLine;
  sLine.Format(StrakelString(IDS_CONVERT_SKIPPED), m_nSkipped);
  pOutput->OutputText(sLine, nullptr, nullptr);
}
