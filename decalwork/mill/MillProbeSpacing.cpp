// "CheckMillProbeSpacing": the probes of each side that touch a component's outline grown by
// its mill inflate, listed in the output pane. Only probes whose type keeps a spacing to
// components count; each is tested with its own width as the outline's line width, on a copy of
// the outline so that the view never sees the part's own surface change.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <decalwork/MillCommands.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <vector>

#include "mill/PointGrid.h"
#include "res/DecalworkResource.h"
#include "res/MillResource.h"
#include "study/StudySupport.h"

namespace {

// The probes of a side that keep a spacing to components, with their widths.
struct SPACED_PROBES {
  // The two vectors run in parallel: widths[n] belongs to probes[n]. CheckSide adds a third array
  // of positions in the same order, so one index serves all three.
  std::vector<IProbe*> probes;
  std::vector<LONG> widths;
  LONG nMaxWidth = 0;
};

// Collects the live probes whose type has a nonzero component spacing in at least one of the two
// database entries. Without a database no probe qualifies and the side reports nothing.
SPACED_PROBES SpacedProbes(IProbeList* pList, IProbeDB* pDB, ILayer* pLayer) {
  SPACED_PROBES spaced;
  for (int i = 0; i < pList->GetCount(); ++i) {
    IProbe* pProbe = pList->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pDB == nullptr) continue;
    const int nKind = pProbe->GetType();
    const int nType = pProbe->GetTypeIndex();
    // Both values must be zero for a probe to be left out; a single nonzero one keeps it in.
    if (pDB->GetProbeComponentSpacing(nKind, nType, TRUE) == 0 &&
        pDB->GetProbeComponentSpacing(nKind, nType, FALSE) == 0)
      continue;
    RECT rc;
    pProbe->GetRect(&rc, pLayer);
    // The width is the horizontal extent of the probe's rectangle on this layer, with a saturating
    // subtraction so that extreme coordinates cannot wrap around.
    const LONG nWidth = SatSub(rc.right, rc.left);
    spaced.probes.push_back(pProbe);
    spaced.widths.push_back(nWidth);
    // The widest probe decides how far each outline's search box is grown, so that one query per
    // part is enough for all widths.
    spaced.nMaxWidth = std::max(spaced.nMaxWidth, nWidth);
  }
  return spaced;
}

// Bounding box of the outline's points, grown by nGrow on all four sides. It starts from the empty
// extent, so the first point sets the box. The saturating arithmetic keeps a box near the
// coordinate limits from wrapping.
RECT OutlineBox(ISurface* pOutline, LONG nGrow) {
  RECT rc = BOARD_EMPTY_EXTENT;
  for (int i = 0; i < pOutline->GetPointCount(); ++i) IMath::RectOrPt(&rc, &pOutline->GetPoints()[i]);
  return {SatSub(rc.left, nGrow), SatSub(rc.top, nGrow), SatAdd(rc.right, nGrow), SatAdd(rc.bottom, nGrow)};
}

BOOL KeepsSpacing(IPart* pPart, ILayer* pLayer) {
  if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pLayer)) return FALSE;
  // Both conditions are needed to leave a part out: a one-pin part of another class is still
  // checked, and so is a test point with several pins.
  return !(pPart->GetPinCount() == 1 && pPart->GetPartClass() == PART_CLASS_TEST_POINT);
}

}  // namespace

void CFunction_CheckMillProbeSpacing::GetDoingDescription(CString& sDescription) {
  sDescription = DecalworkString(IDS_DECALWORK_MILL_PROBE_DOING);
}

void CFunction_CheckMillProbeSpacing::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  // Anything but OK ends here, before the output pane is cleared.
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_CHECK_MILL_PROBE_ASK), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  int nTop = 0;
  int nBottom = 0;
  // The counts are not used here, since Check itself prints them in its summary line.
  Check(pInfo, &nTop, &nBottom);
}

// Runs both sides and returns their counts through pTop and pBottom. They are zeroed first, so an
// early return or a side without a layer leaves 0.
void CFunction_CheckMillProbeSpacing::Check(IFunctionModuleInfo* pInfo, int* pTop, int* pBottom) {
  CResourceScope scope(DecalworkResources());
  *pTop = 0;
  *pBottom = 0;
  IIctGraphicData* pRoot = IctRoot(pInfo);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pRoot == nullptr || pFactory == nullptr || pOutput == nullptr) return;
  CQvRef<IDraw> draw(pFactory->CreateDraw());
  if (!draw) return;
  IProgressBar* pProgress = pInfo->GetProgressBar();
  if (pProgress != nullptr) pProgress->Show(TRUE);
  pOutput->ResetContent();
  pOutput->OutputText("---" + DecalworkString(IDS_DECALWORK_CHECKING_MILL_PROBE) + "---", nullptr, nullptr);
  pOutput->OutputText("", nullptr, nullptr);
  ILayerList* pList = pRoot->GetLayerList();
  const struct {
    int nType;
    const char* pszTitle;
    int* pCount;
  } sides[] = {{LAYER_TYPE_TOP, "Checking Top Side...", pTop}, {LAYER_TYPE_BOTTOM, "Checking Bottom Side...", pBottom}};
  for (const auto& side : sides) {
    const int nIndex = pList->FindLayerByType(side.nType);
    auto* pLayer = nIndex >= 0 ? dynamic_cast<IPhysicLayer*>(pList->GetLayer(nIndex)) : nullptr;
    // A side whose layer is absent or not a physical layer is passed over without a title, and its
    // count stays 0.
    if (pLayer == nullptr) continue;
    pOutput->OutputText(side.pszTitle, nullptr, nullptr);
    *side.pCount = CheckSide(pInfo, pLayer, draw.Get());
    pOutput->OutputText("", nullptr, nullptr);
  }
  draw.Reset();
  if (pProgress != nullptr) pProgress->Show(FALSE);
  CString sSummary;
  sSummary.Format("Top: %d, Bottom: %d", *pTop, *pBottom);
  pOutput->OutputText(sSummary, nullptr, nullptr);
}

// Marks the touched probes through their item data, then lists the marked ones. It relies on Check
// having found the graphic data and the factory, and returns 0 when the layer has no probe list.
int CFunction_CheckMillProbeSpacing::CheckSide(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, IDraw* pDraw) {
  auto* pIctLayer = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IProbeList* pProbes = pIctLayer != nullptr ? pIctLayer->GetProbeList() : nullptr;
  IIctGraphicData* pRoot = IctRoot(pInfo);
  IPartManager* pParts = pRoot->GetPartManager();
  // One scratch surface serves all parts; each outline is copied into it before its line width is
  // changed.
  CQvRef<ISurface> outline(pInfo->GetCreateGraphicObj()->CreateSurface());
  if (pProbes == nullptr || !outline) return 0;
  // Clears every probe in the list, not just the spaced ones, because the report loop below looks
  // at them all. A mark left from an earlier run would otherwise be listed again. Earlier item
  // data of the probes is lost.
  for (int i = 0; i < pProbes->GetCount(); ++i) pProbes->GetAt(i)->SetItemData(0);
  const SPACED_PROBES spaced = SpacedProbes(pProbes, pRoot->GetProbeDB(), pLayer);
  std::vector<POINT> positions;
  for (IProbe* pProbe : spaced.probes) {
    POINT pt;
    // The point is copied into the vector before the local pt goes out of scope.
    positions.push_back(*pProbe->GetPosition(&pt));
  }
  const CPointGrid grid(positions);
  IProgressBar* pProgress = pInfo->GetProgressBar();
  if (pProgress != nullptr) pProgress->SetPos(0);
  // With 250 parts the step is 2 and the bar advances on every third part counted; below 100 parts
  // it is 0 and the bar advances on each. Parts skipped by KeepsSpacing are not counted.
  const int nStep = pParts->GetPartCount() / 100;
  int nCounter = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (!KeepsSpacing(pPart, pLayer)) continue;
    ISurface* pOwn = pPart->GetOutline();
    // Fewer than three points enclose no area, so such an outline is not tested.
    if (pOwn != nullptr && pOwn->GetPointCount() >= 3) {
      outline->CopyFrom(pOwn);
      // A line of width w reaches w/2 to either side of the outline, so half the greatest width
      // covers every probe. The extra unit makes up for integer division: 41 / 2 + 1 gives 21,
      // enough for 20.5. The grid only narrows the choice; the exact test follows.
      for (int k : grid.Query(OutlineBox(outline.Get(), spaced.nMaxWidth / 2 + 1))) {
        const auto n = static_cast<size_t>(k);
        outline->SetLineWidth(spaced.widths[n]);
        // A result of -1 counts as a miss and anything else as a touch. Setting a mark instead of
        // printing at once means that a probe touched by several parts is listed once.
        if (pDraw->PtInSurface(&positions[n], outline.Get()) != -1) spaced.probes[n]->SetItemData(1);
        outline->SetLineWidth(0);
      }
    }
    if (++nCounter > nStep) {
      nCounter = 0;
      if (pProgress != nullptr) pProgress->StepIt();
    }
  }
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  int nFound = 0;
  for (int i = 0; i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe->GetItemData() != 1) continue;
    POINT pt;
    pProbe->GetPosition(&pt);
    CString sLine;
    // nFound is raised while the line is formatted, so numbering starts at 1 on each side and ends
    // equal to the returned count.
    sLine.Format(
        "Probe%d: X%s, Y%s", ++nFound,
        pUnits != nullptr ? pUnits->ValueToString(pt.x, kCurrentUnit, kCurrentUnit, FALSE, FALSE).GetString() : "",
        pUnits != nullptr ? pUnits->ValueToString(pt.y, kCurrentUnit, kCurrentUnit, FALSE, FALSE).GetString() : "");
    // The layer and the probe go along with the text, unlike the title lines, which pass null for
    // both.
    pInfo->GetOutputWnd()->OutputText(sLine, pLayer, pProbe);
  }
  return nFound;
}

IFunctionModule* CreateFunction_CheckMillProbeSpacing() {
  return new CFunction_CheckMillProbeSpacing;
}
