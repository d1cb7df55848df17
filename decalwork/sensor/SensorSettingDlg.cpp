// The sensor setting dialog: the grid of sensors and their nails, the order buttons and OK.
#include "sensor/SensorSettingDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <ui/DataExchange.h>

#include <algorithm>
#include <climits>

#include "res/DecalworkResource.h"
#include "res/ScanResource.h"

namespace {

// Shows the sensors in a grid with the nails assigned to them and lets the user change their
// order. Filling the grid gathers the nails of both board sides by probe, optionally sorts by
// lowest nail, and stores each probe's pointer in its row. The move buttons shift whole rows, so
// the grid itself holds the current order. Only OK writes that order back, as a row number in each
// probe's tag.
constexpr int kRowHeight = 20;
constexpr COLORREF kFixedBackground = 0xFFE5D5;
constexpr COLORREF kGridLines = 0xD8E9EC;
constexpr int kSensorProbe = 3;
// Larger than or equal to every possible nail number, so sensors without nails sort to the end.
constexpr int kNoNail = INT_MAX;
enum { COL_NO = 0, COL_SENSOR = 1, COL_NAIL = 2, COL_COUNT = 3 };

// Gives null when there is no layer list, no layer of that type, or the layer is of another class.
IIctPhysicLayer* SideLayer(IIctGraphicData* pRoot, int nType) {
  ILayerList* pLayers = pRoot->GetLayerList();
  const int nIndex = pLayers != nullptr ? pLayers->FindLayerByType(nType) : -1;
  return nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
}

// Nails 3, 7 and 12 become "3,7,12"; an empty list gives empty text.
CString Joined(const std::vector<int>& nails) {
  CString sText;
  for (size_t i = 0; i < nails.size(); ++i) {
    CString sNail;
    sNail.Format("%s%d", i == 0 ? "" : ",", nails[i]);
    sText += sNail;
  }
  return sText;
}

}  // namespace

CSensorSettingDlg::CSensorSettingDlg(IIctGraphicData* pRoot) : CDialog(IDD_DECALWORK_SENSOR_SETTING), m_pRoot(pRoot) {}

void CSensorSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_DECALWORK_SENSOR_GRID, m_grid);
  DDX_Control(pDX, IDC_DECALWORK_SENSOR_UP, m_btnUp);
  DDX_Control(pDX, IDC_DECALWORK_SENSOR_DOWN, m_btnDown);
}

BOOL CSensorSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::pair<CBCGPButton*, UINT> buttons[] = {{&m_btnUp, IDB_DECALWORK_SENSOR_UP},
                                                   {&m_btnDown, IDB_DECALWORK_SENSOR_DOWN}};
  for (int i = 0; i < 2; ++i) {
    buttons[i].first->SetImage(buttons[i].second);
    // The tooltip of the down button must be the string directly after that of the up button.
    buttons[i].first->SetTooltip(DecalworkString(IDS_DECALWORK_SENSOR_UP + static_cast<UINT>(i)));
  }
  FillGrid(FALSE);
  return TRUE;
}

BOOL CSensorSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_DECALWORK_SENSOR_UP: OnUp(); return TRUE;
    case IDC_DECALWORK_SENSOR_DOWN: OnDown(); return TRUE;
    case IDC_DECALWORK_SENSOR_SORT: FillGrid(TRUE); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Nails from the top and bottom layers go into one list per probe, skipping deleted points and
// probes of other types.
void CSensorSettingDlg::CollectNails() {
  m_nails.clear();
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    IIctPhysicLayer* pLayer = SideLayer(m_pRoot, nType);
    IMapManager* pMap = pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPoint = pMap->GetMapPt(i);
      if (pPoint == nullptr || pPoint->IsDeleted()) continue;
      IProbe* pProbe = pPoint->GetTarget();
      if (pProbe != nullptr && pProbe->GetType() == kSensorProbe) m_nails[pProbe].push_back(pPoint->GetNumber());
    }
  }
  // Sorted only after both sides are in, so that front() is the lowest nail over the whole board,
  // as OrderByFirstNail expects.
  for (auto& [pProbe, nails] : m_nails) std::sort(nails.begin(), nails.end());
}

// Returns positions in sensors, not the sensors themselves, so names and probes can be read with
// the same index. First nails 12, 3 and none give the order 1, 0, 2. m_nails must be filled
// beforehand.
std::vector<int> CSensorSettingDlg::OrderByFirstNail(const CPtrArray& sensors) {
  std::vector<std::pair<int, int>> keyed;
  for (INT_PTR i = 0; i < sensors.GetSize(); ++i) {
    const auto it = m_nails.find(static_cast<IProbe*>(sensors[i]));
    const bool bNails = it != m_nails.end() && !it->second.empty();
    keyed.emplace_back(bNails ? it->second.front() : kNoNail, static_cast<int>(i));
  }
  // The stable sort keeps sensors with equal keys, such as all those without nails, in their
  // collected order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  for (const auto& [nKey, nIndex] : keyed) order.push_back(nIndex);
  return order;
}

// Rebuilds the grid from the board data, so sorting discards any moves made by hand since the
// dialog opened.
void CSensorSettingDlg::FillGrid(BOOL bSorted) {
  const CString titles[COL_COUNT] = {DecalworkString(IDS_DECALWORK_SENSOR_NO),
                                     DecalworkString(IDS_DECALWORK_SENSOR_NAME),
                                     DecalworkString(IDS_DECALWORK_SENSOR_NAIL)};
  const int widths[COL_COUNT] = {50, 100, 100};
  m_grid.EnableFixedRowIsNo();
  m_grid.InitGrid(2, COL_COUNT, nullptr, titles, kRowHeight, widths, 1, 1);
  m_grid.SetFixedBkColor(kFixedBackground);
  m_grid.SetGridColor(kGridLines);
  m_grid.SetEditable(FALSE);
  CStringArray names;
  CPtrArray sensors;
  if (m_pRoot != nullptr) m_pRoot->CollectSideItems(&names, &sensors);
  CollectNails();
  std::vector<int> order;
  for (INT_PTR i = 0; i < sensors.GetSize(); ++i) order.push_back(static_cast<int>(i));
  if (bSorted) order = OrderByFirstNail(sensors);
  // One more row than sensors, because row 0 holds the titles.
  m_grid.SetRowCount(static_cast<int>(order.size()) + 1);
  for (size_t r = 0; r < order.size(); ++r) {
    const int nRow = static_cast<int>(r) + 1;
    auto* pProbe = static_cast<IProbe*>(sensors[order[r]]);
    m_grid.SetItemText(nRow, COL_SENSOR, names[order[r]]);
    // The probe pointer is kept with the row for Apply, which reads the final order from the grid.
    // The grid does not own the probe.
    m_grid.SetItemData(nRow, COL_SENSOR, reinterpret_cast<LPARAM>(pProbe));
    const auto it = m_nails.find(pProbe);
    if (it != m_nails.end()) m_grid.SetItemText(nRow, COL_NAIL, Joined(it->second));
  }
  // The map is only working data for this fill; the next one collects the nails again.
  m_nails.clear();
  m_grid.Invalidate();
}

void CSensorSettingDlg::OnUp() {
  const CCellID focus = m_grid.GetFocusCell();
  // Row 1 is the first sensor and cannot move up into the titles.
  if (!focus.IsValid() || focus.row < 2) return;
  m_grid.MoveRow(focus.row, focus.row - 1);
  // The focus follows the moved row, so repeated clicks keep moving the same sensor.
  m_grid.SetFocusCell(focus.row - 1, focus.col);
}

void CSensorSettingDlg::OnDown() {
  const CCellID focus = m_grid.GetFocusCell();
  // Neither the title row nor the last sensor can move down.
  if (!focus.IsValid() || focus.row < 1 || focus.row >= m_grid.GetRowCount() - 1) return;
  m_grid.MoveRow(focus.row, focus.row + 2);
  m_grid.SetFocusCell(focus.row + 1, focus.col);
}

// Tags start at 1 for the first sensor row. A row without a probe is skipped but still uses up its
// number.
void CSensorSettingDlg::Apply() {
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    auto* pProbe = reinterpret_cast<IProbe*>(m_grid.GetItemData(r, COL_SENSOR));
    if (pProbe != nullptr) pProbe->SetTag(r);
  }
}

void CSensorSettingDlg::OnOK() {
  // The tags are written before the dialog closes, while the grid can still be read.
  Apply();
  CDialog::OnOK();
}
