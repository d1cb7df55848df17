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
#include <strakel/Function_DataInput.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "NetTestHost.h"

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

}  // namespace
