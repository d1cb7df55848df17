// A job folder imported end to end by the data-input command: the folder chosen by script, the
// import library's job reader building the board through the command's callback object, nets
// landing on the pads the job names although a text stands between them in the file.
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <strakel/DataInputPara.h>
#include <strakel/Function_DataInput.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "NetTestHost.h"
#include "dialog/ErrorReportDlg.h"
#include "res/StrakelResource.h"

using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(OdbImport, JobBecomesLayersWithNetsOnTheNamedPads) {
  const fs::path job = fs::temp_directory_path() / ("vx-strakel-odb-" + std::to_string(::getpid()));
  fs::remove_all(job);
  Write(job / "matrix/matrix",
        "STEP {\nNAME=PCB\n}\nLAYER {\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\nPOLARITY=POSITIVE\n}\n"
        "LAYER {\nCONTEXT=BOARD\nTYPE=DOCUMENT\nNAME=NOTES\n}\n"
        "LAYER {\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=BOTTOM\nPOLARITY=POSITIVE\n}\n");
  Write(job / "steps/pcb/layers/top/features",
        "UNITS=MM\n$0 r1000\nP 10 10 0 P 0 0\nT 0 0 standard P 0 1 1 1 A\nP 20 10 0 P 0 0\n");
  Write(job / "steps/pcb/layers/bottom/features", "$0 r10\nP 1 1 0 P 0 0\nP 2 1 0 P 0 0\n");
  Write(job / "steps/pcb/eda/data", "LYR top bottom\nNET $NONE$\nNET GND\nFID C 0 2\nFID C 1 0\nNET VCC\nFID C 1 1\n");

  nettest::CNetTestHost host;
  Prompts().ExpectFolder(job.string().c_str());
  CFunction_DataInput command(1, 0);
  command.OnThreadCommand(&host);
  fs::remove_all(job);

  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  ASSERT_EQ(pList->GetLayerCount(), 2);
  CString sName;
  EXPECT_STREQ(*pList->GetLayer(0)->GetName(&sName), "top");
  EXPECT_STREQ(*pList->GetLayer(1)->GetName(&sName), "bottom");
  auto net = [&](int nLayer, int nPad) {
    return static_cast<IPhysicLayer*>(pList->GetLayer(nLayer))->GetLogicLayer(0)->GetPad(nPad)->GetNet();
  };
  // The net of feature 2 of top is its second pad; the text before it is no feature.
  EXPECT_EQ(net(0, 0), -1);
  EXPECT_EQ(net(0, 1), 0);
  EXPECT_EQ(net(1, 0), 0);
  EXPECT_EQ(net(1, 1), 1);
  EXPECT_EQ(host.GetGraphicData()->GetNetCount(), 2);
  EXPECT_EQ(host.GetGraphicData()->GetNetName(&sName, 1)->CompareNoCase("vcc"), 0);
}

// The ICT host's callback object ends an import by drawing part outlines on silkscreen layers it
// makes when the board has none: a stand-in that makes one the same way.
class CSilkPara : public CDataInputPara {
public:
  using CDataInputPara::CDataInputPara;
  void DoEnd() override {
    ILayer* pLayer = GetHost()->GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC);
    if (pLayer != nullptr) pLayer->SetName("Silk_T");
  }
};

class CSilkDataInput : public CFunction_DataInput {
public:
  CSilkDataInput() : CFunction_DataInput(1, 0) {}
  CDataInputPara* ReadyPara(IFunctionModuleInfo* pInfo) override { return new CSilkPara(pInfo, 1, 1); }
};

// A refused job leaves the board as it was: no layer added by the end step, the board not marked
// modified; the log names why.
TEST(OdbImport, RefusedJobLeavesTheBoardAsItWas) {
  const std::string sMatrix = "STEP {\nNAME=PCB\n}\nLAYER {\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\n}\n";
  std::string sPads = "$0 r10\n";
  for (int i = 0; i < 16; ++i) sPads += "P 0." + std::to_string(10 + i) + " 0 0 P 0 0\n";
  struct CCase {
    const char* pszWhat;
    std::vector<std::pair<std::string, std::string>> files;
  };
  const CCase cases[] = {
      {"no matrix", {{"steps/pcb/layers/top/features", "$0 r10\nP 0 0 0 P 0 0\n"}}},
      {"a features line past the line bound",
       {{"matrix/matrix", sMatrix}, {"steps/pcb/layers/top/features", "#" + std::string(1 << 20, 'A') + "\n"}}},
      {"16 pads a million times",
       {{"matrix/matrix", "STEP {\nNAME=PANEL\n}\nLAYER {\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\n}\n"},
        {"steps/panel/stephdr", "STEP-REPEAT {\nNAME=PCB\nDX=0.1\nDY=0.1\nNX=1000\nNY=1000\n}\n"},
        {"steps/panel/layers/top/features", ""},
        {"steps/pcb/layers/top/features", sPads}}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const fs::path job = fs::temp_directory_path() / ("vx-strakel-refused-" + std::to_string(::getpid()));
    fs::remove_all(job);
    fs::create_directories(job);
    for (const auto& [sName, sText] : c.files) Write(job / sName, sText);
    nettest::CNetTestHost host;
    ILayerList* pList = host.GetGraphicData()->GetLayerList();
    pList->CreateLayer(LAYER_KIND_GRAPHIC)->SetName("kept");
    Prompts().ExpectFolder(job.string().c_str()).ExpectDialog(IDD_ERROR_REPORT, IDCANCEL);
    CSilkDataInput command;
    command.OnThreadCommand(&host);
    fs::remove_all(job);
    ASSERT_EQ(pList->GetLayerCount(), 1);
    CString sName;
    EXPECT_STREQ(*pList->GetLayer(0)->GetName(&sName), "kept");
    EXPECT_FALSE(host.view.m_bModified.load());
  }
}

}  // namespace
