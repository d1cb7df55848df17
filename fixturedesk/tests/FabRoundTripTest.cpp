// A corpus design imported, written by "OutputFab" and read back through "InputFAB": the job
// read back has the same components, pins, net names, pad shapes, holes and pad positions, the
// positions within one board unit of the file's 1/100000 inch.
#include <IFunctionModule.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <fabscribe/Function_OutputFab.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/PromptScript.h>
#include <testing/Unpack.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FabRoundTrip.h"
#include "ImportHost.h"

using importtest::CImportHost;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

/// One copper pad of a pin's stack: its layer and its aperture's extent.
struct StackPad {
  std::string sLayer;
  LONG nWidth = 0;
  LONG nHeight = 0;
};

/// What the round trip keeps of one pin: the pads of every copper layer at its centre stand for
/// its pad stack.
struct PinFacts {
  std::string sName;
  POINT centre{};
  std::string sNet;
  std::string sLayer;
  std::vector<StackPad> stack;
  int nHole = 0;
};

/// The copper pads of a job by their exact centres.
using PadsByCentre = std::map<std::pair<LONG, LONG>, std::vector<StackPad>>;

/// The components of a job by name (test points apart), each with its pins by pin number.
using JobFacts = std::map<std::string, std::map<int, PinFacts>>;

std::string FabNameOf(ILayer* pLayer) {
  CString sName;
  if (pLayer != nullptr) pLayer->GetName(&sName);
  return sName.GetString();
}

bool IsCopper(int nType) {
  return nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM || nType == LAYER_TYPE_SIGNAL ||
         nType == LAYER_TYPE_POWERGROUND;
}

PadsByCentre CopperPads(IIctGraphicData* pRoot) {
  PadsByCentre pads;
  ILayerList* pLayers = pRoot->GetLayerList();
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
    if (pLayer == nullptr || !IsCopper(pLayer->GetLayerType())) continue;
    const std::string sLayer = FabNameOf(pLayers->GetLayer(i));
    for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
      for (int p = 0; p < pLogic->GetPadCount(); ++p) {
        IPad* pPad = pLogic->GetPad(p);
        if (pPad->IsDeleted()) continue;
        StackPad pad{sLayer};
        pLayer->GetDCodeManager()->GetDCodeInfo(pPad->GetDCode(), &pad.nWidth, &pad.nHeight, nullptr, nullptr, nullptr,
                                                nullptr);
        POINT centre{};
        pPad->GetCenter(&centre);
        pads[{centre.x, centre.y}].push_back(pad);
      }
    }
  }
  for (auto& entry : pads) {
    std::sort(entry.second.begin(), entry.second.end(),
              [](const StackPad& a, const StackPad& b) { return a.sLayer < b.sLayer; });
  }
  return pads;
}

PinFacts FactsOf(IIctGraphicData* pRoot, const PadsByCentre& copper, IPart* pPart, int nPin, int& nNumber) {
  PinFacts facts;
  CString sText;
  facts.sName = pPart->GetPinName(&sText, nPin)->GetString();
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPin, &nNumber));
  if (pPad == nullptr) return facts;
  pPad->GetCenter(&facts.centre);
  CString sNet;
  if (pPad->GetNet() >= 0) facts.sNet = pRoot->GetNetName(&sNet, pPad->GetNet())->GetString();
  facts.sLayer = FabNameOf(dynamic_cast<ILayer*>(pPart->GetPinLayer(nPin)));
  const auto found = copper.find({facts.centre.x, facts.centre.y});
  if (found != copper.end()) facts.stack = found->second;
  POINT hole{};
  int cy = 0;
  if (!pPad->GetHole(&hole, &facts.nHole, &cy)) facts.nHole = 0;
  return facts;
}

JobFacts FactsOf(IIctGraphicData* pRoot) {
  const PadsByCentre copper = CopperPads(pRoot);
  JobFacts job;
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted() || pPart->IsTestPointPart()) continue;
    CString sName;
    std::map<int, PinFacts>& pins = job[pPart->GetName(&sName)->GetString()];
    for (int p = 0; p < pPart->GetPinCount(); ++p) {
      int nNumber = 0;
      PinFacts facts = FactsOf(pRoot, copper, pPart, p, nNumber);
      pins[nNumber] = facts;
    }
  }
  return job;
}

int TestPoints(IIctGraphicData* pRoot) {
  int nCount = 0;
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    if (!pParts->GetPart(i)->IsDeleted() && pParts->GetPart(i)->IsTestPointPart()) ++nCount;
  }
  return nCount;
}

std::string Describe(const PinFacts& pin) {
  std::ostringstream out;
  out << pin.sName << " (" << pin.centre.x << "," << pin.centre.y << ") net " << pin.sNet << " on " << pin.sLayer
      << " hole " << pin.nHole << " stack";
  for (const StackPad& pad : pin.stack) out << " " << pad.sLayer << " " << pad.nWidth << "x" << pad.nHeight;
  return out.str();
}

/// Within one board unit: the file holds whole units, and the export writes the halves of a
/// square pad and the width of a hole's extent, which lose the odd unit of an odd size.
bool Near(LONG a, LONG b) {
  return std::abs(a - b) <= 1;
}

bool SameStack(const std::vector<StackPad>& a, const std::vector<StackPad>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].sLayer != b[i].sLayer || !Near(a[i].nWidth, b[i].nWidth) || !Near(a[i].nHeight, b[i].nHeight))
      return false;
  }
  return true;
}

bool Same(const PinFacts& a, const PinFacts& b) {
  return a.sName == b.sName && Near(a.centre.x, b.centre.x) && Near(a.centre.y, b.centre.y) && a.sNet == b.sNet &&
         a.sLayer == b.sLayer && SameStack(a.stack, b.stack) && Near(a.nHole, b.nHole);
}

/// What the file can carry of a pin: a drilled pad stack holds round pad symbols alone, so an
/// oblong or rectangular pad of a through-hole pin comes back round, as wide as its narrow side.
PinFacts Carried(PinFacts pin) {
  if (pin.nHole == 0) return pin;
  for (StackPad& pad : pin.stack) pad.nWidth = pad.nHeight = std::min(pad.nWidth, pad.nHeight);
  return pin;
}

/// Every difference between the two jobs, one line each.
std::vector<std::string> Differences(const JobFacts& before, const JobFacts& after) {
  std::vector<std::string> lines;
  for (const auto& [sPart, pins] : before) {
    const auto found = after.find(sPart);
    if (found == after.end()) {
      lines.push_back(sPart + ": missing");
      continue;
    }
    if (found->second.size() != pins.size())
      lines.push_back(sPart + ": " + std::to_string(pins.size()) + " pins, read back " +
                      std::to_string(found->second.size()));
    for (const auto& [nNumber, pin] : pins) {
      const auto back = found->second.find(nNumber);
      if (back == found->second.end()) {
        lines.push_back(sPart + "." + std::to_string(nNumber) + ": missing");
      } else if (!Same(Carried(pin), back->second)) {
        lines.push_back(sPart + "." + std::to_string(nNumber) + ": " + Describe(pin) + " / " + Describe(back->second));
      }
    }
  }
  for (const auto& entry : after) {
    if (before.count(entry.first) == 0) lines.push_back(entry.first + ": new");
  }
  return lines;
}

fs::path TestFolder() {
  const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder =
      fs::temp_directory_path() / (std::string("vx-fab-round-") + pInfo->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

/// Runs the import command on the file; bSilkQuestion answers the host's question whether to
/// compose several silkscreen layers into one with No.
bool RunInput(const char* pszCommand, CImportHost& host, const fs::path& file, bool bSilkQuestion = false) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
  auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
  if (pCommand == nullptr) return false;
  const std::string sPath = file.string();
  Prompts().ExpectFileDialog([sPath](const vx::FilePrompt&) { return vx::FileAnswer{TRUE, {CString(sPath.c_str())}}; });
  if (bSilkQuestion) Prompts().ExpectMessage(IDNO);
  return pCommand->RunImport(&host) != -1;
}

void WriteFab(CImportHost& host, const fs::path& file) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("OutputFab", 1));
  auto* pCommand = dynamic_cast<CFunction_OutputFab*>(module.Get());
  ASSERT_NE(pCommand, nullptr);
  Prompts().ExpectFileSave(file.c_str());
  pCommand->OnThreadCommand(&host);
  Prompts().CheckAllUsed();
}

/// Writes the job through the export, reads the file back into a new job and compares the two:
/// the job's components (nParts, test points apart) with every pin, and the reader's log.
void ExpectReadBackAsWritten(CImportHost& original, size_t nParts) {
  const fs::path folder = TestFolder();
  const fs::path file = folder / "round.fab";
  WriteFab(original, file);
  CImportHost readBack;
  // The export adds assembly layers, which the reader types as silkscreen layers.
  ASSERT_TRUE(RunInput("InputFAB", readBack, file, true));
  const JobFacts before = FactsOf(original.Root());
  EXPECT_EQ(before.size(), nParts);
  for (const std::string& sLine : Differences(before, FactsOf(readBack.Root()))) ADD_FAILURE() << sLine;
  EXPECT_EQ(TestPoints(readBack.Root()), TestPoints(original.Root()));
  // The reader takes every record of the file without a message.
  for (const std::string& sLine : readBack.output.lines) {
    EXPECT_EQ(sLine.find("Warning"), std::string::npos) << sLine;
    EXPECT_EQ(sLine.find("Error"), std::string::npos) << sLine;
  }
  EXPECT_EQ(readBack.output.lines.back(), "Done");
  fs::remove_all(folder);
}

TEST(FabRoundTrip, PadsDesignReadBackAsWritten) {
  const fs::path design = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
  if (!fs::exists(design)) GTEST_SKIP() << "no corpus file " << design;
  CImportHost original;
  ASSERT_TRUE(RunInput("InputPads", original, design));
  ExpectReadBackAsWritten(original, 10);
}

TEST(FabRoundTrip, OdbJobReadBackAsWritten) {
  const char kArchive[] = FIXTUREDESK_CORPUS_DIR "/odb/sample_design.tgz";
  if (!fs::exists(kArchive)) GTEST_SKIP() << "no corpus file " << kArchive;
  const fs::path folder = TestFolder() / "odb";
  fs::create_directories(folder);
  ASSERT_TRUE(vx::test::UnpackArchive(kArchive, folder.string()));
  CImportHost original;
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputOdb", 1));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  ASSERT_NE(pCommand, nullptr);
  Prompts().ExpectFolder((folder / "sample_design").string().c_str());
  pCommand->OnThreadCommand(&original);
  Prompts().CheckAllUsed();
  ExpectReadBackAsWritten(original, 813);
  fs::remove_all(folder.parent_path());
}

}  // namespace

namespace fabtrip {

namespace {

/// The exported file's folder, removed when the process ends.
struct CExportFolder {
  CExportFolder() : folder(fs::temp_directory_path() / ("vx-fab-exported-" + std::to_string(::getpid()))) {}
  ~CExportFolder() { fs::remove_all(folder); }
  fs::path folder;
};

std::string WriteExportedPadsDesign(const fs::path& folder) {
  const fs::path design = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
  if (!fs::exists(design)) return std::string();
  fs::create_directories(folder);
  CImportHost original;
  if (!RunInput("InputPads", original, design)) return std::string();
  const fs::path file = folder / "ClaySight_MK2.fab";
  WriteFab(original, file);
  return fs::exists(file) ? file.string() : std::string();
}

}  // namespace

const std::string& ExportedPadsDesign() {
  static const CExportFolder folder;
  static const std::string sPath = WriteExportedPadsDesign(folder.folder);
  return sPath;
}

}  // namespace fabtrip
