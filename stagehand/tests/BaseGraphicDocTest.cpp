// The document base on the real board model: load and store with the job folder, a file the
// board cannot read, the save dialog and a failed save.
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <RecordingHost.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <stagehand/BaseGraphicDoc.h>
#include <stagehand/UndoWndImpl.h>
#include <testing/PromptScript.h>
#include <ui/FileDialog.h>
#include <ui/SingleDocTemplate.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "ViewFixture.h"

namespace {

using vx::test::Prompts;
namespace fs = std::filesystem;

// Runs a document over real board data and checks what storing, loading and saving do to the file,
// the board and the messages. The host supplies the board, the object factory and a graphic
// window; the document serializes that board through an archive unless a flag makes it refuse or
// throw. The fixture starts with one pad layer, so a layer count of 1 means the board stands and 0
// means it was emptied. Dialog and message answers come from a shared script and must be queued
// before the call that asks for them.
class CCountingGraphicWnd : public CRecordingGraphicWnd {
public:
  CCountingGraphicWnd() : m_pZoom(CreateZoom()) {}
  ~CCountingGraphicWnd() { m_pZoom->Release(); }
  IZoom* GetZoom() override { return m_pZoom; }
  void NormalEditState() override { ++m_nNormal; }
  IZoom* m_pZoom;
  int m_nNormal = 0;
};

// Host services with a real board data root.
class CBoardHost : public CRecordingHost {
public:
  // The data root is created through m_pFactory, so that member has to stay declared ahead of
  // m_pData. The AddRef pairs with the Release in the destructor, which gives up the data before
  // the factory that made it.
  CBoardHost() : m_pFactory(GetICreateGraphicObj()), m_pData(m_pFactory->CreateGraphicData()) {
    m_pFactory->AddRef();
    m_pGraphicWnd = &m_wnd;
  }
  ~CBoardHost() {
    m_pData->Release();
    m_pFactory->Release();
  }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return m_pFactory; }

  CCountingGraphicWnd m_wnd;
  ICreateGraphicObj* m_pFactory;
  IGraphicData* m_pData;
};

class CBoardTemplate : public CSingleDocTemplate {
public:
  CBoardTemplate() : CSingleDocTemplate(0, nullptr, nullptr, nullptr) {
    // The fields are split by newlines: the fourth is the filter name and the fifth the extension
    // with its dot. The dialog and filter tests below depend on these two.
    m_strDocStrings = "Board\nBoard\nBoard\nBoard Files (*.vvw)\n.vvw\n";
  }
};

// A host document that refuses files when told to, and can fail a store.
class CTestDoc : public CBaseGraphicDoc {
public:
  CTestDoc(IFunctionModuleInfo* pInfo, CDocTemplate* pTemplate) : CBaseGraphicDoc(pInfo) { m_pDocTemplate = pTemplate; }
  // The refusal returns before the base class reads a byte, and the store failure throws before it
  // writes one. Each flag acts in one direction, so a test can save normally, set m_bRefuse and
  // then load the same file.
  BOOL DoSerialize(CArchive& ar) override {
    if (ar.IsLoading() && m_bRefuse) return FALSE;
    if (ar.IsStoring() && m_bFailStore) AfxThrowArchiveException(CArchiveException::genericException);
    return CBaseGraphicDoc::DoSerialize(ar);
  }
  bool m_bRefuse = false;
  bool m_bFailStore = false;
};

class BaseGraphicDocTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    m_dir = fs::temp_directory_path() / ("basedoc_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    shtest::AddPadLayer(m_host.m_pData, POINT{1000, 1000}, 500, RGB(255, 0, 0));
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Path(const char* name) const { return (m_dir / name).string(); }
  int Layers() { return m_host.m_pData->GetLayerList()->GetLayerCount(); }
  CString Job() {
    CString s;
    // The name is handed back through the pointer, so a local string receives it.
    m_host.m_pData->GetJobName(&s);
    return s;
  }
  // Reads in binary mode so that two saves can be compared byte for byte. A file that cannot be
  // opened gives an empty string.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path m_dir;
  CBoardHost m_host;
  CBoardTemplate m_template;
  // Declared last because it is built from the addresses of the host and the template; it is
  // therefore also destroyed before them.
  CTestDoc m_doc{&m_host, &m_template};
};

// The separator before the file name is dropped, except at the root, where "/board.vvw" gives "/".
// Both slash kinds count, and a path without a separator comes back whole.
TEST(BaseGraphicDocJobName, IsTheFolderOfTheStoredPath) {
  const struct {
    const char* path;
    const char* job;
  } cases[] = {
      {"/jobs/b1/board.vvw", "/jobs/b1"},
      {"C:\\jobs\\b1\\board.vvw", "C:\\jobs\\b1"},
      {"/board.vvw", "/"},
      {"board.vvw", "board.vvw"},
  };
  for (const auto& c : cases) EXPECT_EQ(CBaseGraphicDoc::JobNameOf(c.path), c.job) << c.path;
}

TEST_F(BaseGraphicDocTest, StoreAndLoadSetTheJobFolderAndResetTheView) {
  const std::string path = Path("board.vvw");
  ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(Job(), m_dir.string().c_str());

  // The layer, the job name and the mirror mode are all disturbed before the load, so the values
  // checked afterwards must come from opening the file and not from the earlier state.
  m_doc.DeleteContents();
  EXPECT_EQ(Layers(), 0);
  m_host.m_pData->SetJobName("");
  m_host.m_wnd.m_pZoom->SetMirrorMode(2);
  ASSERT_TRUE(m_doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(Layers(), 1);
  EXPECT_EQ(Job(), m_dir.string().c_str());
  // The count runs from the start of the test, so it also shows that neither the store nor
  // DeleteContents put the window into its normal state.
  EXPECT_EQ(m_host.m_wnd.m_nNormal, 1);
  EXPECT_EQ(m_host.m_wnd.m_pZoom->GetMirrorMode(), 0u);
}

// A host that refuses the file before the board is read: the version message alone, and the
// board that was open stays.
TEST_F(BaseGraphicDocTest, RefusedFileGivesTheVersionMessageOnceAndKeepsTheBoard) {
  const std::string path = Path("board.vvw");
  // The file itself is valid, which leaves the flag set next as the one reason for the load to
  // fail.
  ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));
  m_doc.m_bRefuse = true;
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(m_doc.OnOpenDocument(path.c_str()));
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].sText, "File version error, Please update software.");
  EXPECT_EQ(Layers(), 1);
  EXPECT_FALSE(m_doc.IsModified());  // untouched: the template keeps the document as it was
}

// A FIFO is refused on the spot, without waiting for a writer, and the open board stays.
TEST_F(BaseGraphicDocTest, FifoIsRefusedAndKeepsTheBoard) {
  const std::string path = Path("board.vvw");
  // A plain blocking open of a FIFO for reading waits until a writer appears, so a document that
  // opened it without looking at its type would hang this test.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(m_doc.OnOpenDocument(path.c_str()));
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].sText.Find("Not a regular file, not read"), -1) << shown[0].sText.GetString();
  EXPECT_EQ(Layers(), 1);
  EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(BaseGraphicDocTest, TruncatedFileSaysWhereTheLoadStoppedAndLeavesNothingLoaded) {
  const std::string path = Path("board.vvw");
  ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));
  // Half the file still starts like a good one, so reading begins and breaks off on the way. In
  // contrast to the refused file, the old board is gone by then and the layer count ends at 0.
  fs::resize_file(path, fs::file_size(path) / 2);
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(m_doc.OnOpenDocument(path.c_str()));
  const CString text = Prompts().GetShown().back().sText;
  const int nLine = text.Find('\n');
  // Find gives -1 when there is no second line; stopping here keeps the next check from searching
  // the whole text instead of what follows the line break.
  ASSERT_GT(nLine, 0) << text.GetString();
  EXPECT_NE(text.Mid(nLine + 1).Find("byte"), -1) << text.GetString();
  EXPECT_EQ(Layers(), 0);
}

TEST_F(BaseGraphicDocTest, SaveDialogProposesTheTitleCutAndOpensInTheJobFolder) {
  m_host.m_pData->SetJobName(m_dir.string().c_str());
  const struct {
    // The proposed name is the title up to the first semicolon or space, plus the template's
    // extension: "board;2" gives "board.vvw" and "my board" gives "my.vvw".
    const char* title;
    const char* proposed;
  } cases[] = {{"board;2", "board.vvw"}, {"my board", "my.vvw"}, {"plain", "plain.vvw"}};
  for (const auto& c : cases) {
    m_doc.SetTitle(c.title);
    vx::FilePrompt seen;
    // The callback runs inside DoSave and copies what the dialog was asked to show. The default
    // answer chooses no file, so DoSave returns FALSE.
    Prompts().ExpectFileDialog([&](const vx::FilePrompt& p) {
      seen = p;
      return vx::FileAnswer{};
    });
    EXPECT_FALSE(m_doc.DoSave(nullptr, TRUE));
    EXPECT_EQ(seen.sFileName, c.proposed) << c.title;
    EXPECT_EQ(seen.sInitialFolder, m_dir.string().c_str());
    EXPECT_EQ(seen.sDefaultExt, "vvw");
    EXPECT_FALSE(seen.bOpen);
  }
  const std::string chosen = Path("chosen.vvw");
  Prompts().ExpectFileSave(chosen.c_str());
  // After three cancelled dialogs a chosen path goes through, and the document takes it as its own
  // path name.
  EXPECT_TRUE(m_doc.DoSave(nullptr, TRUE));
  EXPECT_EQ(m_doc.GetPathName(), chosen.c_str());
}

// Save As saves under the whole chosen path, however long, and never touches the file its first
// MAX_PATH - 1 bytes name; the next Save As proposes that whole path.
TEST_F(BaseGraphicDocTest, SaveAsKeepsTheWholeChosenPath) {
  // MAX_PATH is 260 with the terminator, so 259 is the longest path that fits such a buffer and
  // 260 the first that does not.
  for (const size_t nLength : {size_t{100}, size_t{259}, size_t{260}, size_t{300}, size_t{1000}}) {
    SCOPED_TRACE(nLength);
    // The path is filled up to exactly nLength bytes. With a 22-byte start such as
    // "/tmp/basedoc_1234/300/" and length 300, two folders of 100 bytes bring it to 222, and the
    // name takes the last 78: 74 letters and ".vvw". Names stay at 150 bytes or less, within the
    // file system's limit for one name. The differences are unsigned, so the start must be shorter
    // than the length wanted.
    std::string target = (m_dir / std::to_string(nLength)).string() + "/";
    while (nLength - target.size() > 150) target += std::string(99, 'd') + "/";
    fs::create_directories(target);
    target += std::string(nLength - target.size() - 4, 'f') + ".vvw";
    const std::string cut = target.substr(0, MAX_PATH - 1);
    // For 100 and 259 bytes the cut equals the target and there is nothing to confuse. A cut
    // ending in a slash names a folder, where no decoy file can be written.
    const bool bDecoy = cut != target && cut.back() != '/';
    // The temporary stream closes at the end of the statement, so the decoy is on disk before the
    // save runs.
    if (bDecoy) std::ofstream(cut) << "decoy";
    Prompts().ExpectFileSave(target.c_str());
    EXPECT_TRUE(m_doc.DoSave(nullptr, TRUE));
    EXPECT_EQ(m_doc.GetPathName(), target.c_str());
    EXPECT_TRUE(fs::is_regular_file(target));
    if (bDecoy) {
      EXPECT_EQ(Bytes(cut), "decoy");
    }
    vx::FilePrompt seen;
    Prompts().ExpectFileDialog([&](const vx::FilePrompt& p) {
      seen = p;
      return vx::FileAnswer{};
    });
    EXPECT_FALSE(m_doc.DoSave(nullptr, TRUE));
    EXPECT_EQ(seen.sFileName, target.c_str());
  }
}

TEST_F(BaseGraphicDocTest, FailedSaveKeepsTheEarlierFileAndTheBoard) {
  const std::string path = Path("board.vvw");
  ASSERT_TRUE(m_doc.DoSave(path.c_str(), TRUE));
  const std::string before = Bytes(path);
  m_doc.m_bFailStore = true;
  // The script is used in this order: first the dialog gives the path of the existing file, then
  // the message about the failed save is answered.
  Prompts().ExpectFileSave(path.c_str()).ExpectMessage(IDOK);
  EXPECT_FALSE(m_doc.DoSave(nullptr, TRUE));
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(Layers(), 1);
}

// Deletes features and brings them back, holding them as an editing tool's record does.
class CDeleteFeaturesUndo : public IQvUnknownImpl<IUndo> {
public:
  // Building the record performs the deletion. It takes a reference on each feature, given back in
  // the destructor, so a save in between cannot free what Undo will restore.
  explicit CDeleteFeaturesUndo(std::initializer_list<IFeature*> features) : m_features(features) {
    for (IFeature* pFeature : m_features) {
      pFeature->AddRef();
      pFeature->SetDeleted(TRUE);
    }
  }
  ~CDeleteFeaturesUndo() override {
    for (IFeature* pFeature : m_features) pFeature->Release();
  }
  void Undo(IFunctionModuleInfo*) override { Flip(); }
  void Redo(IFunctionModuleInfo*) override { Flip(); }
  void GetDescription(CString& sText) override { sText = "Delete"; }

private:
  // One toggle serves both directions because undo and redo of a record alternate. Undo called
  // twice in a row would delete the features again.
  void Flip() {
    for (IFeature* pFeature : m_features) pFeature->SetDeleted(!pFeature->IsDeleted());
  }
  std::vector<IFeature*> m_features;
};

TEST_F(BaseGraphicDocTest, SaveKeepsDeletedFeaturesThatUndoStillNeeds) {
  // One layer keeps live pads beside the deleted one; the other loses its only pad, so its
  // logic layer is empty while the file is written; the first of two units goes too.
  ILogicLayer* pRow = shtest::AddRoundPadLayer(m_host.m_pData, 400, RGB(0, 255, 0));
  IPad* pads[3];
  for (int i = 0; i < 3; ++i) {
    pads[i] = pRow->AddPad();
    pads[i]->SetCenterAndDCode(POINT{5000 + 2000 * i, 3000}, 10);
  }
  auto* pFirst = static_cast<IPhysicLayer*>(m_host.m_pData->GetLayerList()->GetLayer(0));
  // Taken now, while the pad is live; the pointer is used later to build the undo record.
  IFeature* pLone = pFirst->GetLogicLayer(0)->GetPad(0);
  ILayerList* pLayers = m_host.m_pData->GetLayerList();
  for (int nId = 1; nId <= 2; ++nId) {
    IUnit* pUnit = m_host.m_pFactory->CreateUnit();
    pUnit->SetId(nId);
    pLayers->AddUnit(pUnit);
  }
  const std::string path = Path("board.vvw");
  // Saves to the same path each time and returns the bytes, so board states can be compared
  // through what they store.
  auto saved = [&] {
    EXPECT_TRUE(m_doc.OnSaveDocument(path.c_str()));
    return Bytes(path);
  };
  const std::string whole = saved();
  CQvRef<CUndoWndImpl> pUndo(new CUndoWndImpl(&m_host));
  pUndo->Add(new CDeleteFeaturesUndo({pads[1], pLone, pLayers->GetUnit(0)}));
  const std::string deleted = saved();
  EXPECT_TRUE(deleted != whole);

  pUndo->OnEditUndo();
  // Equal bytes mean the save made while the features were deleted took nothing out of the board
  // and did not change their order.
  EXPECT_TRUE(saved() == whole);
  pUndo->OnEditRedo();
  EXPECT_TRUE(saved() == deleted);

  // Once no record needs them, a save frees them.
  pUndo->ResetContent();
  EXPECT_TRUE(saved() == deleted);
  // Three pads less the deleted one leave 2, and the layer whose only pad was deleted loses its
  // logic layer. pads[1] and pLone must not be used from here on, since the record's references
  // are gone.
  EXPECT_EQ(pRow->GetFeatureCount(), 2);
  EXPECT_EQ(pFirst->GetLogicLayerCount(), 0);
  EXPECT_EQ(pLayers->GetUnitCount(TRUE), 1);
}

TEST(BaseGraphicDocFilter, AddsTheTemplateTypeOnlyWhenItHasNameAndExtension) {
  CBoardTemplate withType;
  OPENFILENAME ofn;
  CString filter;
  CString ext;
  CBaseGraphicDoc::_AfxAppendFilterSuffix(filter, ofn, &withType, &ext);
  // The filter holds embedded zeros, so both sides are built with a length: 19 characters of name,
  // a zero, 5 of pattern and a zero make 26. Without it the comparison would end at the first
  // zero.
  EXPECT_EQ(std::string(filter.GetString(), filter.GetLength()), std::string("Board Files (*.vvw)\0*.vvw\0", 26));
  EXPECT_EQ(ext, "vvw");
  EXPECT_EQ(ofn.nMaxCustFilter, 1u);
  EXPECT_EQ(ofn.nFilterIndex, 1u);

  class CNoType : public CSingleDocTemplate {
  public:
    // The fourth field is empty while the extension is present, so the missing name alone must
    // keep the type out. The filter count then stays at the 1 left by the first call.
    CNoType() : CSingleDocTemplate(0, nullptr, nullptr, nullptr) { m_strDocStrings = "Board\nBoard\nBoard\n\n.vvw\n"; }
  } withoutName;
  CString none;
  CBaseGraphicDoc::_AfxAppendFilterSuffix(none, ofn, &withoutName, nullptr);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(ofn.nMaxCustFilter, 1u);
}

}  // namespace
