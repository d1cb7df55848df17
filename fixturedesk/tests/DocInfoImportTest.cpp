// The document-information import on files written through the model's own serialisation:
// versions 1, 2 and 3 with and without their test layers, the net-name map linked, a second
// import, and files that fail (wrong tag, newer version, a damaged map or layer, a count larger
// than the file, every cut of a good file), which change nothing and say where they failed.
#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DocInfoWriter.h"
#include "ImportHost.h"
#include "testimport/Function_InputDocInfo.h"

using docinfotest::DocInfoParts;
using importtest::CImportHost;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// Holds a small set of model objects that the tests serialise to files through
// docinfotest::WriteDocInfoFile and then import into a host. The source objects stay apart from
// the host, so what is found there after an import came from the file.
class DocInfoImportTest : public ::testing::Test {
protected:
  // Both test layers get the same content, one pad numbered 7 and one part U1 at 90 degrees with a
  // foot, and differ in name only. The tests look for these numbers after the import.
  DocInfoImportTest() {
    ICreateGraphicObj* pFactory = GetICreateGraphicObj();
    for (auto& layer : m_test) {
      layer = CQvRef<ITestLayer>(pFactory->CreateTestLayer());
      ITestPad* pPad = layer->CreateTestPad();
      pPad->SetNo(7);
      // The pad takes the code that its own layer's manager returned for the circle, so the two
      // belong together when the layer is serialised.
      pPad->SetDCode(layer->GetDCodeManager()->AddCircle(2000, -1, 0));
      ITestPart* pPart = layer->CreateTestPart();
      pPart->SetNameAndAngle("U1", 90);
      pPart->CreateFoot()->SetName("1");
    }
    m_test[0]->SetName("Top_Test");
    m_test[1]->SetName("Bot_Test");
    m_nets = CQvRef<INetName>(pFactory->CreateNetName());
    m_nets->Add("GND");
    m_nets->RebuildNames();
    m_graphic = CQvRef<ILayer>(pFactory->CreateLayer(LAYER_KIND_GRAPHIC));
    m_graphic->SetName("Silk");
    fs::create_directories(m_dir);
  }
  ~DocInfoImportTest() override { fs::remove_all(m_dir); }
  void SetUp() override { Prompts().Reset(); }
  void TearDown() override { Prompts().CheckAllUsed(); }

  // The sections build up with the version: 1 has the test layers, 2 adds the net names, 3 adds
  // the silk layer. Version 4 gets the same sections as 3, so a refusal of it rests on the number.
  // The parts hold plain pointers to the fixture's objects and must not outlive it.
  DocInfoParts Full(UINT nVersion) {
    DocInfoParts parts;
    parts.nVersion = nVersion;
    parts.testLayers = {m_test[0].Get(), m_test[1].Get()};
    if (nVersion >= 2) parts.pNets = m_nets.Get();
    if (nVersion >= 3) parts.further = {m_graphic.Get()};
    return parts;
  }
  // Returns the full path so that a call can stand directly inside an import call.
  std::string Write(const std::string& sName, const DocInfoParts& parts) {
    const std::string sPath = (m_dir / sName).string();
    docinfotest::WriteDocInfoFile(sPath, parts);
    return sPath;
  }
  // Reads m_host in list order, so comparing the result checks the order of the layers along with
  // their names.
  std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (int i = 0; i < m_host.Layers()->GetLayerCount(); ++i) {
      CString sName;
      m_host.Layers()->GetLayer(i)->GetName(&sName);
      names.emplace_back(sName.GetString());
    }
    return names;
  }
  /// Imports a file that must fail; the box's text.
  CString ImportFailing(const std::string& sPath) {
    CString sText;
    // One box is scripted for each failing import, and its text is copied out because the prompt
    // is only handed to the lambda for the call.
    Prompts().ExpectMessage([&sText](const vx::MessagePrompt& p) {
      sText = p.sText;
      return IDOK;
    });
    EXPECT_FALSE(CFunction_InputDocInfo::ImportFile(sPath.c_str(), &m_host));
    // Counts from zero, so this helper can be used only while m_host is still empty. Tests call it
    // many times on the same host, and a layer left behind by one bad file fails the check at
    // once.
    EXPECT_EQ(m_host.Layers()->GetLayerCount(), 0);
    EXPECT_FALSE(m_host.view.m_bModified);
    return sText;
  }

  CQvRef<ITestLayer> m_test[2];
  CQvRef<INetName> m_nets;
  CQvRef<ILayer> m_graphic;
  fs::path m_dir = fs::temp_directory_path() / ("docinfo-" + std::to_string(::getpid()));
  CImportHost m_host;
};

TEST_F(DocInfoImportTest, EachVersionAddsWhatItHolds) {
  struct Case {
    UINT nVersion;
    bool bTestLayers;
    std::vector<std::string> names;
    // Whether the test layers should come back linked to a net-name map. It is not looked at for a
    // case without test layers.
    bool bLinked;
  };
  // Version 1 has no net names, so its layers come back unlinked. The last case still writes the
  // net names but no test layer, and silk alone must arrive.
  const Case cases[] = {{1, true, {"Top_Test", "Bot_Test"}, false},
                        {2, true, {"Top_Test", "Bot_Test"}, true},
                        {3, true, {"Top_Test", "Bot_Test", "Silk"}, true},
                        {3, false, {"Silk"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.nVersion << (c.bTestLayers ? "" : " without test layers"));
    // A new host for each case, because an import adds to the layers already there and the names
    // are compared as a complete list.
    CImportHost host;
    DocInfoParts parts = Full(c.nVersion);
    if (!c.bTestLayers) parts.testLayers.clear();
    ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(Write("v.vdi", parts).c_str(), &host));
    std::vector<std::string> names;
    for (int i = 0; i < host.Layers()->GetLayerCount(); ++i) {
      CString sName;
      host.Layers()->GetLayer(i)->GetName(&sName);
      names.emplace_back(sName.GetString());
    }
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(host.view.m_bModified);
    EXPECT_GT(host.view.m_nInvalidates.load(), 0);
    if (!c.bTestLayers) continue;
    // The cast also checks that the first layer came back as a test layer and not as a plain
    // graphic one.
    auto* pTop = dynamic_cast<ITestLayer*>(host.Layers()->GetLayer(0));
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->GetTestPadCount(), 1);
    EXPECT_EQ(pTop->GetTestPad(0)->GetNo(), 7);
    EXPECT_EQ(pTop->GetTestPart(0)->GetAngle(), 90);
    INetName* pNets = pTop->GetLinkedObject();
    // Tests both directions: a missing link fails for versions 2 and 3, and an unexpected link
    // fails for version 1.
    EXPECT_EQ(pNets != nullptr, c.bLinked);
    if (pNets != nullptr) {
      EXPECT_STREQ(pNets->GetName(0), "GND");
      // Both test layers must point to the same map object, not to two maps with equal content.
      EXPECT_EQ(dynamic_cast<ITestLayer*>(host.Layers()->GetLayer(1))->GetLinkedObject(), pNets);
    }
  }
}

TEST_F(DocInfoImportTest, ASecondImportAddsTheLayersAgain) {
  const std::string sPath = Write("twice.vdi", Full(3));
  ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(sPath.c_str(), &m_host));
  ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(sPath.c_str(), &m_host));
  // Three layers and three more, in file order: equal names neither replace nor merge with the
  // layers of the first import.
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Top_Test", "Bot_Test", "Silk", "Top_Test", "Bot_Test", "Silk"}));
}

TEST_F(DocInfoImportTest, FilesThatFailChangeNothingAndSayWhere) {
  // A file that cannot be opened gives this text alone, without the "Failure!" line that starts
  // the box for a file with bad content.
  EXPECT_STREQ(ImportFailing((m_dir / "missing.vdi").string()), "Fail to open file!");

  DocInfoParts wrongTag = Full(3);
  // Has the same 25 characters as the good tag except for the last one, so the length is right and
  // the text itself must be compared.
  wrongTag.sTag = "Vexa-Document-Info files!";
  // Find returning 0 means that the box starts with this text; the next check, against -1, asks
  // only that the word occurs somewhere.
  EXPECT_EQ(ImportFailing(Write("tag.vdi", wrongTag)).Find("Failure!\n"), 0);
  EXPECT_NE(ImportFailing(Write("tag.vdi", wrongTag)).Find("tag"), -1);

  EXPECT_EQ(ImportFailing(Write("newer.vdi", Full(4))).Find("Failure!\n"), 0);

  // A count far beyond what the file can hold is refused before anything is made for it.
  DocInfoParts hostile = Full(3);
  // With the list emptied, the file claims 2,147,483,647 further layers and holds none.
  hostile.further.clear();
  hostile.nFurtherCount = 0x7FFFFFFF;
  EXPECT_EQ(ImportFailing(Write("count.vdi", hostile)).Find("Failure!\n"), 0);

  // A layer of an unknown kind after good test layers: the test layers are not kept either.
  const std::string sKind = Write("kind.vdi", Full(3));
  {
    // Opening for both reading and writing keeps the existing bytes, where an output stream alone
    // would empty the file. The enclosing block closes the stream, so the patch is on disk before
    // the import.
    std::fstream patch(sKind, std::ios::in | std::ios::out | std::ios::binary);
    patch.seekg(0, std::ios::end);
    const std::streamoff nSize = patch.tellg();
    std::vector<char> bytes(static_cast<size_t>(nSize));
    patch.seekg(0);
    patch.read(bytes.data(), nSize);
    // The silk layer's record is the file's tail; its kind is the 4 bytes before it.
    CMemFile silk;
    {
      // The same layer is serialised again into memory just to learn the length of its record. The
      // archive buffers its output, so it must be closed before that length is read.
      CArchive ar(&silk, CArchive::store);
      m_graphic->Serialize(ar, nullptr, nullptr);
      ar.Close();
    }
    // With a file of 500 bytes and a silk record of 100, the kind would start at byte 396. This
    // holds only while silk is the last thing in the file.
    const std::streamoff nKindAt = nSize - static_cast<std::streamoff>(silk.GetLength()) - 4;
    patch.seekp(nKindAt);
    const int nBadKind = 9;
    patch.write(reinterpret_cast<const char*>(&nBadKind), 4);
  }
  const CString sKindBox = ImportFailing(sKind);
  // The index counts the further layers from 0 and leaves out the two test layers, so silk, the
  // third layer in the file, is "layer 0".
  EXPECT_NE(sKindBox.Find("layer 0"), -1) << sKindBox.GetString();
  EXPECT_NE(sKindBox.Find("byte"), -1) << sKindBox.GetString();
}

TEST_F(DocInfoImportTest, EveryCutOfAGoodFileFailsCleanly) {
  const std::string sGood = Write("good.vdi", Full(3));
  std::ifstream in(sGood, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string sCut = (m_dir / "cut.vdi").string();
  // Runs from the empty file up to one byte short of the whole. A file of 10 bytes would give cuts
  // of 0 to 9 bytes; the full length is left out because it imports well.
  for (size_t n = 0; n < sBytes.size(); ++n) {
    SCOPED_TRACE(n);
    std::ofstream(sCut, std::ios::binary | std::ios::trunc) << sBytes.substr(0, n);
    const CString sBox = ImportFailing(sCut);
    // The empty file counts as damaged content too, so it must give "Failure!" and not the message
    // for a file that cannot be opened.
    EXPECT_EQ(sBox.Find("Failure!\n"), 0) << sBox.GetString();
  }
}

TEST_F(DocInfoImportTest, CommandAsksForAVdiFile) {
  // Goes through the module factory by name, so the test also covers that "InputDocInfo" yields
  // this command class.
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputDocInfo", 1));
  ASSERT_NE(dynamic_cast<CFunction_InputDocInfo*>(module.Get()), nullptr);
  CString sFilter;
  const std::string sPath = Write("chosen.vdi", Full(1));
  Prompts().ExpectFileDialog([&](const vx::FilePrompt& p) {
    sFilter = p.sFilter;
    return vx::FileAnswer{TRUE, {CString(sPath.c_str())}};
  });
  module->OnCommand(&m_host);
  // Pairs of label and pattern separated by bars, with a double bar at the end, as MFC file
  // dialogs expect.
  EXPECT_STREQ(sFilter, "Vexa Document Info Files(*.vdi)|*.vdi|All files (*.*)|*.*||");
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Top_Test", "Bot_Test"}));
  // A cancelled dialog must leave the two layers of the first run as they are; a second import
  // would make four.
  Prompts().ExpectFileCancel();
  module->OnCommand(&m_host);
  EXPECT_EQ(m_host.Layers()->GetLayerCount(), 2);
}

}  // namespace
