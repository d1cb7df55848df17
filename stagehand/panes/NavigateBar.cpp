// The navigator pane.
#include <stagehand/NavigateBar.h>

#include "NavigateCtrls.h"
#include "PaneFrame.h"
#include "PaneHelpers.h"
#include "host/UiHandOver.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <ui/BCGPToolBar.h>
#include <ui/CmdTarget.h>
#include <ui/Menu.h>
#include <ui/PaintDC.h>
#include <ui/Static.h>

#include <algorithm>

namespace {

// Fills a tree with the board's parts, nets, outlines, probes or nails and moves the view to the
// entry the user picks. OnRefresh empties the tree and runs the Fill method for m_nMode. AddObject
// stores an object and its layer at the same index of m_objects and m_layers, and that index
// becomes the tree item's data; group heads carry a negative number instead. OnTreeSelchange turns
// the data back into an object or a net, so the tree and both lists must be emptied together.
// Typing in the edit field selects a matching top-level entry and so takes the same path.
constexpr UINT kNavigateTreeId = 100;
constexpr UINT kEditId = 101;
constexpr const char* kNavigateSettingKey = "Vexa-Cam\\Stagehand\\NavigateBar";
// FillProbes walks probe types 0 to 3; a probe of any other type lands in the undefined group.
constexpr int kProbeRows = 4;
// The GetExtInt value of pads whose probes FillProbes leaves out.
constexpr int kBackupTestPoint = 3;
// Bits of a pad's item data while the vias of the nets are found.
constexpr int kBottomPad = 1;
// Set by FillNets on each pad that belongs to a part's pin, so that the pad is not listed again as
// a via.
constexpr int kPinPad = 2;
// Set by SortAndRemoveNetPads when a top and a bottom pad with holes stand for one via. It is a
// separate bit, so it can join the others without disturbing them.
constexpr int kBothSides = 4;

bool IsPad(IFeature* p) {
  return p != nullptr && p->GetTypeCode() == OBJ_PAD;
}

// Gives -1 for null and for anything that is no pad, so callers can use one range test for both a
// missing pad and a missing net.
int NetOf(IFeature* p) {
  return IsPad(p) ? static_cast<IPad*>(p)->GetNet() : -1;
}

// A pin without a name is shown by the number that GetPin writes to its second argument.
CString PinName(IPart* pPart, int nPin) {
  CString sName;
  pPart->GetPinName(&sName, nPin);
  if (!sName.IsEmpty()) return sName;
  int nValue = 0;
  pPart->GetPin(nPin, &nValue);
  sName.Format("%d", nValue);
  return sName;
}

CString PartName(IPart* pPart) {
  CString s;
  pPart->GetName(&s);
  return s;
}

}  // namespace

// The two range entries cover every id from ID_NAVIGATE_PART to ID_NAVIGATE_NAIL, so the mode
// commands must stay consecutive, with those two at the ends.
BEGIN_MESSAGE_MAP(CNavigateBar, CBCGPDockingControlBar)
ON_COMMAND(ID_NAVIGATE_REFRESH, OnRefresh)
ON_COMMAND_RANGE(ID_NAVIGATE_PART, ID_NAVIGATE_NAIL, OnMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVIGATE_PART, ID_NAVIGATE_NAIL, OnUpdateMode)
ON_COMMAND(ID_OUTPUT_CLOSE_OTHER_LAYER, OnCloseOtherLayer)
ON_COMMAND(ID_OUTPUT_SET_FOCUS_FEATURE, OnSetFocusFeature)
ON_COMMAND(ID_OUTPUT_PAN_ONLY, OnPanOnly)
ON_EN_CHANGE(kEditId, OnEditChange)
END_MESSAGE_MAP()

CNavigateBar::CNavigateBar()
    : m_pTree(std::make_unique<CNavigateTree>(this)),
      m_pToolBar(std::make_unique<CBCGPToolBar>()),
      m_pEdit(std::make_unique<CNavigateEdit>()),
      m_pLabel(std::make_unique<CStatic>()),
      m_nMode(ID_NAVIGATE_PART) {
  LoadEnvionment();
}

CNavigateBar::~CNavigateBar() {
  SaveEnvionment();
  ResetContent();
}

void CNavigateBar::LoadEnvionment() {
  // The defaults come first, so a missing key or a missing value leaves the option at its default.
  m_bCloseOtherLayer = FALSE;
  m_bSetFocusFeature = FALSE;
  m_bPanOnly = TRUE;
  if (HKEY hKey = IReg::GetRegLoadKey(kNavigateSettingKey); hKey != nullptr) {
    int n = 0;
    if (IReg::RegLoadInt(hKey, "m_bCloseOtherLayer", n)) m_bCloseOtherLayer = n;
    if (IReg::RegLoadInt(hKey, "m_bSetFocusFeature", n)) m_bSetFocusFeature = n;
    if (IReg::RegLoadInt(hKey, "m_bPanOnly", n)) m_bPanOnly = n;
    ::RegCloseKey(hKey);
  }
  // Taken last, after the defaults and the stored values are in place: this is the starting state
  // that SaveEnvionment and KeepOptions hand to the option store.
  m_startOptions = Options();
}

void CNavigateBar::SaveEnvionment() {
  Options().StoreChanged(m_startOptions);
}

void CNavigateBar::KeepOptions() {
  Options().StoreConfirmed(m_startOptions);
}

void CNavigateBar::OnCloseOtherLayer() {
  m_bCloseOtherLayer = !m_bCloseOtherLayer;
  KeepOptions();
}

void CNavigateBar::OnSetFocusFeature() {
  m_bSetFocusFeature = !m_bSetFocusFeature;
  KeepOptions();
}

void CNavigateBar::OnPanOnly() {
  m_bPanOnly = !m_bPanOnly;
  KeepOptions();
}

// The value names must match the ones LoadEnvionment reads, or a saved option would not come back.
COptionValues CNavigateBar::Options() const {
  COptionValues options(kNavigateSettingKey);
  options.DWord("m_bCloseOtherLayer", static_cast<DWORD>(m_bCloseOtherLayer));
  options.DWord("m_bSetFocusFeature", static_cast<DWORD>(m_bSetFocusFeature));
  options.DWord("m_bPanOnly", static_cast<DWORD>(m_bPanOnly));
  return options;
}

int CNavigateBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  CResourceScope scope(StagehandResources());
  const DWORD dwTree = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | TVS_HASLINES | TVS_HASBUTTONS |
                       TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  // The children start without a size and get their places from AdjustLayout below. If one of
  // these three fails, the -1 makes Windows give up the pane.
  if (!m_pTree->Create(dwTree, CRect(0, 0, 0, 0), this, kNavigateTreeId) ||
      !m_pEdit->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kEditId) ||
      !m_pLabel->Create(StagehandString(IDS_NAVIGATE_FIND), WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 0, 0), this))
    return -1;
  pane::CreateToolBar(*m_pToolBar, this, IDR_NAVIGATE_BAR);
  AdjustLayout();
  return 0;
}

void CNavigateBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  AdjustLayout();
}

void CNavigateBar::AdjustLayout() {
  // OnSize can arrive while the base class is still creating the pane, before the tree exists.
  if (m_hWnd == nullptr || m_pTree->m_hWnd == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  const int L = rc.left, T = rc.top, W = rc.Width(), H = rc.Height();
  // Without a toolbar the height counts as 0. For a pane of 200 by 300 with a toolbar of 26, the
  // label and the edit field start at y = 27, the edit field runs from x = 32 to 199, and the tree
  // from y = 42 to 299. That leaves a pixel around the children.
  const int h = m_pToolBar->m_hWnd != nullptr ? pane::ToolBarHeight(*m_pToolBar) : 0;
  if (m_pToolBar->m_hWnd != nullptr) m_pToolBar->SetWindowPos(nullptr, L, T, W, h, SWP_NOZORDER);
  m_pLabel->SetWindowPos(nullptr, L + 1, T + h + 1, 30, 14, SWP_NOZORDER);
  m_pEdit->SetWindowPos(nullptr, L + 32, T + h + 1, W - 33, 14, SWP_NOZORDER);
  m_pTree->SetWindowPos(nullptr, L + 1, T + h + 16, W - 2, H - h - 17, SWP_NOZORDER);
}

void CNavigateBar::OnPaint() {
  CPaintDC dc(this);
  DrawPaneFrame(dc, this, m_pTree.get());
  DrawPaneFrame(dc, this, m_pEdit.get());
  DrawPaneFrame(dc, this, m_pLabel.get());
}

void CNavigateBar::OnSetFocus(CWnd*) {
  if (m_pTree->m_hWnd != nullptr) m_pTree->SetFocus();
}

// Does nothing with the message; the tree's menu is opened by ShowTreeMenu.
void CNavigateBar::OnContextMenu(CWnd*, CPoint) {}

// The point is in screen coordinates, as TrackPopupMenu expects. The check marks are set from the
// options at each opening, so the toggle handlers need not touch the menu.
void CNavigateBar::ShowTreeMenu(CPoint point) {
  CResourceScope scope(StagehandResources());
  CMenu menu;
  if (!menu.LoadMenu(IDR_STAGEHAND_PANE_MENU)) return;
  // The popup is found by its position, so the second menu of the resource must stay the tree's
  // menu.
  CMenu* pPopup = menu.GetSubMenu(1);
  if (pPopup == nullptr) return;
  pPopup->CheckMenuItem(ID_OUTPUT_CLOSE_OTHER_LAYER, m_bCloseOtherLayer ? MF_CHECKED : MF_UNCHECKED);
  pPopup->CheckMenuItem(ID_OUTPUT_SET_FOCUS_FEATURE, m_bSetFocusFeature ? MF_CHECKED : MF_UNCHECKED);
  pPopup->CheckMenuItem(ID_OUTPUT_PAN_ONLY, m_bPanOnly ? MF_CHECKED : MF_UNCHECKED);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CNavigateBar::OnMode(UINT nId) {
  m_nMode = nId;
  OnRefresh();
}

void CNavigateBar::OnUpdateMode(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(pCmdUI->m_nID == m_nMode ? 1 : 0);
}

void CNavigateBar::ResetContent() {
  // If the call was handed over to the UI thread, this one ends here; the lambda runs the whole
  // method again over there.
  if (vx::HandedToUiThread([&] { ResetContent(); })) return;
  if (m_pTree->m_hWnd != nullptr) {
    m_pTree->SetRedraw(FALSE);
    // The items go before the lists, because their data are indexes into m_objects and a selection
    // change raised during the deletion would still look one up.
    m_pTree->DeleteAllItems();
    m_pTree->SetRedraw(TRUE);
    m_pTree->RedrawWindow();
  }
  m_objects.clear();
  m_layers.clear();
}

void CNavigateBar::Refill() {
  // Posted, not called, so the caller returns at once and the filling happens later, when the
  // pane's window handles the command.
  if (m_hWnd != nullptr) PostMessage(WM_COMMAND, ID_NAVIGATE_REFRESH);
}

IIctGraphicData* CNavigateBar::Data() const {
  return m_pInfo != nullptr ? static_cast<IIctGraphicData*>(m_pInfo->GetGraphicData()) : nullptr;
}

IIctPhysicLayer* CNavigateBar::SideLayer(bool bTop) const {
  IIctGraphicData* pData = Data();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  const int i = pList != nullptr ? pList->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM) : -1;
  ILayer* pLayer = i >= 0 ? pList->GetLayer(i) : nullptr;
  // The kind is tested before the cast, since only a graphic layer is taken to be an
  // IIctPhysicLayer. Callers must expect null for a side the board does not have.
  return pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? static_cast<IIctPhysicLayer*>(pLayer)
                                                                           : nullptr;
}

int CNavigateBar::AddObject(IFeature* pObject, ILayer* pLayer) {
  // Both lists grow together, null layers included, so that one index serves for both.
  m_objects.push_back(CQvRef<IFeature>::Share(pObject));
  m_layers.push_back(CQvRef<ILayer>::Share(pLayer));
  return static_cast<int>(m_objects.size()) - 1;
}

CNavigateBar::Item CNavigateBar::AddEntry(const CString& sText, INT_PTR nData, Item hParent) {
  Item h = m_pTree->InsertItem(sText, hParent, TVI_LAST);
  // Zero or more is an index from AddObject, a negative number marks a head. The value passes
  // through an unsigned type here, and OnTreeSelchange casts it back to get the sign.
  m_pTree->SetItemData(h, static_cast<DWORD_PTR>(nData));
  return h;
}

CString CNavigateBar::NetName(int nNet) const {
  CString s;
  if (IIctGraphicData* pData = Data()) pData->GetNetName(&s, nNet);
  // A net for which no name is found is shown by its number, such as Net12.
  if (s.IsEmpty()) s.Format("Net%d", nNet);
  return s;
}

CString CNavigateBar::Coord(int nValue) const {
  // Without unit information the coordinate is shown as the raw board number.
  if (IUnitInfo* pUnit = m_pInfo != nullptr ? m_pInfo->GetUnitInfo() : nullptr)
    return pUnit->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  CString s;
  s.Format("%d", nValue);
  return s;
}

void CNavigateBar::OnRefresh() {
  ResetContent();
  // The old content is gone by now, so a pane without board data shows an empty tree.
  if (m_pTree->m_hWnd == nullptr || Data() == nullptr) return;
  m_pTree->SetRedraw(FALSE);
  switch (m_nMode) {
    case ID_NAVIGATE_NET: FillNets(); break;
    case ID_NAVIGATE_OUTLINE: FillOutlines(); break;
    case ID_NAVIGATE_PROBE: FillProbes(); break;
    case ID_NAVIGATE_NAIL: FillNails(); break;
    default: FillParts(); break;
  }
  // Sorts the top level only; pins and vias stay in the order they were added, which keeps the
  // numbering of the vias.
  m_pTree->SortChildren(TVI_ROOT);
  m_pTree->SetRedraw(TRUE);
  m_pTree->RedrawWindow();
}

// Gives one entry per net: the nail number plus 1, or 0 for a net without a nail. Callers subtract
// 1, so nail 0 is kept as 1 and shown as 0, while no nail is shown as -1. Data() must not be null,
// which OnRefresh has tested.
std::vector<int> CNavigateBar::NailNumbers() const {
  const int nNets = std::max(Data()->GetNetCount(), 0);
  std::vector<int> nails(static_cast<size_t>(nNets), 0);
  for (bool bTop : {true, false}) {
    IIctPhysicLayer* pLayer = SideLayer(bTop);
    IMapManager* pMap = pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      if (pPt == nullptr || pPt->IsDeleted() || pPt->GetNumber() == -1) continue;
      IFeature* pOwner = pPt->GetOwner();
      if (!IsPad(pOwner) || static_cast<IPad*>(pOwner)->GetExtInt() != 0) continue;
      const int nNet = NetOf(pOwner);
      // A later point replaces an earlier one, so on a net with several nails the last wins, and
      // the bottom side wins over the top.
      if (nNet >= 0 && nNet < nNets) nails[static_cast<size_t>(nNet)] = pPt->GetNumber() + 1;
    }
  }
  return nails;
}

void CNavigateBar::FillParts() {
  IPartManager* pParts = Data()->GetPartManager();
  if (pParts == nullptr) return;
  const std::vector<int> nails = NailNumbers();
  CPtrArray sorted;
  pParts->GetSortedParts(0, &sorted);
  for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
    auto* pPart = static_cast<IPart*>(sorted[i]);
    if (pPart->IsDeleted()) continue;
    const int nPins = pPart->GetPinCount();
    // A part has no layer of its own here and takes that of its first pin; a part without pins is
    // stored with a null layer.
    Item h = AddEntry(PartName(pPart), AddObject(pPart, nPins > 0 ? pPart->GetPinLayer(0) : nullptr), TVI_ROOT);
    for (int j = 0; j < nPins; ++j) {
      IFeature* pPad = pPart->GetPin(j, nullptr);
      if (pPad == nullptr) continue;
      const int nNet = NetOf(pPad);
      // A pad without a net, or with one outside the net count, is shown with nail -1.
      const bool bInRange = nNet >= 0 && nNet < static_cast<int>(nails.size());
      CString sText;
      sText.Format("CP %s(%s)(Nail:%d)", static_cast<const char*>(PinName(pPart, j)),
                   static_cast<const char*>(NetName(nNet)), bInRange ? nails[static_cast<size_t>(nNet)] - 1 : -1);
      AddEntry(sText, AddObject(pPad, pPart->GetPinLayer(j)), h);
    }
  }
}

// Reduces a net's pads to its vias. Pads are sorted by place, those on the same spot are treated
// as a group, and the pin pads are left out. It reads the side and pin bits FillNets has put in
// the item data, so it must run after them.
std::vector<IPad*> CNavigateBar::SortAndRemoveNetPads(const std::vector<IPad*>& pads) const {
  struct Key {
    IPad* pPad;
    long long x;
    long long key;  // y * 4 + 2 for a bottom pad + 1 for a pad that is no pin
  };
  std::vector<Key> keys;
  keys.reserve(pads.size());
  for (IPad* p : pads) {
    POINT pt{};
    // A pad with a hole is placed by its hole, so that the two sides of a via meet even if a pad
    // is off centre.
    if (!p->GetHole(&pt, nullptr, nullptr)) p->GetCenter(&pt);
    const int nData = p->GetItemData();
    // Packs y, side and pin into one sort key: at y = 10 a top pin gives 40 and a bottom pad that
    // is no pin gives 43. The 64-bit type keeps y * 4 from overflowing.
    keys.push_back(
        {p, pt.x, static_cast<long long>(pt.y) * 4 + ((nData & kBottomPad) ? 2 : 0) + ((nData & kPinPad) ? 0 : 1)});
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.x != b.x ? a.x < b.x : a.key < b.key; });
  auto isPin = [](IPad* p) { return (p->GetItemData() & kPinPad) != 0; };
  auto isBottom = [](IPad* p) { return (p->GetItemData() & kBottomPad) != 0; };
  auto hasHole = [](IPad* p) { return p->GetHole(nullptr, nullptr, nullptr) != FALSE; };
  // Recovers y from a key. Plain division rounds towards zero and fails below it: y = -3 with both
  // low bits set gives -9, and -9 / 4 is -2, while this gives -((9 + 3) / 4) = -3.
  auto floorDiv4 = [](long long k) { return k >= 0 ? k / 4 : -((-k + 3) / 4); };
  std::vector<IPad*> vias;
  for (size_t i = 0; i < keys.size();) {
    size_t j = i + 1;
    while (j < keys.size() && keys[j].x == keys[i].x && floorDiv4(keys[j].key) == floorDiv4(keys[i].key)) ++j;
    // The sort puts the top side first and, within a side, pins first. So this is a top pad if the
    // group has one, and a pin if that side has one.
    IPad* pFirst = keys[i].pPad;
    if (j - i == 1) {
      if (!isPin(pFirst)) vias.push_back(pFirst);
      i = j;
      continue;
    }
    // Looks for the first pad on the other side. Further pads on the same side are dropped, so
    // duplicates on one spot give one entry, and a pin hides the other pads of its side.
    IPad* pSecond = nullptr;
    for (size_t k = i + 1; k < j && pSecond == nullptr; ++k)
      if (isBottom(keys[k].pPad) != isBottom(pFirst)) pSecond = keys[k].pPad;
    // Two pads with holes on one spot are one drilled via: the top one is kept and marked for both
    // sides. If either is a pin, the hole belongs to the part and neither is listed.
    if (pSecond != nullptr && hasHole(pFirst) && hasHole(pSecond)) {
      if (!isPin(pFirst) && !isPin(pSecond))
        pFirst->SetItemData(pFirst->GetItemData() | kBothSides);
      else
        pFirst = nullptr;
      pSecond = nullptr;
    }
    // Without a shared hole the two sides count separately, and each one that is no pin becomes an
    // entry.
    for (IPad* p : {pFirst, pSecond})
      if (p != nullptr && !isPin(p)) vias.push_back(p);
    i = j;
  }
  return vias;
}

void CNavigateBar::FillNets() {
  IIctGraphicData* pData = Data();
  const std::vector<int> nails = NailNumbers();
  const int nNets = static_cast<int>(nails.size());
  IIctPhysicLayer* pTop = SideLayer(true);
  IIctPhysicLayer* pBottom = SideLayer(false);
  // Starts the flags afresh, with the side bit as the only one set. This has to come before the
  // pins are marked, and it overwrites whatever item data the features had.
  if (pTop != nullptr) pTop->SetItemDataAll(0, 0);
  if (pBottom != nullptr) pBottom->SetItemDataAll(kBottomPad, 0);
  struct Pin {
    CString sText;
    int nObject;
  };
  // Pins are gathered by net first, as the parts are walked in part order while the tree is built
  // net by net.
  std::vector<std::vector<Pin>> pins(static_cast<size_t>(nNets));
  IPartManager* pParts = pData->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IFeature* pPad = pPart->GetPin(j, nullptr);
      // A pin without a pad gives -1 here and is skipped by the test below.
      const int nNet = NetOf(pPad);
      if (nNet < 0 || nNet >= nNets) continue;
      pins[static_cast<size_t>(nNet)].push_back(
          {PartName(pPart) + "." + PinName(pPart, j), AddObject(pPad, pPart->GetPinLayer(j))});
      pPad->SetItemData(pPad->GetItemData() | kPinPad);
    }
  }
  std::vector<std::vector<IPad*>> pads(static_cast<size_t>(nNets));
  for (IIctPhysicLayer* pLayer : {pTop, pBottom}) {
    for (int l = 0; pLayer != nullptr && l < pLayer->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
      // Pads on logic layers whose polarity is not 1 are left out.
      if (pLogic == nullptr || pLogic->GetPolarity() != 1) continue;
      for (int k = 0; k < pLogic->GetPadCount(); ++k) {
        IPad* pPad = pLogic->GetPad(k);
        const int nNet = pPad->GetNet();
        if (!pPad->IsDeleted() && nNet >= 0 && nNet < nNets) pads[static_cast<size_t>(nNet)].push_back(pPad);
      }
    }
  }
  for (int n = 0; n < nNets; ++n) {
    CString sHead;
    sHead.Format("%s [Nail: %d]", static_cast<const char*>(NetName(n)), nails[static_cast<size_t>(n)] - 1);
    // The net number is stored as -(n + 1), so that net 0 is negative too: net 4 becomes -5, and
    // OnTreeSelchange gets 4 back from 5 - 1.
    Item h = AddEntry(sHead, -(n + 1), TVI_ROOT);
    for (const Pin& pin : pins[static_cast<size_t>(n)]) AddEntry(pin.sText, pin.nObject, h);
    const std::vector<IPad*> vias = SortAndRemoveNetPads(pads[static_cast<size_t>(n)]);
    for (size_t v = 0; v < vias.size(); ++v) {
      IPad* pVia = vias[v];
      const int nData = pVia->GetItemData();
      // The both-sides bit is tested first, because such a via is represented by its top pad and
      // would otherwise be shown as T.
      const char cSide = (nData & kBothSides) ? 'O' : (nData & kBottomPad) ? 'B' : 'T';
      POINT pt{};
      pVia->GetCenter(&pt);
      CString sText;
      sText.Format("VIA%d %c(X%s Y%s)", static_cast<int>(v + 1), cSide, static_cast<const char*>(Coord(pt.x)),
                   static_cast<const char*>(Coord(pt.y)));
      // A via on both sides is stored with the top layer, as its pad has no bottom bit.
      AddEntry(sText, AddObject(pVia, (nData & kBottomPad) ? pBottom : pTop), h);
    }
  }
}

// Groups the parts by decal. A part whose decal index is out of range, or whose decal has no name
// to read, goes to the undefined group.
void CNavigateBar::FillOutlines() {
  IIctGraphicData* pData = Data();
  IDecalTable* pDecals = pData->GetDecalTable();
  const int nDecals = pDecals != nullptr ? pDecals->GetDecalCount() : 0;
  std::vector<CString> names(static_cast<size_t>(std::max(nDecals, 0)));
  std::vector<bool> named(names.size(), false);
  for (int i = 0; i < nDecals; ++i)
    named[static_cast<size_t>(i)] = pDecals->GetDecalName(i, &names[static_cast<size_t>(i)]) != FALSE;
  std::vector<std::vector<IPart*>> groups(names.size());
  std::vector<IPart*> undefined;
  IPartManager* pParts = pData->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    const int nDecal = pPart->GetDecal();
    if (nDecal >= 0 && nDecal < nDecals && named[static_cast<size_t>(nDecal)])
      groups[static_cast<size_t>(nDecal)].push_back(pPart);
    else
      undefined.push_back(pPart);
  }
  auto addGroup = [this](const CString& sName, const std::vector<IPart*>& parts) {
    // The -1 makes a head that selects nothing, since OnTreeSelchange acts on negative data only
    // in net mode.
    Item h = AddEntry(sName, -1, TVI_ROOT);
    for (IPart* p : parts) AddEntry(PartName(p), AddObject(p, p->GetPinCount() > 0 ? p->GetPinLayer(0) : nullptr), h);
  };
  // A named decal gets its head even if no part uses it; the undefined group appears only when it
  // has parts.
  for (size_t i = 0; i < names.size(); ++i)
    if (named[i]) addGroup(names[i], groups[i]);
  if (!undefined.empty()) addGroup(StagehandString(IDS_NAVIGATE_UNDEFINED), undefined);
}

void CNavigateBar::FillProbes() {
  IIctGraphicData* pData = Data();
  IProbeDB* pDB = pData->GetProbeDB();
  if (pDB == nullptr) return;
  struct Entry {
    CString sText;
    int nObject;
  };
  // Indexed by probe type, then by the entry within that type; each cell holds the probes that
  // share both.
  std::vector<std::vector<Entry>> groups[kProbeRows];
  for (int k = 0; k < kProbeRows; ++k) groups[k].resize(static_cast<size_t>(std::max(pDB->GetProbeCount(k), 0)));
  std::vector<Entry> undefined;
  IIctPhysicLayer* pTop = SideLayer(true);
  for (IIctPhysicLayer* pLayer : {pTop, SideLayer(false)}) {
    IProbeList* pProbes = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
    for (int i = 0; pProbes != nullptr && i < pProbes->GetCount(); ++i) {
      IProbe* pProbe = pProbes->GetAt(i);
      if (pProbe == nullptr || pProbe->IsDeleted()) continue;
      IFeature* pAttached = pProbe->GetAttached();
      // Probes on backup test points are left out before anything is stored, so they do not enter
      // the counts in the heads either.
      if (IsPad(pAttached) && static_cast<IPad*>(pAttached)->GetExtInt() == kBackupTestPoint) continue;
      POINT pt{};
      pProbe->GetPosition(&pt);
      CString sText;
      sText.Format("X%s Y%s %c", static_cast<const char*>(Coord(pt.x)), static_cast<const char*>(Coord(pt.y)),
                   pLayer == pTop ? 'T' : 'B');
      if (pAttached != nullptr) sText += " [" + NetName(NetOf(pAttached)) + "]";
      Entry e{sText, AddObject(pProbe, pLayer)};
      const int nRow = pProbe->GetType(), nEntry = pProbe->GetTypeIndex();
      // Type and index are both tested before they are used; a probe that no longer fits the probe
      // table goes to the undefined group instead of being lost.
      if (nRow >= 0 && nRow < kProbeRows && nEntry >= 0 && nEntry < static_cast<int>(groups[nRow].size()))
        groups[nRow][static_cast<size_t>(nEntry)].push_back(e);
      else
        undefined.push_back(e);
    }
  }
  auto addGroup = [this](const CString& sName, const std::vector<Entry>& entries) {
    CString sHead;
    sHead.Format("%s [%d]", static_cast<const char*>(sName), static_cast<int>(entries.size()));
    Item h = AddEntry(sHead, -1, TVI_ROOT);
    for (const Entry& e : entries) AddEntry(e.sText, e.nObject, h);
  };
  for (int k = 0; k < kProbeRows; ++k)
    for (size_t i = 0; i < groups[k].size(); ++i) {
      // Probe types without a probe get no head, unlike the decals in FillOutlines.
      if (groups[k][i].empty()) continue;
      CString sName;
      pDB->GetProbeTypeName(&sName, k, static_cast<int>(i));
      addGroup(sName, groups[k][i]);
    }
  if (!undefined.empty()) addGroup(StagehandString(IDS_NAVIGATE_UNDEFINED), undefined);
}

void CNavigateBar::FillNails() {
  for (bool bTop : {true, false}) {
    IIctPhysicLayer* pLayer = SideLayer(bTop);
    IMapManager* pMap = pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
    if (pMap == nullptr) continue;
    // Each side has two lists of map points, and both go into the same flat list at the top level.
    for (bool bSecond : {false, true}) {
      const int nCount = bSecond ? pMap->GetMapPt2Count() : pMap->GetMapPtCount();
      for (int i = 0; i < nCount; ++i) {
        IMapPt* pPt = bSecond ? pMap->GetMapPt2(i) : pMap->GetMapPt(i);
        if (pPt == nullptr || pPt->GetOwner() == nullptr) continue;
        CString sText;
        // The number is padded to five places so that sorting by text follows the numbers: 7 comes
        // before 12. OnEditChange strips the padding again.
        sText.Format("%5d.%s", pPt->GetNumber(), static_cast<const char*>(NetName(NetOf(pPt->GetOwner()))));
        AddEntry(sText, AddObject(pPt, pLayer), TVI_ROOT);
      }
    }
  }
}

BOOL CNavigateBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr->idFrom != kNavigateTreeId || pHdr->code != TVN_SELCHANGED)
    return CBCGPDockingControlBar::OnNotify(wParam, lParam, pResult);
  OnTreeSelchange();
  *pResult = 0;
  return TRUE;
}

// Runs for each change of selection, whether by the user or by the search in OnEditChange.
void CNavigateBar::OnTreeSelchange() {
  Item h = m_pTree->GetSelectedItem();
  IOutputWnd* pOutput = m_pInfo != nullptr ? m_pInfo->GetOutputWnd() : nullptr;
  if (h == nullptr || pOutput == nullptr) return;
  const auto nData = static_cast<INT_PTR>(m_pTree->GetItemData(h));
  if (nData >= 0 && nData < static_cast<INT_PTR>(m_objects.size())) {
    IGraphicData* pData = m_pInfo->GetGraphicData();
    ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
    // Read before the move, because MoveToFeature gets the layer list and the work layer may
    // differ afterwards.
    const int nWork = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
    pOutput->MoveToFeature(pList, m_bCloseOtherLayer, m_pInfo->GetGraphicWnd(),
                           m_layers[static_cast<size_t>(nData)].Get(), m_objects[static_cast<size_t>(nData)].Get(),
                           m_bSetFocusFeature, m_bPanOnly);
    if (m_bSearching && pList != nullptr && pList->GetCurrentLayerIndex() != nWork) KeepWorkLayer(pList, nWork);
    return;
  }
  if (m_nMode == ID_NAVIGATE_NET && nData < 0) pOutput->MoveToNet(static_cast<int>(-nData - 1));
}

// A search only moves the view: the work layer goes back to the one before, whatever is shown.
void CNavigateBar::KeepWorkLayer(ILayerList* pList, int nWork) {
  // Sets the flag on every layer, so only nWork is left current; with -1 none is. The callbacks
  // run after the loop, when the flags agree again.
  for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->SetCurrent(i == nWork);
  pList->NotifyCallBacks(nullptr);
}

// Selects the first top-level entry that begins with the typed text, ignoring case; entries below
// a head are not searched. An empty field matches the first entry.
void CNavigateBar::OnEditChange() {
  CString sFind;
  m_pEdit->GetWindowText(sFind);
  sFind.MakeLower();
  for (Item h = m_pTree->GetRootItem(); h != nullptr; h = m_pTree->GetNextSiblingItem(h)) {
    CString sText = m_pTree->GetItemText(h);
    sText.TrimLeft(' ');
    sText.MakeLower();
    // The entry is cut to the length of the search text, so that the comparison tests a prefix. A
    // shorter entry stays as it is and cannot match.
    if (sText.GetLength() > sFind.GetLength()) sText = sText.Left(sFind.GetLength());
    if (sText != sFind) continue;
    m_pTree->EnsureVisible(h);
    // SelectItem raises the selection change before it returns, so OnTreeSelchange runs while the
    // flag is set and puts the work layer back. The flag must be cleared right after, or a later
    // pick by hand would be treated as a search.
    m_bSearching = true;
    m_pTree->SelectItem(h);
    m_bSearching = false;
    return;
  }
}
