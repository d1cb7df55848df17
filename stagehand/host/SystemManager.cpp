// The host services of one host program.
#include <IUndoWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UnitInfo.h>
#include <ui/BCGPTabView.h>

#include <algorithm>

namespace {

// Keeps the windows and services of one host for its modules to fetch, and carries the display
// unit between the settings store and CUnitInfo. The window setters keep bare pointers and take no
// reference, except SetUndoWnd. OnInitialUpdate loads the unit and notes what the store held;
// after that KeepUnit, called from CUnitInfo::SetUnit, and the destructor write it back.
constexpr const char* kSettingKey = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";

// The name must be the one LoadEnvionment reads, or a kept unit would not be found again.
CKeptValues::VALUES UnitValues(CUnitInfo* pUnitInfo) {
  return {{"nUnit", pUnitInfo->GetUnit()}};
}

}  // namespace

CSystemManager::CSystemManager(ICreateGraphicObj* pFactory)
    : m_pFactory(pFactory), m_pGraphicData(nullptr), m_pUnitInfo(new CUnitInfo(this)) {
  m_pFactory->AddRef();
  m_pGraphicData = m_pFactory->CreateGraphicData();
}

CSystemManager::~CSystemManager() {
  // The unit is read from m_pUnitInfo, so this comes before its delete. TRUE marks the leaving
  // call, in which a unit that was never changed is also written if the store still has no value
  // for it.
  if (m_bUnitLoaded) m_keptUnit.Keep(UnitValues(m_pUnitInfo), TRUE);
  if (m_pGraphicData != nullptr) m_pGraphicData->Release();
  m_pFactory->Release();
  for (IUndoWnd* pUndoWnd : m_undoWnds) pUndoWnd->Release();
  delete m_pUnitInfo;
}

IProgressBar* CSystemManager::GetProgressBar() {
  return m_pProgressBar;
}
IGraphicWnd* CSystemManager::GetGraphicWnd() {
  return m_pGraphicWnd;
}
IOutputWnd* CSystemManager::GetOutputWnd() {
  return m_pOutputWnd;
}
IPropertyGrid* CSystemManager::GetPropertyGrid() {
  return m_pPropertyGrid;
}
IUndoWnd* CSystemManager::GetUndoWnd() {
  return m_pUndoWnd;
}
IPreviewWnd* CSystemManager::GetPreviewWnd() {
  return m_pPreviewWnd;
}
IDCodeManagerWnd* CSystemManager::GetDCodeManagerWnd() {
  return m_pDCodeManagerWnd;
}
IPartWnd* CSystemManager::GetPartWnd() {
  return m_pPartWnd;
}
IUnitInfo* CSystemManager::GetUnitInfo() {
  return m_pUnitInfo;
}
IGraphicData* CSystemManager::GetGraphicData() {
  return m_pGraphicData;
}
ICreateGraphicObj* CSystemManager::GetCreateGraphicObj() {
  return m_pFactory;
}
IHelpView* CSystemManager::GetHelpView() {
  return m_pHelpView;
}
INavigateWnd* CSystemManager::GetNavigateWnd() {
  return m_pNavigateWnd;
}

void CSystemManager::SetProgressBar(IProgressBar* p) {
  m_pProgressBar = p;
}
void CSystemManager::SetGraphicWnd(IGraphicWnd* p) {
  m_pGraphicWnd = p;
}
void CSystemManager::SetOutputWnd(IOutputWnd* p) {
  m_pOutputWnd = p;
}
void CSystemManager::SetPropertyGrid(IPropertyGrid* p) {
  m_pPropertyGrid = p;
}
void CSystemManager::SetPreviewWnd(IPreviewWnd* p) {
  m_pPreviewWnd = p;
}
void CSystemManager::SetDCodeManagerWnd(IDCodeManagerWnd* p) {
  m_pDCodeManagerWnd = p;
}
void CSystemManager::SetPartWnd(IPartWnd* p) {
  m_pPartWnd = p;
}
void CSystemManager::SetHelpView(IHelpView* p) {
  m_pHelpView = p;
}
void CSystemManager::SetNavigateWnd(INavigateWnd* p) {
  m_pNavigateWnd = p;
}
void CSystemManager::SetTabView(CBCGPTabView* p) {
  m_pTabView = p;
}

// Each distinct window is referenced once, however often it is set, and released in the
// destructor. Null clears the current window only; the earlier ones stay in the list, so
// ResetAllUndoContent still reaches them.
void CSystemManager::SetUndoWnd(IUndoWnd* p) {
  m_pUndoWnd = p;
  if (p == nullptr || std::find(m_undoWnds.begin(), m_undoWnds.end(), p) != m_undoWnds.end()) return;
  p->AddRef();
  m_undoWnds.push_back(p);
}

void CSystemManager::ResetAllUndoContent() {
  for (IUndoWnd* pUndoWnd : m_undoWnds) pUndoWnd->ResetContent();
}

// TRUE says that a tab view was there; the index is passed on unchecked.
BOOL CSystemManager::SetActiveView(int nIndex) {
  if (m_pTabView == nullptr) return FALSE;
  m_pTabView->SetActiveTab(nIndex);
  return TRUE;
}

BOOL CSystemManager::SetActiveView(HWND hWnd) {
  if (m_pTabView == nullptr) return FALSE;
  for (int i = 0; i < m_pTabView->GetTabsNum(); ++i) {
    CWnd* pTab = m_pTabView->GetTabWnd(i);
    if (pTab != nullptr && pTab->GetSafeHwnd() == hWnd) {
      m_pTabView->SetActiveTab(i);
      return TRUE;
    }
  }
  return FALSE;
}

// Without a key the unit is mil, and a stored number above UNIT_MIL also becomes mil.
void CSystemManager::LoadEnvionment(HKEY hKey) {
  DWORD nUnit = UNIT_MIL;
  if (hKey != nullptr) IReg::RegLoadDWord(hKey, "nUnit", nUnit);
  m_pUnitInfo->SetUnit(nUnit <= UNIT_MIL ? nUnit : UNIT_MIL);
}

void CSystemManager::SaveEnvionment(HKEY hKey) {
  IReg::RegStoreDWord(hKey, "nUnit", m_pUnitInfo->GetUnit());
}

void CSystemManager::KeepUnit() {
  // While OnInitialUpdate is loading, SetUnit already calls this. The flag stops it then, because
  // m_keptUnit has no key path or noted values yet.
  if (m_bUnitLoaded) m_keptUnit.Keep(UnitValues(m_pUnitInfo));
}

void CSystemManager::OnInitialUpdate() {
  HKEY hKey = IReg::GetRegLoadKey(kSettingKey);
  LoadEnvionment(hKey);
  if (hKey != nullptr) RegCloseKey(hKey);
  // Noted after loading, so that an unusable stored number is recorded beside the mil used in its
  // place, and the next Keep can replace it.
  m_keptUnit.Note(kSettingKey, UnitValues(m_pUnitInfo));
  m_bUnitLoaded = TRUE;
  if (m_pGraphicData == nullptr) return;
  IVectorFont* pFont = m_pGraphicData->GetVectorFont();
  if (pFont != nullptr) pFont->Load();
}
