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

#include <base/Language.h>
#include <base/Path.h>
#include <base/Registry.h>
#include <testing/LockRace.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/prctl.h>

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

// A value another program writes in its own key.
void StoreOther() {
  HKEY hKey = IReg::GetRegStoreKey("Vexa-Cam\\Other");
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "Other", 7);
  RegCloseKey(hKey);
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

// A unit chosen is in the store at once: a program ended by a signal, a crash or a power cut
// keeps it.
TEST(SystemManager, AUnitChosenIsStoredWhenChosen) {
  IReg::RegDeleteKeyTree(kSettingKey);
  StoreUnit(UNIT_MIL);
  auto pManager = MakeManager();
  pManager->OnInitialUpdate();
  pManager->GetUnitInfo()->SetUnit(UNIT_MM);
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MM));
  pManager->GetUnitInfo()->SetUnit(UNIT_INCH);
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_INCH));
}

// Two programs on one store: one that did not change the unit leaves the other's choice, whichever
// ends last.
TEST(SystemManager, AUnitLeftAsReadDoesNotOverwriteAnotherProgramsChoice) {
  for (const bool bChooserEndsFirst : {true, false}) {
    StoreUnit(UNIT_MIL);
    auto pChooser = MakeManager();
    auto pOther = MakeManager();
    pChooser->OnInitialUpdate();
    pOther->OnInitialUpdate();
    pChooser->GetUnitInfo()->SetUnit(UNIT_MM);
    if (bChooserEndsFirst) pChooser.reset();
    pOther.reset();
    pChooser.reset();
    EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MM)) << (bChooserEndsFirst ? "chooser first" : "other first");
  }
}

// A unit the store lacked is written at the end only where the store still lacks it, looked at and
// written under one hold: another program choosing a unit while this one ends keeps its choice.
TEST(SystemManager, AUnitChosenElsewhereWhileThisProgramEndsIsKept) {
  IReg::RegDeleteKeyTree(kSettingKey);
  auto pManager = MakeManager();
  pManager->OnInitialUpdate();
  const bool bMet = vx::test::ChangeWhileChildHoldsLock(
      [](const std::function<bool()>& awaitWaiter) {
        const CRegistryHold hold;
        if (!awaitWaiter()) return false;
        StoreUnit(UNIT_MM);
        return true;
      },
      [&] { pManager.reset(); });
  EXPECT_TRUE(bMet) << "the other program saw this one wait for the store";
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MM));
}

// A store that cannot be used (a folder, a link to nothing, a loop of links) does not keep a unit
// chosen: that is told once for the store, in the user's language, naming the file and why.
TEST(SystemManager, AUnitTheStoreCannotKeepIsToldOnce) {
  namespace fs = std::filesystem;
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path dir = fs::path(sStore).parent_path() / "unusable-stores";
  fs::create_directories(dir);
  struct Case {
    const char* pszName;
    LCID lcid;
    const char* pszTold;  // what the message says after the file's name
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"folder.reg", 1033,
       " cannot be written (it is not a regular file): settings changed now are lost when the "
       "program ends.",
       [](const fs::path& file) { fs::create_directory(file); }},
      {"dangling.reg", 2052, "（它是指向不存在文件的符号链接）：现在更改的设置将在程序结束时丢失。",
       [](const fs::path& file) { fs::create_symlink(file.string() + ".gone", file); }},
      {"loop.reg", 1028, "（它是循環的符號連結）：現在變更的設定將在程式結束時遺失。",
       [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
  };
  const LCID old = GetThreadLocale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const fs::path file = dir / c.pszName;
    c.make(file);
    ::setenv("VEXA_REGISTRY", file.c_str(), 1);
    SetThreadLocale(c.lcid);
    auto pManager = MakeManager();
    pManager->OnInitialUpdate();
    EXPECT_EQ(pManager->GetUnitInfo()->GetUnit(), static_cast<UINT>(UNIT_MIL));
    vx::test::Prompts().ExpectMessage(IDOK);
    pManager->GetUnitInfo()->SetUnit(UNIT_MM);
    const auto shown = vx::test::Prompts().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    const std::string sText = static_cast<const char*>(shown.back().sText);
    EXPECT_NE(sText.find(file.string()), std::string::npos) << sText;
    EXPECT_NE(sText.find(c.pszTold), std::string::npos) << sText;
    pManager->GetUnitInfo()->SetUnit(UNIT_INCH);
    pManager.reset();
    EXPECT_EQ(vx::test::Prompts().GetShown().size(), 1u) << "told once, not again at a later change nor at the end";
    vx::test::Prompts().Reset();
  }
  SetThreadLocale(old);
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  fs::remove_all(dir);
}

// A store whose lock cannot be had (a folder or a link to a device at the lock's name, another
// program holding it) keeps a unit chosen in memory: that is told once, in the user's language,
// naming the lock file and why, or the program holding it, and the unit chosen last is written
// at the next change once the lock can be had, with what the other program wrote meanwhile.
TEST(SystemManager, AUnitTheStoreCannotLockIsKeptAndToldNamingTheLock) {
  namespace fs = std::filesystem;
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path dir = fs::path(sStore).parent_path() / "unlockable-stores";
  fs::create_directories(dir);
  const auto storedText = [](const fs::path& file) {
    std::string sText;
    int nErrno = 0;
    vx::ReadRegularFile(file.c_str(), sText, nErrno);
    return sText;
  };
  struct Case {
    const char* pszName;
    LCID lcid;
    const char* pszTold;  // what the message says after the lock file's name
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"folder.reg", 1033,
       " (it is a folder). Settings changed now are kept and written at the next chance; those still unwritten when "
       "the program ends are lost.",
       [](const fs::path& lock) { fs::create_directory(lock); }},
      {"device.reg", 2052, "（它是符号链接，不会被跟随）。现在更改的设置将保留，并在下次可能时写入；",
       [](const fs::path& lock) { fs::create_symlink("/dev/zero", lock); }},
  };
  const LCID old = GetThreadLocale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const fs::path file = dir / c.pszName;
    const fs::path lock = file.string() + ".lock";
    ::setenv("VEXA_REGISTRY", file.c_str(), 1);
    StoreUnit(UNIT_MIL);
    fs::remove(lock);
    c.make(lock);
    SetThreadLocale(c.lcid);
    auto pManager = MakeManager();
    pManager->OnInitialUpdate();
    vx::test::Prompts().ExpectMessage(IDOK);
    pManager->GetUnitInfo()->SetUnit(UNIT_MM);
    const auto shown = vx::test::Prompts().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    const std::string sText = static_cast<const char*>(shown.back().sText);
    EXPECT_NE(sText.find(file.string()), std::string::npos) << sText;
    EXPECT_NE(sText.find(lock.string() + c.pszTold), std::string::npos) << sText;
    EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MM)) << "kept for this program";
    EXPECT_EQ(storedText(file).find("\"nUnit\"=dword:00000001"), std::string::npos);
    fs::remove(lock);
    pManager->GetUnitInfo()->SetUnit(UNIT_INCH);
    EXPECT_NE(storedText(file).find("\"nUnit\"=dword:00000000"), std::string::npos) << storedText(file);
    pManager.reset();
    EXPECT_EQ(vx::test::Prompts().GetShown().size(), 1u) << "told once";
    vx::test::Prompts().Reset();
  }

  SetThreadLocale(1028);
  const fs::path file = dir / "held.reg";
  ::setenv("VEXA_REGISTRY", file.c_str(), 1);
  StoreUnit(UNIT_MIL);
  auto pManager = MakeManager();
  pManager->OnInitialUpdate();
  {
    vx::test::CStoreHolder holder([] { StoreOther(); });
    ASSERT_TRUE(holder.IsHolding());
    vx::test::Prompts().ExpectMessage(IDOK);
    pManager->GetUnitInfo()->SetUnit(UNIT_MM);
    const auto shown = vx::test::Prompts().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    const std::string sText = static_cast<const char*>(shown.back().sText);
    EXPECT_NE(sText.find("其鎖定檔 " + file.string() + ".lock 被 "), std::string::npos) << sText;
    EXPECT_NE(sText.find("(process " + std::to_string(holder.Pid()) + ") 佔用"), std::string::npos) << sText;
    pManager->GetUnitInfo()->SetUnit(UNIT_INCH);
  }
  pManager.reset();
  // The manager ends without a change of its own to write; the store writes what it kept when the
  // program ends, as here.
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(vx::test::Prompts().GetShown().size(), 1u) << "told once";
  const std::string sText = storedText(file);
  EXPECT_NE(sText.find("\"nUnit\"=dword:00000000"), std::string::npos) << sText;
  EXPECT_NE(sText.find("\"Other\"=dword:00000007"), std::string::npos) << sText;
  vx::test::Prompts().Reset();
  SetThreadLocale(old);
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  fs::remove_all(dir);
}

// Another program's process name is whatever it chose, control characters too: the box names the
// holder as standard error does, each such character written as its code.
TEST(SystemManager, TheBoxQuotesTheStoreHoldersNameAsStandardErrorDoes) {
  namespace fs = std::filesystem;
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path dir = fs::path(sStore).parent_path() / "odd-holders";
  fs::create_directories(dir);
  struct Case {
    const char* pszStore;
    const char* pszName;  // the holder's process name, at most 15 bytes
    const char* pszTold;  // what the box names it
  };
  const Case cases[] = {
      {"escapes.reg", "\x1b[2J\x1b]0;x\x07red", "\\x1b[2J\\x1b]0;x\\x07red (process "},
      {"odd-bytes.reg", "a\x01\x7f\x08\rz\x1f\xff", "a\\x01\\x7f\\x08\\x0dz\\x1f\xff (process "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszStore);
    const fs::path file = dir / c.pszStore;
    ::setenv("VEXA_REGISTRY", file.c_str(), 1);
    StoreUnit(UNIT_MIL);
    auto pManager = MakeManager();
    pManager->OnInitialUpdate();
    {
      vx::test::CStoreHolder holder([&c] { ::prctl(PR_SET_NAME, c.pszName); });
      ASSERT_TRUE(holder.IsHolding());
      vx::test::Prompts().ExpectMessage(IDOK);
      pManager->GetUnitInfo()->SetUnit(UNIT_MM);
      const auto shown = vx::test::Prompts().GetShown();
      ASSERT_EQ(shown.size(), 1u);
      const std::string sText = static_cast<const char*>(shown.back().sText);
      EXPECT_NE(sText.find(c.pszTold + std::to_string(holder.Pid()) + ")"), std::string::npos) << sText;
      EXPECT_EQ(std::count_if(sText.begin(), sText.end(),
                              [](unsigned char ch) { return ch == 0x7f || (ch < 0x20 && ch != '\n'); }),
                0)
          << sText;
    }
    pManager.reset();
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    vx::test::Prompts().Reset();
  }
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  fs::remove_all(dir);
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
