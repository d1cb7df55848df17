// The add-probe tool: its dialog, the cursor drawing, the click and the line alignment.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeRecords.h>
#include <ui/Wnd.h>

#include <cmath>
#include <new>

#include "addprobe/AddProbeDlg.h"
#include "addprobe/AddProbeSupport.h"
#include "probe/ToolPanel.h"
#include "res/NailsmithResource.h"

namespace {

constexpr UINT kSpaceBar = 32;
constexpr int kOutlineWidths = 1;

// The library-wide pad clearance of assistant pins; the tool loads and stores it.
int g_nFootPadSafty = kDefaultFootPadSafty;

// Narrows the search at the cursor to the two kinds of object whose ends EndPoints can read.
BOOL AcceptLineOrSlot(IFeature* pObject, void*) {
  const int nType = pObject->GetTypeCode();
  return nType == OBJ_LINE || nType == OBJ_DRLSLOT ? TRUE : FALSE;
}

// The two end points of a line or drilled slot.
bool EndPoints(IFeature* pObject, POINT& p1, POINT& p2) {
  if (auto* pLine = dynamic_cast<ILine*>(pObject)) {
    pLine->GetBegin(&p1);
    pLine->GetEnd(&p2);
    return true;
  }
  if (auto* pSlot = dynamic_cast<IDrlSlot*>(pObject)) {
    pSlot->GetBegin(&p1);
    pSlot->GetEnd(&p2);
    return true;
  }
  // p1 and p2 are left unset here, so a caller must test the result before using them.
  return false;
}

// The direction of the line from p1 to p2, 0 to under 180 degrees.
float LineAngle(const POINT& p1, const POINT& p2) {
  // A vertical line would divide by zero below. Two equal points also end up here and give 90.
  if (p1.x == p2.x) return 90.0f;
  // The differences are taken in 64 bits, because two coordinates far apart can differ by more
  // than a LONG holds.
  double fAngle = std::atan(static_cast<double>(static_cast<long long>(p1.y) - p2.y) /
                            static_cast<double>(static_cast<long long>(p1.x) - p2.x)) *
                  IMath::RAD_TO_DEG;
  // The arctangent lies between -90 and 90. A slope of -1 gives -45, which becomes 315 here and
  // 135 in the next step; a slope of 1 stays at 45.
  if (fAngle < 0) fAngle += 360;
  if (fAngle >= 180) fAngle -= 180;
  return static_cast<float>(fAngle);
}

}  // namespace

CFunctionE_AddOtherProbe::CFunctionE_AddOtherProbe() {
  m_bGrid = TRUE;
  // The load must come before the snapshot: Options() reads the global, so the other way round
  // m_startOptions would hold the value from before the load.
  g_nFootPadSafty = LoadFootPadSafty();
  m_startOptions = Options();
}

CFunctionE_AddOtherProbe::~CFunctionE_AddOtherProbe() {
  // The window is destroyed while its dialog object still exists; the delete below also accepts a
  // null pointer.
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->DestroyWindow();
  delete m_pDlg;
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunctionE_AddOtherProbe::Options() const {
  COptionValues options(kAddOtherProbeKey);
  options.DWord("m_nFootPadSafty", static_cast<DWORD>(g_nFootPadSafty));
  return options;
}

int CFunctionE_AddOtherProbe::GetFootPadSafty() {
  return g_nFootPadSafty;
}

void CFunctionE_AddOtherProbe::SetFootPadSafty(int nValue) {
  // A negative clearance is held at 0. The value only changes in memory here;
  // StoreConfirmedOptions or the destructor passes it on to be stored.
  g_nFootPadSafty = nValue < 0 ? 0 : nValue;
}

void CFunctionE_AddOtherProbe::StoreConfirmedOptions() {
  Options().StoreConfirmed(m_startOptions);
}

int CFunctionE_AddOtherProbe::GetCommandStr(CString& sText) {
  sText = NailsmithString(IDS_NAILSMITH_ADD_PROBE_CMD);
  return 1;
}

void CFunctionE_AddOtherProbe::OnCommand(IFunctionModuleInfo* pInfo) {
  CMoveFunctionModule::OnCommand(pInfo);
  ShowDlg(pInfo);
}

void CFunctionE_AddOtherProbe::ShowDlg(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (m_pDlg != nullptr) {
    // OnExitEdit only hides the dialog, so a later command finds it here. It gets the current
    // probe database, unit and host, and its type list is filled again before it shows.
    m_pDlg->m_pProbeDB = pRoot != nullptr ? pRoot->GetProbeDB() : nullptr;
    m_pDlg->m_pUnitInfo = pInfo->GetUnitInfo();
    m_pDlg->m_pTool = this;
    m_pDlg->m_pInfo = pInfo;
    m_pDlg->FillTypes();
    m_pDlg->ShowWindow(SW_SHOW);
    return;
  }
  m_pDlg = new CAddProbeDlg;
  m_pDlg->m_pProbeDB = pRoot != nullptr ? pRoot->GetProbeDB() : nullptr;
  m_pDlg->m_pUnitInfo = pInfo->GetUnitInfo();
  m_pDlg->m_pPartManager = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  m_pDlg->m_pTool = this;
  m_pDlg->m_pInfo = pInfo;
  if (!m_pDlg->CreateModeless()) {
    // Going back to null keeps the null tests of the other methods true and lets the next command
    // try again.
    delete m_pDlg;
    m_pDlg = nullptr;
    return;
  }
  m_pDlg->ShowWindow(SW_SHOW);
  // Only a new dialog is placed in the corner; one that is shown again is not moved.
  PlaceAtViewCorner(*m_pDlg, pInfo);
}

void CFunctionE_AddOtherProbe::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->ShowWindow(SW_HIDE);
  CMoveFunctionModule::OnExitEdit(pInfo, pDC);
}

int CFunctionE_AddOtherProbe::ResetContent(IFunctionModuleInfo*) {
  return 0;
}

void CFunctionE_AddOtherProbe::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  if (m_pDlg == nullptr) {
    ResetContent(pInfo);
    return;
  }
  // The dialog's choice is copied on each cursor move, so the ghost follows a changed type or
  // matrix from the next move on. Without a selection both become -1, and DrawMove then draws no
  // ghost.
  if (!m_pDlg->GetSelectedType(&m_nKind, &m_nType)) m_nKind = m_nType = -1;
  const bool bMatrix = m_pDlg->m_bMatrix != 0;
  // With the matrix off, counts of 1 and steps of 0 make the cell loops of drawing, checking and
  // creating run exactly once.
  m_nCountX = bMatrix ? m_pDlg->m_nMatrixCountX : 1;
  m_nCountY = bMatrix ? m_pDlg->m_nMatrixCountY : 1;
  m_nStepX = bMatrix ? m_pDlg->m_nMatrixStepX : 0;
  m_nStepY = bMatrix ? m_pDlg->m_nMatrixStepY : 0;
}

// DrawMove and OnLButtonDown both take their position and angle from here, so a probe lands where
// its ghost is drawn. With alignment off, or for a type without a usable frame, it is the cursor
// point at angle 0.
float CFunctionE_AddOtherProbe::PlacementAt(IFunctionModuleInfo* pInfo, POINT* pPos) {
  *pPos = m_ptCur;
  RECT rcFrame;
  if (!m_bAlign || !GetSpecialRect(pInfo, &rcFrame)) return 0.0f;
  AlignPoint(pPos, &rcFrame);
  return m_fAlignAngle;
}

void CFunctionE_AddOtherProbe::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IProbeDB* pDB = addprobe::ProbeDBOf(pInfo);
  if (m_nKind == -1 || m_nType == -1 || IsUnset(m_ptCur) || pWnd == nullptr || pDB == nullptr) return;
  POINT pos;
  const float fAngle = PlacementAt(pInfo, &pos);
  if (!m_ghost) m_ghost = CQvRef<IProbe>(pInfo->GetCreateGraphicObj()->CreateProbe());
  if (!m_ghost) return;
  // The ghost is created once and reused, so it needs the current type each time it is drawn.
  m_ghost->Init(pos, m_nKind, m_nType);
  m_ghost->SetAngle(fAngle);
  IDraw* pDraw = pWnd->GetDraw();
  // The style belongs to the window's draw object and not to the ghost, so it is saved here and
  // put back after drawing.
  const int nStyle = pDraw->GetLineWidthStyle();
  pDraw->SetLineWidthStyle(kOutlineWidths);
  const bool bPressBar =
      m_nKind == PROBE_KIND_ASSIST && pDB->GetAssistTestType(m_nKind, m_nType) == addprobe::kPressBarType;
  // DrawGhostAt gets this setting inverted: the ghost's spacing takes an extra call only while the
  // view's own setting is off. Press bars have a setting of their own.
  const BOOL bRingsShown = bPressBar ? pDraw->GetPressBarSpaceVisible() : pDraw->GetProbeSpaceVisible();
  // Types tied to a component are drawn once whatever the matrix says, because AddProbeAt also
  // places just one of them.
  const bool bSingle = IsConnectType(pInfo, m_nKind, m_nType) || (m_nCountX <= 1 && m_nCountY <= 1);
  if (bSingle) {
    DrawGhostAt(pInfo, pDC, pos, !bRingsShown);
  } else {
    for (int i = 0; i < m_nCountX; ++i)
      for (int j = 0; j < m_nCountY; ++j)
        DrawGhostAt(pInfo, pDC, addprobe::Cell(pos, i, j, m_nStepX, m_nStepY), !bRingsShown);
    // The loops leave the ghost at the last cell, so it is moved back to the first.
    m_ghost->SetPosition(pos);
  }
  pDraw->SetLineWidthStyle(nStyle);
}

void CFunctionE_AddOtherProbe::DrawGhostAt(IFunctionModuleInfo* pInfo, CDC* pDC, const POINT& pos, BOOL bRings) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  m_ghost->SetPosition(pos);
  pDraw->DrawProbe(pDC, pWnd->GetZoom(), m_ghost.Get());
  if (bRings) pDraw->DrawProbeSpace(pDC, pWnd->GetZoom(), m_ghost.Get());
}

void CFunctionE_AddOtherProbe::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint, bool) {
  if (IsUnset(m_ptCur) || m_pDlg == nullptr) return;
  int nKind = -1;
  int nType = -1;
  IProbeDB* pDB = addprobe::ProbeDBOf(pInfo);
  if (!m_pDlg->GetSelectedType(&nKind, &nType) || pDB == nullptr) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_NO_PIN_TYPE));
    return;
  }
  CString sName;
  pDB->GetProbeTypeName(&sName, nKind, nType);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd != nullptr && !pWnd->GetDraw()->GetNameVisible2(sName)) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_PROBE_NOT_VISIBLE));
    return;
  }
  POINT pos;
  const float fAngle = PlacementAt(pInfo, &pos);
  int nErr = ADD_ERR_NONE;
  // Null with ADD_ERR_NONE means that the user declined the force question, so no message follows.
  if (AddProbeAt(pInfo, &pos, fAngle, &nErr, nullptr, nullptr, -1, -1) != nullptr || nErr == ADD_ERR_NONE) return;
  CString sText;
  AfxMessageBox(*FormatAddError(&sText, nErr, CString()));
}

int CFunctionE_AddOtherProbe::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar != kSpaceBar) return 0;
  // This call must come before m_bAlign changes, so that it draws the ghost at its old position
  // and angle; the call below draws it with the new state.
  if (pDC != nullptr) DrawMove(pInfo, pDC);
  if (m_bAlign)
    m_bAlign = FALSE;
  else
    AlignToLine(pInfo);
  if (pDC != nullptr) DrawMove(pInfo, pDC);
  return 1;
}

// Gives the extent of the type's special hole relative to the probe's position. Only a single
// assistant pin with a non-empty extent has one; in all other cases AlignToLine does nothing and
// PlacementAt ignores the alignment.
BOOL CFunctionE_AddOtherProbe::GetSpecialRect(IFunctionModuleInfo* pInfo, RECT* pFrame) {
  if (m_nCountX > 1 || m_nCountY > 1 || m_nKind != PROBE_KIND_ASSIST || m_nType < 0) return FALSE;
  IProbeDB* pDB = addprobe::ProbeDBOf(pInfo);
  PROBE_TYPE_ENTRY entry;
  if (pDB == nullptr || !pDB->GetProbeType(m_nKind, m_nType, &entry) || !entry.pSpecialHole) return FALSE;
  const RECT& rc = entry.pSpecialHole->rcExtent;
  if (rc.left >= rc.right || rc.top >= rc.bottom) return FALSE;
  *pFrame = rc;
  return TRUE;
}

void CFunctionE_AddOtherProbe::AlignToLine(IFunctionModuleInfo* pInfo) {
  RECT rcFrame;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (!GetSpecialRect(pInfo, &rcFrame) || pWnd == nullptr || IsUnset(m_ptLogic)) return;
  IDraw::PT_OBJ_INFO info;
  info.pfnFilter = AcceptLineOrSlot;
  POINT pt = m_ptLogic;
  POINT p1;
  POINT p2;
  if (!pWnd->GetDraw()->QueryPoint(pInfo->GetGraphicData(), &pt, FALSE, &info) || info.pObject == nullptr ||
      !EndPoints(info.pObject, p1, p2))
    return;
  m_fAlignAngle = LineAngle(p1, p2);
  // Turned back by its own angle the line lies level, so one y and a range of x describe it.
  // Rounding can leave the two ends at slightly different heights, hence the midpoint.
  IMath::Rotate(&p1, -static_cast<double>(m_fAlignAngle));
  IMath::Rotate(&p2, -static_cast<double>(m_fAlignAngle));
  m_nAlignY = Midpoint(p1.y, p2.y);
  m_nAlignMinX = p1.x < p2.x ? p1.x : p2.x;
  m_nAlignMaxX = p1.x < p2.x ? p2.x : p1.x;
  m_bAlign = TRUE;
}

void CFunctionE_AddOtherProbe::AlignPoint(POINT* pPos, const RECT* pFrame) const {
  IMath::Rotate(pPos, -static_cast<double>(m_fAlignAngle));
  // The frame is set against the line on the cursor's side. With the line at 1000 and a frame from
  // -50 to 50, a y of 1200 becomes 1050, which puts the top edge on 1000; a y of 900 becomes 950,
  // with the bottom edge there.
  pPos->y = pPos->y > m_nAlignY ? SatSub(m_nAlignY, pFrame->top) : SatSub(m_nAlignY, pFrame->bottom);
  // Keeps the frame between the line's ends. For a line from 0 to 500 and a frame from -50 to 50,
  // an x of 20 becomes 50 and 480 becomes 450. If the frame overhangs both ends, the lower end
  // decides. The sums are 64-bit so that they cannot overflow.
  if (static_cast<long long>(pPos->x) + pFrame->left < m_nAlignMinX)
    pPos->x = SatSub(m_nAlignMinX, pFrame->left);
  else if (static_cast<long long>(pPos->x) + pFrame->right > m_nAlignMaxX)
    pPos->x = SatSub(m_nAlignMaxX, pFrame->right);
  IMath::Rotate(pPos, static_cast<double>(m_fAlignAngle));
}

IFunctionModule* CreateFunctionE_AddOtherProbe() {
  // The result is null when there is no memory for the tool, so the caller has to test it.
  return new (std::nothrow) CFunctionE_AddOtherProbe();
}
