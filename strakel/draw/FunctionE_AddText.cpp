// The text tool.
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <strakel/FunctionE_AddText.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/TextOptionDlg.h>
#include <strakel/UndoAddOrDeleteFeature.h>

namespace {

// Lets the user set up a text in a dialog, carry it with the cursor and place it on a graphic or
// mill layer. ShowDlg fills m_pText and makes it float, Moving keeps it at the cursor, and a left
// click puts it down. A right click or leaving the tool goes through OnExitEdit, which has
// DoAddText copy the text into the layer. DrawMove draws the text while it floats and OnDraw once
// it is put down, with m_bFloating choosing between them. The settings are loaded from the
// registry on construction and stored again through Options.
constexpr COLORREF kFeedback = RGB(0, 255, 0);

}  // namespace

CFunctionE_AddText::CFunctionE_AddText(const CString& sRegKey)
    : m_sRegKey(sRegKey.IsEmpty() ? CString("Vexa-Cam\\Strakel\\AddText") : sRegKey) {
  HKEY hKey = IReg::GetRegLoadKey(m_sRegKey);
  LoadEnvionment(hKey);
  if (hKey != nullptr) ::RegCloseKey(hKey);
  m_bGrid = TRUE;
  // Taken after loading, so that later stores are measured against the values this tool started
  // with.
  m_startOptions = Options();
}

CFunctionE_AddText::~CFunctionE_AddText() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunctionE_AddText::Options() const {
  COptionValues options(m_sRegKey);
  SaveEnvionment(options);
  return options;
}

// The defaults go in first, so each setting has a value even when the key could not be opened and
// hKey is null.
void CFunctionE_AddText::LoadEnvionment(HKEY hKey) {
  m_nFontWeight = 1000;
  m_nFontHeight = 10000;
  m_nAngle = 0;
  m_nFont = 0;
  m_bMirror = FALSE;
  m_nHorzJust = 0;
  m_nVertJust = 0;
  m_cr = RGB(0, 0, 0);
  m_nRowSpace = 0;
  if (hKey == nullptr) return;
  IReg::RegLoadInt(hKey, "m_nFontWeight", m_nFontWeight);
  IReg::RegLoadInt(hKey, "m_nFontHeight", m_nFontHeight);
  IReg::RegLoadInt(hKey, "m_nAngle", m_nAngle);
  IReg::RegLoadInt(hKey, "m_nFont", m_nFont);
  IReg::RegLoadInt(hKey, "m_bMirror", m_bMirror);
  IReg::RegLoadInt(hKey, "m_nHorzJust", m_nHorzJust);
  IReg::RegLoadInt(hKey, "m_nVertJust", m_nVertJust);
  DWORD nColor = m_cr;
  if (IReg::RegLoadDWord(hKey, "m_cr", nColor)) m_cr = nColor;
  IReg::RegLoadInt(hKey, "m_nRowSpace", m_nRowSpace);
}

// The value names must stay the same as in LoadEnvionment, or a stored setting would not be found
// again. The casts keep the bit pattern of negative numbers: -1 goes out as 0xFFFFFFFF.
void CFunctionE_AddText::SaveEnvionment(COptionValues& options) const {
  options.DWord("m_nFontWeight", static_cast<DWORD>(m_nFontWeight));
  options.DWord("m_nFontHeight", static_cast<DWORD>(m_nFontHeight));
  options.DWord("m_nAngle", static_cast<DWORD>(m_nAngle));
  options.DWord("m_nFont", static_cast<DWORD>(m_nFont));
  options.DWord("m_bMirror", static_cast<DWORD>(m_bMirror));
  options.DWord("m_nHorzJust", static_cast<DWORD>(m_nHorzJust));
  options.DWord("m_nVertJust", static_cast<DWORD>(m_nVertJust));
  options.DWord("m_cr", m_cr);
  options.DWord("m_nRowSpace", static_cast<DWORD>(m_nRowSpace));
}

int CFunctionE_AddText::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_TEXT);
  return 1;
}

void CFunctionE_AddText::OnCommand(IFunctionModuleInfo* pInfo) {
  CMoveFunctionModule::OnCommand(pInfo);
  ShowDlg(pInfo);
}

void CFunctionE_AddText::ShowDlg(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  const double fScale = pUnitInfo->GetUnitScale(kCurrentUnit);
  CTextOptionDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_pVectorFont = pInfo->GetGraphicData()->GetVectorFont();
  // The members hold board units while the dialog works in the current unit. With a scale of 1000,
  // a height of 10000 is shown as 10 and multiplied back on OK.
  dlg.m_dHeight = m_nFontHeight / fScale;
  dlg.m_dWeight = m_nFontWeight / fScale;
  dlg.m_dRowSpace = m_nRowSpace / fScale;
  // The dialog knows quarter turns only: index 3 stands for 270. The division drops a remainder,
  // so a loaded angle of 100 becomes index 1 and is 90 after OK.
  dlg.m_nAngleIndex = m_nAngle / 90;
  dlg.m_nFont = m_nFont;
  dlg.m_bMirror = m_bMirror;
  dlg.m_nHorzJust = m_nHorzJust;
  dlg.m_nVertJust = m_nVertJust;
  dlg.m_crColor = m_cr;
  // Cancelling leaves the settings and any text already held by the tool untouched.
  if (dlg.DoModal() != IDOK) return;
  m_nFontHeight = IMath::Long(dlg.m_dHeight * fScale);
  m_nFontWeight = IMath::Long(dlg.m_dWeight * fScale);
  m_nRowSpace = IMath::Long(dlg.m_dRowSpace * fScale);
  m_nAngle = dlg.m_nAngleIndex * 90;
  m_nFont = dlg.m_nFont;
  m_bMirror = dlg.m_bMirror;
  m_nHorzJust = dlg.m_nHorzJust;
  m_nVertJust = dlg.m_nVertJust;
  m_cr = dlg.m_crColor;
  Options().StoreConfirmed(m_startOptions);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (!m_pText) m_pText.Reset(pFactory->CreateText());
  if (!m_pDraw) {
    m_pDraw.Reset(pFactory->CreateDraw());
    m_pDraw->SetLineWidthStyle(2);
  }
  // A text put down before is replaced: its place on the screen is repainted.
  if (!m_bFloating) InvalidateText(pInfo);
  // The text begins without a position; Moving gives it one as soon as m_ptCur is set.
  const POINT unset = {kUnset, kUnset};
  m_pText->Set(dlg.m_sText, &unset, m_nFontHeight, m_nFontWeight, m_nAngle, m_nFont, m_bMirror ? 1 : 0,
               static_cast<BYTE>(m_nHorzJust), static_cast<BYTE>(m_nVertJust));
  TEXT_ATTR attr;
  // The row space is not among the arguments of Set, so the attributes are read, changed in that
  // one field and written back whole.
  m_pText->GetAttr(&attr);
  attr.nRowSpace = m_nRowSpace;
  m_pText->SetAttr(&attr);
  m_bFloating = 1;
}

void CFunctionE_AddText::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  if (!m_bFloating || !m_pText || IsUnset(m_ptCur)) return;
  TEXT_ATTR attr;
  m_pText->GetAttr(&attr);
  attr.x = m_ptCur.x;
  attr.y = m_ptCur.y;
  m_pText->SetAttr(&attr);
}

void CFunctionE_AddText::InvalidateText(IFunctionModuleInfo* pInfo) {
  if (!m_pText) return;
  RECT rect;
  m_pText->GetRectByDCode(&rect, nullptr);
  pInfo->GetGraphicWnd()->Invalidate(&rect, TRUE);
}

void CFunctionE_AddText::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (!m_pText || IsUnset(m_ptCur)) return;
  DrawMove(pInfo, pDC);
  // Invalidated twice, before and after the position changes, so that both the old and the new
  // place are repainted.
  InvalidateText(pInfo);
  TEXT_ATTR attr;
  m_pText->GetAttr(&attr);
  attr.x = m_ptCur.x;
  attr.y = m_ptCur.y;
  m_pText->SetAttr(&attr);
  InvalidateText(pInfo);
  // Cleared before the closing DrawMove, which therefore no longer draws the text; from here on
  // OnDraw does.
  m_bFloating = 0;
  DrawMove(pInfo, pDC);
}

// An object with an empty string counts as no content. OnExitEdit relies on this when it blanks
// the text but keeps the object.
int CFunctionE_AddText::HasContent() {
  if (!m_pText) return 0;
  CString sText;
  return m_pText->GetText(&sText)->IsEmpty() ? 0 : 1;
}

int CFunctionE_AddText::ResetContent(IFunctionModuleInfo*) {
  if (!m_pText) return 0;
  m_pText.Reset();
  return 1;
}

int CFunctionE_AddText::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint) {
  if (!HasContent()) {
    m_ptCur = {kUnset, kUnset};
    return 0;
  }
  // This call does the adding. It blanks the text after a successful add, and also drops one that
  // still floats, so content left afterwards means that the layer did not take it.
  OnExitEdit(pInfo, pDC);
  // A text that could not be added stays put down: nothing typed is lost.
  if (HasContent()) return 1;
  DrawMove(pInfo, pDC);
  ResetContent(pInfo);
  pInfo->GetGraphicWnd()->NormalEditState();
  return 1;
}

void CFunctionE_AddText::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  // The feedback goes; the text itself stays with the tool.
  CEditFunctionModuleObj::OnExitEdit(pInfo, pDC);
  if (!m_pText) return;
  // A floating text was never put down and is discarded instead of being added.
  if (m_bFloating || !HasContent()) {
    m_pText->SetText("");
    return;
  }
  if (!DoAddText(pInfo, m_pText.Get())) return;
  InvalidateText(pInfo);
  m_pText->SetText("");
}

int CFunctionE_AddText::DoAddText(IFunctionModuleInfo* pInfo, IText* pText) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  IText* pNew = nullptr;
  switch (addtool::KindOf(pLayer)) {
    case LAYER_KIND_GRAPHIC:
      pNew = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer))->AddText();
      break;
    case LAYER_KIND_MILL:
      pNew = pInfo->GetCreateGraphicObj()->CreateText();
      static_cast<IMillLayer*>(pLayer)->AddRemark(pNew);
      break;
    default: return 0;
  }
  // The layer gets an object of its own, so m_pText can be blanked or reused afterwards. The
  // colour is set after the copy, so that the copy cannot overwrite it.
  pNew->CopyFrom(pText);
  pNew->SetColor(m_cr);
  pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  AddUndoInfo(pInfo, pNew);
  return 1;
}

void CFunctionE_AddText::AddUndoInfo(IFunctionModuleInfo* pInfo, IText* pNew) {
  addtool::CommitOne(pInfo, pNew);
}

// Callers must have checked m_pText and m_pDraw, as both are used here without a test. The old pen
// is selected back before the local one is destroyed, because a GDI pen must not be deleted while
// a device context holds it.
void CFunctionE_AddText::DrawText(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CPen pen(PS_SOLID, 1, kFeedback);
  CPen* pOldPen = pDC->SelectObject(&pen);
  m_pDraw->DrawText(pDC, pInfo->GetGraphicWnd()->GetZoom(), m_pText.Get(), kFeedback);
  pDC->SelectObject(pOldPen);
}

void CFunctionE_AddText::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCur) || !m_bFloating || !m_pText || !m_pDraw) return;
  DrawText(pInfo, pDC);
}

void CFunctionE_AddText::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::OnDraw(pInfo, pDC);
  if (m_bFloating || !m_pText || !m_pDraw) return;
  DrawText(pInfo, pDC);
}
