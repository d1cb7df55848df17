// The host services: registration, undo windows, tab activation and the stored display unit.
#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvUnknown.h>
#include <corekit/IReg.h>
#include <stagehand/StagehandVer.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UnitInfo.h>
#include <ui/BCGPTabView.h>
#include <ui/Wnd.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* kSettingKey = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";

class CCountingUndoWnd : public IQvUnknownImpl<IUndoWnd> {
public:
  void Add(IUndo*) override {}
  void ResetContent() override { ++m_nResets; }
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}

  int m_nResets = 0;
};

void StoreUnit(DWORD nUnit) {
  HKEY hKey = IReg::GetRegStoreKey(kSettingKey);
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "nUnit", nUnit);
  RegCloseKey(hKey);
}

DWORD StoredUnit() {
  HKEY hKey = IReg::GetRegLoadKey(kSettingKey);
  DWORD nUnit = 99;
  if (hKey != nullptr) {
    IReg::RegLoadDWord(hKey, "nUnit", nUnit);
    RegCloseKey(hKey);
  }
  return nUnit;
}

std::unique_ptr<CSystemManager> MakeManager() {
  return std::make_unique<CSystemManager>(GetICreateGraphicObj());
}

TEST(SystemManager, GettersReturnWhatWasRegisteredWithoutReferences) {
  auto pManager = MakeManager();
  EXPECT_EQ(pManager->GetCreateGraphicObj(), GetICreateGraphicObj());
  EXPECT_NE(pManager->GetGraphicData(), nullptr);
  ASSERT_NE(pManager->GetUnitInfo(), nullptr);
  EXPECT_EQ(pManager->GetUnitInfo()->GetUnit(), UNIT_MIL);
  EXPECT_EQ(pManager->GetGraphicWnd(), nullptr);
  EXPECT_EQ(pManager->GetUndoWnd(), nullptr);
  EXPECT_EQ(pManager->GetHelpView(), nullptr);

  CRecordingGraphicWnd view;
  pManager->SetGraphicWnd(&view);
  EXPECT_EQ(pManager->GetGraphicWnd(), &view);
}

TEST(SystemManager, UndoWindowIsReferencedOnceAndResetOnce) {
  auto* pUndoWnd = new CCountingUndoWnd;
  {
    auto pManager = MakeManager();
    pManager->SetUndoWnd(pUndoWnd);
    pManager->SetUndoWnd(pUndoWnd);
    EXPECT_EQ(pManager->GetUndoWnd(), pUndoWnd);
    EXPECT_EQ(pUndoWnd->GetRefCount(), 2);
    pManager->ResetAllUndoContent();
    EXPECT_EQ(pUndoWnd->m_nResets, 1);
  }
  EXPECT_EQ(pUndoWnd->GetRefCount(), 1);
  pUndoWnd->Release();
}

TEST(SystemManager, DisplayUnitIsReadAtStartAndStoredAtExit) {
  struct Case {
    long nStored;  // -1: no value
    UINT nUnit;
  };
  const Case cases[] = {{-1, UNIT_MIL}, {0, UNIT_INCH}, {1, UNIT_MM}, {2, UNIT_MIL}, {7, UNIT_MIL}};
  for (const Case& c : cases) {
    IReg::RegDeleteKeyTree(kSettingKey);
    if (c.nStored >= 0) StoreUnit(static_cast<DWORD>(c.nStored));
    auto pManager = MakeManager();
    pManager->OnInitialUpdate();
    EXPECT_EQ(pManager->GetUnitInfo()->GetUnit(), c.nUnit) << c.nStored;
    pManager.reset();
    EXPECT_EQ(StoredUnit(), c.nUnit) << c.nStored;
  }
}

TEST(SystemManager, InitialUpdateLoadsTheStrokeFonts) {
  auto pManager = MakeManager();
  IVectorFont* pFont = pManager->GetGraphicData()->GetVectorFont();
  ASSERT_NE(pFont, nullptr);
  const int nBefore = pFont->GetFontCount();
  pManager->OnInitialUpdate();
  EXPECT_GT(pFont->GetFontCount(), nBefore);
}

TEST(SystemManager, ActivatesOnlyTabsItHolds) {
  auto pManager = MakeManager();
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
  EXPECT_FALSE(pManager->SetActiveView(frame.GetSafeHwnd()));
  EXPECT_FALSE(pManager->SetActiveView(0));

  CBCGPTabView tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &frame, 1));
  CWnd first;
  CWnd second;
  ASSERT_TRUE(first.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 2));
  ASSERT_TRUE(second.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 3));
  tabs.AddTab(&first, "first");
  tabs.AddTab(&second, "second");
  tabs.SetActiveTab(0);
  pManager->SetTabView(&tabs);

  EXPECT_TRUE(pManager->SetActiveView(second.GetSafeHwnd()));
  EXPECT_EQ(tabs.GetActiveTab(), 1);
  EXPECT_FALSE(pManager->SetActiveView(frame.GetSafeHwnd()));
  EXPECT_EQ(tabs.GetActiveTab(), 1);
  EXPECT_TRUE(pManager->SetActiveView(0));
  EXPECT_EQ(tabs.GetActiveTab(), 0);
}

TEST(StagehandVer, NamesTheLibrary) {
  IVersion* pVersion = CStagehand_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetRefCount(), 1);
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_EQ(pVersion->GetName(), "Stagehand.dll");
  EXPECT_EQ(pVersion->Release(), 0);
}

}  // namespace
