// "CreateFootDrl": drill holes and slots (drill mode) or mill pockets round the pin groups (mill
// mode) for the holed pins of the components, in two new layers: the pins on the board's Top
// layer go to the "B" layer, all others to the "T" layer; a mirrored step unit swaps them. The
// settings live in the registry from one session to the next.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <decalwork/MillCommands.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/MillLayerEditor.h>
#include <testbench/ISignFootPad.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "mill/MillDialogs.h"
#include "mill/MillSupport.h"
#include "mill/PinPockets.h"
#include "mill/PointGrid.h"
#include "res/DecalworkResource.h"
#include "res/MillResource.h"
#include "study/StudySupport.h"

namespace {

constexpr const char* kRegKey = "Vexa-ICT\\Decalwork\\Function_CreateFootDrl";
constexpr int kMarkSteps = 100;

// The centre and the two side lengths of a pad's hole. Equal sides make a round hole and unequal
// ones a slot, as AddHole decides.
struct HOLE {
  POINT centre;
  int cx;
  int cy;
};

// What one component contributes: its holes (drill mode) or pin centres (mill mode) per side,
// [0] for the T layer and [1] for the B layer.
struct PART_HOLES {
  std::vector<HOLE> holes[2];
};

// A null pad gives FALSE just like a pad without a hole, so the result of PinPad can be passed on
// unchecked.
BOOL PadHole(IPad* pPad, HOLE* pHole) {
  return pPad != nullptr && pPad->GetHole(&pHole->centre, &pHole->cx, &pHole->cy);
}

// Null for a pin that is not a pad; such pins are skipped by the callers.
IPad* PinPad(IPart* pPart, int nPin) {
  return dynamic_cast<IPad*>(pPart->GetPin(nPin, nullptr));
}

BOOL Drilled(IPart* pPart) {
  return pPart != nullptr && !pPart->IsDeleted() && pPart->GetPartClass() != PART_CLASS_TEST_POINT;
}

// The selected holed pins of a component by side: [1] the pins on the Top layer.
PART_HOLES SelectedPins(IPart* pPart, ILayer* pTop, BOOL bIgnoreTested) {
  PART_HOLES pins;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    IPad* pPad = PinPad(pPart, i);
    HOLE hole;
    if (!PadHole(pPad, &hole)) continue;
    // The item data is the flag left by MarkTestedPins, which Run calls before any pins are
    // selected.
    if (bIgnoreTested && pPad->GetItemData() != 0) continue;
    // On a board without a Top layer every pin goes to index 0, the T side.
    const bool bTop = pTop != nullptr && pPart->GetPinLayer(i) == pTop;
    pins.holes[bTop ? 1 : 0].push_back(hole);
  }
  return pins;
}

ILayer* LayerOfType(ILayerList* pList, int nType) {
  const int nIndex = pList->FindLayerByType(nType);
  return nIndex >= 0 ? pList->GetLayer(nIndex) : nullptr;
}

// What the pins of the live components use: their nets and their pads.
struct PIN_USE {
  std::unordered_set<int> nets;
  std::unordered_set<IFeature*> pads;
};

// The holed pads of a side layer that a connector may leave without a pin net. The pins' own
// pads are drilled as pins already, so they are not among them.
class CUnusedHoles {
public:
  // A null side layer gives an empty set, which is how DrillHoles switches the option off without
  // a second code path.
  CUnusedHoles(ILayer* pSide, const PIN_USE& used) : m_grid(Collect(pSide, used)) {}

  // The holes of those whose hole centre lies inside the outline, in layer order.
  void AddInside(ISurface* pOutline, IDraw* pDraw, std::vector<HOLE>* pOut) const {
    // Fewer than three points enclose no area.
    if (pOutline == nullptr || pOutline->GetPointCount() < 3) return;
    RECT rc = BOARD_EMPTY_EXTENT;
    for (int i = 0; i < pOutline->GetPointCount(); ++i) IMath::RectOrPt(&rc, &pOutline->GetPoints()[i]);
    const LONG nHalf = pOutline->GetLineWidth() / 2 + 1;
    rc = {SatSub(rc.left, nHalf), SatSub(rc.top, nHalf), SatAdd(rc.right, nHalf), SatAdd(rc.bottom, nHalf)};
    for (int i : m_grid.Query(rc)) {
      // The grid returns indexes into the centres it was built from, and these are the same as the
      // indexes in m_holes.
      HOLE hole = m_holes[static_cast<size_t>(i)];
      if (pDraw->PtInSurface(&hole.centre, pOutline) != -1) pOut->push_back(hole);
    }
  }

private:
  std::vector<POINT> Collect(ILayer* pSide, const PIN_USE& used) {
    std::vector<POINT> centres;
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pSide);
    for (int l = 0; pLayer != nullptr && l < pLayer->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
      if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
      for (int p = 0; p < pLogic->GetPadCount(); ++p) {
        IPad* pPad = pLogic->GetPad(p);
        HOLE hole;
        if (pPad == nullptr || pPad->IsDeleted() || !PadHole(pPad, &hole)) continue;
        // A pad is passed over if any pin uses its net or if it is a pin itself. The net -1 means
        // no net and must not match, so a pin without a net is only caught by the pad set.
        if ((pPad->GetNet() != -1 && used.nets.count(pPad->GetNet()) != 0) || used.pads.count(pPad) != 0) continue;
        // Hole and centre are added together, so that an index from the grid also finds the hole.
        m_holes.push_back(hole);
        centres.push_back(hole.centre);
      }
    }
    return centres;
  }

  // Must be declared before m_grid. Members are initialised in this order, and Collect, called to
  // initialise the grid, already fills this vector.
  std::vector<HOLE> m_holes;
  CPointGrid m_grid;
};

// Takes in all components that are not deleted, also the test point ones that Drilled turns away,
// so their pads and nets are not mistaken for unused ones.
PIN_USE UsedByPins(IPartManager* pParts) {
  PIN_USE used;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(j, nullptr));
      if (pPin == nullptr || pPin->IsDeleted()) continue;
      used.pads.insert(pPin);
      if (pPin->GetNet() != -1) used.nets.insert(pPin->GetNet());
    }
  }
  return used;
}

// A null unit stands for no transformation: the point stays where it is.
void TransformByUnit(IUnit* pUnit, POINT* pPt) {
  if (pUnit != nullptr) pUnit->TransformPoint(pPt);
}

// A round hole, or a slot as wide as the hole's smaller side along its longer one. The slot's
// ends go through the unit, so that slots turn and mirror with it; widths stay.
void AddHole(CDrlLayerEditor& editor, const HOLE& hole, IUnit* pUnit) {
  if (hole.cx == hole.cy) {
    POINT pt = hole.centre;
    TransformByUnit(pUnit, &pt);
    editor.AddDrlHole(&pt, hole.cx);
    return;
  }
  // Half the distance between the slot's two end points. A hole of 300 by 100 gives nDx 100 and
  // nDy 0, so the ends lie 100 to either side of the centre; with the slot 100 wide, its round
  // ends bring the length back to 300. The 64-bit difference cannot overflow.
  const int64_t nDx = hole.cx > hole.cy ? (static_cast<int64_t>(hole.cx) - hole.cy) / 2 : 0;
  const int64_t nDy = hole.cy > hole.cx ? (static_cast<int64_t>(hole.cy) - hole.cx) / 2 : 0;
  POINT a = {SatLong(hole.centre.x - nDx), SatLong(hole.centre.y - nDy)};
  POINT b = {SatLong(hole.centre.x + nDx), SatLong(hole.centre.y + nDy)};
  TransformByUnit(pUnit, &a);
  TransformByUnit(pUnit, &b);
  editor.AddDrlSlot(&a, &b, std::min(hole.cx, hole.cy));
}

// Item data 1 on the holed pins whose pad on the other side of the hole carries a test point,
// 0 on the other holed pins.
void MarkTestedPins(IFunctionModuleInfo* pInfo, IIctGraphicData* pRoot) {
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (!marker) return;
  IPartManager* pParts = pRoot->GetPartManager();
  // Pins the marker does not reach must not keep an older command's item data.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    for (int j = 0; pPart != nullptr && j < pPart->GetPinCount(); ++j) {
      if (IPad* pPad = PinPad(pPart, j)) pPad->SetItemData(0);
    }
  }
  // Comes after the item data has been cleared, because AssignFootPads leaves its own values there
  // for the loop below to look up.
  marker->Create(pRoot, pInfo->GetCreateGraphicObj());
  IProgressBar* pProgress = pInfo->GetProgressBar();
  if (pProgress != nullptr) {
    pProgress->SetText("Initialize...");
    pProgress->Show(TRUE);
  }
  marker->AssignFootPads(pProgress, kMarkSteps);
  if (pProgress != nullptr) pProgress->Show(FALSE);
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IPad* pPin = PinPad(pPart, j);
      HOLE hole;
      if (!PadHole(pPin, &hole)) continue;
      // Up to this point the item data is the key to the pin's pair. The next statement replaces
      // it with the 1 or 0 that SelectedPins tests, so the pair has to be fetched first.
      const FOOT_PAD_PAIR* pPair = marker->GetFootPadPair(pPin->GetItemData());
      pPin->SetItemData(pPair != nullptr && pPair->pPad != nullptr && pPair->pPad->GetTestPoint(nullptr) ? 1 : 0);
    }
  }
}

// Pairs a registry value name with the member it belongs to. Loading and storing both run over
// these tables, so one new row makes a setting persistent in both directions.
struct LONG_SETTING {
  const char* pszName;
  LONG CFunction_CreateFootDrl::*pMember;
};
struct INT_SETTING {
  const char* pszName;
  int CFunction_CreateFootDrl::*pMember;
};
struct TEXT_SETTING {
  const char* pszName;
  CString CFunction_CreateFootDrl::*pMember;
};

// The names are the keys of the stored values; a renamed entry would no longer find what an
// earlier session saved.
constexpr LONG_SETTING kLengths[] = {{"m_nToolSize", &CFunction_CreateFootDrl::m_nToolSize},
                                     {"m_nThickness", &CFunction_CreateFootDrl::m_nThickness},
                                     {"m_nInflate", &CFunction_CreateFootDrl::m_nInflate},
                                     {"m_nFootDist", &CFunction_CreateFootDrl::m_nFootDist},
                                     {"m_nZ", &CFunction_CreateFootDrl::m_nZ}};
// The switches are listed with the integers because BOOL is an int.
constexpr INT_SETTING kInts[] = {{"m_iMode", &CFunction_CreateFootDrl::m_iMode},
                                 {"m_iTool", &CFunction_CreateFootDrl::m_iTool},
                                 {"m_bSingleToCircle", &CFunction_CreateFootDrl::m_bSingleToCircle},
                                 {"m_bIgnoreTPFoot", &CFunction_CreateFootDrl::m_bIgnoreTPFoot},
                                 {"m_bCreateUnusePadsInPart", &CFunction_CreateFootDrl::m_bCreateUnusePadsInPart}};
constexpr TEXT_SETTING kTexts[] = {{"m_sTName", &CFunction_CreateFootDrl::m_sTName},
                                   {"m_sBName", &CFunction_CreateFootDrl::m_sBName}};

void LoadSettings(CFunction_CreateFootDrl* p) {
  HKEY hKey = IReg::GetRegLoadKey(kRegKey);
  // Without a stored key the defaults set by the constructor remain.
  if (hKey == nullptr) return;
  for (const INT_SETTING& s : kInts) IReg::RegLoadInt(hKey, s.pszName, p->*s.pMember);
  for (const LONG_SETTING& s : kLengths) IReg::RegLoadLong(hKey, s.pszName, p->*s.pMember);
  for (const TEXT_SETTING& s : kTexts) IReg::RegLoadRegSz(hKey, s.pszName, p->*s.pMember);
  ::RegCloseKey(hKey);
}

// The settings as the store keeps them, as they are now.
COptionValues Settings(const CFunction_CreateFootDrl* p) {
  COptionValues options(kRegKey);
  for (const INT_SETTING& s : kInts) options.DWord(s.pszName, static_cast<DWORD>(p->*s.pMember));
  for (const LONG_SETTING& s : kLengths) options.DWord(s.pszName, static_cast<DWORD>(p->*s.pMember));
  for (const TEXT_SETTING& s : kTexts) options.Text(s.pszName, p->*s.pMember);
  return options;
}

// The holes of every drilled component, with the unused holed pads inside one-sided ones.
std::vector<PART_HOLES> DrillHoles(IIctGraphicData* pRoot, IDraw* pDraw, BOOL bIgnoreTested, BOOL bUnused) {
  ILayerList* pList = pRoot->GetLayerList();
  IPartManager* pParts = pRoot->GetPartManager();
  ILayer* pTop = LayerOfType(pList, LAYER_TYPE_TOP);
  // The walk over all pins is only needed to tell unused pads apart, so it is skipped when the
  // option is off.
  const PIN_USE used = bUnused ? UsedByPins(pParts) : PIN_USE();
  // The indexes match PART_HOLES: 0 searches the Bottom layer and 1 the Top layer. Both sets are
  // built once and then queried for each component, instead of walking the layers' pads every
  // time.
  const CUnusedHoles unused[2] = {CUnusedHoles(bUnused ? LayerOfType(pList, LAYER_TYPE_BOTTOM) : nullptr, used),
                                  CUnusedHoles(bUnused ? pTop : nullptr, used)};
  std::vector<PART_HOLES> parts;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (!Drilled(pPart)) continue;
    PART_HOLES holes = SelectedPins(pPart, pTop, bIgnoreTested);
    const bool bOther = !holes.holes[0].empty();
    const bool bTopPins = !holes.holes[1].empty();
    // True only if exactly one side has pins. The test sees the pins left after the tested ones
    // were dropped, so a component with pins on both sides counts as one-sided once all those of
    // one side are ignored.
    if (bUnused && bOther != bTopPins) {
      const int nSide = bTopPins ? 1 : 0;
      unused[nSide].AddInside(pPart->UpdateOutline(), pDraw, &holes.holes[nSide]);
    }
    parts.push_back(std::move(holes));
  }
  return parts;
}

// Selects the same components and pins as the drill mode but never adds unused pads.
std::vector<PART_HOLES> MillPins(IIctGraphicData* pRoot, BOOL bIgnoreTested) {
  ILayer* pTop = LayerOfType(pRoot->GetLayerList(), LAYER_TYPE_TOP);
  IPartManager* pParts = pRoot->GetPartManager();
  std::vector<PART_HOLES> parts;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (Drilled(pPart)) parts.push_back(SelectedPins(pPart, pTop, bIgnoreTested));
  }
  return parts;
}

// Pockets are formed from pin positions alone; the hole sizes play no part in mill mode.
std::vector<POINT> Centres(const std::vector<HOLE>& holes) {
  std::vector<POINT> centres;
  for (const HOLE& hole : holes) centres.push_back(hole.centre);
  return centres;
}

}  // namespace

CFunction_CreateFootDrl::CFunction_CreateFootDrl()
    : m_nThickness(IMath::Long(10 * UNITS_PER_MM)),
      m_nToolSize(IMath::Long(3.175 * UNITS_PER_MM)),
      m_nFootDist(IMath::Long(3 * UNITS_PER_MM)),
      m_sTName("pindrl_T"),
      m_sBName("pindrl_B") {
  // The order matters: the defaults are in place first, the stored values then replace them, and
  // the snapshot is taken last. It thus describes the settings as the session began, which the
  // destructor passes along when storing.
  LoadSettings(this);
  m_startOptions = Settings(this);
}

CFunction_CreateFootDrl::~CFunction_CreateFootDrl() {
  Settings(this).StoreChanged(m_startOptions);
}

void CFunction_CreateFootDrl::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  if (IctRoot(pInfo) == nullptr) return;
  // The dialog is given this command object, whose members are the settings that Run reads.
  CDipPinMillDlg dlg(pInfo->GetUnitInfo(), this);
  if (dlg.DoModal() != IDOK) return;
  // Stored before the work starts, so confirmed settings are kept even if Run returns early.
  Settings(this).StoreConfirmed(m_startOptions);
  Run(pInfo);
}

void CFunction_CreateFootDrl::Run(IFunctionModuleInfo* pInfo) {
  // Run opens its own resource scope and checks the root again, so it does not depend on having
  // been called through OnCommand.
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pRoot == nullptr || pFactory == nullptr) return;
  // The drawing helper is created on the first run and kept for later ones.
  if (!m_draw) m_draw.Reset(pFactory->CreateDraw());
  if (!m_draw) return;
  // Has to come before DrillHoles and MillPins, which read the flags it leaves on the pins.
  if (m_bIgnoreTPFoot) MarkTestedPins(pInfo, pRoot);
  ILayerList* pList = pRoot->GetLayerList();
  const std::vector<IUnit*> units = BoardAndUnits(pList);
  CQvRef<CUndoAddLayers> undo(new CUndoAddLayers(DecalworkString(IDS_DECALWORK_PIN_DRILL_UNDO), pList));
  if (m_iMode == 0) {
    auto* pT = static_cast<IDrlLayer*>(AppendLayer(pList, LAYER_KIND_DRILL, m_sTName));
    auto* pB = static_cast<IDrlLayer*>(AppendLayer(pList, LAYER_KIND_DRILL, m_sBName));
    if (pT == nullptr || pB == nullptr) return;
    undo->Add(pT);
    undo->Add(pB);
    // The holes are collected once in board coordinates and then repeated for every unit; AddHole
    // does the moving.
    const std::vector<PART_HOLES> parts = DrillHoles(pRoot, m_draw.Get(), m_bIgnoreTPFoot, m_bCreateUnusePadsInPart);
    CDrlLayerEditor editors[2] = {CDrlLayerEditor(pT), CDrlLayerEditor(pB)};
    for (IUnit* pUnit : units) {
      // The exclusive or with 1 exchanges the two layers: for a mirrored unit side 0 goes to the B
      // layer and side 1 to the T layer. With 0 the sides stay as they are.
      const int nSwap = pUnit != nullptr && pUnit->IsMirrored() ? 1 : 0;
      for (const PART_HOLES& part : parts) {
        for (int s = 0; s < 2; ++s) {
          for (const HOLE& hole : part.holes[s]) AddHole(editors[s ^ nSwap], hole, pUnit);
        }
      }
    }
    IGraphicWnd* pView = pInfo->GetGraphicWnd();
    // Without a view the colours are applied with a null drawing object.
    IDraw* pViewDraw = pView != nullptr ? pView->GetDraw() : nullptr;
    pT->ApplyDrillColors(pViewDraw);
    pB->ApplyDrillColors(pViewDraw);
  } else {
    IMillLayer* layers[2] = {AppendMillLayer(pList, m_sTName, m_nThickness, m_iTool, m_nToolSize),
                             AppendMillLayer(pList, m_sBName, m_nThickness, m_iTool, m_nToolSize)};
    if (layers[0] == nullptr || layers[1] == nullptr) return;
    undo->Add(layers[0]);
    undo->Add(layers[1]);
    // A height that reaches the thickness or exceeds it falls back to 0: with a thickness of 10, a
    // height of 9 is kept and one of 10 becomes 0.
    const LONG nZ = m_nZ < m_nThickness ? m_nZ : 0;
    std::vector<std::vector<POINT>> outlines[2];
    for (const PART_HOLES& part : MillPins(pRoot, m_bIgnoreTPFoot)) {
      for (int s = 0; s < 2; ++s) {
        // The centres are grouped by the foot distance, each group becomes a pocket widened by the
        // inflation, and the pocket becomes an outline. This runs for each component and side on
        // its own, so pins of different components never share a group, however close they are.
        for (const PIN_POCKET& pocket : PinPockets(GroupPins(Centres(part.holes[s]), m_nFootDist), m_nInflate))
          outlines[s].push_back(PocketOutline(pocket, m_bSingleToCircle));
      }
    }
    for (IUnit* pUnit : units) {
      const int nSwap = pUnit != nullptr && pUnit->IsMirrored() ? 1 : 0;
      for (int s = 0; s < 2; ++s) {
        for (const std::vector<POINT>& outline : outlines[s]) {
          IMillPoly* pPoly = layers[s ^ nSwap]->AddMillPoly();
          // The outline is set in board coordinates and converted afterwards, so the conversion
          // has points to work on and the shared outline stays unchanged for the next unit.
          pPoly->SetOutline(outline.data(), static_cast<int>(outline.size()), m_iTool, nZ);
          if (pUnit != nullptr) CMillLayerEditor::ConvertByUnit(pPoly, pUnit);
        }
      }
    }
    // Sorted once at the end, when every polygon has been added and converted.
    layers[0]->SortFeatures();
    layers[1]->SortFeatures();
  }
  // Reached only after both layers are filled. The undo object is moved away here and must not be
  // used afterwards.
  HandOverLayers(pInfo, pList, std::move(undo));
}

IFunctionModule* CreateFunction_CreateFootDrl() {
  // Each call makes a new command object, and its constructor reads the settings from the registry
  // again.
  return new CFunction_CreateFootDrl;
}
