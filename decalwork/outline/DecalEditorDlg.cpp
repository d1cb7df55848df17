// The component outline editor: its start and end, the outline and component lists and the
// outline's properties.
#include "outline/DecalEditorDlg.h"

#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <ui/BCGPButton.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <algorithm>
#include <cstdlib>

#include "outline/DecalDialogs.h"
#include "outline/PartHeightDlg.h"
#include "res/DecalworkResource.h"

namespace {

// Drives the outline editor from one list whose entries carry the outline's table index as item
// data. BuildRecords groups the components by outline into m_records, FillList turns the outlines
// into list entries, and OnSelChangeDecal reloads the component list, heights, mill inflate and
// preview for the current entry. OnCommand routes control notifications to handlers that change
// the table or the components directly and then call MarkModified. The records have to exist
// before the list is filled, and a handler that moves the selection in code has to call
// OnSelChangeDecal itself.
constexpr int kMaxHeightsShown = 3;

struct ImageButton {
  int nId;
  int nPicture;
  UINT nTip;
};

const ImageButton kImageButtons[] = {
    {IDC_DECALWORK_EDITOR_TOOL_ZOOM, 0, IDS_DECALWORK_TOOL_ZOOM},
    {IDC_DECALWORK_EDITOR_TOOL_MOVE_NODE, 1, IDS_DECALWORK_TOOL_ZOOM + 1},
    {IDC_DECALWORK_EDITOR_TOOL_DELETE_NODE, 2, IDS_DECALWORK_TOOL_ZOOM + 2},
    {IDC_DECALWORK_EDITOR_TOOL_RECT, 3, IDS_DECALWORK_TOOL_ZOOM + 3},
    {IDC_DECALWORK_EDITOR_TOOL_ROUND, 4, IDS_DECALWORK_TOOL_ZOOM + 4},
    {IDC_DECALWORK_EDITOR_SELECT_POINT, 5, IDS_DECALWORK_SELECT_POINT},
    {IDC_DECALWORK_EDITOR_SELECT_RECT, 6, IDS_DECALWORK_SELECT_RECT},
    {IDC_DECALWORK_EDITOR_UNDO, 7, IDS_DECALWORK_UNDO},
    {IDC_DECALWORK_EDITOR_REDO, 8, IDS_DECALWORK_REDO},
    {IDC_DECALWORK_EDITOR_CORNER_BLOCKS, 9, IDS_DECALWORK_CORNER_BLOCKS},
};

// The position in this array is the value of m_nTool, so its order has to agree with the radio
// group that DDX_Radio reads starting at the zoom button.
const int kToolButtons[5] = {IDC_DECALWORK_EDITOR_TOOL_ZOOM, IDC_DECALWORK_EDITOR_TOOL_MOVE_NODE,
                             IDC_DECALWORK_EDITOR_TOOL_DELETE_NODE, IDC_DECALWORK_EDITOR_TOOL_RECT,
                             IDC_DECALWORK_EDITOR_TOOL_ROUND};

CComboBox* Combo(CWnd* pDlg, int nId) {
  return static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
}

}  // namespace

// Grows both arrays together, so an index into parts is also valid in sides. Any nonzero side
// counts as bottom.
void DECAL_EDIT_RECORD::Add(int nPart, BYTE nSide) {
  parts.Add(nPart);
  sides.Add(nSide);
  if (nSide != 0)
    bHasBottom = 1;
  else
    bHasTop = 1;
}

CDecalEditorDlg::CDecalEditorDlg()
    : CDialog(IDD_DECALWORK_DECAL_EDITOR),
      m_moveNode(new CDecalNodeTool(0)),
      m_deleteNode(new CDecalNodeTool(1)),
      m_rectTool(new CFunctionE_AddRectDecalOutline),
      m_roundTool(new CFunctionE_AddCircleDecalOutline) {}

// Defined here rather than in the header because destroying m_imageButtons needs the full
// CBCGPButton type, which the header only forward declares.
CDecalEditorDlg::~CDecalEditorDlg() = default;

void CDecalEditorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Binds m_preview to its window during the first exchange, which CDialog::OnInitDialog triggers;
  // before that the preview has no window handle.
  DDX_Control(pDX, IDC_DECALWORK_EDITOR_PREVIEW, m_preview);
  DDX_CBIndex(pDX, IDC_DECALWORK_EDITOR_OUTLINES, m_nListPos);
  DDX_Text(pDX, IDC_DECALWORK_EDITOR_FIND_TEXT, m_sFind);
  DDX_Check(pDX, IDC_DECALWORK_EDITOR_SHOW_OFF, m_bShowOff);
  DDX_Check(pDX, IDC_DECALWORK_EDITOR_SHOW_SILK, m_bShowSilkscreen);
  DDX_Check(pDX, IDC_DECALWORK_EDITOR_SHOW_MILL, m_bShowMill);
  DDX_Radio(pDX, IDC_DECALWORK_EDITOR_TOOL_ZOOM, m_nTool);
}

// The base call comes first because it binds m_preview. The callbacks and tool targets are set
// before FillList, since FillList selects the first entry and so already runs the whole selection
// change, including TakeUpSurface.
BOOL CDecalEditorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetUpButtons();
  m_preview.SetCallBack(this);
  m_preview.SetFunctionInfo(m_pInfo);
  for (CDecalNodeTool* pTool : {m_moveNode.Get(), m_deleteNode.Get()}) pTool->SetNotify(this);
  m_rectTool->m_target.pNotify = this;
  m_rectTool->m_target.pTable = m_pTable;
  m_roundTool->m_target.pNotify = this;
  m_roundTool->m_target.pTable = m_pTable;
  CRect rect;
  GetWindowRect(&rect);
  // Growing the window by a pixel on each side changes its size, so OnSize runs now that the
  // preview has a window and can be laid out.
  rect.InflateRect(1, 1);
  MoveWindow(&rect);
  CenterWindow();
  BuildRecords();
  FillList();
  CheckRadioButton(IDC_DECALWORK_EDITOR_SELECT_POINT, IDC_DECALWORK_EDITOR_SELECT_RECT,
                   IDC_DECALWORK_EDITOR_SELECT_POINT);
  m_preview.SetSelectMode(0);
  UpdateUndoButtons();
  return TRUE;
}

void CDecalEditorDlg::SetUpButtons() {
  for (const ImageButton& b : kImageButtons) {
    auto pButton = std::make_unique<CBCGPButton>();
    // A button that cannot be subclassed is skipped and its wrapper destroyed. The others are kept
    // in m_imageButtons because each wrapper must live as long as the window it is attached to.
    if (!pButton->SubclassDlgItem(static_cast<UINT>(b.nId), this)) continue;
    pButton->SetImage(OutlineButtonBitmap(b.nPicture), TRUE);
    pButton->SetTooltip(DecalworkString(b.nTip));
    m_imageButtons.push_back(std::move(pButton));
  }
}

// Rebuilds m_records with one slot per table index. A slot stays null where the table gives no
// name, so the index of a record is always the outline's index. Components are then sorted into
// these slots, leaving out deleted ones and, in selected-only mode, unselected ones.
void CDecalEditorDlg::BuildRecords() {
  m_records.clear();
  const int nDecals = m_pTable != nullptr ? m_pTable->GetDecalCount() : 0;
  m_records.resize(static_cast<size_t>(std::max(nDecals, 0)));
  for (int i = 0; i < nDecals; ++i) {
    CString sName;
    if (m_pTable->GetDecalName(i, &sName)) m_records[static_cast<size_t>(i)] = std::make_unique<DECAL_EDIT_RECORD>();
  }
  const int nParts = m_pParts != nullptr ? m_pParts->GetPartCount() : 0;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || (m_bSelectedOnly && !pPart->IsSelected())) continue;
    const int nDecal = pPart->GetDecal();
    // Guards the index access below: a component may have no outline (negative), an index past the
    // table, or one whose slot is null.
    if (nDecal < 0 || nDecal >= nDecals || !m_records[static_cast<size_t>(nDecal)]) continue;
    m_records[static_cast<size_t>(nDecal)]->Add(i, pPart->IsOnBottom() ? 1 : 0);
  }
}

void CDecalEditorDlg::FillList() {
  CComboBox* pList = Combo(this, IDC_DECALWORK_EDITOR_OUTLINES);
  pList->ResetContent();
  for (size_t i = 0; i < m_records.size(); ++i) {
    CString sName;
    if (!m_pTable->GetDecalName(static_cast<int>(i), &sName)) continue;
    DECAL_EDIT_RECORD* pRecord = m_records[i].get();
    // In selected-only mode an outline without a selected component is left out of the list, so
    // the list position and the outline index can differ.
    if (m_bSelectedOnly && (pRecord == nullptr || pRecord->parts.GetSize() == 0)) continue;
    CString sText;
    if (pRecord != nullptr && pRecord->bHasBottom) sText += "[B]";
    if (pRecord != nullptr && pRecord->bHasTop) sText += "[T]";
    const int nEntry = pList->AddString(sText + sName);
    // The outline index travels as item data; CurrentDecal and FindListEntry translate between it
    // and the list position.
    pList->SetItemData(nEntry, static_cast<DWORD_PTR>(i));
  }
  if (pList->GetCount() == 0) return;
  pList->SetCurSel(0);
  OnSelChangeDecal();
}

int CDecalEditorDlg::CurrentDecal() {
  CComboBox* pList = Combo(this, IDC_DECALWORK_EDITOR_OUTLINES);
  const int nPos = pList->GetCurSel();
  if (nPos < 0) return -1;
  return static_cast<int>(pList->GetItemData(nPos));
}

int CDecalEditorDlg::FindListEntry(int nDecal) {
  CComboBox* pList = Combo(this, IDC_DECALWORK_EDITOR_OUTLINES);
  for (int i = 0; i < pList->GetCount(); ++i) {
    if (static_cast<int>(pList->GetItemData(i)) == nDecal) return i;
  }
  return -1;
}

// Creates what is missing, growing the vector if needed, so a valid index never yields null. The
// returned pointer survives later growth because only the unique_ptrs move. Code that merely wants
// to look reads m_records directly and accepts null.
DECAL_EDIT_RECORD* CDecalEditorDlg::Record(int nDecal) {
  if (nDecal < 0) return nullptr;
  if (static_cast<size_t>(nDecal) >= m_records.size()) m_records.resize(static_cast<size_t>(nDecal) + 1);
  auto& pRecord = m_records[static_cast<size_t>(nDecal)];
  if (!pRecord) pRecord = std::make_unique<DECAL_EDIT_RECORD>();
  return pRecord.get();
}

// Without a unit object the plain board value is shown as a whole number.
CString CDecalEditorDlg::Length(long nValue) {
  if (m_pUnitInfo == nullptr) {
    CString s;
    s.Format("%ld", nValue);
    return s;
  }
  return m_pUnitInfo->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}

// UpdateData comes first so that the check box members, such as m_bShowSilkscreen, hold the state
// on screen before they are used. Having no current entry is allowed: the record is then null, the
// component list and heights are emptied and the mill inflate shows 0.
void CDecalEditorDlg::OnSelChangeDecal() {
  UpdateData(TRUE);
  TakeUpSurface();
  const int nDecal = CurrentDecal();
  DECAL_EDIT_RECORD* pRecord = nDecal >= 0 && static_cast<size_t>(nDecal) < m_records.size()
                                   ? m_records[static_cast<size_t>(nDecal)].get()
                                   : nullptr;
  FillParts(pRecord);
  if (m_bShowSilkscreen && nDecal >= 0) BuildOverlay(nDecal);
  ShowHeights(pRecord);
  m_nMillInflate = m_pTable != nullptr && nDecal >= 0 ? m_pTable->GetDecalValue(nDecal) : 0;
  // SetDlgItemText sends EN_CHANGE before it returns, which leads to OnMillInflateChange. The flag
  // stops that handler from parsing the rounded text and storing it as if the user had typed it.
  m_bFillingInflate = true;
  SetDlgItemText(IDC_DECALWORK_EDITOR_MILL_INFLATE, Length(m_nMillInflate));
  m_bFillingInflate = false;
  ShowShapes(nDecal);
  ApplyShowOff();
  UpdateUndoButtons();
}

void CDecalEditorDlg::FillParts(DECAL_EDIT_RECORD* pRecord) {
  CComboBox* pList = Combo(this, IDC_DECALWORK_EDITOR_PARTS);
  pList->ResetContent();
  if (pRecord == nullptr) return;
  for (INT_PTR i = 0; i < pRecord->parts.GetSize(); ++i) {
    IPart* pPart = m_pParts->GetPart(pRecord->parts[i]);
    if (pPart == nullptr) continue;
    CString sName;
    pPart->GetName(&sName);
    pList->AddString(CString(pRecord->sides[i] != 0 ? "[B] " : "[T] ") + sName);
  }
  if (pList->GetCount() > 0) pList->SetCurSel(0);
}

// Collects the distinct heights in the order they are met and shows at most three. Components of
// heights 100, 250, 100, 80 and 60 give four distinct values, so the text holds 100, 250 and 80
// followed by ",...".
void CDecalEditorDlg::ShowHeights(DECAL_EDIT_RECORD* pRecord) {
  std::vector<int> heights;
  for (INT_PTR i = 0; pRecord != nullptr && i < pRecord->parts.GetSize(); ++i) {
    IPart* pPart = m_pParts->GetPart(pRecord->parts[i]);
    if (pPart == nullptr) continue;
    const int nHeight = pPart->GetHeight();
    if (std::find(heights.begin(), heights.end(), nHeight) == heights.end()) heights.push_back(nHeight);
  }
  CString sText;
  for (size_t i = 0; i < heights.size() && i < kMaxHeightsShown; ++i) {
    if (i > 0) sText += ",";
    sText += Length(heights[i]);
  }
  if (heights.size() > kMaxHeightsShown) sText += ",...";
  SetDlgItemText(IDC_DECALWORK_EDITOR_HEIGHT, sText);
}

void CDecalEditorDlg::ShowShapes(int nDecal) {
  DECAL_SHAPES shapes;
  // Cleared first so that no pointer to the previous outline's layer remains when this one has no
  // shapes.
  m_pPadsLayer = nullptr;
  CPtrArray layers;
  if (m_pTable != nullptr && nDecal >= 0 && m_pTable->GetDecalShapes(nDecal, &shapes)) {
    const COLORREF colours[3] = {RGB(0, 0, 255), RGB(0, 128, 0), RGB(255, 0, 0)};
    for (int k = 0; k < 3; ++k) {
      if (shapes.pLayers[k] == nullptr) continue;
      shapes.pLayers[k]->SetPadColor(colours[k]);
      shapes.pLayers[k]->SetLineColor(colours[k]);
    }
    m_pPadsLayer = shapes.pLayers[2];
    // The preview gets the layers in the order 1, 2, 0, with missing ones left out; the colours
    // above go by layer index, not by this order.
    for (int k : {1, 2, 0}) {
      if (shapes.pLayers[k] != nullptr) layers.Add(shapes.pLayers[k]);
    }
  }
  // Also called with an empty array, so that an outline without shapes replaces the previous
  // picture.
  m_preview.SetLayers(layers, nullptr, m_pFactory, 0);
}

void CDecalEditorDlg::OnStep(int nDelta) {
  CComboBox* pList = Combo(this, IDC_DECALWORK_EDITOR_OUTLINES);
  const int nPos = pList->GetCurSel() + nDelta;
  // Stops at both ends instead of wrapping: with 5 entries, Next at position 4 gives 5 and does
  // nothing. The separate test of the selection is needed because no selection is -1, and one step
  // forward would make it a valid-looking 0.
  if (pList->GetCurSel() < 0 || nPos < 0 || nPos >= pList->GetCount()) return;
  // SetCurSel sends no CBN_SELCHANGE, so the reload has to be called explicitly.
  pList->SetCurSel(nPos);
  OnSelChangeDecal();
}

void CDecalEditorDlg::OnFind() {
  UpdateData(TRUE);
  CString sName = m_sFind;
  sName.MakeUpper();
  const int nPart = m_pParts != nullptr ? m_pParts->FindPart(sName) : -1;
  IPart* pPart = nPart >= 0 ? m_pParts->GetPart(nPart) : nullptr;
  // Looks only in the list, so a component whose outline is not listed, as can happen in
  // selected-only mode, ends in the same message as an unknown name.
  const int nEntry = pPart != nullptr ? FindListEntry(pPart->GetDecal()) : -1;
  if (pPart == nullptr || pPart->GetDecal() < 0 || nEntry < 0) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_CAN_NOT_FOUND), MB_OK | MB_ICONINFORMATION);
    return;
  }
  Combo(this, IDC_DECALWORK_EDITOR_OUTLINES)->SetCurSel(nEntry);
  OnSelChangeDecal();
}

// Runs on each change of the text, so half-typed input that does not parse is ignored without a
// message and the stored value stays.
void CDecalEditorDlg::OnMillInflateChange() {
  const int nDecal = CurrentDecal();
  if (m_bFillingInflate || nDecal < 0 || m_pTable == nullptr) return;
  CString sText;
  GetDlgItemText(IDC_DECALWORK_EDITOR_MILL_INFLATE, sText);
  LONG nValue = 0;
  if (!LengthFromText(m_pUnitInfo, sText, &nValue)) return;
  // Text that parses to the stored value, such as an added trailing zero, does not mark the board
  // as modified.
  if (nValue == m_pTable->GetDecalValue(nDecal)) return;
  m_nMillInflate = nValue;
  m_pTable->SetDecalValue(nDecal, nValue);
  MarkModified();
  RedrawPreview();
}

void CDecalEditorDlg::OnApplyToAll() {
  CString sCaption;
  GetDlgItemText(IDC_DECALWORK_EDITOR_APPLY_ALL, sCaption);
  if (AfxMessageBox(sCaption + "?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CString sText;
  GetDlgItemText(IDC_DECALWORK_EDITOR_MILL_INFLATE, sText);
  LONG nValue = 0;
  // The value is parsed before the loop, so invalid text changes none of the outlines.
  if (!LengthFromText(m_pUnitInfo, sText, &nValue, GetDlgItem(IDC_DECALWORK_EDITOR_MILL_INFLATE))) return;
  CComboBox* pList = Combo(this, IDC_DECALWORK_EDITOR_OUTLINES);
  // Walks the list rather than the table: outlines that are not listed keep their value.
  for (int i = 0; i < pList->GetCount(); ++i) m_pTable->SetDecalValue(static_cast<int>(pList->GetItemData(i)), nValue);
  m_nMillInflate = nValue;
  if (pList->GetCount() > 0) MarkModified();
  RedrawPreview();
}

void CDecalEditorDlg::OnSetHeight() {
  const int nDecal = CurrentDecal();
  DECAL_EDIT_RECORD* pRecord = nDecal >= 0 && static_cast<size_t>(nDecal) < m_records.size()
                                   ? m_records[static_cast<size_t>(nDecal)].get()
                                   : nullptr;
  if (pRecord == nullptr || pRecord->parts.GetSize() == 0) return;
  CSetPartHeightDlg dlg(m_pUnitInfo, m_pParts, pRecord->parts);
  Combo(this, IDC_DECALWORK_EDITOR_OUTLINES)
      ->GetLBText(Combo(this, IDC_DECALWORK_EDITOR_OUTLINES)->GetCurSel(), dlg.m_sOutline);
  if (dlg.DoModal() != IDOK) return;
  LONG nHeight = 0;
  // The height is converted once before any component is touched; if that fails, all keep their
  // heights.
  if (!LengthFromUnit(m_pUnitInfo, dlg.m_fHeight, &nHeight)) return;
  for (INT_PTR i = 0; i < pRecord->parts.GetSize(); ++i) {
    IPart* pPart = m_pParts->GetPart(pRecord->parts[i]);
    if (pPart != nullptr) pPart->SetHeight(nHeight);
  }
  ShowHeights(pRecord);
  MarkModified();
}

void CDecalEditorDlg::OnAdvanced() {
  const int nDecal = CurrentDecal();
  if (nDecal < 0 || m_pTable == nullptr) return;
  CDecalAdvancedDlg dlg(m_pUnitInfo);
  POINT pt;
  m_pTable->GetDecalPos(&pt, nDecal);
  dlg.SetPosition(pt);
  if (dlg.DoModal() != IDOK) return;
  const POINT ptNew = dlg.GetPosition();
  // Confirming an unchanged position neither writes to the table nor marks the board as modified.
  if (ptNew.x == pt.x && ptNew.y == pt.y) return;
  m_pTable->SetDecalPos(nDecal, ptNew);
  MarkModified();
  RedrawPreview();
}

void CDecalEditorDlg::OnClearUnused() {
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_DELETE_UNUSED) + "?", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  const int nDecals = m_pTable->GetDecalCount();
  std::vector<char> used(static_cast<size_t>(std::max(nDecals, 0)), 0);
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    // Selection plays no part here, unlike in BuildRecords: an outline used only by unselected
    // components still counts as used.
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    const int nDecal = pPart->GetDecal();
    if (nDecal >= 0 && nDecal < nDecals) used[static_cast<size_t>(nDecal)] = 1;
  }
  IOutputWnd* pOutput = m_pInfo != nullptr ? m_pInfo->GetOutputWnd() : nullptr;
  int nRemoved = 0;
  // Relies on the other outlines keeping their indices after RemoveDecal, because the used flags,
  // the records and the list's item data all go by them.
  for (int i = 0; i < nDecals; ++i) {
    CString sName;
    if (used[static_cast<size_t>(i)] || !m_pTable->GetDecalName(i, &sName)) continue;
    // The output window is cleared and given its heading only at the first removal, so it keeps
    // its old text when nothing is unused.
    if (nRemoved++ == 0 && pOutput != nullptr) {
      pOutput->ResetContent();
      pOutput->OutputText(DecalworkString(IDS_DECALWORK_DELETE_UNUSED), nullptr, nullptr);
    }
    if (pOutput != nullptr) pOutput->OutputText("    " + sName, nullptr, nullptr);
    m_pTable->RemoveDecal(i);
    const int nEntry = FindListEntry(i);
    if (nEntry >= 0) Combo(this, IDC_DECALWORK_EDITOR_OUTLINES)->DeleteString(static_cast<UINT>(nEntry));
  }
  if (nRemoved > 0) {
    // The deletions may have taken the selected entry away, so the view restarts at the first one.
    // If the list is now empty, CurrentDecal returns -1 and the reload empties the fields.
    Combo(this, IDC_DECALWORK_EDITOR_OUTLINES)->SetCurSel(0);
    OnSelChangeDecal();
    MarkModified();
  }
  CString sCount;
  sCount.Format(DecalworkString(IDS_DECALWORK_UNUSED_DELETED_COUNT), nRemoved);
  AfxMessageBox(sCount, MB_OK | MB_ICONINFORMATION);
}

// Sets the flag on the graphic window; without module information or such a window it does
// nothing.
void CDecalEditorDlg::MarkModified() {
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) pView->SetModifiedFlag(TRUE);
}

BOOL CDecalEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId == IDC_DECALWORK_EDITOR_OUTLINES && nCode == CBN_SELCHANGE) {
    OnSelChangeDecal();
    return TRUE;
  }
  if (nId == IDC_DECALWORK_EDITOR_MILL_INFLATE && nCode == EN_CHANGE) {
    OnMillInflateChange();
    return TRUE;
  }
  // The list and edit notifications handled above carry other codes, so they must be tested before
  // this line. From here on only clicks remain, and an id not handled below goes to the base
  // class.
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  for (int i = 0; i < 5; ++i) {
    if (nId != kToolButtons[i]) continue;
    m_nTool = i;
    return TRUE;
  }
  switch (nId) {
    case IDC_DECALWORK_EDITOR_PREVIOUS: OnStep(-1); return TRUE;
    case IDC_DECALWORK_EDITOR_NEXT: OnStep(1); return TRUE;
    case IDC_DECALWORK_EDITOR_FIND: OnFind(); return TRUE;
    case IDC_DECALWORK_EDITOR_APPLY_ALL: OnApplyToAll(); return TRUE;
    case IDC_DECALWORK_EDITOR_SET_HEIGHT: OnSetHeight(); return TRUE;
    case IDC_DECALWORK_EDITOR_ADVANCED: OnAdvanced(); return TRUE;
    case IDC_DECALWORK_EDITOR_CLEAR_UNUSED: OnClearUnused(); return TRUE;
    case IDC_DECALWORK_EDITOR_UNDO: StepSurface(true); return TRUE;
    case IDC_DECALWORK_EDITOR_REDO: StepSurface(false); return TRUE;
    case IDC_DECALWORK_EDITOR_CORNER_BLOCKS: OnCornerBlocks(); return TRUE;
    case IDC_DECALWORK_EDITOR_INFLATE: OnInflate(); return TRUE;
    case IDC_DECALWORK_EDITOR_COMPOSE: OnCompose(); return TRUE;
    case IDC_DECALWORK_EDITOR_DISCOMPOSE: OnDiscompose(); return TRUE;
    case IDC_DECALWORK_EDITOR_OUTPUT: OnOutput(); return TRUE;
    case IDC_DECALWORK_EDITOR_REFER_DB: OnReferDatabase(); return TRUE;
    case IDC_DECALWORK_EDITOR_SELECT_POINT: m_preview.SetSelectMode(0); return TRUE;
    case IDC_DECALWORK_EDITOR_SELECT_RECT: m_preview.SetSelectMode(1); return TRUE;
    case IDC_DECALWORK_EDITOR_SHOW_OFF:
      UpdateData(TRUE);
      ApplyShowOff();
      return TRUE;
    case IDC_DECALWORK_EDITOR_SHOW_MILL:
      UpdateData(TRUE);
      RedrawPreview();
      return TRUE;
    // Needs no UpdateData of its own, since OnSelChangeDecal begins with one before it decides
    // whether to build the overlay.
    case IDC_DECALWORK_EDITOR_SHOW_SILK: OnSelChangeDecal(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CDecalEditorDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  CWnd* pX = GetDlgItem(IDC_DECALWORK_EDITOR_X);
  // Size messages can arrive while the dialog is being created, before the controls exist or the
  // preview is bound.
  if (pX == nullptr || m_preview.GetSafeHwnd() == nullptr) return;
  CRect rcX;
  pX->GetWindowRect(&rcX);
  ScreenToClient(&rcX);
  const int nTextHeight = rcX.Height();
  // For a client area of 800 x 600 and a text height of 20 the preview is 780 x 407 and ends at
  // 565, and the text row starts at 570, leaving a gap of 5. The lower limit of 1 keeps the size
  // positive in a very small window.
  m_preview.MoveWindow(10, 158, std::max(cx - 20, 1), std::max(cy - 173 - nTextHeight, 1));
  const int nTop = cy - 10 - nTextHeight;
  for (int nId : {IDC_DECALWORK_EDITOR_X, IDC_DECALWORK_EDITOR_Y, IDC_DECALWORK_EDITOR_W, IDC_DECALWORK_EDITOR_H,
                  IDC_DECALWORK_EDITOR_MESSAGE}) {
    CWnd* pItem = GetDlgItem(nId);
    CRect rc;
    pItem->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Only the message field stretches to the right margin; the others keep their left edge and
    // width and just move down or up.
    const int nRight = nId == IDC_DECALWORK_EDITOR_MESSAGE ? cx - 10 : rc.right;
    pItem->MoveWindow(rc.left, nTop, std::max(nRight - rc.left, 1), nTextHeight);
  }
}

void CDecalEditorDlg::OnDestroy() {
  if (!m_bClosed) {
    m_bClosed = true;
    // The tools let go of the surface before the dialog drops its own reference to it.
    m_moveNode->SetSurface(nullptr);
    m_deleteNode->SetSurface(nullptr);
    m_surface.Reset();
    m_records.clear();
    for (auto& side : m_overlays) {
      for (auto& layer : side) layer.Reset();
    }
    // A plain pointer that holds no reference, so it is cleared along with the overlays released
    // above.
    m_pOverlay = nullptr;
    for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
      IPart* pPart = m_pParts->GetPart(i);
      if (pPart == nullptr) continue;
      POINT pt;
      pPart->Offset(*pPart->GetCenter(&pt));
    }
  }
  CDialog::OnDestroy();
}
