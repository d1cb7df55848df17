// The D-code pane.
#include <common/BoardUnits.h>
#include <stagehand/DCodeManagerBar.h>

#include "DCodeList.h"
#include "ToolDialogs.h"
#include "UndoTableStep.h"
#include "host/UiHandOver.h"
#include "res/DCodePaneResources.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPreviewWnd.h>
#include <IUnitInfo.h>
#include <stagehand/LayerTableCopy.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <gdi/DC.h>
#include <ui/BCGPToolBar.h>
#include <ui/CmdTarget.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>
#include <ui/Menu.h>
#include <ui/PaintDC.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Shows the apertures or tools of the focus layer as list rows and turns toolbar, menu and
// double-click commands into undoable table edits. SetFocusLayer holds a reference and calls
// Update, which picks the columns for the layer kind and refills the list. A row's item data holds
// its table number, 0 for the total row, and m_colors runs parallel to the rows. Edits act on the
// layer list's current layer: keep the old table in a step, change the table, commit the step,
// refresh. Refresh and selection calls first hand themselves to the UI thread. The default tool
// values are loaded at construction and stored at destruction.
constexpr UINT kApertureListId = 1;
constexpr const char* kDCodeBarRegPath = "Vexa-Cam\\Stagehand\\DCodeManagerBar";
// The highest D-code number an aperture table holds.
constexpr int kMaxDCode = 99999;
// The five doubles are stored times this factor.
constexpr LONG kDoubleScale = 2;
// Settings outside these bounds are not believed: the defaults stay.
constexpr double kMaxSetting = 1.0e7;

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

CString Real(double f) {
  CString s;
  s.Format("%.2f", f);
  return s;
}

// A length in the user's unit, or the bare number while no unit is known.
CString Length(IUnitInfo* pUnit, long n) {
  return pUnit ? pUnit->ValueToString(n, kCurrentUnit, kUnitDecimals, FALSE, FALSE) : Number(static_cast<int>(n));
}

// Starts from the "undefined" text and asks the table for a name only when the number's flag is 0.
CString ShapeName(IDCodeManager* pTable, int n) {
  CString sShape = StagehandString(IDS_DCODE_UNDEFINED);
  if (pTable->GetDCodeFlag(n) == 0) pTable->GetDCodeName(n, &sShape);
  return sShape;
}

// The closing "--" row that carries the totals; uncoloured.
int AddTotalRow(CDCodeManagerBar::CDCodeList& list) {
  // Item data 0 marks the row as no real entry, so GetSelNo gives 0 for it and the commands refuse
  // it. The colour pushed below keeps m_colors as long as the list.
  const int nRow = list.InsertItem(list.GetItemCount(), "--");
  list.SetItemData(nRow, 0);
  list.m_colors.push_back(static_cast<COLORREF>(-1));
  return nRow;
}

// The scope makes this module's resources current while the box is shown and ends when the
// function returns.
int AskUser(const CString& sText, UINT nType) {
  CResourceScope scope(StagehandResources());
  return AfxMessageBox(sText, nType);
}

bool IsGraphicOrTest(int nKind) {
  return nKind == LAYER_KIND_GRAPHIC || nKind == LAYER_KIND_TEST;
}

// Walks every live feature of a graphic layer.
template <class FN>
void ForEachLiveFeature(IPhysicLayer* pLayer, FN fn) {
  // GetNext both returns a feature and moves the position on, so it is called once per pass; index
  // -1 ends a logic layer. Deleted features stay in the list with a flag and are skipped, as are
  // null entries.
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (pFeature && !pFeature->IsDeleted()) fn(pFeature);
    }
  }
}

// The walk cannot be stopped early, so once a use is found the remaining features merely skip the
// comparison. The class is tested before the cast because other features are not IGraphicFeature
// objects.
bool IsDCodeUsed(IPhysicLayer* pLayer, int n) {
  bool bUsed = false;
  ForEachLiveFeature(pLayer, [&](IFeature* pFeature) {
    bUsed = bUsed || (pFeature->GetFeatureClass() == FEATURE_GRAPHIC &&
                      static_cast<IGraphicFeature*>(pFeature)->GetDCode() == n);
  });
  return bUsed;
}

// The layer must be a drill or a mill layer: whatever is not a drill layer is cast to a mill layer
// without a further check.
bool IsToolUsed(ILayer* pLayer, int n) {
  if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
    auto* pDrill = static_cast<IDrlLayer*>(pLayer);
    for (int i = 0; i < pDrill->GetFeatureCount(); ++i) {
      IDrlFeature* pFeature = pDrill->GetFeature(i);
      if (pFeature && !pFeature->IsDeleted() && pFeature->GetTool() == n) return true;
    }
    return false;
  }
  auto* pMill = static_cast<IMillLayer*>(pLayer);
  for (int i = 0; i < pMill->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pMill->GetFeature(i);
    if (pFeature && !pFeature->IsDeleted() && pFeature->GetTool() == n) return true;
  }
  return false;
}

// A setting read from the registry when it is there and believable.
void LoadDouble(HKEY hKey, const char* pszName, double& fValue) {
  // The caller's default survives unless the value is present, finite and within 1.0e7 either way.
  // A stored 3.0e7 for m_fF, for example, leaves it at 200.0.
  double f = 0;
  if (IReg::RegLoadDouble(hKey, pszName, f, kDoubleScale) && std::isfinite(f) && std::fabs(f) <= kMaxSetting)
    fValue = f;
}

// The lower bound depends on the setting: the Z step must be at least 1, while Z may be negative.
// A value outside the bounds leaves the default in place.
void LoadLength(HKEY hKey, const char* pszName, long& nValue, long nMin) {
  LONG n = 0;
  if (IReg::RegLoadLong(hKey, pszName, n) && n >= nMin && n <= static_cast<LONG>(kMaxSetting)) nValue = n;
}

// A cell as the saved list writes it.
std::string SavedCell(CString s) {
  // Two-line headings such as "Pad\n" plus the count word are joined into one, since a line break
  // would split the saved row. An empty cell becomes "*", so no column in the file is blank.
  s.Remove('\n');
  s.TrimRight();
  return s.IsEmpty() ? "*" : std::string(s.GetString());
}

/// The live features of a drill or mill layer per tool number (1 to nCount - 1); the total.
template <class TLayer>
int CountToolUses(TLayer* pLayer, int nCount, std::vector<int>& counts) {
  // Slot 0 stays unused, so with nCount 4 the tools are 1 to 3. A feature with tool 0 or 4 enters
  // neither the counts nor the total, which also keeps the index in range.
  counts.assign(static_cast<size_t>(nCount), 0);
  int nTotal = 0;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    auto* pFeature = pLayer->GetFeature(i);
    const int t = pFeature && !pFeature->IsDeleted() ? pFeature->GetTool() : 0;
    if (t < 1 || t >= nCount) continue;
    ++counts[static_cast<size_t>(t)];
    ++nTotal;
  }
  return nTotal;
}

// A new table step that has kept the layer's table as it is now.
CQvRef<CUndoTableStep> NewTableStep(UINT nTip, IFunctionModuleInfo* pInfo, ILayer* pLayer) {
  // Call this before touching the table, since the step can bring back only what it has kept. If
  // the user then cancels, the caller drops the uncommitted step. pInfo must not be null.
  CQvRef<CUndoTableStep> pStep(new CUndoTableStep(StagehandString(nTip), pInfo->GetCreateGraphicObj()));
  pStep->KeepBefore(pLayer);
  return pStep;
}

}  // namespace

// Commands with the same condition share an update handler: sorting and default colours need a
// drill layer, while new, edit and remove-unused need just a current layer. The two notification
// entries depend on the list being created with kApertureListId.
BEGIN_MESSAGE_MAP(CDCodeManagerBar, CBCGPDockingControlBar)
ON_COMMAND(ID_DCODE_SORT_TOOL, OnSortTool)
ON_COMMAND(ID_DCODE_NEW, OnNewDt)
ON_COMMAND(ID_DCODE_REMOVE, OnRemoveDt)
ON_COMMAND(ID_DCODE_REMOVE_UNUSED, OnRemoveUnuseDt)
ON_COMMAND(ID_DCODE_EDIT, OnEditDt)
ON_COMMAND(ID_DCODE_SAVE, OnSaveDt)
ON_COMMAND(ID_DCODE_APPLY_COLOR, OnApplyDrlDefaultCr)
ON_UPDATE_COMMAND_UI(ID_DCODE_SORT_TOOL, OnUpdateSortTool)
ON_UPDATE_COMMAND_UI(ID_DCODE_APPLY_COLOR, OnUpdateSortTool)
ON_UPDATE_COMMAND_UI(ID_DCODE_NEW, OnUpdateNewDt)
ON_UPDATE_COMMAND_UI(ID_DCODE_EDIT, OnUpdateNewDt)
ON_UPDATE_COMMAND_UI(ID_DCODE_REMOVE_UNUSED, OnUpdateNewDt)
ON_UPDATE_COMMAND_UI(ID_DCODE_REMOVE, OnUpdateRemoveDt)
ON_UPDATE_COMMAND_UI(ID_DCODE_SAVE, OnUpdateSaveDt)
ON_NOTIFY(LVN_ITEMCHANGED, kApertureListId, OnItemchanged)
ON_NOTIFY(NM_DBLCLK, kApertureListId, OnDblclkList)
END_MESSAGE_MAP()

CDCodeManagerBar::CDCodeManagerBar()
    : m_pList(std::make_unique<CDCodeList>()), m_pToolBar(std::make_unique<CBCGPToolBar>()) {
  LoadEnvionment();
}

CDCodeManagerBar::~CDCodeManagerBar() {
  // Options are written first, then the references are released. OnDestroy sets these pointers to
  // null after its own Release, so nothing is released twice when the window was destroyed
  // earlier.
  SaveEnvionment();
  if (m_pFocusLayer) m_pFocusLayer->Release();
  if (m_pPreviewPad) m_pPreviewPad->Release();
  if (m_pPreviewTestPad) m_pPreviewTestPad->Release();
}

void CDCodeManagerBar::LoadEnvionment() {
  // The defaults come first, and the registry then replaces those values that pass the checks in
  // LoadDouble and LoadLength.
  m_fF = 200.0;
  m_fXY_F = 2500.0;
  m_fS = 6000.0;
  m_fB = 0.0;
  m_fH = 3000.0;
  m_nZStep = IMath::Long(2 * UNITS_PER_MM);
  m_nZ = 0;
  if (HKEY hKey = IReg::GetRegLoadKey(kDCodeBarRegPath); hKey != nullptr) {
    LoadLength(hKey, "m_nZStep", m_nZStep, 1);
    LoadDouble(hKey, "m_fF", m_fF);
    LoadDouble(hKey, "m_fXY_F", m_fXY_F);
    LoadDouble(hKey, "m_fS", m_fS);
    LoadDouble(hKey, "m_fB", m_fB);
    LoadDouble(hKey, "m_fH", m_fH);
    LoadLength(hKey, "m_nZ", m_nZ, -static_cast<long>(kMaxSetting));
    RegCloseKey(hKey);
  }
  // Taken after loading, so that SaveEnvionment can tell which values have changed since.
  m_startOptions = Options();
}

void CDCodeManagerBar::SaveEnvionment() {
  Options().StoreChanged(m_startOptions);
}

// The names and the double scale must match those used in LoadEnvionment, or a value is lost or
// comes back scaled. With factor 2, for instance, 200.0 is stored as 400.
COptionValues CDCodeManagerBar::Options() const {
  COptionValues options(kDCodeBarRegPath);
  options.DWord("m_nZStep", static_cast<DWORD>(m_nZStep));
  options.Double("m_fF", m_fF, kDoubleScale);
  options.Double("m_fXY_F", m_fXY_F, kDoubleScale);
  options.Double("m_fS", m_fS, kDoubleScale);
  options.Double("m_fB", m_fB, kDoubleScale);
  options.Double("m_fH", m_fH, kDoubleScale);
  // The cast keeps the bit pattern of a negative Z, so -5 is stored as 4294967291; loading reads
  // the value into a signed LONG.
  options.DWord("m_nZ", static_cast<DWORD>(m_nZ));
  return options;
}

int CDCodeManagerBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  CResourceScope scope(StagehandResources());
  // Single selection is relied on below: the code asks for the first selected row and takes it as
  // the whole selection.
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  if (!m_pList->Create(dwStyle, CRect(0, 0, 0, 0), this, kApertureListId)) return -1;
  m_pList->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  Update_Column(LAYER_KIND_GRAPHIC);
  const DWORD dwBarStyle = (AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS | CBRS_FLYBY) & ~static_cast<DWORD>(CBRS_GRIPPER);
  // A missing toolbar does not stop the pane from being created, unlike a missing list;
  // AdjustLayout then gives the toolbar a height of 0.
  if (m_pToolBar->Create(this, dwBarStyle, IDR_DCODE_BAR) && m_pToolBar->LoadToolBar(IDR_DCODE_BAR, 0, 0, TRUE)) {
    m_pToolBar->SetBarStyle(m_pToolBar->GetBarStyle() &
                            ~static_cast<DWORD>(CBRS_GRIPPER | CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT |
                                                CBRS_BORDER_BOTTOM));
    // With the pane as owner and routing through the frame switched off, button commands and their
    // update requests arrive in this class's message map.
    m_pToolBar->SetOwner(this);
    m_pToolBar->SetRouteCommandsViaFrame(FALSE);
  }
  AdjustLayout();
  return 0;
}

void CDCodeManagerBar::OnDestroy() {
  // The list is emptied while its window still exists, and the references are dropped now so that
  // the pane does not keep a layer alive until its destructor runs.
  if (m_pList->GetSafeHwnd()) m_pList->DeleteAllItems();
  m_pList->m_colors.clear();
  if (m_pFocusLayer) m_pFocusLayer->Release();
  m_pFocusLayer = nullptr;
  if (m_pPreviewPad) m_pPreviewPad->Release();
  if (m_pPreviewTestPad) m_pPreviewTestPad->Release();
  m_pPreviewPad = nullptr;
  m_pPreviewTestPad = nullptr;
  CBCGPDockingControlBar::OnDestroy();
}

void CDCodeManagerBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  AdjustLayout();
}

void CDCodeManagerBar::AdjustLayout() {
  // A size message can arrive while the base class is still creating the pane, before the list has
  // a window.
  if (GetSafeHwnd() == nullptr || m_pList->GetSafeHwnd() == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = m_pToolBar->GetSafeHwnd() ? m_pToolBar->CalcFixedLayout(FALSE, TRUE).cy : 0;
  if (m_pToolBar->GetSafeHwnd()) m_pToolBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), h, SWP_NOZORDER);
  // One pixel is left free around the list for the frame drawn in OnPaint. In a client area of 200
  // by 300 with a toolbar 28 high, the list goes to (1, 29) and measures 198 by 270.
  m_pList->SetWindowPos(nullptr, rc.left + 1, rc.top + h + 1, rc.Width() - 2, rc.Height() - h - 2, SWP_NOZORDER);
}

void CDCodeManagerBar::OnPaint() {
  CPaintDC dc(this);
  if (m_pList->GetSafeHwnd() == nullptr) return;
  CRect rc;
  m_pList->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // Growing the list's rectangle by one pixel puts the frame exactly on the margin left by
  // AdjustLayout.
  rc.InflateRect(1, 1);
  dc.Draw3dRect(rc, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
}

void CDCodeManagerBar::OnContextMenu(CWnd*, CPoint point) {
  CResourceScope scope(StagehandResources());
  CMenu menu;
  if (!menu.LoadMenu(IDR_DCODE_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == nullptr) return;
  CCmdUI state;
  state.m_nID = ID_DCODE_APPLY_COLOR;
  const bool bDrill = CurrentLayer() && CurrentLayer()->GetLayerKind() == LAYER_KIND_DRILL;
  pPopup->EnableMenuItem(ID_DCODE_APPLY_COLOR, bDrill ? MF_ENABLED : MF_GRAYED);
  // TPM_RETURNCMD gives the choice back as a result and sends no WM_COMMAND, so the handler is
  // called directly below. The point is already in screen coordinates, as the menu expects.
  const UINT nCmd = pPopup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, point.x, point.y, this);
  if (nCmd == ID_DCODE_APPLY_COLOR && bDrill) OnApplyDrlDefaultCr();
}

// Gives a borrowed pointer, or null when a link in the chain is missing or no layer is current. A
// non-null result therefore proves that m_pInfo, its graphic data and the layer list exist, and
// the edit methods rely on that without testing again.
ILayer* CDCodeManagerBar::CurrentLayer() const {
  IGraphicData* pData = m_pInfo ? m_pInfo->GetGraphicData() : nullptr;
  ILayerList* pList = pData ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  const int nCurrent = pList->GetCurrentLayerIndex();
  return nCurrent < 0 ? nullptr : pList->GetLayer(nCurrent);
}

void CDCodeManagerBar::SetFocusLayer(ILayer* pLayer) {
  // True means the call was carried out on the UI thread and nothing is left to do here. The
  // lambda captures by reference, so the handover has to finish before this function returns.
  if (vx::HandedToUiThread([&] { SetFocusLayer(pLayer); })) return;
  if (m_pList->GetSafeHwnd()) m_pList->DeleteAllItems();
  m_pList->m_colors.clear();
  if (m_pFocusLayer) m_pFocusLayer->Release();
  m_pFocusLayer = pLayer;
  // Without a layer the list stays empty under the headings it already had, because Update is not
  // reached.
  if (pLayer == nullptr) return;
  // Balanced by the Release in the next SetFocusLayer, in OnDestroy or in the destructor.
  pLayer->AddRef();
  Update();
}

ILayer* CDCodeManagerBar::GetFocusLayer() {
  return m_pFocusLayer;
}

// The order matters: rows go before the columns change, the columns must exist before cells are
// filled, and widening needs the finished texts. A layer kind that is none of the four gets no
// columns and no rows.
void CDCodeManagerBar::Update() {
  if (vx::HandedToUiThread([&] { Update(); })) return;
  if (m_pList->GetSafeHwnd() == nullptr) return;
  m_pList->DeleteAllItems();
  m_pList->m_colors.clear();
  if (m_pFocusLayer == nullptr) {
    Update_Column(LAYER_KIND_GRAPHIC);
    WidenColumnsToText(*m_pList);
    return;
  }
  const int nKind = m_pFocusLayer->GetLayerKind();
  Update_Column(nKind);
  if (IsGraphicOrTest(nKind)) Update_DCodeManager();
  if (nKind == LAYER_KIND_DRILL) Update_DrlLayer();
  if (nKind == LAYER_KIND_MILL) Update_MillLayer();
  // Selecting the first row makes the list send LVN_ITEMCHANGED, which brings up the preview for
  // graphic and test layers. An earlier selection is not restored.
  if (m_pList->GetItemCount() > 0) m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The widths above are the least: headings, shapes and sizes read whole in the language shown.
  WidenColumnsToText(*m_pList);
  m_pList->RedrawCells();
}

void CDCodeManagerBar::Update_Column(int nKind) {
  // The headings are rebuilt only when the layer kind changes, so refilling for the same kind
  // costs no column work.
  if (nKind == m_nColumnKind) return;
  m_nColumnKind = nKind;
  // Deleting from the last column down keeps the remaining indexes valid.
  for (int i = m_pList->GetColumnCount() - 1; i >= 0; --i) m_pList->DeleteColumn(i);
  struct Column {
    CString sTitle;
    int nFormat;
    int nWidth;
  };
  const CString sCount = StagehandString(IDS_DCODE_COL_COUNT);
  const CString sTool = StagehandString(IDS_DCODE_COL_TOOL);
  const CString sSize = StagehandString(IDS_DCODE_COL_SIZE);
  std::vector<Column> columns;
  // The fill methods and UpdateSelNo address cells by column number, so a column inserted or moved
  // here needs the same change there. For drills, for example, F is column 3 and Z is column 7.
  if (IsGraphicOrTest(nKind)) {
    columns = {{StagehandString(IDS_DCODE_COL_DCODE), LVCFMT_RIGHT, 30},
               {StagehandString(IDS_DCODE_COL_SHAPE), LVCFMT_LEFT, 50},
               {StagehandString(IDS_DCODE_COL_WIDTH), LVCFMT_RIGHT, 50},
               {StagehandString(IDS_DCODE_COL_HEIGHT), LVCFMT_RIGHT, 50},
               {"Pad\n" + sCount, LVCFMT_RIGHT, 60}};
    if (nKind == LAYER_KIND_GRAPHIC) columns.push_back({"Line\n" + sCount, LVCFMT_RIGHT, 60});
  } else if (nKind == LAYER_KIND_DRILL) {
    columns = {{sTool, LVCFMT_RIGHT, 40}, {sSize, LVCFMT_RIGHT, 50}, {sCount, LVCFMT_RIGHT, 50},
               {"F", LVCFMT_RIGHT, 50},   {"S", LVCFMT_RIGHT, 60},   {"B", LVCFMT_RIGHT, 50},
               {"H", LVCFMT_RIGHT, 50},   {"Z", LVCFMT_RIGHT, 50}};
  } else if (nKind == LAYER_KIND_MILL) {
    columns = {{sTool, LVCFMT_RIGHT, 40},
               {sSize, LVCFMT_RIGHT, 50},
               {sCount, LVCFMT_RIGHT, 50},
               {"Z_F", LVCFMT_RIGHT, 50},
               {"XY_F", LVCFMT_RIGHT, 60},
               {"S", LVCFMT_RIGHT, 60},
               {StagehandString(IDS_DCODE_COL_ZSTEP), LVCFMT_RIGHT, 60}};
  }
  for (size_t i = 0; i < columns.size(); ++i)
    m_pList->InsertColumn(static_cast<int>(i), columns[i].sTitle, columns[i].nFormat, columns[i].nWidth);
}

void CDCodeManagerBar::Update_DCodeManager() {
  IDCodeManager* pTable = CLayerTableCopy::ApertureTable(m_pFocusLayer);
  if (pTable == nullptr || pTable->GetDCodeCount() == 0) return;
  // Numbers start at 10, so a count of 13 gives rows for 10, 11 and 12. The cap limits the table
  // to 100000 slots, that is numbers up to 99999.
  const int nSize = std::min(pTable->GetDCodeCount(), kMaxDCode + 1);
  const bool bGraphic = m_pFocusLayer->GetLayerKind() == LAYER_KIND_GRAPHIC;
  // Pads and lines per D-code, live features only.
  std::vector<int> pads(static_cast<size_t>(std::max(nSize, 0)), 0);
  std::vector<int> lines(pads.size(), 0);
  int nPads = 0;
  int nLines = 0;
  if (bGraphic) {
    // One pass over the features fills all counters, which avoids searching the layer again for
    // each row. The cast holds only for a graphic layer, hence the test before it.
    ForEachLiveFeature(static_cast<IPhysicLayer*>(m_pFocusLayer), [&](IFeature* pFeature) {
      if (pFeature->GetFeatureClass() != FEATURE_GRAPHIC) return;
      const int d = static_cast<IGraphicFeature*>(pFeature)->GetDCode();
      // Keeps the index inside the vectors and leaves out numbers that get no row. What remains is
      // counted as a line unless it is a pad.
      if (d < 10 || d >= nSize) return;
      (pFeature->GetTypeCode() == OBJ_PAD ? pads : lines)[static_cast<size_t>(d)] += 1;
      (pFeature->GetTypeCode() == OBJ_PAD ? nPads : nLines) += 1;
    });
  }
  IUnitInfo* pUnit = m_pInfo ? m_pInfo->GetUnitInfo() : nullptr;
  for (int n = 10; n < nSize; ++n) {
    LONG nWidth = 0;
    LONG nHeight = 0;
    // Numbers without an entry in the table are skipped, so row index and D-code number differ and
    // the number has to be read from the item data.
    if (!pTable->GetDCodeInfo(n, &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr)) continue;
    const int nRow = m_pList->InsertItem(m_pList->GetItemCount(), Number(n));
    m_pList->SetItemData(nRow, static_cast<DWORD_PTR>(n));
    m_pList->SetItemText(nRow, 1, ShapeName(pTable, n));
    m_pList->SetItemText(nRow, 2, Length(pUnit, nWidth));
    m_pList->SetItemText(nRow, 3, Length(pUnit, nHeight));
    m_pList->SetItemText(nRow, 4, Number(pads[static_cast<size_t>(n)]));
    if (bGraphic) m_pList->SetItemText(nRow, 5, Number(lines[static_cast<size_t>(n)]));
    m_pList->m_colors.push_back(static_cast<COLORREF>(-1));
  }
  const int nRow = AddTotalRow(*m_pList);
  m_pList->SetItemText(nRow, 4, Number(nPads));
  if (bGraphic) m_pList->SetItemText(nRow, 5, Number(nLines));
}

void CDCodeManagerBar::Update_DrlLayer() {
  auto* pLayer = static_cast<IDrlLayer*>(m_pFocusLayer);
  const int nCount = pLayer->GetToolCount();
  if (nCount <= 0) return;
  std::vector<int> counts;
  const int nTotal = CountToolUses(pLayer, nCount, counts);
  IUnitInfo* pUnit = m_pInfo ? m_pInfo->GetUnitInfo() : nullptr;
  // Tool numbers start at 1, so a tool count of 1 yields no tool row, just the total row.
  for (int i = 1; i < nCount; ++i) {
    DRL_TOOL tool;
    if (!pLayer->GetTool(i, &tool)) continue;
    const int nRow = m_pList->InsertItem(m_pList->GetItemCount(), Number(i));
    m_pList->SetItemData(nRow, static_cast<DWORD_PTR>(i));
    // The cells fill columns 1 to 7 in heading order. The four values are F, S, B and H, the same
    // order in which EditToolOf stores them.
    const CString cells[] = {Length(pUnit, tool.nSize), Number(counts[static_cast<size_t>(i)]),
                             Real(tool.fValue[0]),      Real(tool.fValue[1]),
                             Real(tool.fValue[2]),      Real(tool.fValue[3]),
                             Length(pUnit, tool.nValue)};
    for (int c = 0; c < 7; ++c) m_pList->SetItemText(nRow, c + 1, cells[c]);
    m_pList->m_colors.push_back(tool.crColor);
  }
  const int nRow = AddTotalRow(*m_pList);
  m_pList->SetItemText(nRow, 2, Number(nTotal));
}

void CDCodeManagerBar::Update_MillLayer() {
  auto* pLayer = static_cast<IMillLayer*>(m_pFocusLayer);
  const int nCount = pLayer->GetToolCount();
  if (nCount <= 0) return;
  std::vector<int> counts;
  const int nTotal = CountToolUses(pLayer, nCount, counts);
  IUnitInfo* pUnit = m_pInfo ? m_pInfo->GetUnitInfo() : nullptr;
  for (int i = 1; i < nCount; ++i) {
    MILL_TOOL tool;
    if (!pLayer->GetTool(i, &tool)) continue;
    const int nRow = m_pList->InsertItem(m_pList->GetItemCount(), Number(i));
    m_pList->SetItemData(nRow, static_cast<DWORD_PTR>(i));
    // For a mill tool the three values are Z_F, XY_F and S, and nValue is the Z step; a drill tool
    // keeps Z in that field.
    const CString cells[] = {Length(pUnit, tool.nSize), Number(counts[static_cast<size_t>(i)]),
                             Real(tool.fValue[0]),      Real(tool.fValue[1]),
                             Real(tool.fValue[2]),      Length(pUnit, tool.nValue)};
    for (int c = 0; c < 6; ++c) m_pList->SetItemText(nRow, c + 1, cells[c]);
    m_pList->m_colors.push_back(static_cast<COLORREF>(-1));
  }
  const int nRow = AddTotalRow(*m_pList);
  m_pList->SetItemText(nRow, 2, Number(nTotal));
}

// Gives -1 without a layer, list or selection, 0 for the total row, and otherwise the D-code or
// tool number. Callers therefore treat anything below 1 as no entry.
int CDCodeManagerBar::GetSelNo() {
  int nNumber = -1;
  if (vx::HandedToUiThread([&] { nNumber = GetSelNo(); })) return nNumber;
  if (m_pFocusLayer == nullptr || m_pList->GetSafeHwnd() == nullptr) return -1;
  const int nRow = m_pList->GetNextItem(-1, LVNI_SELECTED);
  return nRow < 0 ? -1 : static_cast<int>(m_pList->GetItemData(nRow));
}

void CDCodeManagerBar::UpdateSelNo() {
  if (vx::HandedToUiThread([&] { UpdateSelNo(); })) return;
  const int n = GetSelNo();
  const int nRow = m_pList->GetSafeHwnd() ? m_pList->GetNextItem(-1, LVNI_SELECTED) : -1;
  // A number of 1 or more also proves that m_pFocusLayer is set, since GetSelNo gives -1 without
  // one; the code below uses it unchecked.
  if (n < 1 || nRow < 0) return;
  IUnitInfo* pUnit = m_pInfo ? m_pInfo->GetUnitInfo() : nullptr;
  const int nKind = m_pFocusLayer->GetLayerKind();
  if (IsGraphicOrTest(nKind)) {
    IDCodeManager* pTable = CLayerTableCopy::ApertureTable(m_pFocusLayer);
    LONG nWidth = 0;
    LONG nHeight = 0;
    if (pTable == nullptr || !pTable->GetDCodeInfo(n, &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr)) return;
    m_pList->SetItemText(nRow, 1, ShapeName(pTable, n));
    m_pList->SetItemText(nRow, 2, Length(pUnit, nWidth));
    m_pList->SetItemText(nRow, 3, Length(pUnit, nHeight));
  } else if (nKind == LAYER_KIND_DRILL) {
    DRL_TOOL tool;
    if (!static_cast<IDrlLayer*>(m_pFocusLayer)->GetTool(n, &tool)) return;
    const CString cells[] = {Length(pUnit, tool.nSize), Real(tool.fValue[0]), Real(tool.fValue[1]),
                             Real(tool.fValue[2]),      Real(tool.fValue[3]), Length(pUnit, tool.nValue)};
    // Column 2 is left out because it holds the use count, which an edit of the tool's own values
    // does not change. The pad and line counts of an aperture row are left alone for the same
    // reason.
    const int columns[] = {1, 3, 4, 5, 6, 7};
    for (int i = 0; i < 6; ++i) m_pList->SetItemText(nRow, columns[i], cells[i]);
    // The colour is kept outside the cells, so it has to be refreshed separately or the row would
    // go on showing the old one.
    if (static_cast<size_t>(nRow) < m_pList->m_colors.size())
      m_pList->m_colors[static_cast<size_t>(nRow)] = tool.crColor;
  } else if (nKind == LAYER_KIND_MILL) {
    MILL_TOOL tool;
    if (!static_cast<IMillLayer*>(m_pFocusLayer)->GetTool(n, &tool)) return;
    const CString cells[] = {Length(pUnit, tool.nSize), Real(tool.fValue[0]), Real(tool.fValue[1]),
                             Real(tool.fValue[2]), Length(pUnit, tool.nValue)};
    const int columns[] = {1, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) m_pList->SetItemText(nRow, columns[i], cells[i]);
  }
  m_pList->RedrawCells();
}

void CDCodeManagerBar::OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* pView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  if (m_pFocusLayer == nullptr || !IsGraphicOrTest(m_pFocusLayer->GetLayerKind())) return;
  const int nRow = m_pList->GetNextItem(-1, LVNI_SELECTED);
  // A change of selection is reported for the row losing it as well as for the row gaining it;
  // only the row now selected goes on to the preview.
  if (nRow < 0 || pView->iItem != nRow) return;
  const int n = static_cast<int>(m_pList->GetItemData(nRow));
  // Leaves out the total row, whose number is 0.
  if (n >= 10) ShowPreview(n);
}

void CDCodeManagerBar::ShowPreview(int nNumber) {
  ICreateGraphicObj* pFactory = m_pInfo ? m_pInfo->GetCreateGraphicObj() : nullptr;
  IPreviewWnd* pPreview = m_pInfo ? m_pInfo->GetPreviewWnd() : nullptr;
  if (pFactory == nullptr || pPreview == nullptr) return;
  CPtrArray features;
  if (m_pFocusLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    // The pad is created on first use and then reused with another D-code, so browsing the list
    // allocates nothing. The pane holds it until OnDestroy or the destructor. Test layers need a
    // pad of their own type, hence the second member.
    if (m_pPreviewPad == nullptr && (m_pPreviewPad = pFactory->CreatePad()) != nullptr)
      m_pPreviewPad->SetCenterAndDCode(POINT{0, 0}, 0);
    if (m_pPreviewPad == nullptr) return;
    m_pPreviewPad->SetDCode(nNumber);
    features.Add(m_pPreviewPad);
  } else {
    if (m_pPreviewTestPad == nullptr && (m_pPreviewTestPad = pFactory->CreateTestPad()) != nullptr)
      m_pPreviewTestPad->SetCenter(POINT{0, 0});
    if (m_pPreviewTestPad == nullptr) return;
    m_pPreviewTestPad->SetDCode(nNumber);
    features.Add(m_pPreviewTestPad);
  }
  pPreview->ViewFeatures(&features, m_pFocusLayer);
}

void CDCodeManagerBar::OnDblclkList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int nRow = m_pList->GetNextItem(-1, LVNI_SELECTED);
  // A double-click on the total row, whose number is 0, opens no editor.
  if (m_pFocusLayer == nullptr || nRow < 0 || m_pList->GetItemData(nRow) == 0 || CurrentLayer() == nullptr) return;
  DoEditDt(false);
}

void CDCodeManagerBar::OnNewDt() {
  DoEditDt(true);
}

void CDCodeManagerBar::OnEditDt() {
  DoEditDt(false);
}

void CDCodeManagerBar::DoEditDt(bool bNew) {
  ILayer* pLayer = CurrentLayer();
  if (pLayer == nullptr) return;
  if (IsGraphicOrTest(pLayer->GetLayerKind())) EditDCodeOf(pLayer, bNew);
  if (pLayer->GetLayerKind() == LAYER_KIND_DRILL || pLayer->GetLayerKind() == LAYER_KIND_MILL) EditToolOf(pLayer, bNew);
}

void CDCodeManagerBar::EditDCodeOf(ILayer* pLayer, bool bNew) {
  IDCodeManagerWnd* pPane = m_pInfo->GetDCodeManagerWnd();
  // An edit takes its number from the registered pane and ends here when there is none or no real
  // row is selected; -1 tells EditDCode to make a new entry.
  const int n = bNew ? -1 : (pPane ? pPane->GetSelNo() : -1);
  if (!bNew && n < 1) return;
  IDCodeManager* pTable = CLayerTableCopy::ApertureTable(pLayer);
  if (pTable == nullptr) return;
  // The other layers whose same number is the same aperture, before the edit; a new D-code has
  // no number yet, so no layer shares it.
  std::vector<ILayer*> others;
  ILayerList* pList = m_pInfo->GetGraphicData()->GetLayerList();
  // The loop condition also carries the two exclusions, so for a new D-code or a test layer the
  // body does not run at all.
  for (int i = 0; !bNew && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && i < pList->GetLayerCount(); ++i) {
    ILayer* pOther = pList->GetLayer(i);
    IDCodeManager* pOtherTable = pOther != pLayer ? CLayerTableCopy::ApertureTable(pOther) : nullptr;
    // This comparison must come before EditDCode. Afterwards the edited entry would differ from
    // its twins on the other layers and none would be found.
    if (pOtherTable && pOtherTable->IsSameDCodeAs(n, pTable, n, 0)) others.push_back(pOther);
  }
  CQvRef<CUndoTableStep> pStep = NewTableStep(bNew ? IDS_DCODE_TIP_NEW : IDS_DCODE_TIP_EDIT, m_pInfo, pLayer);
  // The other tables are kept as well, before anything is changed, so one undo restores them
  // together with the edited layer.
  for (ILayer* pOther : others) pStep->KeepBefore(pOther);
  IUnitInfo* pUnit = m_pInfo->GetUnitInfo();
  const BOOL bConfirmed = pTable->EditDCode(n, pUnit ? pUnit->GetUnit() : 0, &m_nApplyLayer);
  // The user's choice lands in m_nApplyLayer, a member, so it is passed in again at the next edit.
  // With 1, the entry is copied under the same number to the layers found above.
  if (bConfirmed && m_nApplyLayer == 1) {
    for (ILayer* pOther : others) CLayerTableCopy::ApertureTable(pOther)->CopyFrom(pTable, n, TRUE, 0);
  }
  if (!bConfirmed || !CommitTableStep(std::move(pStep), m_pInfo)) return;
  // An edit on a graphic layer changes just the selected row, so it is rewritten in place and the
  // selection stays. A new entry needs a new row, which takes the full refill.
  if (!bNew && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && pPane) {
    pPane->UpdateSelNo();
  } else if (pPane) {
    pPane->Update();
  }
}

void CDCodeManagerBar::EditToolOf(ILayer* pLayer, bool bNew) {
  CQvRef<CUndoTableStep> pStep = NewTableStep(bNew ? IDS_DCODE_TIP_NEW : IDS_DCODE_TIP_EDIT, m_pInfo, pLayer);
  IUnitInfo* pUnit = m_pInfo->GetUnitInfo();
  if (!bNew) {
    // This dialog works on the layer itself: nothing is written back here after OK, so the step
    // above had to be taken first.
    CToolEditorDlg dlg;
    dlg.m_pLayer = pLayer;
    dlg.m_pUnitInfo = pUnit;
    if (dlg.DoModal() != IDOK) return;
  } else {
    CNewToolDlg dlg;
    dlg.m_pLayer = pLayer;
    dlg.m_pUnitInfo = pUnit;
    // Lengths are held in board units and shown in the user's unit. At a scale of 1000, a step of
    // 2000 appears as 2.0, and an entry of 2.5 comes back as 2500.
    const double fScale = pUnit ? pUnit->GetUnitScale(kCurrentUnit) : 1.0;
    dlg.m_fF = m_fF;
    dlg.m_fXY_F = m_fXY_F;
    dlg.m_fS = m_fS;
    dlg.m_fB = m_fB;
    dlg.m_fH = m_fH;
    dlg.m_fZ = m_nZ / fScale;
    dlg.m_fZStep = m_nZStep / fScale;
    if (dlg.DoModal() != IDOK) return;
    m_fF = dlg.m_fF;
    m_fXY_F = dlg.m_fXY_F;
    m_fS = dlg.m_fS;
    m_fB = dlg.m_fB;
    m_fH = dlg.m_fH;
    m_nZ = IMath::Long(dlg.m_fZ * fScale);
    m_nZStep = IMath::Long(dlg.m_fZStep * fScale);
    // The confirmed values are stored at once as the next defaults, whether or not the table step
    // is committed later.
    Options().StoreConfirmed(m_startOptions);
    long nSize = 0;
    LengthToBoard(pUnit, dlg.m_fSize, nSize);
    if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
      DRL_TOOL tool;
      tool.nSize = static_cast<int>(nSize);
      // The slots must agree with the columns in Update_DrlLayer: F, S, B, H, with Z in nValue.
      // The XY feed has no place in a drill tool.
      tool.fValue[0] = static_cast<float>(m_fF);
      tool.fValue[1] = static_cast<float>(m_fS);
      tool.fValue[2] = static_cast<float>(m_fB);
      tool.fValue[3] = static_cast<float>(m_fH);
      tool.nValue = static_cast<int>(m_nZ);
      IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
      IDraw* pDraw = pWnd ? pWnd->GetDraw() : nullptr;
      COLORREF cr = static_cast<COLORREF>(-1);
      // The colour is set back to -1, meaning none, because a failed lookup gives no promise about
      // what it left in cr.
      if (pDraw == nullptr || !pDraw->LookupDrillColor(tool.nSize, &cr)) cr = static_cast<COLORREF>(-1);
      tool.crColor = cr;
      static_cast<IDrlLayer*>(pLayer)->SetTool(dlg.m_nTool, tool);
    } else {
      MILL_TOOL tool;
      tool.nSize = static_cast<int>(nSize);
      tool.fValue[0] = static_cast<float>(m_fF);
      tool.fValue[1] = static_cast<float>(m_fXY_F);
      tool.fValue[2] = static_cast<float>(m_fS);
      tool.nValue = static_cast<int>(m_nZStep);
      static_cast<IMillLayer*>(pLayer)->SetTool(dlg.m_nTool, tool);
    }
  }
  if (CommitTableStep(std::move(pStep), m_pInfo)) Update();
}

void CDCodeManagerBar::OnRemoveDt() {
  ILayer* pLayer = CurrentLayer();
  const int n = GetSelNo();
  if (pLayer == nullptr || n < 1) return;
  const int nKind = pLayer->GetLayerKind();
  // Test layers and unknown kinds take the last branch and count as in use, so nothing is deleted
  // from them and the user gets the in-use message.
  const bool bInUse = nKind == LAYER_KIND_GRAPHIC ? IsDCodeUsed(static_cast<IPhysicLayer*>(pLayer), n)
                      : nKind == LAYER_KIND_DRILL || nKind == LAYER_KIND_MILL ? IsToolUsed(pLayer, n)
                                                                              : true;
  if (bInUse) {
    AskUser(StagehandString(IDS_DCODE_IN_USE), MB_OK);
    return;
  }
  CString sQuestion;
  sQuestion.Format(StagehandString(nKind == LAYER_KIND_GRAPHIC ? IDS_DCODE_DELETE_DCODE : IDS_DCODE_DELETE_TOOL), n);
  if (AskUser(sQuestion, MB_YESNO) != IDYES) return;
  // The step is made after the question, so a "no" leaves nothing behind, and before the deletion,
  // so it still holds the entry.
  CQvRef<CUndoTableStep> pStep = NewTableStep(IDS_DCODE_TIP_REMOVE, m_pInfo, pLayer);
  if (nKind == LAYER_KIND_GRAPHIC) static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager()->DeleteDCode(n);
  if (nKind == LAYER_KIND_DRILL) static_cast<IDrlLayer*>(pLayer)->RemoveTool(n);
  if (nKind == LAYER_KIND_MILL) static_cast<IMillLayer*>(pLayer)->RemoveTool(n);
  if (CommitTableStep(std::move(pStep), m_pInfo)) Update();
}

void CDCodeManagerBar::OnRemoveUnuseDt() {
  ILayer* pLayer = CurrentLayer();
  if (pLayer == nullptr || AskUser(StagehandString(IDS_DCODE_REMOVE_UNUSED), MB_YESNO) != IDYES) return;
  const int nKind = pLayer->GetLayerKind();
  CQvRef<CUndoTableStep> pStep = NewTableStep(IDS_DCODE_TIP_REMOVE_UNUSED, m_pInfo, pLayer);
  // Filled by whichever call matches the layer kind. For other kinds it stays empty and the
  // message reports a count of 0.
  CDWordArray removed;
  if (nKind == LAYER_KIND_GRAPHIC) static_cast<IPhysicLayer*>(pLayer)->RemoveUnusedDCodes(&removed);
  if (nKind == LAYER_KIND_DRILL) static_cast<IDrlLayer*>(pLayer)->RemoveUnusedTools(&removed);
  if (nKind == LAYER_KIND_MILL) static_cast<IMillLayer*>(pLayer)->RemoveUnusedTools(&removed);
  CString sList;
  for (INT_PTR i = 0; i < removed.GetSize(); ++i) {
    CString sItem;
    sItem.Format("%c%d", nKind == LAYER_KIND_GRAPHIC ? 'D' : 'T', static_cast<int>(removed[i]));
    // The comma goes before every item but the first, so D-codes 11 and 14 read "D11,D14" and a
    // single tool 3 reads "T3".
    sList += (i ? "," : "") + sItem;
  }
  CString sText;
  sText.Format(StagehandString(IDS_DCODE_REMOVED), static_cast<const char*>(sList),
               static_cast<int>(removed.GetSize()));
  AskUser(sText, MB_OK);
  if (CommitTableStep(std::move(pStep), m_pInfo)) Update();
}

void CDCodeManagerBar::OnSaveDt() {
  if (m_pFocusLayer == nullptr) return;
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  StagehandString(IDS_DCODE_TEXT_FILTER));
  if (dlg.DoModal() != IDOK) return;
  const int nCols = m_pList->GetColumnCount();
  // The whole text is built in memory first, so reading the list cannot fail halfway through the
  // file.
  COutputText text;
  const auto addRow = [&](const std::function<CString(int)>& cell) {
    for (int c = 0; c < nCols; ++c) text.Text(((c ? "\t" : "") + SavedCell(cell(c))).c_str());
    text.EndLine();
  };
  // The title is cut to 29 characters before SavedCell removes its line break, so the break counts
  // towards the limit.
  addRow([&](int c) { return m_pList->GetColumnTitle(c).Left(29); });
  text.EndLine();
  for (int r = 0; r < m_pList->GetItemCount(); ++r) addRow([&](int c) { return m_pList->GetItemText(r, c); });
  // The list replaces the chosen file only once it is whole: a failed write keeps the old one.
  BOOL bOpened = FALSE;
  const BOOL bSaved = SaveFileReplacing(dlg.GetPathName(), [&](CFile& file) {
    // The callback runs once the file is open, so this flag tells a failed write from a failed
    // open when the message is chosen.
    bOpened = TRUE;
    file.Write(text.GetText().data(), static_cast<UINT>(text.GetText().size()));
    return TRUE;
  });
  if (!bSaved) AskUser(StagehandString(bOpened ? IDS_DCODE_FAIL_WRITE : IDS_DCODE_FAIL_OPEN), MB_OK);
}

void CDCodeManagerBar::OnApplyDrlDefaultCr() {
  ILayer* pLayer = CurrentLayer();
  IGraphicWnd* pWnd = m_pInfo ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_DRILL || pWnd == nullptr) return;
  // The step is taken before all tools are recoloured. The list paints from its own copy in
  // m_colors, so Update must run afterwards.
  CQvRef<CUndoTableStep> pStep = NewTableStep(IDS_DCODE_APPLY_COLOR, m_pInfo, pLayer);
  static_cast<IDrlLayer*>(pLayer)->ApplyDrillColors(pWnd->GetDraw());
  if (CommitTableStep(std::move(pStep), m_pInfo)) Update();
}

void CDCodeManagerBar::OnSortTool() {
  ILayer* pLayer = CurrentLayer();
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_DRILL) return;
  CQvRef<CUndoTableStep> pStep = NewTableStep(IDS_DCODE_TIP_SORT, m_pInfo, pLayer);
  CToolSortDlg dlg;
  dlg.m_pLayer = static_cast<IDrlLayer*>(pLayer);
  dlg.m_pUnitInfo = m_pInfo->GetUnitInfo();
  // The dialog borrows the step; ownership stays here until the commit. The dialog is modal, so it
  // has finished with the pointer by then.
  dlg.m_pStep = pStep.Get();
  if (dlg.DoModal() != IDOK) return;
  CommitTableStep(std::move(pStep), m_pInfo);
  if (IDCodeManagerWnd* pPane = m_pInfo->GetDCodeManagerWnd()) pPane->Update();
}

void CDCodeManagerBar::OnUpdateSortTool(CCmdUI* pCmdUI) {
  ILayer* pLayer = CurrentLayer();
  pCmdUI->Enable(pLayer && pLayer->GetLayerKind() == LAYER_KIND_DRILL);
}

void CDCodeManagerBar::OnUpdateNewDt(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CurrentLayer() != nullptr);
}

void CDCodeManagerBar::OnUpdateRemoveDt(CCmdUI* pCmdUI) {
  // Leaves the command disabled both without a selection, which gives -1, and on the total row,
  // which gives 0.
  pCmdUI->Enable(CurrentLayer() != nullptr && GetSelNo() > 0);
}

void CDCodeManagerBar::OnUpdateSaveDt(CCmdUI* pCmdUI) {
  // Saving writes the rows on show, so it depends on the focus layer that filled them and not on
  // the current layer.
  pCmdUI->Enable(m_pFocusLayer != nullptr);
}
