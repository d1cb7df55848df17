// The mill Z legend tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_AddMillZBrushRemark.h>

#include "dialog/InputParameterDlg.h"
#include "draw/AddToolSupport.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

// A stored length, kept only when it is a usable one.
void LoadLength(HKEY hKey, const char* sName, LONG& nValue) {
  LONG nStored = 0;
  // A missing entry, a zero or a negative number leaves nValue untouched, so the caller's default
  // stays in force.
  if (IReg::RegLoadLong(hKey, sName, nStored) && nStored > 0) nValue = nStored;
}

}  // namespace

const char* const CFunctionE_AddMillZBrushRemark::REG_KEY = "Vexa-Cam\\Strakel\\AddMillZBrushRemark";

CFunctionE_AddMillZBrushRemark::CFunctionE_AddMillZBrushRemark() {
  // Each setting is read on its own, so one bad entry costs only that setting its stored value.
  // Without the key, all the members keep their initial values.
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    LoadLength(hKey, "m_nItemHeight", m_nItemHeight);
    LoadLength(hKey, "m_szBlock.cx", m_szBlock.cx);
    LoadLength(hKey, "m_szBlock.cy", m_szBlock.cy);
    LoadLength(hKey, "m_nTextSpace", m_nTextSpace);
    int nColumns = 0;
    if (IReg::RegLoadInt(hKey, "m_nColNum", nColumns) && nColumns >= 1) m_nColNum = nColumns;
    ::RegCloseKey(hKey);
  }
  // Taken after loading, so the baseline handed to the store calls is what this session started
  // with, not the built-in defaults.
  m_startOptions = Options();
}

CFunctionE_AddMillZBrushRemark::~CFunctionE_AddMillZBrushRemark() {
  Options().StoreChanged(m_startOptions);
}

// The value names here must match the ones the constructor reads. A name changed in one place only
// would be written but never loaded again.
COptionValues CFunctionE_AddMillZBrushRemark::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_nItemHeight", static_cast<DWORD>(m_nItemHeight));
  options.DWord("m_szBlock.cx", static_cast<DWORD>(m_szBlock.cx));
  options.DWord("m_szBlock.cy", static_cast<DWORD>(m_szBlock.cy));
  options.DWord("m_nTextSpace", static_cast<DWORD>(m_nTextSpace));
  options.DWord("m_nColNum", static_cast<DWORD>(m_nColNum));
  return options;
}

int CFunctionE_AddMillZBrushRemark::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_Z_REMARK) + ":" + StrakelString(IDS_SET_PARAMETER_KEY);
  return 1;
}

IMillLayer* CFunctionE_AddMillZBrushRemark::GetWorkLayer(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  // The kind is checked before the cast, so a current layer of another kind gives null and callers
  // must test for it.
  return addtool::KindOf(pLayer) == LAYER_KIND_MILL ? static_cast<IMillLayer*>(pLayer) : nullptr;
}

void CFunctionE_AddMillZBrushRemark::SetPrototype(int nUnit) {
  // The prototype stays at the origin. OnLButtonDown gives each placed copy its own position.
  const POINT start{0, 0};
  const POINT pane{m_szBlock.cx, m_szBlock.cy};
  m_pPrototype->Set(&start, m_nItemHeight, &pane, m_nTextSpace, nUnit, m_nColNum, 0);
}

void CFunctionE_AddMillZBrushRemark::MeasureLegend() {
  // Cleared first, so a missing layer or prototype leaves a zero size, which DrawMove takes as
  // nothing to draw.
  m_nWidth = 0;
  m_nHeight = 0;
  if (!m_pLayer || !m_pPrototype) return;
  RECT rect;
  m_pPrototype->GetRect(&rect, m_pLayer.Get());
  // The absolute value makes the size independent of which edge is larger: a top of 800 and a
  // bottom of 0 still give a height of 800.
  m_nWidth = std::abs(rect.right - rect.left);
  m_nHeight = std::abs(rect.bottom - rect.top);
}

void CFunctionE_AddMillZBrushRemark::InputPara(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInputParameterDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  // The unit is held by the prototype and not among the stored settings, so the prototype must
  // exist before this method runs.
  dlg.m_nUnits = m_pPrototype->GetUnit();
  dlg.m_fRowHeight = addtool::DisplayLength(pUnitInfo, m_nItemHeight);
  dlg.m_fBlockWidth = addtool::DisplayLength(pUnitInfo, m_szBlock.cx);
  dlg.m_fBlockHeight = addtool::DisplayLength(pUnitInfo, m_szBlock.cy);
  dlg.m_fTextSpace = addtool::DisplayLength(pUnitInfo, m_nTextSpace);
  dlg.m_nColumn = m_nColNum;
  if (dlg.DoModal() != IDOK) return;
  LONG nRow = 0, nWidth = 0, nHeight = 0, nSpace = 0;
  // All four lengths are converted into locals before a member is written. If one conversion
  // fails, the settings and the prototype stay as they were, just as after Cancel.
  if (!addtool::BoardLength(pUnitInfo, dlg.m_fRowHeight, nRow) ||
      !addtool::BoardLength(pUnitInfo, dlg.m_fBlockWidth, nWidth) ||
      !addtool::BoardLength(pUnitInfo, dlg.m_fBlockHeight, nHeight) ||
      !addtool::BoardLength(pUnitInfo, dlg.m_fTextSpace, nSpace))
    return;
  m_nItemHeight = nRow;
  m_szBlock = SIZE{nWidth, nHeight};
  m_nTextSpace = nSpace;
  m_nColNum = dlg.m_nColumn;
  Options().StoreConfirmed(m_startOptions);
  // The unit comes from the dialog, while the other values are read from the members, so those
  // must be assigned first.
  SetPrototype(dlg.m_nUnits);
}

void CFunctionE_AddMillZBrushRemark::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  if (!m_pPrototype) {
    m_pPrototype.Reset(pInfo->GetCreateGraphicObj()->CreateMillZBrushRemark());
    // The legend's unit list starts at the display unit (inch, mm, mil).
    SetPrototype(static_cast<int>(pInfo->GetUnitInfo()->GetUnit()));
    // The prototype is filled before the dialog opens, because InputPara reads its unit and a
    // cancelled dialog must still leave a complete legend to place.
    InputPara(pInfo);
    // If a layer is already held and is still the current one, the early return below would skip
    // the measuring, so it is done here.
    if (m_pLayer) MeasureLegend();
  }
  IMillLayer* pLayer = GetWorkLayer(pInfo);
  if (pLayer == m_pLayer.Get()) return;
  // A null layer also gets here when the current layer stops being a mill layer. MeasureLegend
  // then zeroes the size and no box is drawn.
  m_pLayer = CQvRef<IMillLayer>::Share(pLayer);
  MeasureLegend();
}

void CFunctionE_AddMillZBrushRemark::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if ((m_nWidth == 0 && m_nHeight == 0) || IsUnset(m_ptCur) || !m_pLayer) return;
  // The cursor sits at the left edge and at the larger y. With the cursor at (1000, 5000) and a
  // legend of 300 by 800, the box runs from x 1000 to 1300 and from y 4200 to 5000.
  CRect box(m_ptCur.x, m_ptCur.y - m_nHeight, m_ptCur.x + m_nWidth, m_ptCur.y);
  pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&box);
  pDC->Rectangle(&box);
}

void CFunctionE_AddMillZBrushRemark::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint, bool) {
  IMillLayer* pLayer = GetWorkLayer(pInfo);
  if (!m_pPrototype || pLayer == nullptr || IsUnset(m_ptCur)) return;
  // A clone goes into the layer, so the prototype stays with the tool and the next click can place
  // another legend.
  auto* pCopy = static_cast<IMillZBrushRemark*>(m_pPrototype->Clone());
  pCopy->SetPosition(m_ptCur);
  pLayer->AddRemark(pCopy);
  addtool::CommitOne(pInfo, pCopy);
  addtool::InvalidateFeature(pInfo, pCopy, pLayer);
}

int CFunctionE_AddMillZBrushRemark::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  // A space counts as handled even before the first move has made the prototype; other keys return
  // 0.
  if (nChar != ' ' || !m_pPrototype) return nChar == ' ';
  // This call still uses the old width and height, the one after MeasureLegend the new ones. The
  // pair must enclose the size change, or one of the two boxes would have the wrong size.
  DrawMove(pInfo, pDC);
  InputPara(pInfo);
  MeasureLegend();
  DrawMove(pInfo, pDC);
  return 1;
}

int CFunctionE_AddMillZBrushRemark::ResetContent(IFunctionModuleInfo*) {
  if (!m_pLayer) return 0;
  // The prototype and its settings are kept, so the next move does not open the dialog again.
  // Dropping the layer makes that move differ from the held one and measure afresh.
  m_pLayer.Reset();
  m_nWidth = 0;
  m_nHeight = 0;
  return 1;
}
