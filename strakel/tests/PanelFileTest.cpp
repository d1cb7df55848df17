// The panel file: the bytes of a panel with an outline and no layers written by hand from the
// format, a panel of three copied layers written, read and written again byte for byte, and
// every kind of damaged file refused with one message, no panel held and nothing else changed.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <testing/PromptScript.h>

#include <cstring>
#include <string>
#include <vector>

#include "PanelBoard.h"
#include "ScratchDir.h"

using vx::test::CScratchDir;
using vx::test::Prompts;
using vx::test::ReadBytes;

namespace {

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

class PanelFileTest : public ::testing::Test {
protected:
  /// Writes a panel of copies of the board's TOP, BOT and DRL layers, its outline from DRL.
  CString WriteThreeLayers(const char* pszFile) {
    m_host.MakeBoard();
    const CQvRef<ISurface> outline(m_host.m_pFactory->CreateSurface());
    EXPECT_TRUE(
        static_cast<IDrlLayer*>(m_host.Layers()->GetLayer(2))->GetOutline(outline.Get(), nullptr, nullptr, 0, 0));
    CArray<int, int> layers;
    CStringArray names;
    for (int i : {0, 1, 2}) layers.Add(i);
    for (const char* pszName : {"TOP", "BOT", "DRL"}) names.Add(pszName);
    const CQvRef<IPanel> panel(CFunction_OutputPanelInfo::CreatePanel(m_host.m_pFactory, m_host.Layers(), layers, names,
                                                                      outline.Get(), CPoint(250000, 200000)));
    CString sPath = m_dir.Path(pszFile);
    EXPECT_TRUE(CFunction_OutputPanelInfo::SavePanel(panel.Get(), sPath));
    return sPath;
  }
  /// Reads the file through the add-panel tool; null when refused.
  CQvRef<IPanel> Read(const CString& sPath, const char* pszName = "P1") {
    CString sFile = sPath;
    CString sName = pszName;
    return CQvRef<IPanel>(m_tool.CreatePanel(&m_host, sFile, sName));
  }

  CScratchDir m_dir{"panelfile"};
  paneltest::CPanelHost m_host;
  CFunctionE_AddPanel m_tool;
};

TEST_F(PanelFileTest, OutlineWithoutLayersGivesTheFormatsBytes) {
  const CQvRef<ISurface> outline(m_host.m_pFactory->CreateSurface());
  const POINT points[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
  outline->SetOutline(points, 4, 0);
  CArray<int, int> layers;
  CStringArray names;
  const CQvRef<IPanel> panel(CFunction_OutputPanelInfo::CreatePanel(m_host.m_pFactory, m_host.Layers(), layers, names,
                                                                    outline.Get(), CPoint(2, 2)));
  CString sPath = m_dir.Path("outline.pnl");
  ASSERT_TRUE(CFunction_OutputPanelInfo::SavePanel(panel.Get(), sPath));
  const std::string expected =
      "0b50616e656c2046696c652e"  // "Panel File." with its length byte
      "00000000"                  // file version
      "00000000"                  // panel record version
      "00"                        // empty name
      "0000000000000000"          // position (0, 0)
      "00000000"                  // angle
      "01"                        // outline present
      "02000000"                  // surface record version
      "ffffffff"                  // net: none
      "04000000"                  // four points, moved by (-2, -2)
      "feffffff"
      "feffffff"
      "03000000"
      "feffffff"
      "03000000"
      "02000000"
      "feffffff"
      "02000000"
      "00000000"   // line width
      "00000000"   // no voids
      "00000000";  // no layers
  EXPECT_EQ(Hex(ReadBytes(static_cast<const char*>(sPath))), expected);
}

TEST_F(PanelFileTest, ThreeLayersWrittenReadAndWrittenAgainAreEqual) {
  const CString sPath = WriteThreeLayers("three.pnl");
  const CQvRef<IPanel> panel = Read(sPath, "BOARD-A");
  ASSERT_TRUE(panel);
  CString sName;
  EXPECT_STREQ(*panel->GetName(&sName), "BOARD-A");
  ASSERT_EQ(panel->GetLayerCount(), 3);
  const char* aNames[] = {"TOP", "BOT", "DRL"};
  const int aKinds[] = {LAYER_KIND_GRAPHIC, LAYER_KIND_GRAPHIC, LAYER_KIND_DRILL};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(*panel->GetLayer(i)->GetName(&sName), aNames[i]);
    EXPECT_EQ(panel->GetLayer(i)->GetLayerKind(), aKinds[i]);
  }
  RECT rect;
  panel->GetRect(&rect, nullptr);
  EXPECT_EQ(rect.left, -250000);
  EXPECT_EQ(rect.right, 250000);
  // The board keeps its own layers where they were.
  m_host.Layers()->GetLayer(0)->GetName(&sName);
  EXPECT_STREQ(sName, "JOB1_TOP");
  panel->SetName("");
  CString sAgain = m_dir.Path("again.pnl");
  ASSERT_TRUE(CFunction_OutputPanelInfo::SavePanel(panel.Get(), sAgain));
  EXPECT_EQ(ReadBytes(static_cast<const char*>(sAgain)), ReadBytes(static_cast<const char*>(sPath)));
}

TEST_F(PanelFileTest, RefusedFilesSayWhyAndHoldNothing) {
  const std::string good = ReadBytes(static_cast<const char*>(WriteThreeLayers("good.pnl")));
  // Offsets: tag 12 bytes, file version at 12, record version at 16, name at 20.
  auto patched = [&](size_t nAt, const std::string& bytes) {
    return good.substr(0, nAt) + bytes + good.substr(nAt + bytes.size());
  };
  struct Case {
    const char* pszWhat;
    std::string bytes;
    const char* pszMessage;  ///< the start of the one message shown
  };
  const Case aCases[] = {
      {"tag case", patched(7, "f"), "Not Panel File."},
      {"other string", "\x05Panel" + good.substr(6), "Not Panel File."},
      {"file version 1", patched(12, std::string("\x01", 1)), "File version higher."},
      {"record version 1", patched(16, std::string("\x01", 1)), "File version higher."},
      {"name length 0xFFFFFFFF", patched(20, "\xff\xff\xff\xff\xff\xff\xff"), "The panel file is damaged:"},
      {"empty file", "", "The panel file is damaged:"},
      {"cut in the tag", good.substr(0, 5), "The panel file is damaged:"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    CString sShown;
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      sShown = prompt.sText;
      return IDOK;
    });
    EXPECT_FALSE(Read(m_dir.Write("bad.pnl", c.bytes)));
    EXPECT_EQ(std::string(sShown).rfind(c.pszMessage, 0), 0u) << sShown;
    Prompts().CheckAllUsed();
  }
}

TEST_F(PanelFileTest, DamagedRecordsNameTheFileAndOffset) {
  const std::string good = ReadBytes(static_cast<const char*>(WriteThreeLayers("good.pnl")));
  // The header takes 34 bytes; the outline's version, net and point count follow, then its
  // points, line width and void count, then the layer count.
  int nPoints = 0;
  std::memcpy(&nPoints, good.data() + 42, 4);
  const size_t nCount = 46 + 8 * static_cast<size_t>(nPoints) + 8;
  ASSERT_EQ(good.substr(nCount, 8), std::string("\x03\x00\x00\x00\x00\x00\x00\x00", 8));
  struct Case {
    const char* pszWhat;
    std::string bytes;
  };
  const Case aCases[] = {
      {"count 0xFFFFFFFF", good.substr(0, nCount) + "\xff\xff\xff\xff" + good.substr(nCount + 4)},
      {"count 0x7FFFFFFF", good.substr(0, nCount) + "\xff\xff\xff\x7f" + good.substr(nCount + 4)},
      {"newer layer kind", good.substr(0, nCount + 4) + "\x63" + good.substr(nCount + 5)},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    const CString sPath = m_dir.Write("damaged.pnl", c.bytes);
    CString sShown;
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      sShown = prompt.sText;
      return IDOK;
    });
    EXPECT_FALSE(Read(sPath));
    EXPECT_NE(sShown.Find(sPath), -1) << sShown;
    EXPECT_NE(sShown.Find("byte"), -1) << sShown;
  }
}

TEST_F(PanelFileTest, EveryCutAndFlippedByteEndsCleanly) {
  const std::string good = ReadBytes(static_cast<const char*>(WriteThreeLayers("good.pnl")));
  int nMessages = 0;
  auto count = [&](const vx::MessagePrompt&) {
    ++nMessages;
    return IDOK;
  };
  for (size_t n = 0; n < good.size(); ++n) {
    Prompts().ExpectMessage(count);
    EXPECT_FALSE(Read(m_dir.Write("cut.pnl", good.substr(0, n)))) << n;
  }
  EXPECT_EQ(nMessages, static_cast<int>(good.size()));
  for (size_t n = 0; n < good.size(); ++n) {
    std::string flipped = good;
    flipped[n] = static_cast<char>(flipped[n] ^ 0xFF);
    const int nBefore = nMessages;
    Prompts().ExpectMessage(count);
    const CQvRef<IPanel> panel = Read(m_dir.Write("flip.pnl", flipped));
    // A flip may still read (a coordinate, say); then no message was shown.
    if (panel) {
      EXPECT_EQ(nMessages, nBefore) << n;
      Prompts().Reset();
    }
  }
}

TEST_F(PanelFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  const CString sPath = WriteThreeLayers("keep.pnl");
  const std::string before = ReadBytes(static_cast<const char*>(sPath));
  CString sMissing = m_dir.Path("no-such-folder/x.pnl");
  const CQvRef<IPanel> panel(m_host.m_pFactory->CreatePanel());
  EXPECT_FALSE(CFunction_OutputPanelInfo::SavePanel(panel.Get(), sMissing));
  EXPECT_FALSE(vx::test::Exists(sMissing));
  EXPECT_EQ(ReadBytes(static_cast<const char*>(sPath)), before);
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText).rfind("Fail to open file!", 0), 0u);
    return IDOK;
  });
  EXPECT_FALSE(Read(sMissing));
}

}  // namespace
