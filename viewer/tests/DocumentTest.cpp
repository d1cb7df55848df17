// The viewer document: documents written by OutputView open with their texts and board, the
// password dialog, refused and damaged files, and a document the viewer never writes.
#include <DialogScript.h>
#include <MouseScript.h>
#include <base/Archive.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <testing/AllocationWatch.h>
#include <ui/CmdTarget.h>
#include <ui/Edit.h>
#include <ui/StdIds.h>

#include <cstring>

#include "DrawBoard.h"
#include "ViewerFixture.h"
#include "res/ViewerResource.h"

using vwtest::fs::path;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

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

// The texts of the message boxes shown, dialogs left out.
std::vector<CString> MessageTexts() {
  std::vector<CString> texts;
  for (const auto& shown : Prompts().GetShown())
    if (shown.kind == vx::PromptKind::Message) texts.push_back(shown.sText);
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

// A wrong password keeps the masked dialog open with "Password incorrect!" and an empty field;
// Enter there gives the message once. The right password opens.
TEST_F(DocumentTest, PasswordDialogStaysOpenUntilTheExactPassword) {
  const path file = m_dir / "locked.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(file, SmallBoard, "Pw1"));
  Prompts()
      .ExpectDialog(IDD_PASSWORD, DriveDialog([](CDialogDriver& d) {
                      CWnd* pEdit = d.Item(IDC_PASSWORD_EDIT);
                      EXPECT_TRUE(pEdit->GetStyle() & ES_PASSWORD);
                      d.Type(IDC_PASSWORD_EDIT, "pw1");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      CString sLeft;
                      pEdit->GetWindowText(sLeft);
                      EXPECT_TRUE(sLeft.IsEmpty());
                      d.Type(IDC_PASSWORD_EDIT, "Pw2");
                      vx::test::CMouseScript(pEdit).Char('\r');
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_PASSWORD_EDIT, "Pw1");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK)
      .ExpectMessage(IDOK);
  ASSERT_TRUE(Start({"/nologo", file.string()}));
  const auto texts = ShownTexts();
  ASSERT_EQ(texts.size(), 3u);  // the dialog and one message for each wrong password
  EXPECT_EQ(texts[1], CString("Password incorrect!"));
  EXPECT_EQ(texts[2], CString("Password incorrect!"));
  EXPECT_EQ(Layers()->GetLayerCount(), 2);
}

// Every open that fails before the board is read gives one message that says why and leaves
// the open job as it was: its layers, its title, its texts.
TEST_F(DocumentTest, AFailedOpenSaysWhyOnceAndKeepsTheOpenJob) {
  const path good = m_dir / "good.vvw";
  const path locked = m_dir / "locked.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard, "", "Vexa Ltd"));
  ASSERT_TRUE(vwtest::WriteDocument(locked, BottomOnly, "Pw1"));
  std::vector<char> newer = vwtest::ReadBytes(good);
  newer[21] = 2;  // the version after the 21 bytes of the header text
  vwtest::WriteBytes(m_dir / "newer.vvw", newer);
  // Another program's archive: a readable first text that is not the header.
  const std::string sForeign = std::string("\x0a") + "Panel File" + std::string(40, '\0');
  vwtest::WriteBytes(m_dir / "foreign.vvw", std::vector<char>(sForeign.begin(), sForeign.end()));
  vwtest::WriteBytes(m_dir / "empty.vvw", {});
  vwtest::WriteBytes(m_dir / "random.vvw", {'\x7f', 'E', 'L', 'F', '\x02', '\x01', '\x01', '\0', '\xff', '\xfe'});
  std::filesystem::create_directories(m_dir / "folder.vvw");
  ASSERT_TRUE(Start({"/nologo", good.string()}));
  const CString sTitle = Doc()->GetTitle();
  struct Case {
    const char* pszFile;
    const char* pszMessage;  // the start of the one message
  } cases[] = {
      {"foreign.vvw", "Not Vexa-Pinscope File!"},
      {"newer.vvw", "File version newer than, please update."},
      {"empty.vvw", "Not Vexa-Pinscope File!"},
      {"random.vvw", "Not Vexa-Pinscope File!"},
      {"locked.vvw", "The document was not opened: no password was given."},
      {"missing.vvw", "Failed to open document"},
      {"folder.vvw", "Failed to open document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    Prompts().Reset();
    if (std::string(c.pszFile) == "locked.vvw") Prompts().ExpectDialog(IDD_PASSWORD, IDCANCEL);
    Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / c.pszFile).c_str()), nullptr);
    const std::vector<CString> texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Left(static_cast<int>(std::strlen(c.pszMessage))), CString(c.pszMessage));
    EXPECT_EQ(Layers()->GetLayerCount(), 2);
    EXPECT_EQ(Doc()->GetTitle(), sTitle);
    EXPECT_STREQ(Doc()->m_sCorpName, "Vexa Ltd");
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

// Cut, flipped and oversized files: refused with one message, the board left empty, the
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
  // Every damaged file is refused with one message.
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
      EXPECT_EQ(MessageTexts().size(), 1u) << "case " << i;
      EXPECT_EQ(Layers()->GetLayerCount(), 0) << "case " << i;
    }
    std::filesystem::remove(file);
  }
  EXPECT_GT(nRefused, static_cast<int>(bytes.size() / 61));
  Prompts().Reset();
  EXPECT_NE(m_pApp->OpenDocumentFile(good.c_str()), nullptr);
  EXPECT_EQ(Layers()->GetLayerCount(), 2);
}

// A file whose board breaks off half-way has emptied the job it was to replace: the document
// becomes a new, empty one (the view's picture of it is in the screenshots of UseTest).
TEST_F(DocumentTest, ABoardThatBreaksOffLeavesANewEmptyDocument) {
  const path good = m_dir / "good.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard));
  const std::vector<char> bytes = vwtest::ReadBytes(good);
  vwtest::WriteBytes(m_dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.end() - 40));
  ASSERT_TRUE(Start({"/nologo", good.string()}));
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / "cut.vvw").c_str()), nullptr);
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_EQ(Prompts().GetShown()[0].sText.Left(23), CString("Failed to open document"));
  EXPECT_EQ(Layers()->GetLayerCount(), 0);
  EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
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
