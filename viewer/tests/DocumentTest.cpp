// The viewer document: documents written by OutputView open with their texts and board, the
// password dialog, refused and damaged files, a document the viewer never writes, and the folder
// File > Open starts in (under Xvfb, the real dialog there).
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Archive.h>
#include <base/Language.h>
#include <base/MemFile.h>
#include <base/PromptService.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/BaseFrameWnd.h>
#include <stagehand/PreviewBar.h>
#include <strakel/BrowseNet.h>
#include <testing/AllocationWatch.h>
#include <ui/ClientDC.h>
#include <ui/CmdTarget.h>
#include <ui/BCGPStatusBar.h>
#include <ui/ComboBox.h>
#include <ui/PropertySheet.h>
#include <ui/Edit.h>
#include <ui/ListBox.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "DrawBoard.h"
#include "ViewerFixture.h"
#include "ViewerIds.h"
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

/// The layer pane's list of rows.
constexpr int kLayerListId = 100;
/// The mount filter of Find's component page.
constexpr int kFindMount = 10296;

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
  // A FIFO without a writer, and a device that never ends: neither is waited for nor read.
  ASSERT_EQ(::mkfifo((m_dir / "fifo.vvw").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", m_dir / "device.vvw");
  ASSERT_TRUE(Start({"/nologo", good.string()}));
  const CString sTitle = Doc()->GetTitle();
  struct Case {
    const char* pszFile;
    const char* pszMessage;  // the start of the one message
    const char* pszReason;   // what else it says
  } cases[] = {
      {"foreign.vvw", "Not Vexa-Pinscope File!", ""},
      {"newer.vvw", "File version newer than, please update.", ""},
      {"empty.vvw", "Not Vexa-Pinscope File!", ""},
      {"random.vvw", "Not Vexa-Pinscope File!", ""},
      {"locked.vvw", "The document was not opened: no password was given.", ""},
      {"missing.vvw", "Failed to open document", "The file was not found"},
      {"folder.vvw", "Failed to open document", "Not a regular file, not read"},
      {"fifo.vvw", "Failed to open document", "Not a regular file, not read"},
      {"device.vvw", "Failed to open document", "Not a regular file, not read"},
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
    EXPECT_NE(texts[0].Find(c.pszReason), -1) << texts[0].GetString();
    EXPECT_EQ(Layers()->GetLayerCount(), 2);
    EXPECT_EQ(Doc()->GetTitle(), sTitle);
    EXPECT_STREQ(Doc()->m_sCorpName, "Vexa Ltd");
  }
}

// A document named on the command line that does not open gives its one message, and the
// program goes on with the empty window shown, as after a failed File Open.
TEST_F(DocumentTest, ACommandLineFileThatDoesNotOpenLeavesTheEmptyWindowShown) {
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "good.vvw", SmallBoard));
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "locked.vvw", SmallBoard, "Pw1"));
  const std::vector<char> bytes = vwtest::ReadBytes(m_dir / "good.vvw");
  vwtest::WriteBytes(m_dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.end() - 40));
  vwtest::WriteBytes(m_dir / "empty.vvw", {});
  vwtest::WriteBytes(m_dir / "random.vvw", {'\x7f', 'E', 'L', 'F', '\x02', '\x01', '\x01', '\0', '\xff', '\xfe'});
  std::filesystem::create_directories(m_dir / "folder.vvw");
  const auto wrongThenCancel = DriveDialog([](CDialogDriver& d) {
    d.Type(IDC_PASSWORD_EDIT, "pw1");
    d.Press(IDOK);
    d.Press(IDCANCEL);
  });
  struct Case {
    const char* pszFile;
    int nPasswordDialog;  // 0 none, 1 cancelled, 2 a wrong password then cancelled
    const char* pszMessage;
  } cases[] = {
      {"cut.vvw", 0, "Failed to open document"},
      {"empty.vvw", 0, "Not Vexa-Pinscope File!"},
      {"random.vvw", 0, "Not Vexa-Pinscope File!"},
      {"folder.vvw", 0, "Failed to open document"},
      {"missing.vvw", 0, "Failed to open document"},
      {"locked.vvw", 1, "The document was not opened: no password was given."},
      {"locked.vvw", 2, "The document was not opened: no password was given."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszFile) + " " + std::to_string(c.nPasswordDialog));
    Prompts().Reset();
    if (c.nPasswordDialog == 1) Prompts().ExpectDialog(IDD_PASSWORD, IDCANCEL);
    if (c.nPasswordDialog == 2) Prompts().ExpectDialog(IDD_PASSWORD, wrongThenCancel).ExpectMessage(IDOK);
    Prompts().ExpectMessage(IDOK);
    ASSERT_TRUE(Start({"/nologo", (m_dir / c.pszFile).string()}));
    std::vector<CString> texts = MessageTexts();
    if (c.nPasswordDialog == 2) {
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.front(), CString("Password incorrect!"));
      texts.erase(texts.begin());
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Left(static_cast<int>(std::strlen(c.pszMessage))), CString(c.pszMessage));
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_EQ(Layers()->GetLayerCount(), 0);
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_EQ(Stop(), 0);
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

// Cut, flipped and oversized files: refused with one message, the open job (if any) kept, the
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
    const int nOpen = Layers()->GetLayerCount();
    vx::test::BeginAllocationWatch();
    CDocument* pDoc = m_pApp->OpenDocumentFile(file.c_str());
    const size_t nLargest = vx::test::EndAllocationWatch();
    if (pDoc == nullptr) {
      ++nRefused;
      EXPECT_LE(nLargest, 65536 + 16 * damaged[i].size()) << "case " << i;
      EXPECT_EQ(MessageTexts().size(), 1u) << "case " << i;
      EXPECT_EQ(Layers()->GetLayerCount(), nOpen) << "case " << i;
    }
    std::filesystem::remove(file);
  }
  EXPECT_GT(nRefused, static_cast<int>(bytes.size() / 61));
  Prompts().Reset();
  EXPECT_NE(m_pApp->OpenDocumentFile(good.c_str()), nullptr);
  EXPECT_EQ(Layers()->GetLayerCount(), 2);
}

// The open board as its own archive writes it, to compare two states byte for byte.
std::vector<BYTE> BoardBytes() {
  CMemFile file;
  CQvRef<IValueRecord> options(TheSystemManager().GetCreateGraphicObj()->CreateValueRecord());
  options->SetValue2(1);
  CArchive ar(&file, CArchive::store);
  EXPECT_TRUE(TheSystemManager().GetGraphicData()->Serialize(ar, options.Get()));
  ar.Close();
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The view repainted whole, as the window system shows it, read back from file.
vx::test::CShot RepaintedView(CWnd* pView, const path& file) {
  EXPECT_TRUE(vx::test::GrabWindowToPng(pView, file.c_str()));
  return vx::test::CShot(file.string());
}

// The pixels of a that differ from b; every pixel when their sizes differ.
int PixelsDiffering(const vx::test::CShot& a, const vx::test::CShot& b) {
  const CSize size = a.GetSize();
  if (size != b.GetSize()) return size.cx * size.cy;
  int nDiffering = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) nDiffering += a.GetPixel(x, y) != b.GetPixel(x, y);
  return nDiffering;
}

// A file whose board breaks off half-way is refused with one message that says where it stopped,
// and the job that was open comes back whole: its board to the byte, the layers shown, hidden and
// current as they were, its picture at once, its title, path and texts.
TEST_F(DocumentTest, ABoardThatBreaksOffGivesBackTheOpenJob) {
  const path good = m_dir / "good.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard, "", "Vexa Ltd"));
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "other.vvw", BottomOnly));
  const std::vector<char> bytes = vwtest::ReadBytes(m_dir / "other.vvw");
  vwtest::WriteBytes(m_dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.end() - 40));
  ASSERT_TRUE(Start({"/nologo", good.string()}));
  Frame()->MoveWindow(0, 0, 800, 600);
  Layers()->SetCurrentLayer(0);
  Layers()->GetLayer(1)->SetVisible(FALSE);
  Layers()->GetLayer(0)->SetLinesVisible(FALSE);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const vx::test::CShot picture = RepaintedView(View(), m_dir / "shown.png");
  ASSERT_FALSE(picture.IsEmpty());
  EXPECT_LT(picture.Count(picture.GetPixel(0, 0)), picture.GetSize().cx * picture.GetSize().cy)
      << "the view shows the job";
  const std::vector<BYTE> before = BoardBytes();
  const CString sTitle = Doc()->GetTitle();
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / "cut.vvw").c_str()), nullptr);
  const std::vector<CString> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Left(23), CString("Failed to open document"));
  EXPECT_NE(texts[0].Find("byte "), -1) << texts[0].GetString();
  EXPECT_TRUE(BoardBytes() == before);
  EXPECT_EQ(Layers()->GetLayerCount(), 2);
  EXPECT_TRUE(Layers()->GetLayer(0)->IsVisible());
  EXPECT_FALSE(Layers()->GetLayer(0)->IsLinesVisible());
  EXPECT_TRUE(Layers()->GetLayer(0)->IsPadsVisible());
  EXPECT_FALSE(Layers()->GetLayer(1)->IsVisible());
  EXPECT_EQ(Layers()->GetCurrentLayerIndex(), 0);
  EXPECT_EQ(PixelsDiffering(RepaintedView(View(), m_dir / "kept.png"), picture), 0) << "the job's picture comes back";
  EXPECT_EQ(Doc()->GetTitle(), sTitle);
  EXPECT_EQ(std::string(Doc()->GetPathName()), good.string());
  EXPECT_STREQ(Doc()->m_sCorpName, "Vexa Ltd");
  EXPECT_FALSE(Doc()->IsModified());
  CString sJob;
  TheSystemManager().GetGraphicData()->GetJobName(&sJob);
  EXPECT_EQ(std::string(sJob), m_dir.string()) << "the job folder";
  auto* pRows = dynamic_cast<CListBox*>(Frame()->GetLayerBar().GetDlgItem(kLayerListId));
  ASSERT_NE(pRows, nullptr);
  EXPECT_EQ(pRows->GetCount(), 2) << "the layer pane lists the job again";
}

// What the property pane shows: its title and each row as group, name and value.
std::vector<std::string> PropertyPaneText(CPropertyGridBar& pane) {
  CString sTitle;
  pane.GetWindowText(sTitle);
  std::vector<std::string> text{sTitle.GetString()};
  CBCGPPropList& list = pane.GetPropList();
  for (int g = 0; g < list.GetPropertyCount(); ++g) {
    const CBCGPProp* pGroup = list.GetProperty(g);
    for (int r = 0; r < pGroup->GetSubItemsCount(); ++r) {
      const CBCGPProp* pRow = pGroup->GetSubItem(r);
      text.push_back(std::string(pGroup->GetName()) + "/" + pRow->GetName().GetString() + "=" +
                     pRow->GetValue().ToString().GetString());
    }
  }
  return text;
}

// In Chinese the window's own words are Chinese: the file dialog's filters, the place a damaged
// file broke off (its records, not only the cause), and the mount filter of Find.
TEST_F(DocumentTest, TheChineseWindowNamesFiltersRecordsAndChoicesInChinese) {
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "other.vvw", BottomOnly));
  const std::vector<char> bytes = vwtest::ReadBytes(m_dir / "other.vvw");
  // Cut inside the probe kinds the document carries.
  vwtest::WriteBytes(m_dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2));
  SetThreadLocale(vx::kLangSimplifiedChinese);
  ASSERT_TRUE(Start({"/nologo", (m_dir / "other.vvw").string()}));
  CString sFilter;
  Prompts().ExpectFileDialog([&sFilter](const vx::FilePrompt& prompt) {
    sFilter = prompt.sFilter;
    return vx::FileAnswer{};
  });
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  Settle();
  EXPECT_NE(sFilter.Find("Vexa-View 文件 (*.vvw)"), -1) << sFilter.GetString();
  EXPECT_NE(sFilter.Find("所有文件 (*.*)"), -1) << sFilter.GetString();
  EXPECT_EQ(sFilter.Find("Files"), -1) << sFilter.GetString();

  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / "cut.vvw").c_str()), nullptr);
  const std::vector<CString> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].Find("探针种类 0, 第 "), -1) << texts[0].GetString();
  for (const char* pszWord : {"probe", "kind", "byte"}) EXPECT_EQ(texts[0].Find(pszWord), -1) << pszWord;

  Prompts().ExpectDialog(0, DriveDialog([](CDialogDriver& d) {
                           auto* pSheet = d.As<CPropertySheet>();
                           pSheet->SetActivePage(0);
                           CDialogDriver page(pSheet->GetActivePage());
                           auto* pMount = dynamic_cast<CComboBox*>(page.Item(kFindMount));
                           ASSERT_NE(pMount, nullptr);
                           CString sFirst;
                           pMount->GetLBText(0, sFirst);
                           EXPECT_STREQ(sFirst, "全部");
                           d.Press(IDCANCEL);
                         }));
  Frame()->SendMessage(WM_COMMAND, vwtest::ID_FIND);
  Settle();
  SetThreadLocale(LANG_ENGLISH);
}

// After a refused open the panes show what they showed before: the layer pane its highlighted
// row, the property pane the layer of a row clicked, or the pad picked on the board with the
// pad in focus in the view; the view shows the same picture, a selected pad selected still.
TEST_F(DocumentTest, ARefusedOpenLeavesThePanesAsTheyWere) {
  const path good = m_dir / "good.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(good, SmallBoard));
  const std::vector<char> bytes = vwtest::ReadBytes(good);
  vwtest::WriteBytes(m_dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.end() - 40));
  constexpr int h = 14;  // the layer pane's row height
  constexpr UINT kQueryTool = 33202;
  for (const bool bPicked : {false, true}) {
    SCOPED_TRACE(bPicked ? "a pad picked on the board" : "a layer row clicked");
    ASSERT_TRUE(Start({"/nologo", good.string()}));
    Frame()->MoveWindow(0, 0, 800, 600);
    Settle();
    auto* pRows = dynamic_cast<CListBox*>(Frame()->GetLayerBar().GetDlgItem(kLayerListId));
    ASSERT_NE(pRows, nullptr);
    vx::test::CMouseScript(pRows).MoveTo(CPoint(3 * h + 12, h + h / 2)).LeftClick();
    auto bottomPad = [this] { return static_cast<IPhysicLayer*>(Layers()->GetLayer(1))->GetLogicLayer(0)->GetPad(0); };
    bottomPad()->SetSelected(TRUE);  // as a selecting tool leaves it
    Layers()->GetLayer(1)->UpdateHasSelection();
    View()->Invalidate(nullptr, FALSE);
    if (bPicked) {
      POINT pad{10000, 10000};
      View()->GetZoom()->LPtoDP(&pad);
      vx::test::CMouseScript(View(), Frame()).Command(kQueryTool).MoveTo(CPoint(pad)).LeftClick();
    }
    Settle();
    const std::vector<std::string> before = PropertyPaneText(Frame()->GetPropertyBar());
    ASSERT_EQ(before[0], bPicked ? "Property - Pad" : "Property - GraphicLayer");
    ASSERT_GT(before.size(), 2u);
    ASSERT_EQ(pRows->GetCurSel(), 1);
    const vx::test::CShot picture = RepaintedView(View(), m_dir / "shown.png");

    Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / "cut.vvw").c_str()), nullptr);
    Settle();
    EXPECT_EQ(PropertyPaneText(Frame()->GetPropertyBar()), before);
    EXPECT_EQ(pRows->GetCurSel(), 1) << "the highlighted row";
    EXPECT_EQ(PixelsDiffering(RepaintedView(View(), m_dir / "kept.png"), picture), 0);
    ILayer* pFocusLayer = nullptr;
    IFeature* pFocus = View()->GetFocusFeature(&pFocusLayer);
    auto* pTop = static_cast<IPhysicLayer*>(Layers()->GetLayer(0));
    EXPECT_EQ(pFocus, bPicked ? pTop->GetLogicLayer(0)->GetPad(0) : nullptr) << "the pad of the board read back";
    EXPECT_EQ(pFocusLayer, bPicked ? pTop : nullptr);
    EXPECT_TRUE(bottomPad()->IsSelected());
    EXPECT_TRUE(Layers()->GetLayer(1)->HasSelection()) << "the layer pane marks the layer holding a selection";
    Stop();
  }
}

// The layer pane's delete asks about the work layer and removes that one, whichever row is
// highlighted; only the loaded copy changes, the file keeps its bytes.
TEST_F(DocumentTest, LayerPaneDeleteNamesAndRemovesTheWorkLayerOfTheLoadedCopyOnly) {
  const path file = m_dir / "b12.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(file, [](IIctGraphicData* pRoot) {
    SmallBoard(pRoot);
    pRoot->GetLayerList()->GetLayer(0)->SetName("POWER");
    pRoot->GetLayerList()->GetLayer(1)->SetName("SILK");
  }));
  const std::vector<char> before = vwtest::ReadBytes(file);
  ASSERT_TRUE(Start({"/nologo", file.string()}));
  auto* pRows = dynamic_cast<CListBox*>(Frame()->GetLayerBar().GetDlgItem(kLayerListId));
  ASSERT_NE(pRows, nullptr);
  Layers()->SetCurrentLayer(0);
  pRows->SetCurSel(1);
  Prompts().ExpectMessage(IDYES);
  Frame()->GetLayerBar().OnDeleteLayer();
  const std::vector<CString> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], CString("Delete Layer POWER? (cannot undo)"));
  ASSERT_EQ(Layers()->GetLayerCount(), 1);
  CString sLeft;
  Layers()->GetLayer(0)->GetName(&sLeft);
  EXPECT_STREQ(sLeft, "SILK");
  EXPECT_EQ(Stop(), 0);
  EXPECT_EQ(vwtest::ReadBytes(file), before);
}

// The red visible area of the preview pane, counted in a picture of the pane.
int PreviewRedPixels(const path& file) {
  auto* pBar = dynamic_cast<CPreviewBar*>(TheSystemManager().GetPreviewWnd());
  EXPECT_NE(pBar, nullptr);
  if (pBar == nullptr) return -1;
  pBar->Invalidate();
  AfxPumpMessagesUntil([] { return false; }, 30);
  EXPECT_TRUE(vx::test::GrabWindowToPng(pBar, file.c_str()));
  return vx::test::CShot(file.string()).Count(RGB(255, 0, 0));
}

// The status bar's "Current net" of a net browsed in one job, and its X and Y of the last place
// pointed at, are gone when another job opens, and when File > New leaves the empty window. Nor is the net browsed any
// longer: the next job's first picture shows it whole, not zoomed to the old net's number on the new board.
TEST_F(DocumentTest, OpeningAnotherJobOrNoneEndsTheBrowsingOfTheLastOnesNet) {
  const path first = m_dir / "first.vvw";
  const path second = m_dir / "second.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(first, SmallBoard));
  ASSERT_TRUE(vwtest::WriteDocument(second, BottomOnly));
  ASSERT_TRUE(Start({"/nologo", first.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  CBCGPStatusBar& bar = Frame()->GetStatusBar();
  const int nMessage = bar.CommandToIndex(ID_INDICATOR_MESSAGE);
  IDraw* pDraw = View()->GetDraw();
  // The last net of the first job browsed: the next job neither browses nor keeps its number.
  const int nX = bar.CommandToIndex(ID_INDICATOR_X);
  const int nY = bar.CommandToIndex(ID_INDICATOR_Y);
  const auto browseLastNet = [&] {
    pDraw->SetBrowseNet(3);
    CFunctionD_BrowseNetFirst::UpdateStatusBar(View(), TheSystemManager().GetGraphicData());
    Frame()->PostMessage(WM_SHOWXY, 1200, 3400);
    Settle();
    ASSERT_EQ(bar.GetPaneText(nMessage).Left(12), CString("Current net:"));
    ASSERT_STRNE(bar.GetPaneText(nX), "X:");
  };
  const auto expectNoPlace = [&] {
    EXPECT_STREQ(bar.GetPaneText(nX), "X:");
    EXPECT_STREQ(bar.GetPaneText(nY), "Y:");
  };
  browseLastNet();
  ASSERT_NE(m_pApp->OpenDocumentFile(second.c_str()), nullptr);
  Settle();
  EXPECT_STREQ(bar.GetPaneText(nMessage), "");
  EXPECT_EQ(pDraw->GetBrowseNetMode(), 0);
  EXPECT_EQ(pDraw->GetBrowseNet(), 0);
  EXPECT_GT(PreviewRedPixels(m_dir / "second.png"), 0) << "the new job's visible area is shown";
  expectNoPlace();
  // Browsed again, then File > New.
  browseLastNet();
  m_pApp->OnFileNew();
  Settle();
  EXPECT_STREQ(bar.GetPaneText(nMessage), "") << "no job, no net";
  EXPECT_EQ(pDraw->GetBrowseNetMode(), 0);
  EXPECT_EQ(pDraw->GetBrowseNet(), 0);
  expectNoPlace();
  EXPECT_EQ(Stop(), 0);
}

// A job's visible area leaves the preview pane with the job: the empty job that File > New puts
// in its place has no board, and so no visible area either. A job given back after a file that
// breaks off half-way shows its own again.
TEST_F(DocumentTest, ThePreviewPaneShowsNoVisibleAreaOnceTheJobIsClosed) {
  const path first = m_dir / "first.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(first, SmallBoard));
  const std::vector<char> bytes = vwtest::ReadBytes(first);
  vwtest::WriteBytes(m_dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.end() - 40));
  ASSERT_TRUE(Start({"/nologo", first.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  ASSERT_GT(PreviewRedPixels(m_dir / "job.png"), 0) << "the open job's visible area is shown";
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(m_pApp->OpenDocumentFile((m_dir / "cut.vvw").c_str()), nullptr);
  Settle();
  EXPECT_GT(PreviewRedPixels(m_dir / "kept.png"), 0) << "the job given back shows its visible area";
  m_pApp->OnFileNew();
  Settle();
  EXPECT_EQ(PreviewRedPixels(m_dir / "empty.png"), 0);
  ASSERT_NE(m_pApp->OpenDocumentFile(first.c_str()), nullptr);
  Settle();
  EXPECT_GT(PreviewRedPixels(m_dir / "again.png"), 0) << "a job opened again shows its visible area";
  EXPECT_EQ(Stop(), 0);
}

// The layer pane widens to its longest name in every language, whose fonts differ in width: the
// names' column, from where a name starts to the list's right edge, holds the longest name in the
// pane's font, for the job the command line opens and for one opened later.
TEST_F(DocumentTest, TheLayerPaneShowsTheLongestNameWholeInEveryLanguage) {
  const char* const kLong = "SILKSCREEN_TOP_ASSEMBLY_DRAWING_REV_C";
  const path first = m_dir / "first.vvw";
  const path second = m_dir / "second.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(first, [kLong](IIctGraphicData* pRoot) {
    SmallBoard(pRoot);
    pRoot->GetLayerList()->GetLayer(0)->SetName(kLong);
  }));
  ASSERT_TRUE(vwtest::WriteDocument(second, [kLong](IIctGraphicData* pRoot) {
    BottomOnly(pRoot);
    pRoot->GetLayerList()->GetLayer(0)->SetName((std::string(kLong) + "_AND_MORE").c_str());
  }));
  // Where a row's name starts: after the work box, the display box and the kind icon.
  constexpr int kNameLeft = 3 * 14 + 8;
  const LCID old = GetThreadLocale();
  for (const LCID language : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    SCOPED_TRACE(language);
    SetThreadLocale(language);
    ASSERT_TRUE(Start({"/nologo", first.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    auto* pRows = dynamic_cast<CListBox*>(Frame()->GetLayerBar().GetDlgItem(kLayerListId));
    ASSERT_NE(pRows, nullptr);
    const auto nameRoom = [pRows] {
      CRect client;
      pRows->GetClientRect(&client);
      return client.Width() - kNameLeft;
    };
    const auto nameWidth = [pRows] {
      CString sName;
      Layers()->GetLayer(0)->GetName(&sName);
      CClientDC dc(pRows);
      CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT);
      const int nWidth = dc.GetTextExtent(sName).cx;
      dc.SelectObject(pOld);
      return nWidth;
    };
    EXPECT_GE(nameRoom(), nameWidth());
    ASSERT_NE(m_pApp->OpenDocumentFile(second.c_str()), nullptr);
    Settle();
    EXPECT_GE(nameRoom(), nameWidth());
    EXPECT_EQ(Stop(), 0);
  }
  SetThreadLocale(old);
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

namespace {

// Shows File > Open's dialog, answered by `answer`; the folder it started in.
std::string FileOpenStart(CWnd* pFrame, const std::function<vx::FileAnswer(const vx::FilePrompt&)>& answer) {
  std::string sStart;
  Prompts().ExpectFileDialog([&](const vx::FilePrompt& prompt) {
    sStart = prompt.sInitialFolder.GetString();
    return answer(prompt);
  });
  pFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  return sStart;
}

}  // namespace

// File > Open starts in the open document's folder; with no document, in the folder a document
// was last chosen in, also at the next start.
TEST_F(DocumentTest, FileOpenStartsInTheDocumentsFolderElseTheLastOneChosen) {
  const path first = m_dir / "jobs" / "first.vvw";
  const path second = m_dir / "other" / "second.vvw";
  for (const path& file : {first, second}) {
    vwtest::fs::create_directories(file.parent_path());
    ASSERT_TRUE(vwtest::WriteDocument(file, SmallBoard));
  }
  ASSERT_TRUE(Start({"/nologo", first.string()}));
  EXPECT_EQ(FileOpenStart(Frame(),
                          [&](const vx::FilePrompt&) {
                            return vx::FileAnswer{TRUE, {second.c_str()}};
                          }),
            first.parent_path().string());
  EXPECT_STREQ(Doc()->GetPathName(), second.c_str());
  EXPECT_EQ(Stop(), 0);
  ASSERT_TRUE(Start({"/nologo"}));
  EXPECT_EQ(FileOpenStart(Frame(), [](const vx::FilePrompt&) { return vx::FileAnswer{}; }),
            second.parent_path().string());
}

// On a real display, the File > Open dialog of the platform starts in the open document's folder.
class FileOpenScreenshotChild : public DocumentTest {};

VX_CHILD_TEST_F(FileOpenScreenshotChild, StartsInTheDocumentsFolder, vx::test::kScreenshotOutVar) {
  const path shots(std::getenv(vx::test::kScreenshotOutVar));
  vwtest::fs::create_directories(shots);
  const path folder = m_dir / "fixture-B12";
  vwtest::fs::create_directories(folder);
  for (const char* pszName : {"board.vvw", "panel.vvw"})
    ASSERT_TRUE(vwtest::WriteDocument(folder / pszName, SmallBoard));
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  vx::IPromptService* pQt = vx::SetPromptService(pScript);
  ASSERT_TRUE(Start({"/nologo", (folder / "board.vvw").string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  vx::test::CFileDialogGrab grab((shots / "open.png").string());
  FileOpenStart(Frame(), [pQt](const vx::FilePrompt& prompt) { return pQt->ShowFileDialog(prompt); });
  EXPECT_TRUE(grab.Grabbed());
  EXPECT_STREQ(grab.Folder(), folder.c_str());
  EXPECT_EQ(Stop(), 0);
}

TEST(FileOpenScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("FileOpenScreenshotChild.*", "file-open", {"open.png"});
}
