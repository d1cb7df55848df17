// The move-probe tool and its undo record.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <common/Saturate.h>
#include <corekit/ISort.h>
#include <nailsmith/ProbeEditTools.h>
#include <ui/Wnd.h>

#include <new>
#include <vector>

#include "probe/ToolPanel.h"
#include "probeedit/MoveProbeDlg.h"
#include "res/NailsmithResource.h"

namespace {

// One probe of a move: where it and its pad's test point were, and where they go.
struct MOVED {
  // Shared references: a record in the undo list holds on to its probe and pad for as long as it
  // exists.
  CQvRef<IProbe> probe;
  CQvRef<IPad> pad;
  POINT ptOldProbe;
  POINT ptOldTest;
  // Probe and test point both go to this one point, although their old points may differ and are
  // kept apart.
  POINT ptNew;
};

// The stored points are absolute, so undo and redo can alternate without adding up errors.
// MoveSelected also makes the first move through Redo, which leaves one path for doing and
// redoing.
class CUndoMoveProbe : public IQvUnknownImpl<IUndo> {
public:
  explicit CUndoMoveProbe(std::vector<MOVED> moves) : m_moves(std::move(moves)) {}
  void Undo(IFunctionModuleInfo* pInfo) override {
    for (MOVED& m : m_moves) Place(m, m.ptOldProbe, m.ptOldTest);
    Repaint(pInfo);
  }
  void Redo(IFunctionModuleInfo* pInfo) override {
    for (MOVED& m : m_moves) Place(m, m.ptNew, m.ptNew);
    Repaint(pInfo);
  }
  void GetDescription(CString& sText) override {
    sText.Format("%s--%d", static_cast<const char*>(NailsmithString(IDS_NAILSMITH_MOVE_PROBE_CMD)),
                 static_cast<int>(m_moves.size()));
  }
  static void Place(MOVED& m, const POINT& ptProbe, const POINT& ptTest) {
    m.pad->SetTestPoint(&ptTest);
    m.probe->SetPosition(ptProbe);
  }

private:
  void Repaint(IFunctionModuleInfo* pInfo) const {
    IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
    // The points have already been set by now; without a window just the repainting is dropped.
    if (pWnd == nullptr) return;
    CRect dirty;
    for (const MOVED& m : m_moves) {
      RECT rc;
      m.probe->GetShapeRect(&rc, TRUE);
      if (dirty.IsRectEmpty())
        dirty = rc;
      else
        dirty.UnionRect(&dirty, &rc);
      // The shape's width serves as the reach to all four sides of the old position. With a width
      // of 40 and an old position of (100, 100) the square runs from 60 to 140 on both axes. The
      // saturating helpers keep it from wrapping when a probe stands near the end of the LONG
      // range.
      const LONG nReach = SatSub(rc.right, rc.left);
      const CRect old(SatSub(m.ptOldProbe.x, nReach), SatSub(m.ptOldProbe.y, nReach), SatAdd(m.ptOldProbe.x, nReach),
                      SatAdd(m.ptOldProbe.y, nReach));
      dirty.UnionRect(&dirty, &old);
    }
    pWnd->Invalidate(&dirty, TRUE);
  }

  std::vector<MOVED> m_moves;
};

// A direction is the index of its row in kOffsets, so the rows must stay in the order of the MOVE_
// constants. The row {{-1, 0}, {1, 0}} with a step of 300 moves group A by (-300, 0) and group B
// by (300, 0). The first five rows leave B at zero because B is empty for them.
struct OFFSETS {
  POINT a;
  POINT b;
};

// The offsets of groups A and B by direction, in steps.
constexpr OFFSETS kOffsets[] = {
    {{-1, 0}, {0, 0}}, {{1, 0}, {0, 0}},  {{0, 1}, {0, 0}},  {{0, -1}, {0, 0}}, {{0, 0}, {0, 0}},
    {{-1, 0}, {1, 0}}, {{1, 0}, {-1, 0}}, {{0, 1}, {0, -1}}, {{0, -1}, {0, 1}},
};

// Splits the probes into the even and odd positions of their order by y (along x) or x.
void Stagger(std::vector<IProbe*>& a, std::vector<IProbe*>& b, bool bByY) {
  // The records take over the pointers first, because a is both the input and one of the outputs
  // and is cleared below. Probes with keys 30, 10 and 20 end with 10 and 30 in a and 20 in b.
  std::vector<SORT_DOUBLE_RECORD> records(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    POINT pos;
    a[i]->GetPosition(&pos);
    records[i].data.pData = a[i];
    records[i].fKey = bByY ? pos.y : pos.x;
  }
  CQvRef<ISort> sort(CreateISort());
  // Without a sorter the records keep the order of the selection, and the split alternates through
  // that order.
  if (sort) sort->SortDoubleRecord(records.data(), static_cast<int>(records.size()));
  a.clear();
  for (size_t i = 0; i < records.size(); ++i)
    (i % 2 == 0 ? a : b).push_back(static_cast<IProbe*>(records[i].data.pData));
}

// The move of one probe by the offset; FALSE when it stands on no pad with a test point, or
// would leave its pad or the board's range.
bool PlanMove(IProbe* pProbe, const POINT& offset, IDraw* pDraw, IDCodeManager* pTable, std::vector<MOVED>& moves) {
  // This function just plans: pad and probe are read here and changed later by Place. The cast
  // also gives null when the probe is attached to something other than a pad.
  auto* pPad = dynamic_cast<IPad*>(pProbe->GetAttached());
  POINT ptTest;
  if (pPad == nullptr || !pPad->GetTestPoint(&ptTest)) return false;
  // The new point is counted from the pad's test point, not from the probe's position. The sum is
  // made in 64 bits so that a test point near the end of the range, such as 2147483600 plus 300,
  // is refused instead of wrapping.
  const int64_t x = static_cast<int64_t>(ptTest.x) + offset.x;
  const int64_t y = static_cast<int64_t>(ptTest.y) + offset.y;
  if (!InLongRange(x) || !InLongRange(y)) return false;
  POINT ptTo = {static_cast<LONG>(x), static_cast<LONG>(y)};
  if (pDraw->PtInPad(&ptTo, pPad, pTable) == -1) return false;
  // A zero offset is the centre move. The pad test above then ran on the present test point, and
  // the target becomes the pad's centre afterwards.
  if (offset.x == 0 && offset.y == 0) pPad->GetCenter(&ptTo);
  MOVED move;
  move.probe = CQvRef<IProbe>::Share(pProbe);
  move.pad = CQvRef<IPad>::Share(pPad);
  pProbe->GetPosition(&move.ptOldProbe);
  move.ptOldTest = ptTest;
  move.ptNew = ptTo;
  moves.push_back(std::move(move));
  return true;
}

}  // namespace

CFunctionE_MoveProbe::CFunctionE_MoveProbe() = default;

CFunctionE_MoveProbe::~CFunctionE_MoveProbe() {
  // The window goes first, while the C++ object that handles its messages still exists. Deleting
  // the dialog then stores its step.
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->DestroyWindow();
  delete m_pDlg;
}

void CFunctionE_MoveProbe::OnCommand(IFunctionModuleInfo* pInfo) {
  // Kept because the dialog's buttons and OnChar call MoveSelected without passing a module info.
  m_pInfo = pInfo;
  CEditFunctionModuleObj::OnCommand(pInfo);
}

void CFunctionE_MoveProbe::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  // Hidden rather than destroyed, so the last step is still there when the tool is started again.
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->ShowWindow(SW_HIDE);
  CFunctionE_SelectArea::OnExitEdit(pInfo, pDC);
}

// Returns 0 for a key that is not its own and 1 for a move key, even when MoveSelected refuses the
// move. The staggered directions have no key and are reached through the dialog's buttons.
int CFunctionE_MoveProbe::OnChar(IFunctionModuleInfo*, CDC*, UINT nChar) {
  int nDirection = -1;
  switch (nChar) {
    case 'A':
    case 'a': nDirection = MOVE_LEFT; break;
    case 'D':
    case 'd': nDirection = MOVE_RIGHT; break;
    case 'W':
    case 'w': nDirection = MOVE_UP; break;
    case 'X':
    case 'x': nDirection = MOVE_DOWN; break;
    case 'S':
    case 's': nDirection = MOVE_CENTER; break;
    default: return 0;
  }
  MoveSelected(nDirection, KeyStep());
  return 1;
}

int CFunctionE_MoveProbe::KeyStep() const {
  // The dialog's step may be 0 when it is out of range; MoveSelected refuses that.
  return m_pDlg != nullptr ? m_pDlg->KeyStep() : kDefaultKeyStep;
}

int CFunctionE_MoveProbe::GetCommandStr(CString& sText) {
  sText = NailsmithString(IDS_NAILSMITH_MOVE_PROBE_CMD) + ":" + NailsmithString(IDS_NAILSMITH_MOVE_PROBE_KEYS);
  return 1;
}

int CFunctionE_MoveProbe::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  m_pInfo = pInfo;
  if (m_pDlg != nullptr) {
    m_pDlg->ShowWindow(SW_SHOW);
    return 1;
  }
  m_pDlg = new CMoveProbeDlg(this);
  // Must be set before the window is created, since OnInitDialog uses it to convert and show the
  // step.
  m_pDlg->m_pUnitInfo = pInfo->GetUnitInfo();
  if (!m_pDlg->CreateModeless()) {
    delete m_pDlg;
    // Back to null, so that the next call tries again and KeyStep falls back to its default.
    m_pDlg = nullptr;
    return 0;
  }
  m_pDlg->ShowWindow(SW_SHOW);
  PlaceAtViewCorner(*m_pDlg, pInfo);
  return 1;
}

// A move is all or nothing: every probe is planned first, and one refusal returns FALSE before
// anything has changed.
BOOL CFunctionE_MoveProbe::MoveSelected(int nDirection, int nStep) {
  if (m_pInfo == nullptr || nStep <= 0 || nDirection < 0 || nDirection >= MOVE_DIRECTIONS) return FALSE;
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  IGraphicData* pData = m_pInfo->GetGraphicData();
  if (pWnd == nullptr || pData == nullptr) return FALSE;
  CPtrArray features;
  CRect rcSelected;
  GetSelectedFeatures(m_pInfo, features, rcSelected);
  std::vector<IProbe*> a;
  std::vector<IProbe*> b;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->GetTypeCode() == OBJ_PROBE) a.push_back(static_cast<IProbe*>(pFeature));
  }
  if (a.empty()) return FALSE;
  ILayerList* pLayers = pData->GetLayerList();
  const int nCurrent = pLayers->GetCurrentLayerIndex();
  ILayer* pLayer = nCurrent >= 0 ? pLayers->GetLayer(nCurrent) : nullptr;
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return FALSE;
  // The kind check above is what permits this static cast. The table is needed for testing the
  // target points against the pad shapes.
  IDCodeManager* pTable = static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
  // Both comparisons depend on the order of the MOVE_ constants: staggered directions come last,
  // and those up to MOVE_UNSTAGGER_X sort by y, the rest by x.
  if (nDirection >= MOVE_STAGGER_X) Stagger(a, b, nDirection <= MOVE_UNSTAGGER_X);
  const OFFSETS& unit = kOffsets[nDirection];
  // The unit factors are -1, 0 or 1, so the products fit an int for any positive step.
  const POINT offsetA = {unit.a.x * nStep, unit.a.y * nStep};
  const POINT offsetB = {unit.b.x * nStep, unit.b.y * nStep};
  std::vector<MOVED> moves;
  for (IProbe* pProbe : a) {
    if (!PlanMove(pProbe, offsetA, pWnd->GetDraw(), pTable, moves)) return FALSE;
  }
  for (IProbe* pProbe : b) {
    if (!PlanMove(pProbe, offsetB, pWnd->GetDraw(), pTable, moves)) return FALSE;
  }
  CQvRef<CUndoMoveProbe> undo(new CUndoMoveProbe(std::move(moves)));
  undo->Redo(m_pInfo);
  // Detach hands the record's reference over to the undo window. Without such a window the move
  // stands and the record is released on return.
  if (IUndoWnd* pUndoWnd = m_pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
  // This rectangle was filled before the move, so it adds the selection's former area to what Redo
  // has repainted.
  pWnd->Invalidate(&rcSelected, TRUE);
  pWnd->SetModifiedFlag(TRUE);
  return TRUE;
}

IFunctionModule* CreateFunctionE_MoveProbe() {
  // Gives null instead of throwing when there is no memory for the object.
  return new (std::nothrow) CFunctionE_MoveProbe();
}
