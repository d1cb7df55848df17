// The "Fixture setting" dialog and its plate grid.
#include "probedb/FixtureSettingDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <common/QvRef.h>
#include <strakel/StrakelDlgs.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include "fixture/AroundDrlDlg.h"
#include "probedb/EditorSupport.h"
#include "probedb/SettingFiles.h"
#include "res/NailsmithResource.h"

using namespace nailsmith;

// Edits the plates of one fixture side in a grid and writes them back to the setting on OK. The
// grid is the working copy: LoadFromSetting fills it from a setting, and SaveToSetting checks it
// and rebuilds a setting from it. Each around-holes cell owns a heap record through its item data,
// which is freed here when the cell is emptied. Loading and saving files go through a temporary
// setting, so m_pSetting stays unchanged until OnOK.
void CFixtureGridCtrl::OnEmptyCell(int nRow, int nCol, LPARAM lParam) {
  if (nCol == kAroundColumn && nRow > 0) {
    delete reinterpret_cast<AROUND_RECORD*>(lParam);
  }
  CGridCtrl::OnEmptyCell(nRow, nCol, lParam);
}

// Null for a row without around holes, as its item data is then 0.
AROUND_RECORD* CFixtureGridCtrl::Record(int nRow) const {
  return reinterpret_cast<AROUND_RECORD*>(GetItemData(nRow, kAroundColumn));
}

// The cell takes over the record, so the caller must not delete it or put it in a second row.
// Passing the record already held only refreshes the text.
void CFixtureGridCtrl::SetRecord(int nRow, AROUND_RECORD* pRecord) {
  AROUND_RECORD* pOld = Record(nRow);
  if (pOld != pRecord && pOld != nullptr) {
    // The cell forgets the old pointer before the record is deleted, so it never refers to freed
    // memory.
    SetItemData(nRow, kAroundColumn, 0);
    OnEmptyCell(nRow, kAroundColumn, reinterpret_cast<LPARAM>(pOld));
  }
  SetItemData(nRow, kAroundColumn, reinterpret_cast<LPARAM>(pRecord));
  CString sText;
  if (pRecord != nullptr && pRecord->pLayer) {
    sText = pRecord->sName;
    // A set without a name is shown by its number of holes: 12 holes give "n12".
    if (sText.IsEmpty()) sText.Format("n%d", pRecord->pLayer->GetFeatureCount());
  }
  SetItemText(nRow, kAroundColumn, sText);
}

CFixtureSettingDlg::CFixtureSettingDlg() : CDialog(IDD_FIXTURE_SETTING) {}

void CFixtureSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_FIX_GRID, m_grid);
}

BOOL CFixtureSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetWindowText(m_sCaption);
  const int nDash = m_sCaption.Find('-');
  // Only the part before the first dash is kept, as ShowCaption adds the setting's name and side
  // to it again after each load.
  if (nDash >= 0) m_sCaption = m_sCaption.Left(nDash);
  SetupRowButtons(this, m_buttons, IDC_FIX_NEW);
  const CString headers[] = {CString(), NailsmithString(IDS_NAILSMITH_COL_NAME),
                             NailsmithString(IDS_NAILSMITH_COL_SUFFIX), NailsmithString(IDS_NAILSMITH_COL_AROUND)};
  const int widths[] = {20, 80, 80, 60};
  m_grid.InitGrid(2, 4, nullptr, headers, 20, widths, 1, 1);
  m_grid.SetColType(CFixtureGridCtrl::kAroundColumn, GVCT_BUTTON);
  m_grid.EnableAutoAddRow(TRUE);
  m_grid.m_pProgress = m_pProgress;
  m_grid.m_pFactory = m_pFactory;
  m_grid.m_pUnits = m_pUnits;
  LoadFromSetting(m_pSetting);
  POINT size = {0, 0};
  m_pSetting->GetOrigin(&size);
  SetDlgItemText(IDC_FIX_WIDTH, LengthText(m_pUnits, size.x));
  SetDlgItemText(IDC_FIX_HEIGHT, LengthText(m_pUnits, size.y));
  return TRUE;
}

void CFixtureSettingDlg::LoadFromSetting(IFixtureSetting* pSetting) {
  // Cutting the grid down to its header first removes the rows of the earlier plates before new
  // ones are made.
  m_grid.SetRowCount(1);
  // One row more for the header and one for the trailing empty row: 3 plates need 5 rows.
  m_grid.SetRowCount(pSetting->GetItemCount() + 2);
  CString sShown;
  for (int i = 0; i < pSetting->GetItemCount(); ++i) {
    FIXTURE_ITEM item;
    pSetting->GetItem(i, &item);
    m_grid.SetItemText(i + 1, 1, item.sText1);
    m_grid.SetItemText(i + 1, 2, item.sText2);
    if (item.pLayer != nullptr) {
      auto* pRecord = new AROUND_RECORD;
      pRecord->sName = item.sText3;
      // The record gets its own copy of the layer, so the setting's layer is not the one being
      // edited.
      pRecord->pLayer = CopyOfDrlLayer(m_pFactory, item.pLayer);
      m_grid.SetRecord(i + 1, pRecord);
    }
    // The shown plate is carried as a name, not an index, so it is still found after rows are
    // moved.
    if (i == pSetting->GetCurrentItem()) sShown = item.sText1;
  }
  SetDlgItemText(IDC_FIX_SHOWN, sShown);
  pSetting->GetName(&m_sName);
  ShowCaption();
  WidenColumnsToText(m_grid);
  m_grid.Invalidate();
}

// For a setting named "A1" on the top side this adds "--A1[T]"; without a name the bare caption
// stays.
void CFixtureSettingDlg::ShowCaption() {
  CString sCaption = m_sCaption;
  if (!m_sName.IsEmpty()) sCaption += "--" + m_sName + (m_bTop ? "[T]" : "[B]");
  SetWindowText(sCaption);
}

BOOL CFixtureSettingDlg::SaveToSetting(IFixtureSetting* pSetting) {
  // Ends a cell edit still in progress first, so that its text is part of what is read below.
  m_grid.EndEditing(TRUE);
  CString sShown;
  GetDlgItemText(IDC_FIX_SHOWN, sShown);
  const int nRows = DataRowCount(m_grid);
  int nCurrent = -1;
  for (int i = 0; i < nRows; ++i) {
    CString sName = m_grid.GetItemText(i + 1, 1);
    CString sSuffix = m_grid.GetItemText(i + 1, 2);
    sName.TrimRight();
    sSuffix.TrimRight();
    if (sName.IsEmpty() || sSuffix.IsEmpty()) return FALSE;
    // If several plates carry the shown name, the last of them becomes the current one.
    if (sName == sShown) nCurrent = i;
  }
  if (nRows == 0 || nCurrent < 0) return FALSE;
  // Reached only after every row has passed the checks, which is why a refused save leaves the
  // setting as it was.
  pSetting->RemoveAll();
  for (int i = 0; i < nRows; ++i) {
    auto* pItem = new FIXTURE_ITEM;
    pItem->sText1 = m_grid.GetItemText(i + 1, 1);
    pItem->sText2 = m_grid.GetItemText(i + 1, 2);
    if (AROUND_RECORD* pRecord = m_grid.Record(i + 1); pRecord != nullptr && pRecord->pLayer) {
      pItem->sText3 = pRecord->sName;
      // The temporary reference adds a count and Detach hands it to the item, so the item and the
      // grid's record each hold one to the same layer.
      pItem->pLayer = CQvRef<IDrlLayer>(pRecord->pLayer).Detach();
    }
    pSetting->AddItem(pItem);
  }
  pSetting->SetCurrentItem(nCurrent);
  return TRUE;
}

BOOL CFixtureSettingDlg::ReadPlateLength(int nId, LONG& nValue) {
  CString sText;
  GetDlgItemText(nId, sText);
  if (ReadLength(m_pUnits, sText, nValue)) return TRUE;
  AfxMessageBox(BadCellText(0, CString(), sText), MB_OK);
  return FALSE;
}

// Both lengths are read before anything is written, so a bad height can't leave the plates saved
// with the old size. Name and size follow only when the plates were accepted.
void CFixtureSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  POINT size = {0, 0};
  if (!ReadPlateLength(IDC_FIX_WIDTH, size.x) || !ReadPlateLength(IDC_FIX_HEIGHT, size.y)) return;
  if (!SaveToSetting(m_pSetting)) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_TO_SAVE), MB_OK);
    return;
  }
  m_pSetting->SetName(m_sName);
  m_pSetting->SetOrigin(size);
  EndDialog(IDOK);
}

BOOL CFixtureSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // Only clicks on the row buttons are taken; everything else, OK and Cancel included, goes to the
  // base class.
  if (HIWORD(wParam) != BN_CLICKED || nId < IDC_FIX_NEW || nId >= IDC_FIX_NEW + ROW_BUTTON_COUNT)
    return CDialog::OnCommand(wParam, lParam);
  OnRowButton(nId - IDC_FIX_NEW);
  return TRUE;
}

BOOL CFixtureSettingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pGrid = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
  if (pGrid != nullptr && pGrid->hdr.code == GVN_BUTTONCLICK && static_cast<int>(pGrid->hdr.idFrom) == IDC_FIX_GRID &&
      pGrid->iColumn == CFixtureGridCtrl::kAroundColumn) {
    EditAroundHoles(pGrid->iRow);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CFixtureSettingDlg::EditAroundHoles(int nRow) {
  // The trailing empty row is allowed here, so a new plate can start with its around holes.
  if (nRow < 1 || nRow >= m_grid.GetRowCount()) return;
  AROUND_RECORD* pRecord = m_grid.Record(nRow);
  CAroundDrlDlg dlg;
  dlg.m_pFactory = m_pFactory;
  dlg.m_pProgress = m_pProgress;
  dlg.m_pUnits = m_pUnits;
  if (pRecord != nullptr && pRecord->pLayer) {
    // The dialog works on a copy, so Cancel leaves the row's record untouched.
    dlg.m_pLayer = CopyOfDrlLayer(m_pFactory, pRecord->pLayer.Get());
    dlg.m_sName = pRecord->sName;
  }
  {
    CResourceScope scope(NailsmithResources());
    if (dlg.DoModal() != IDOK) return;
  }
  // A set without holes counts as none, and the row's record is released.
  if (!dlg.m_pLayer || dlg.m_pLayer->GetFeatureCount() == 0) {
    m_grid.SetRecord(nRow, nullptr);
    return;
  }
  auto* pNew = new AROUND_RECORD;
  pNew->sName = dlg.m_sName;
  pNew->pLayer = std::move(dlg.m_pLayer);
  m_grid.SetRecord(nRow, pNew);
  // If the holes went into the trailing row, that row is no longer empty, so a new one is added.
  // With 4 grid rows this is row 3.
  if (nRow == m_grid.GetRowCount() - 1) m_grid.InsertRow(nullptr);
}

void CFixtureSettingDlg::OnRowButton(int nButton) {
  if (nButton == ROW_LOAD) return OnLoad();
  if (nButton == ROW_SAVE) return OnSave();
  // Load and Save were taken above, as DoRowButton ignores them.
  DoRowButton(m_grid, nButton);
}

void CFixtureSettingDlg::OnLoad() {
  CString sPath;
  if (!CStrakelDlgs::OpenOneTypeFile(NailsmithString(IDS_NAILSMITH_FIXTURE_FILES), "dfs", sPath)) return;
  CQvRef<IFixtureSetting> pLoaded(m_pFactory->CreateFixtureSetting());
  // The file is read into a setting of its own, so a failed read leaves the grid as it is.
  if (!pLoaded || !ReadFixtureFile(sPath, pLoaded.Get())) return;
  LoadFromSetting(pLoaded.Get());
}

void CFixtureSettingDlg::OnSave() {
  if (!UpdateData(TRUE)) return;
  CString sPath;
  if (!CStrakelDlgs::SaveOneTypeFile(NailsmithString(IDS_NAILSMITH_FIXTURE_FILES), "dfs", sPath)) return;
  CQvRef<IFixtureSetting> pSaved(m_pFactory->CreateFixtureSetting());
  if (!pSaved) return;
  // Runs the same checks as OK but fills the temporary setting, and nothing is written to the file
  // when they fail.
  if (!SaveToSetting(pSaved.Get())) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_TO_SAVE), MB_OK);
    return;
  }
  WriteFixtureFile(sPath, pSaved.Get());
}
