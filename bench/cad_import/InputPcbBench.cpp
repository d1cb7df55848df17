// The whole CAD design import command on a design of any CAD reader, stage by stage (reading,
// hand-over, each finishing step, the pin masks of a PDIF or FATF design among them), beside the
// reader alone into the counting sink. The format is named before its file; without a name a
// ".cad" file is read as GenCAD, an ".asc" file as PADS and any other as ACCEL (make an ACCEL
// board with "cad_import --generate <components> <file>"). A Boardstation design is its folder.
// And the ICT image-import parameters building n parts of ten pins on a copper layer, with their
// end and net steps.
//
//   cad_import_command [--format <format>] <file> [[--format <format>] <file> ...]
//     <format>: gencad, pads, accel, pdif, fatf, cadif, cr5000, unidat, protel, allegro or
//     boardstation
//   cad_import_command --image <parts> [<parts> ...]
#include "import/CadReaders.h"
#include "import/FormatDetect.h"
#include "testing/AnsweringPrompts.h"
#include "testing/CountingSink.h"
#include "testing/FileBoardfeed.h"

#include <RecordingHost.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <IOutputWnd.h>
#include <datainput/IImageInput.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BoardBenchHost.h"
#include "cadimport/Function_InputPcb.h"
#include "cadimport/IctImageInputPara.h"
#include <BenchArgs.h>

namespace {

using vxbench::Clock;
using vxbench::MsSince;

/// The output pane of a run: the count of its lines and the last ones.
class COutputTail : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { Add(pszText); }
  void OutputNet(const char* pszText, int) override { Add(pszText); }
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { Add(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  int nLines = 0;
  std::vector<std::string> tail;

private:
  void Add(const char* pszText) {
    ++nLines;
    if (pszText == nullptr || *pszText == '\0') return;
    tail.emplace_back(pszText);
    if (tail.size() > 3) tail.erase(tail.begin());
  }
};

/// The bench host with the board's part list and the output pane at hand.
class CBenchHost : public vxbench::CBoardBenchHost {
public:
  IOutputWnd* GetOutputWnd() override { return &output; }
  IPartManager* Parts() { return dynamic_cast<IIctGraphicData*>(m_data.Get())->GetPartManager(); }
  COutputTail output;
};

struct FORMAT_NAME {
  const char* pszName;
  int nCode;
};

constexpr std::array<FORMAT_NAME, CAD_FORMAT_COUNT> kFormatNames = {{
    {"gencad", CAD_FORMAT_GENCAD},
    {"pads", CAD_FORMAT_PADS},
    {"accel", CAD_FORMAT_PCAD_ACCEL},
    {"pdif", CAD_FORMAT_PCAD_PDIF},
    {"fatf", CAD_FORMAT_FAB},
    {"cadif", CAD_FORMAT_CADIF},
    {"cr5000", CAD_FORMAT_CR5000},
    {"unidat", CAD_FORMAT_UNIDAT},
    {"protel", CAD_FORMAT_PROTEL},
    {"allegro", CAD_FORMAT_CADENCE},
    {"boardstation", CAD_FORMAT_MENTOR},
}};

[[noreturn]] void UsageError(const char* pszWhat, const char* pszArg) {
  std::fprintf(stderr, "usage error: %s: %s\n", pszWhat, pszArg);
  std::exit(2);
}

/// The reader's format code of a --format name; a usage error for any other name.
int FormatArg(const char* pszName) {
  for (const FORMAT_NAME& format : kFormatNames)
    if (std::strcmp(format.pszName, pszName) == 0) return format.nCode;
  UsageError(
      "--format must be gencad, pads, accel, pdif, fatf, cadif, cr5000, unidat, protel, allegro or "
      "boardstation",
      pszName);
}

/// The reader of a design named by its file name's extension: GenCAD, PADS, or ACCEL.
int FormatOfExtension(const std::string& sPath) {
  const std::string sExtension = std::filesystem::path(sPath).extension().string();
  if (sExtension == ".cad") return CAD_FORMAT_GENCAD;
  if (sExtension == ".asc") return CAD_FORMAT_PADS;
  return CAD_FORMAT_PCAD_ACCEL;
}

class CTimedInputPcb : public CFunction_InputPcb {
public:
  CTimedInputPcb(std::string sPath, int nCode)
      : CFunction_InputPcb(FormatOfLibraryCode(nCode)), m_sPath(std::move(sPath)), m_nCode(nCode) {}
  std::vector<std::pair<std::string, double>> stages;
  Clock::time_point start = Clock::now();

protected:
  IBoardfeed* CreateImport() override { return new CFileBoardfeed(m_sPath, m_nCode); }
  void OnStage(const char* pszStage) override {
    stages.emplace_back(pszStage, MsSince(start));
    start = Clock::now();
  }

private:
  std::string m_sPath;
  int m_nCode;
};

void RunCommand(const char* pszPath, int nCode) {
  // Unattended: a Unidat file's first board is read, a question answered with its first button.
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  const Clock::time_point readerStart = Clock::now();
  CCountingSink counting;
  ImportCadFile(nCode, pszPath, &counting);
  const double dReader = MsSince(readerStart);
  CBenchHost host;
  CTimedInputPcb command(pszPath, nCode);
  command.start = Clock::now();
  command.RunImport(&host);
  IPartManager* pParts = host.Parts();
  long nPins = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) nPins += pParts->GetPart(i)->GetPinCount();
  std::printf("%s (%s): %d parts, %ld pins; reader alone %.1f ms; %d log lines, the last:\n", pszPath,
              CFunction_InputPcb::FormatName(command.GetFormat()), pParts->GetPartCount(), nPins, dReader,
              host.output.nLines);
  for (const std::string& sLine : host.output.tail) std::printf("    %s\n", sLine.c_str());
  double dFinish = 0;
  for (const auto& [sStage, dMs] : command.stages) {
    std::printf("  %-14s %9.1f ms\n", sStage.c_str(), dMs);
    if (sStage != "read") dFinish += dMs;
  }
  std::printf("  %-14s %9.1f ms\n", "finishing", dFinish);
  vx::SetPromptService(pBefore);
}

void RunImage(int nParts) {
  CBenchHost host;
  CIctImageInputPara para(&host, 1, 1);
  Clock::time_point start = Clock::now();
  IImageInput* pImage = para.CreateIImageInput(nullptr);
  pImage->ApertureDefine_Circle(600, 10);
  for (int i = 0; i < nParts; ++i) {
    for (int p = 0; p < 10; ++p) {
      POINT at = {i % 100 * 6000 + p * 500, i / 100 * 3000};
      pImage->AddPad(&at, 10, 1);
    }
  }
  CString sName = "Top";
  CString sPath;
  para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
  const double dLayer = MsSince(start);
  start = Clock::now();
  for (int i = 0; i < nParts; ++i) {
    CString sPart;
    sPart.Format("U%d", i);
    POINT centre = {i % 100 * 6000 + 2250, i / 100 * 3000};
    para.AddPart(sPart, &centre, 0, 1);
    for (int p = 0; p < 10; ++p) {
      CString sPin;
      sPin.Format("%d", p + 1);
      POINT at = {i % 100 * 6000 + p * 500, i / 100 * 3000};
      para.AddPart_Foot(sPin, &at, -1);
    }
  }
  const double dParts = MsSince(start);
  start = Clock::now();
  para.End();
  const double dEnd = MsSince(start);
  start = Clock::now();
  para.TidyFootNoneNets();
  const double dNets = MsSince(start);
  std::printf("image import, %d parts: layer %.1f ms, parts %.1f ms, end step %.1f ms, net step %.1f ms\n", nParts,
              dLayer, dParts, dEnd, dNets);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--format <format>] <file>... | --image <parts>...\n", argv[0]);
    return 2;
  }
  if (std::strcmp(argv[1], "--image") == 0) {
    for (int i = 2; i < argc; ++i) RunImage(vxbench::CountArg(argv[i], "<parts>"));
    return 0;
  }
  // Every argument is checked before the first import runs.
  std::vector<std::pair<const char*, int>> designs;
  for (int i = 1; i < argc; ++i) {
    int nCode = -1;
    if (std::strcmp(argv[i], "--format") == 0) {
      if (i + 1 >= argc) UsageError("--format needs a format name after it", argv[i]);
      nCode = FormatArg(argv[++i]);
      if (i + 1 >= argc) UsageError("--format needs a file after its format", argv[i]);
      ++i;
    }
    if (argv[i][0] == '-') UsageError("unknown option", argv[i]);
    std::error_code error;
    if (!std::filesystem::exists(argv[i], error)) UsageError("no such file or folder", argv[i]);
    designs.emplace_back(argv[i], nCode < 0 ? FormatOfExtension(argv[i]) : nCode);
  }
  for (const auto& [pszPath, nCode] : designs) RunCommand(pszPath, nCode);
  return 0;
}
