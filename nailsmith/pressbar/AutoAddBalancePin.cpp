// The automatic press-bar placement command: its settings, and the run that paints both
// sides' keep-out rasters and places press bars and shores on them.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <new>

#include "keepout/BalancePinPlacer.h"
#include "keepout/CellCanvas.h"
#include "keepout/KeepOutPainter.h"
#include "pressbar/AutoPressBarDlg.h"
#include "pressbar/PlacementRun.h"
#include "res/NailsmithResource.h"

namespace {

// Places press bars on the top side and, if wanted, shores on the bottom side, and keeps the
// command's settings in the registry. The constructor loads the settings, OnThreadCommand lets the
// dialog change them and stores them, and Place builds one CBalancePinRun. That run prepares the
// board, reads the listed parts, paints the keep-out rasters, then lets CBalancePinPlacer choose
// cells and call back into AddPin for each pin. The steps share the run's rasters and undo record,
// so their order in Run matters.
struct SETTING_LONG {
  const char* pszName;
  long CFunction_AutoAddBalancePin::*pMember;
};
struct SETTING_INT {
  const char* pszName;
  int CFunction_AutoAddBalancePin::*pMember;
};

// Each string is the registry value name used for both loading and storing, so renaming one loses
// the value a user has saved. The per-type spacing table is in neither list and so is not stored.
constexpr SETTING_LONG kLongSettings[] = {
    {"m_nTopBalanceToBalance", &CFunction_AutoAddBalancePin::m_nTopBalanceToBalance},
    {"m_nBotBalanceToBalance", &CFunction_AutoAddBalancePin::m_nBotBalanceToBalance},
    {"m_nHolePinSafty", &CFunction_AutoAddBalancePin::m_nHolePinSafty},
    {"m_nFootPadSafty", &CFunction_AutoAddBalancePin::m_nFootPadSafty},
    {"m_nNearRadio", &CFunction_AutoAddBalancePin::m_nNearRadio},
};
constexpr SETTING_INT kIntSettings[] = {
    {"m_iTopProbeNo", &CFunction_AutoAddBalancePin::m_iTopProbeNo},
    {"m_iBotProbeNo", &CFunction_AutoAddBalancePin::m_iBotProbeNo},
    {"m_bIgnoreTP", &CFunction_AutoAddBalancePin::m_bIgnoreTP},
    {"m_bIgnoreMH", &CFunction_AutoAddBalancePin::m_bIgnoreMH},
    {"m_bIgnorePinPart", &CFunction_AutoAddBalancePin::m_bIgnorePinPart},
};

// The step of one side in cells: the pin's diameter plus the larger of its type's probe
// spacing and the side's setting. A type that cannot be looked up counts as 0 and 0.
int64_t StepCells(IProbeDB* pDB, IZoom* pZoom, int nType, long nSetting) {
  PROBE_TYPE_ENTRY type;
  if (!pDB->GetProbeType(PROBE_KIND_ASSIST, nType, &type)) {
    type.nSize = 0;
    type.nTopSize = 0;
    type.nProbeSpacing = 0;
  }
  // Example: a type spacing of 20 and a side setting of 30 give a gap of 30; with a pin diameter
  // of 40 the step is 70 board units, which is then turned into cells.
  const int64_t nGap = std::max<int64_t>(type.nProbeSpacing, nSetting);
  return LengthToCells(pZoom, nGap + PinDiameter(type));
}

// One placement: the rasters of both sides, the pins it makes and its undo record.
class CBalancePinRun {
public:
  // A negative nShoreType means that no shores are wanted; PaintSides then leaves the bottom
  // raster unpainted.
  CBalancePinRun(CFunction_AutoAddBalancePin& module, IFunctionModuleInfo* pInfo, int nShoreType)
      : m_module(module), m_pInfo(pInfo), m_nShoreType(nShoreType) {}

  void Run();

private:
  bool Prepare();
  bool ReadPartList();
  void PaintSides();
  void PlacePins();
  IProbe* AddPin(IIctPhysicLayer* pLayer, int nType, POINT cell, vx::FormatString<const char*, const char*> format);
  void Finish();

  CFunction_AutoAddBalancePin& m_module;
  IFunctionModuleInfo* m_pInfo;
  int m_nShoreType;
  PLACEMENT_BOARD m_board;
  CQvRef<IDib> m_top;
  // Stays null when the board has no bottom copper layer; PaintSides and PlacePins test it before
  // using it.
  CQvRef<IDib> m_bottom;
  CArray<int, int> m_aListed;
  CQvRef<CUndoAddOrDeleteFeature> m_undo;
  int m_nBars = 0;
  int m_nShores = 0;
  bool m_bStopped = false;
};

void CBalancePinRun::Run() {
  if (IOutputWnd* pOut = m_pInfo->GetOutputWnd()) pOut->ResetContent();
  OutputLine(m_pInfo, "---" + NailsmithString(IDS_NAILSMITH_AUTO_PRESS_BAR) + "---");
  OutputLine(m_pInfo, NailsmithString(IDS_NAILSMITH_INITIALIZE));
  if (!Prepare()) {
    OutputLine(m_pInfo, NailsmithString(IDS_NAILSMITH_FAILURE));
    return;
  }
  OutputLine(m_pInfo, NailsmithString(IDS_NAILSMITH_GET_INFORMATION));
  // No failure line is written here, as ReadPartList has already shown a message box.
  if (!ReadPartList()) return;
  PaintSides();
  m_undo = CQvRef<CUndoAddOrDeleteFeature>(new CUndoAddOrDeleteFeature(NailsmithString(IDS_NAILSMITH_AUTO_PRESS_BAR)));
  OutputLine(m_pInfo, NailsmithString(IDS_NAILSMITH_BEGIN_ADDING));
  PlacePins();
  Finish();
}

bool CBalancePinRun::Prepare() {
  if (!PreparePlacementBoard(m_pInfo, m_board)) return false;
  m_top = NewPlacementRaster(m_board.size);
  if (!m_top) return false;
  // A board without a bottom layer is still accepted; it simply has no bottom raster.
  if (m_board.pBottom == nullptr) return true;
  m_bottom = NewPlacementRaster(m_board.size);
  return static_cast<bool>(m_bottom);
}

bool CBalancePinRun::ReadPartList() {
  CString sList;
  // The list of press-bar parts is kept in the board data's comment text, which the press-bar part
  // setting command writes. An empty text means no listed parts and is not an error.
  m_board.pRoot->GetComment(&sList);
  if (sList.IsEmpty()) return true;
  if (ParsePressBarPartList(sList, m_aListed, m_board.pRoot->GetPartManager())) return true;
  AfxMessageBox(NailsmithString(IDS_NAILSMITH_PRESS_LIST_INVALID), MB_OK | MB_ICONSTOP);
  return false;
}

void CBalancePinRun::PaintSides() {
  CKeepOutPainter painter;
  KEEP_OUT_RULES rules;
  rules.pSide = m_board.pTop;
  rules.pOtherSide = m_board.pBottom;
  rules.nType = m_module.m_iTopProbeNo;
  rules.pTypeSpacing = &m_module.m_aTypeSpacing;
  rules.nPadClearance = static_cast<int>(m_module.m_nFootPadSafty);
  rules.nHoleClearance = static_cast<int>(m_module.m_nHolePinSafty);
  rules.pListedParts = &m_aListed;
  rules.bIgnoreTestPoints = m_module.m_bIgnoreTP;
  rules.bIgnoreMechanical = m_module.m_bIgnoreMH;
  rules.bIgnoreThroughHole = m_module.m_bIgnorePinPart;
  painter.Paint(m_top.Get(), m_board.zoom.Get(), m_board.outline.Get(), m_pInfo, rules);
  if (!m_bottom || m_nShoreType < 0) return;
  // The same rules are reused for the bottom: the sides swap, the type becomes the shore's and the
  // part list is dropped, while clearances, type spacings and ignore options carry over from the
  // top.
  rules.pSide = m_board.pBottom;
  rules.pOtherSide = m_board.pTop;
  rules.nType = m_nShoreType;
  rules.pListedParts = nullptr;
  painter.Paint(m_bottom.Get(), m_board.zoom.Get(), m_board.outline.Get(), m_pInfo, rules);
}

IProbe* CBalancePinRun::AddPin(IIctPhysicLayer* pLayer, int nType, POINT cell,
                               vx::FormatString<const char*, const char*> format) {
  // Turns the cell into board coordinates in place, so the pin position and the output line below
  // are both taken from board units.
  m_board.zoom->DPtoLP(&cell);
  IProbe* pPin = pLayer->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, nType, cell);
  if (pPin == nullptr) return nullptr;
  pPin->SetInUnit(TRUE);
  // Only a pin that was really created reaches the undo record; Finish uses the record's count to
  // tell whether the board changed.
  m_undo->PushFeature(pPin);
  CString sLine;
  sLine.Format(format, static_cast<const char*>(UnitText(m_pInfo, cell.x)),
               static_cast<const char*>(UnitText(m_pInfo, cell.y)));
  OutputLine(m_pInfo, sLine, pLayer, pPin);
  return pPin;
}

void CBalancePinRun::PlacePins() {
  IProbeDB* pDB = m_board.pRoot->GetProbeDB();
  IZoom* pZoom = m_board.zoom.Get();
  const int64_t nTopStep = StepCells(pDB, pZoom, m_module.m_iTopProbeNo, m_module.m_nTopBalanceToBalance);
  const int64_t nBotStep = StepCells(pDB, pZoom, m_nShoreType, m_module.m_nBotBalanceToBalance);
  // A radius below a tenth of a cell makes no stencil: a shore then stands only under its bar.
  const CDistanceStencil stencil(m_module.m_nNearRadio > 0 ? LengthToCells(pZoom, m_module.m_nNearRadio) : 0);
  CCellCanvas top = CanvasOf(m_top.Get());
  // Without a bottom raster this just copies the top canvas to fill the variable; the placer gets
  // a null pointer instead of it.
  CCellCanvas bottom = m_bottom ? CanvasOf(m_bottom.Get()) : top;
  CBalancePinPlacer placer(top, m_bottom ? &bottom : nullptr, nTopStep, nBotStep, stencil);
  CBalancePinPlacer::CALLBACKS callbacks;
  // The counters rise only when AddPin returns a pin, so the closing T and B totals leave out
  // cells where creation failed.
  callbacks.onBar = [&](POINT cell) {
    if (AddPin(m_board.pTop, m_module.m_iTopProbeNo, cell, "--X%s Y%s") != nullptr) ++m_nBars;
  };
  callbacks.onShore = [&](POINT cell) {
    if (AddPin(m_board.pBottom, m_nShoreType, cell, "   --X%s Y%s") != nullptr) ++m_nShores;
  };
  callbacks.stopRequested = [&]() {
    IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
    if (pWnd == nullptr || !pWnd->IsStopDoing()) return false;
    OutputLine(m_pInfo, NailsmithString(IDS_NAILSMITH_USER_STOP));
    return true;
  };
  // A false result from Run is taken as a stop; the pins placed until then stay on the board and
  // Finish still records them for undo.
  m_bStopped = !placer.Run(callbacks);
}

void CBalancePinRun::Finish() {
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  if (m_undo->GetFeatureCount() > 0) {
    // Detach hands the record over to the undo window, so m_undo must not be used after this.
    if (IUndoWnd* pUndo = m_pInfo->GetUndoWnd()) pUndo->Add(m_undo.Detach());
    if (pWnd != nullptr) {
      pWnd->SetModifiedFlag(TRUE);
      pWnd->Invalidate(nullptr, TRUE);
    }
  }
  if (m_bStopped) return;
  CString sDone;
  sDone.Format("%s(T%d, B%d)", static_cast<const char*>(NailsmithString(IDS_NAILSMITH_DONE)), m_nBars, m_nShores);
  OutputLine(m_pInfo, sDone);
}

}  // namespace

CFunction_AutoAddBalancePin::CFunction_AutoAddBalancePin() {
  if (HKEY hKey = IReg::GetRegLoadKey(kAutoAddBalancePinKey); hKey != nullptr) {
    for (const SETTING_LONG& setting : kLongSettings) {
      // The value is read into a local first, so an entry that cannot be loaded leaves the member
      // as it was.
      LONG nValue = 0;
      if (IReg::RegLoadLong(hKey, setting.pszName, nValue)) this->*setting.pMember = nValue;
    }
    for (const SETTING_INT& setting : kIntSettings) IReg::RegLoadInt(hKey, setting.pszName, this->*setting.pMember);
    ::RegCloseKey(hKey);
  }
  // Taken after loading and before any dialog, so that later stores can be compared with the
  // settings the command started with.
  m_startOptions = Options();
}

CFunction_AutoAddBalancePin::~CFunction_AutoAddBalancePin() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_AutoAddBalancePin::Options() const {
  COptionValues options(kAutoAddBalancePinKey);
  for (const SETTING_LONG& setting : kLongSettings) {
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  }
  for (const SETTING_INT& setting : kIntSettings) {
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  }
  return options;
}

void CFunction_AutoAddBalancePin::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  BOOL bBottomSide = TRUE;
  if (!ShowAutoPressBarDlg(*this, pInfo, bBottomSide)) return;
  // Capped before storing, so that the saved value and the one this run uses are the same.
  m_nNearRadio = std::min(m_nNearRadio, kMostNearRadio);
  Options().StoreConfirmed(m_startOptions);
  Place(pInfo, bBottomSide);
}

void CFunction_AutoAddBalancePin::Place(IFunctionModuleInfo* pInfo, BOOL bBottomSide) {
  // Passing -1 turns the shores off for this run while m_iBotProbeNo keeps the user's choice.
  CBalancePinRun(*this, pInfo, bBottomSide ? m_iBotProbeNo : -1).Run();
}

void CFunction_AutoAddBalancePin::GetDoingDescription(CString& sDescription) {
  sDescription = NailsmithString(IDS_NAILSMITH_AUTO_BALANCE_DOING);
}

void CFunction_AutoAddBalancePin::GetStopText(CString& sCaption, CString& sText) {
  sCaption = NailsmithString(IDS_NAILSMITH_ERROR);
  sText = NailsmithString(IDS_NAILSMITH_USER_STOP);
}

IFunctionModule* CreateFunction_AutoAddBalancePin() {
  return new (std::nothrow) CFunction_AutoAddBalancePin();
}
