// The viewer document: documents written by OutputView open with their texts and board, the
// password dialog, refused and damaged files, and a document the viewer never writes.
#include <DialogScript.h>
#include <base/Archive.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <testing/AllocationWatch.h>
#include <ui/CmdTarget.h>
#include <ui/Edit.h>
#include <ui/StdIds.h>

#include "DrawBoard.h"
#include "ViewerFixture.h"
#include "res/ViewerResource.h"

using vwtest::fs::path;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

constexpr char kVersionError[] = "File version error, Please update software.";

// A top and a bottom layer with a pad each, and a drill layer without holes.
void SmallBoard(IIctGraphicData* pRoot) {
  ILayerList* pList = pRoot->GetLayerList();
  IPhysicLayer* pTop = bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0xFF, 0xFF00);
  bktest::CDrawBoard::AddPad(pTop, {10000, 10000});
  IPhysicLayer* pBottom = bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_BOTTOM, 0xFF0000, 0xFF00);
  bktest::CDrawBoard::AddPad(pBottom, {20000, 10000});
  pList->CreateLayer(LAYER_KIND_DRILL);
}

// A board with only a bottom layer.
void BottomOnly(IIctGraphicData* pRoot) {
  bktest::CDrawBoard::AddPad(bktest::CDrawBoard::AddLayerTo(pRoot->GetLayerList(), LAYER_TYPE_BOTTOM, 0xFF0000, 0xFF00),
                             {0, 0});
}

std::vector<CString> ShownTexts() {
  std::vector<CString> texts;
  for (const auto& shown : Prompts().GetShown()) texts.push_back(shown.sText);
  return texts;
}

struct CStateCmdUI : CCmdUI {
  int m_nEnabled = -1;
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
};

class DocumentTest : public vwtest::ViewerFixture {
protected:
  path m_dir = vwtest::TempFolder("document");
};

}  // namespace

TEST_F(DocumentTest, DocumentWrittenByOutputViewOpensWithItsTextsAndWithoutEmptyLayers) {
  const path file = m_dir / "b12.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(file, SmallBoard, "", "Vexa Ltd"));
  ASSERT_TRUE(Start({"/nologo", file.string()}));
  EXPECT_STREQ(Doc()->m_sCorpName, "Vexa Ltd");
  EXPECT_STREQ(Doc()->m_sWorkNo, "W-42");
  EXPECT_STREQ(Doc()->m_sDescription, "Fixture B12");
  EXPECT_FALSE(Doc()->m_sDate.IsEmpty());
  ASSERT_EQ(Layers()->GetLayerCount(), 2);  // the drill layer without holes is dropped
  EXPECT_EQ(Layers()->GetLayer(0)->GetLayerType(), LAYER_TYPE_TOP);
  EXPECT_EQ(Layers()->GetLayer(1)->GetLayerType(), LAYER_TYPE_BOTTOM);
  EXPECT_TRUE(Prompts().GetShown().empty());
}

TEST_F(DocumentTest, BoardWithOneSideOpens) {
  const path file = m_dir / "bottom.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(file, BottomOnly));
  ASSERT_TRUE(Start({"/nologo", file.string()}));
  EXPECT_EQ(Layers()->GetLayerCount(), 1);
}

// A wrong password keeps the masked dialog open with "Password incorrect!"; the right one opens.
TEST_F(DocumentTest, PasswordDialogStaysOpenUntilTheExactPassword) {
  const path file = m_dir / "locked.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(file, SmallBoard, "Pw1"));
  Prompts()
      .ExpectDialog(IDD_PASSWORD, DriveDialog([](CDialogDriver& d) {
                      EXPECT_TRUE(d.Item(IDC_PASSWORD_EDIT)->GetStyle() & ES_PASSWORD);
                      d.Type(IDC_PASSWORD_EDIT, "pw1");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_PASSWORD_EDIT, "Pw1");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK);
  ASSERT_TRUE(Start({"/nologo", file.string()}));
  EXPECT_EQ(ShownTexts()[1], CString("Password incorrect!"));
  EXPECT_EQ(Layers()->GetLayerCount(), 2);
}

TEST_F(DocumentTest, CancelledPasswordOpensNothingAndSaysNothing) {
  const path plain = m_dir / "plain.vvw";
  const path locked = m_dir / "locked.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(plain, SmallBoard));
  ASSERT_TRUE(vwtest::WriteDocument(locked, SmallBoard, "Pw1"));
  ASSERT_TRUE(Start({"/nologo", plain.string()}));
  Prompts().ExpectDialog(IDD_PASSWORD, IDCANCEL);
  EXPECT_EQ(m_pApp->OpenDocumentFile(locked.c_str()), nullptr);
  EXPECT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_EQ(Layers()->GetLayerCount(), 0);
}

// Refused files: their own message, then the framework's.
TEST_F(DocumentTest, ForeignAndNewerFilesAreRefusedWithTheirMessages) {
  const path good = m_dir / "good.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard));
  std::vector<char> newer = vwtest::ReadBytes(good);
  newer[21] = 2;  // the version after the 21 bytes of the header text
  vwtest::WriteBytes(m_dir / "newer.vvw", newer);
  // Another program's archive: a readable first text that is not the header.
  const std::string sForeign = std::string("\x0a") + "Panel File" + std::string(40, '\0');
  vwtest::WriteBytes(m_dir / "foreign.vvw", std::vector<char>(sForeign.begin(), sForeign.end()));
  ASSERT_TRUE(Start({"/nologo"}));
  struct Case {
    const char* pszFile;
    const char* pszFirst;
  };
  for (const Case& c :
       {Case{"foreign.vvw", "Not Vexa-Pinscope File!"}, Case{"newer.vvw", "File version newer than, please update."}}) {
    Prompts().Reset();
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
    EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / c.pszFile).c_str()), nullptr);
    const auto texts = ShownTexts();
    ASSERT_EQ(texts.size(), 2u) << c.pszFile;
    EXPECT_EQ(texts[0], CString(c.pszFirst));
    EXPECT_EQ(texts[1].Left(static_cast<int>(sizeof(kVersionError) - 1)), CString(kVersionError));
    EXPECT_EQ(Layers()->GetLayerCount(), 0);
  }
}

// Version 0 has no owner text: the password follows the version.
TEST_F(DocumentTest, VersionZeroFileHasNoOwnerText) {
  const path good = m_dir / "good.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard, "", "Vexa Ltd"));
  std::vector<char> bytes = vwtest::ReadBytes(good);
  ASSERT_EQ(bytes[25], 0);  // the empty owner text
  bytes[21] = 0;
  bytes.erase(bytes.begin() + 25);
  vwtest::WriteBytes(m_dir / "v0.vvw", bytes);
  ASSERT_TRUE(Start({"/nologo", (m_dir / "v0.vvw").string()}));
  EXPECT_STREQ(Doc()->m_sCorpName, "Vexa Ltd");
}

// Cut, flipped and oversized files: refused with a message or two, the board left empty, the
// viewer still usable, and no allocation beyond a small multiple of the file. (A flipped byte
// inside a coordinate still loads, and the view then draws it.)
TEST_F(DocumentTest, DamagedFilesLeaveAnEmptyDocumentAndBoundedMemory) {
  const path good = m_dir / "good.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard, "", "Vexa Ltd"));
  const std::vector<char> bytes = vwtest::ReadBytes(good);
  std::vector<std::vector<char>> damaged;
  for (size_t n = 0; n < bytes.size(); n += n < 200 ? 1 : 61) damaged.emplace_back(bytes.begin(), bytes.begin() + n);
  for (size_t n = 0; n < bytes.size(); n += 7) {
    damaged.push_back(bytes);
    damaged.back()[n] = static_cast<char>(damaged.back()[n] ^ 0xFF);
  }
  std::vector<char> huge = bytes;
  huge.insert(huge.begin() + 60, {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\x7F'});
  damaged.push_back(huge);

  ASSERT_TRUE(Start({"/nologo"}));
  int nRefused = 0;
  for (size_t i = 0; i < damaged.size(); ++i) {
    const path file = m_dir / ("damaged-" + std::to_string(i) + ".vvw");
    vwtest::WriteBytes(file, damaged[i]);
    Prompts().Reset();
    for (int k = 0; k < 3; ++k) Prompts().ExpectMessage(IDOK);
    vx::test::BeginAllocationWatch();
    CDocument* pDoc = m_pApp->OpenDocumentFile(file.c_str());
    const size_t nLargest = vx::test::EndAllocationWatch();
    if (pDoc == nullptr) {
      ++nRefused;
      EXPECT_LE(nLargest, 65536 + 16 * damaged[i].size()) << "case " << i;
      const size_t nShown = Prompts().GetShown().size();
      EXPECT_TRUE(nShown == 1 || nShown == 2) << "case " << i << ": " << nShown << " messages";
      EXPECT_EQ(Layers()->GetLayerCount(), 0) << "case " << i;
    }
    std::filesystem::remove(file);
  }
  EXPECT_GT(nRefused, static_cast<int>(bytes.size() / 61));
  Prompts().Reset();
  EXPECT_NE(m_pApp->OpenDocumentFile(good.c_str()), nullptr);
  EXPECT_EQ(Layers()->GetLayerCount(), 2);
}

// Save and Save As stay disabled; a modified document goes without a question and its file
// keeps its bytes.
TEST_F(DocumentTest, ViewerNeverWritesItsDocument) {
  const path first = m_dir / "first.vvw";
  const path second = m_dir / "second.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(first, SmallBoard));
  ASSERT_TRUE(vwtest::WriteDocument(second, BottomOnly));
  const std::vector<char> before = vwtest::ReadBytes(first);
  ASSERT_TRUE(Start({"/nologo", first.string()}));
  for (UINT nID : {static_cast<UINT>(ID_FILE_SAVE), static_cast<UINT>(ID_FILE_SAVE_AS)}) {
    CStateCmdUI cmdUI;
    cmdUI.m_nID = nID;
    cmdUI.DoUpdate(Frame(), TRUE);
    EXPECT_EQ(cmdUI.m_nEnabled, 0) << nID;
  }
  Doc()->SetModifiedFlag(TRUE);
  Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_NE(m_pApp->OpenDocumentFile(second.c_str()), nullptr);
  Doc()->SetModifiedFlag(TRUE);
  EXPECT_EQ(Stop(), 0);
  EXPECT_TRUE(Prompts().GetShown().empty());
  EXPECT_EQ(vwtest::ReadBytes(first), before);
}
