// A small design (pads, a track, an arc, a surface, soldermask pads, a soldermask line and a
// soldermask surface) placed one unit inside each side and each corner of the coordinate range
// gives what the same design gives at the board's centre, moved by the same offset: the openings
// and nets of the CAD import's finish, the nets of the net analysis, the soldermask check's
// findings, the Gerber files, the drill and rout programs (Excellon, G-code, Pim) and the panel
// file; the IPC-356 netlist and the Excellon files read from the left in a number format too
// narrow for the far coordinates are refused naming the value, with no file. PDIF designs with a part whose pin lands
// on the range's end open that part's pins as its twin's at the origin; a FATF one opens what its polygon covers.
// A soldermask square or line reaching from one end of the range to the other opens the pins it
// covers, at the origin and near the end.
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/GrowRect.h>
#include <common/QvRef.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_CheckNetSpace.h>
#include <strakel/Function_CheckSoldermask.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/Function_OutputIPC356D.h>
#include <strakel/Function_OutputMill.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <strakel/OutputDXF.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "BoardCheckFixture.h"
#include "ImportHost.h"
#include "ScratchDir.h"
#include "cadimport/ImportFinish.h"
#include "netscan/ScanNetDlg.h"

namespace rangeends_test {

namespace fs = std::filesystem;
using boardcheck_test::CMilHost;
using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

/// A host in mil whose unit display can be switched to one without a user origin, which the
/// netlist writer asks for and the host's own display, without a view, cannot give.
class CRangeHost : public CMilHost {
public:
  IUnitInfo* GetUnitInfo() override { return m_pUnits; }
  importtest::CInchUnits inch;
  IUnitInfo* m_pUnits = &unit;
};

/// The design's features, kept to read back what each step gave them.
struct Design {
  IPhysicLayer* pCopper = nullptr;
  IPhysicLayer* pMask = nullptr;
  IDrlLayer* pDrill = nullptr;
  IMillLayer* pMill = nullptr;
  std::vector<IPad*> pads;
  std::vector<IGraphicFeature*> copper;  // the pads, the track, the arc, the surface
};

POINT At(POINT offset, LONG x, LONG y) {
  return {offset.x + x, offset.y + y};
}

ISurface* Square(IPhysicLayer* pLayer, POINT offset, LONG x0, LONG y0, LONG x1, LONG y1) {
  ISurface* pSurface = pLayer->GetLogicLayer(0)->AddSurface();
  const POINT points[] = {At(offset, x0, y0), At(offset, x1, y0), At(offset, x1, y1), At(offset, x0, y1)};
  pSurface->SetOutline(points, 4, 0);
  return pSurface;
}

/// Pads A (0, 0) and B (10000, 0) joined by a track of net 0; pad C (0, 10000) alone; pad D
/// (10000, 10000) joined to B by an arc round (10000, 5000) on the side away from pad E
/// (5000, 5000), which sits on a copper surface. Soldermask: pads over A and B, a line over C and
/// D (two groups under one opening), a surface over E.
/// The machining: holes in pads A to D, a drilled slot between C and D and a routed circle round
/// E on the drill layer; a through rout round the surface on the mill layer.
void AddMachining(IGraphicData* pData, POINT o, Design* pDesign) {
  CNetBoard board(pData);
  IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
  DRL_TOOL drill;
  drill.nSize = 1500;
  pDrill->SetTool(2, drill);
  pDrill->SetTool(3, drill);
  for (const POINT& c : {POINT{0, 0}, POINT{10000, 0}, POINT{0, 10000}, POINT{10000, 10000}})
    pDrill->AddDrlHole()->Set(At(o, c.x, c.y), 1);
  pDrill->AddDrlSlot()->Set(At(o, 4000, 10000), At(o, 6000, 10000), 0, 2);
  pDrill->AddDrlCircle()->Set(At(o, 5000, 5000), 1000, 1, 3);
  auto* pMill = static_cast<IMillLayer*>(pData->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
  pMill->SetName("Rout");
  MILL_TOOL cutter;
  cutter.nSize = 800;
  cutter.nValue = 7874;
  pMill->SetTool(1, cutter);
  const POINT path[] = {At(o, 3000, 3000), At(o, 7000, 3000), At(o, 7000, 7000), At(o, 3000, 7000), At(o, 3000, 3000)};
  IMillPoly* pPoly = pMill->AddMillPoly();
  pPoly->SetOutline(path, 5, 1, 0);
  pPoly->SetPath(path, 5);
  pDesign->pDrill = pDrill;
  pDesign->pMill = pMill;
}

Design BuildDesign(IGraphicData* pData, POINT o) {
  CNetBoard board(pData);
  Design design;
  design.pCopper = board.AddGraphic(LAYER_TYPE_TOP, "Top");
  design.pMask = board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  pData->SetNetCount(1);
  pData->SetNetName(0, "GND");
  const POINT centres[] = {{0, 0}, {10000, 0}, {0, 10000}, {10000, 10000}, {5000, 5000}};
  for (const POINT& c : centres) {
    design.pads.push_back(CNetBoard::Pad(design.pCopper, o.x + c.x, o.y + c.y, 6000));
    design.copper.push_back(design.pads.back());
  }
  ILine* pTrack = CNetBoard::Track(design.pCopper, At(o, 0, 0), At(o, 10000, 0), 1000);
  pTrack->SetNet(0);
  IArc* pArc = design.pCopper->GetLogicLayer(0)->AddArc();
  pArc->Set(At(o, 10000, 5000), 5000, 270.0F, 180.0F, CNetBoard::Round(design.pCopper, 1000));
  design.copper.push_back(pTrack);
  design.copper.push_back(pArc);
  design.copper.push_back(Square(design.pCopper, o, 3500, 3500, 6500, 6500));
  CNetBoard::Pad(design.pMask, o.x, o.y, 7000);
  CNetBoard::Pad(design.pMask, o.x + 10000, o.y, 7000);
  CNetBoard::Track(design.pMask, At(o, 0, 10000), At(o, 10000, 10000), 7000);
  Square(design.pMask, o, 1500, 1500, 8500, 8500);
  AddMachining(pData, o, &design);
  return design;
}

/// The design's extent at the centre: every feature's rectangle, widths included.
RECT CentredExtent() {
  CMilHost host;
  const Design design = BuildDesign(host.m_pData, {0, 0});
  RECT extent = BOARD_EMPTY_EXTENT;
  for (IPhysicLayer* pLayer : {design.pCopper, design.pMask}) {
    RECT rc;
    EXPECT_TRUE(pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE));
    extent = {std::min(extent.left, rc.left), std::min(extent.top, rc.top), std::max(extent.right, rc.right),
              std::max(extent.bottom, rc.bottom)};
  }
  return extent;
}

/// Where the design goes: -1 its low edge one unit inside the range's low end, 1 its high edge
/// one unit inside the high end, 0 left at the centre; for each axis.
struct Placement {
  const char* pszName;
  int nX;
  int nY;
};

LONG OffsetFor(int nEnd, LONG nLow, LONG nHigh) {
  if (nEnd < 0) return kMin + 1 - nLow;
  return nEnd > 0 ? kMax - 1 - nHigh : 0;
}

/// A drill or rout writer's run: whether it wrote, what it said and the lines of the files it
/// left in its folder, in name order.
struct MachineRun {
  std::string sName;
  BOOL bWritten = FALSE;
  std::vector<std::string> messages;
  std::vector<std::vector<std::string>> files;
  double fUnitsPerNumber = 1.0;  // board units in one of the files' coordinate numbers
  double fTolerance = 0.0;       // the rounding of a moved place and of the offset, in board units
};

/// What the steps gave the design, in the centred design's coordinates.
struct Outcome {
  std::vector<std::array<LONG, 4>> openings;  // each pad's access rectangle after the import's finish
  std::vector<int> masks;
  std::vector<int> finishNets;
  std::vector<int> analysedNets;  // each copper feature's net after the net analysis
  std::vector<std::string> analysisLines;
  std::vector<std::pair<double, double>> shorts;  // the soldermask check's positions, in mil
  std::vector<std::string> checkLines;
  std::vector<std::pair<double, double>> gaps;  // the net spacing check's positions, in mil
  std::vector<std::string> spacingLines;
  std::vector<std::vector<std::string>> gerbers;  // each layer's statements, moved back to the centre
  std::vector<std::vector<double>> dxf;           // the DXF entities' group values, x and y moved back
  BOOL bIpcWritten = FALSE;
  std::vector<std::string> ipcMessages;
  std::vector<MachineRun> machining;  // in the moved design's own coordinates
};

void RunNetAnalysis(IFunctionModuleInfo* pHost) {
  Prompts().ExpectDialog(IDD_SCAN_NET, DriveDialog([](CDialogDriver& d) {
                           auto* pSlider = dynamic_cast<CSliderCtrl*>(d.Item(IDC_SCAN_PRECISION));
                           ASSERT_NE(pSlider, nullptr);
                           pSlider->SetPos(20);
                           d.Dialog()->OnHScroll(SB_THUMBPOSITION, 20U, nullptr);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  CFunction_AnalyzeNet command;
  command.OnThreadCommand(pHost);
  Prompts().Reset();
}

void RunSoldermaskCheck(IFunctionModuleInfo* pHost) {
  Prompts().ExpectDialog(IDD_CHECK_SOLDERMASK, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_CHECK_SIDE_TOP);
                           d.Press(IDOK);
                         }));
  CFunction_CheckSoldermask command;
  command.OnThreadCommand(pHost);
  Prompts().Reset();
}

/// The lines without their positions, which the findings compare on their own.
std::vector<std::string> WithoutPositions(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.rfind("    [", 0) != 0) kept.push_back(line);
  }
  return kept;
}

/// The file's lines without their carriage returns.
std::vector<std::string> FileLines(const fs::path& path) {
  std::string sText = vx::test::ReadBytes(path);
  std::erase(sText, '\r');
  std::vector<std::string> lines;
  std::istringstream in(sText);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A Gerber file's statements with every coordinate written whole (the writer leaves out one that
/// did not change) and moved back by the offset; the first move to the origin, the same in every
/// file, is left out.
std::vector<std::string> GerberStatements(const fs::path& path, POINT offset) {
  static const std::regex kPoint("(X(-?[0-9]+))?(Y(-?[0-9]+))?((I-?[0-9]+)?(J-?[0-9]+)?(D0[123])?\\*)");
  std::vector<std::string> statements;
  long long x = 0;
  long long y = 0;
  bool bOrigin = true;
  for (const std::string& line : FileLines(path)) {
    std::smatch match;
    if (line.empty() || line[0] == '%' || !std::regex_match(line, match, kPoint) ||
        (!match[1].matched && !match[3].matched)) {
      statements.push_back(line);
      continue;
    }
    if (match[1].matched) x = std::stoll(match[2]) - offset.x;
    if (match[3].matched) y = std::stoll(match[4]) - offset.y;
    if (bOrigin && line == "X0Y0D02*") {
      bOrigin = false;
      continue;
    }
    statements.push_back("X" + std::to_string(x) + "Y" + std::to_string(y) + match[5].str());
  }
  return statements;
}

/// The group values of a DXF file's entities, in millimetres: the x (10, 11) and y (20, 21)
/// coordinates moved back by the offset.
std::vector<double> DxfEntityValues(const fs::path& path, POINT offset) {
  const std::vector<std::string> lines = FileLines(path);
  std::vector<double> values;
  bool bEntities = false;
  std::string sEntity;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const int nCode = std::atoi(lines[i].c_str());
    const std::string& value = lines[i + 1];
    if (nCode == 2 && i >= 2 && lines[i - 1] == "SECTION") bEntities = value == "ENTITIES";
    if (nCode == 0 && value == "ENDSEC") bEntities = false;
    if (nCode == 0) sEntity = value;
    if (!bEntities || nCode < 10 || nCode > 59) continue;
    double f = std::atof(value.c_str());
    // A polyline's own point is always the origin: its vertices hold its points.
    const bool bPoint = sEntity != "POLYLINE";
    if (bPoint && (nCode == 10 || nCode == 11)) f -= offset.x * MM_PER_UNIT;
    if (bPoint && (nCode == 20 || nCode == 21)) f -= offset.y * MM_PER_UNIT;
    values.push_back(f);
  }
  return values;
}

/// Runs a writer into a folder of its own, answering its messages.
MachineRun RunMachineWriter(std::string sName, const fs::path& folder, double fUnitsPerNumber,
                            const std::function<BOOL(const fs::path&)>& write) {
  MachineRun run;
  run.sName = std::move(sName);
  run.fUnitsPerNumber = fUnitsPerNumber;
  // Whole board units are written exactly; millimetres to three decimals.
  run.fTolerance = fUnitsPerNumber == 1.0 ? 0.0 : 1.5e-3 * fUnitsPerNumber;
  fs::create_directories(folder);
  Prompts().Reset();
  for (int i = 0; i < 3; ++i) Prompts().ExpectMessage(IDOK);
  run.bWritten = write(folder);
  for (const auto& shown : Prompts().GetShown()) run.messages.emplace_back(shown.sText.GetString());
  Prompts().Reset();
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) run.files.push_back(FileLines(path));
  return run;
}

/// The drill writers (Excellon in two number formats, G-code, Pim), the rout writers (G-code,
/// Excellon per depth in two number formats, Pim) and the panel file. Inch with five decimals, the board
/// unit, holds the whole range; inch 3.3 with the leading zeros kept does not; the G-code and Pim
/// programs are in mm.
void RunMachineWriters(CRangeHost& host, const Design& design, POINT offset, const fs::path& dir, Outcome* pOut) {
  const _FILE_FORMAT_INFO wide = {5, 5, 0, 1, 0, 1, 0, 0};
  const _FILE_FORMAT_INFO narrow = {3, 3, 0, 1, 3, 1, 0, 0};
  auto drill = [&](const char* pszName, int nFormat, const _FILE_FORMAT_INFO& format, double fUnits) {
    pOut->machining.push_back(RunMachineWriter(pszName, dir / pszName, fUnits, [&](const fs::path& folder) {
      CFunction_OutputDrl command;
      command.m_nFileFormat = nFormat;
      command.m_fileFormat = format;
      return command.OutputLayer(design.pDrill, (folder / "drill").c_str());
    }));
  };
  drill("drill excellon 5.5", 0, wide, 1.0);
  drill("drill excellon 3.3", 0, narrow, 1.0);
  drill("drill g-code", 2, wide, UNITS_PER_MM);
  drill("drill pim", 3, wide, UNITS_PER_MM);
  auto rout = [&](const char* pszName, int nFormat, const _FILE_FORMAT_INFO& format, double fUnits) {
    pOut->machining.push_back(RunMachineWriter(pszName, dir / pszName, fUnits, [&](const fs::path& folder) {
      CFunction_OutputMill command;
      command.AttachHost(&host);
      command.m_nFileFormat = nFormat;
      command.m_fileFormat = format;
      LAYER_CONVERT convert;
      return command.OutputLayer(design.pMill, (folder / "rout").c_str(), &convert);
    }));
  };
  rout("rout g-code", 0, wide, UNITS_PER_MM);
  rout("rout excellon 5.5", 2, wide, 1.0);
  rout("rout excellon 3.3", 2, narrow, 1.0);
  rout("rout pim", 3, wide, UNITS_PER_MM);
  // The panel holds its layers moved to the reference, the outline's centre: the same file
  // wherever the design lies.
  pOut->machining.push_back(RunMachineWriter("panel", dir / "panel", 1.0, [&](const fs::path& folder) {
    ICreateGraphicObj* pFactory = GetICreateGraphicObj();
    const CQvRef<ISurface> outline(pFactory->CreateSurface());
    const RECT rc = GrownRect(RECT{offset.x, offset.y, offset.x + 10000, offset.y + 10000}, 3000);
    const POINT corners[] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    outline->SetOutline(corners, 4, 0);
    ILayerList* pLayers = host.m_pData->GetLayerList();
    CArray<int, int> layers;
    CStringArray names;
    for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
      layers.Add(i);
      names.Add("L" + std::to_string(i));
    }
    const CQvRef<IPanel> panel(CFunction_OutputPanelInfo::CreatePanel(pFactory, pLayers, layers, names, outline.Get(),
                                                                      CPoint(At(offset, 5000, 5000))));
    CString sPath = (folder / "board.pnl").c_str();
    return panel ? CFunction_OutputPanelInfo::SavePanel(panel.Get(), sPath) : FALSE;
  }));
}

/// A line's X and Y numbers, in board units, and the line with each of them written as "#".
std::pair<std::string, std::vector<double>> SplitPlaces(const std::string& line, double fUnitsPerNumber) {
  static const std::regex kPlace("([XY])(-?[0-9]+\\.?[0-9]*)");
  std::vector<double> places;
  for (std::sregex_iterator it(line.begin(), line.end(), kPlace), end; it != end; ++it)
    places.push_back(std::stod((*it)[2]) * fUnitsPerNumber);
  return {std::regex_replace(line, kPlace, "$1#"), places};
}

/// The moved design's program line for line against the centred one's: a line either the same
/// (a home position, or a place on an axis the design was not moved along) or the same with its
/// places moved by the offset, to the rounding of the files' numbers.
void ExpectMovedProgram(const MachineRun& moved, const MachineRun& centred, POINT offset) {
  ASSERT_EQ(moved.files.size(), centred.files.size());
  for (size_t f = 0; f < moved.files.size(); ++f) {
    ASSERT_EQ(moved.files[f].size(), centred.files[f].size()) << f;
    for (size_t i = 0; i < moved.files[f].size(); ++i) {
      const std::string& line = moved.files[f][i];
      if (line == centred.files[f][i]) continue;
      const auto [shape, places] = SplitPlaces(line, moved.fUnitsPerNumber);
      const auto [centredShape, centredPlaces] = SplitPlaces(centred.files[f][i], moved.fUnitsPerNumber);
      ASSERT_EQ(shape, centredShape) << line;
      ASSERT_EQ(places.size(), centredPlaces.size()) << line;
      size_t k = 0;
      for (size_t at = shape.find('#'); at != std::string::npos; at = shape.find('#', at + 1), ++k) {
        const double fOffset = shape[at - 1] == 'X' ? offset.x : offset.y;
        EXPECT_NEAR(places[k] - fOffset, centredPlaces[k], moved.fTolerance) << line << " / " << centred.files[f][i];
      }
    }
  }
}

/// Runs the writers over the design: Gerber in inch with five decimals (the board unit) and
/// digits enough for the whole range, DXF in millimetres, and the IPC-356 netlist.
void RunWriters(CRangeHost& host, const Design& design, POINT offset, Outcome* pOut) {
  const vx::test::CScratchDir scratch("rangeends");
  const _FILE_FORMAT_INFO format = {5, 5, 0, 1, 0, 1, 0, 0};
  for (IPhysicLayer* pLayer : {design.pCopper, design.pMask}) {
    const fs::path path = scratch.Dir() / "layer.gbr";
    _FILE_FORMAT_INFO written = format;
    CFunction_OutputGerber gerber;
    EXPECT_EQ(gerber.Output(pLayer, 0, &written, path.c_str(), &host), TRUE);
    pOut->gerbers.push_back(GerberStatements(path, offset));
  }
  CPtrArray layers;
  layers.Add(design.pCopper);
  layers.Add(design.pMask);
  CString sDxf = scratch.Path("board.dxf");
  COutputDXF dxf(&host, 100, kUnitMm);
  EXPECT_EQ(dxf.Output(sDxf, layers), 1);
  pOut->dxf.push_back(DxfEntityValues(sDxf.GetString(), offset));
  // The rout programs take millimetres from the host's own unit display.
  RunMachineWriters(host, design, offset, scratch.Dir(), pOut);
  CString sIpc = scratch.Path("board.ipc");
  Prompts().Reset();
  Prompts().ExpectMessage(IDOK);
  host.m_pUnits = &host.inch;
  CFunction_OutputIPC356D ipc;
  pOut->bIpcWritten = ipc.DoOutput(sIpc, &host);
  for (const auto& shown : Prompts().GetShown()) pOut->ipcMessages.emplace_back(shown.sText.GetString());
  Prompts().Reset();
  EXPECT_EQ(fs::exists(sIpc.GetString()), pOut->bIpcWritten != FALSE);
}

Outcome RunSteps(POINT offset) {
  Outcome out;
  CRangeHost host;
  const Design design = BuildDesign(host.m_pData, offset);
  importfinish::MarkPinMasks(&host);
  importfinish::NetsOfExposedPads(host.m_pData->GetLayerList());
  for (IPad* pPad : design.pads) {
    RECT rc = {0, 0, 0, 0};
    if (pPad->GetAccessRect(&rc)) SatOffsetRect(rc, -int64_t{offset.x}, -int64_t{offset.y});
    out.openings.push_back({rc.left, rc.top, rc.right, rc.bottom});
    out.masks.push_back(pPad->IsMask());
    out.finishNets.push_back(pPad->GetNet());
  }
  RunNetAnalysis(&host);
  for (IGraphicFeature* pFeature : design.copper) out.analysedNets.push_back(pFeature->GetNet());
  out.analysisLines = host.output.lines;
  host.output.lines.clear();
  RunSoldermaskCheck(&host);
  const double fMilX = offset.x / UNITS_PER_MIL;
  const double fMilY = offset.y / UNITS_PER_MIL;
  for (const auto& [x, y] : boardcheck_test::Findings(host.output.lines)) out.shorts.emplace_back(x - fMilX, y - fMilY);
  out.checkLines = WithoutPositions(host.output.lines);
  host.output.lines.clear();
  boardcheck_test::ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "50");
  CFunction_CheckNetSpace spacing;
  spacing.OnThreadCommand(&host);
  Prompts().Reset();
  for (const auto& [x, y] : boardcheck_test::Findings(host.output.lines)) out.gaps.emplace_back(x - fMilX, y - fMilY);
  out.spacingLines = WithoutPositions(host.output.lines);
  RunWriters(host, design, offset, &out);
  return out;
}

/// Each pin's access rectangle of the named part (empty where the pin has none) and whether it
/// is open.
std::vector<std::pair<std::array<LONG, 4>, BOOL>> PinOpenings(IIctGraphicData* pRoot, const char* pszPart) {
  std::vector<std::pair<std::array<LONG, 4>, BOOL>> openings;
  IPartManager* pParts = pRoot->GetPartManager();
  const int nPart = pParts->FindPart(pszPart);
  if (nPart < 0) return openings;
  IPart* pPart = pParts->GetPart(nPart);
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
    RECT rc = {0, 0, 0, 0};
    if (pPad != nullptr && !pPad->GetAccessRect(&rc)) rc = {0, 0, 0, 0};
    openings.push_back({{rc.left, rc.top, rc.right, rc.bottom}, pPad != nullptr ? pPad->IsMask() : FALSE});
  }
  return openings;
}

/// A design of the CAD import's fuzz findings without the byte that names its reader, written
/// into the folder; its path.
std::string FindingDesign(const vx::test::CScratchDir& scratch, const char* pszName) {
  const std::string sBytes = vx::test::ReadBytes(fs::path(FIXTUREDESK_CADCOMMAND_FINDINGS) / pszName);
  return scratch.Write(pszName, sBytes.substr(1)).GetString();
}

}  // namespace rangeends_test

namespace {

using namespace rangeends_test;

const Placement kPlacements[] = {
    {"left", -1, 0},      {"right", 1, 0},      {"top", 0, -1},         {"bottom", 0, 1},
    {"left top", -1, -1}, {"right top", 1, -1}, {"left bottom", -1, 1}, {"right bottom", 1, 1},
};

TEST(RangeEnds, TheDesignAtEachEndOfTheRangeGivesWhatItGivesAtTheCentre) {
  const RECT extent = CentredExtent();
  const Outcome centred = RunSteps({0, 0});
  // The centred design itself: A and B open and on GND through the track, C and D under one line
  // opening, E under the surface's; one short, where C's and D's groups meet under the line.
  ASSERT_EQ(centred.openings.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(centred.masks[i], TRUE) << i;
  EXPECT_EQ(centred.finishNets[0], 0);
  EXPECT_EQ(centred.finishNets[1], 0);
  EXPECT_EQ(centred.shorts.size(), 1u);
  EXPECT_FALSE(centred.gaps.empty());
  EXPECT_EQ(centred.analysedNets[1], centred.analysedNets[3]);
  EXPECT_NE(centred.analysedNets[2], centred.analysedNets[3]);
  EXPECT_EQ(centred.analysedNets[4], centred.analysedNets[7]);
  ASSERT_EQ(centred.gerbers.size(), 2u);
  EXPECT_EQ(std::count_if(centred.gerbers[0].begin(), centred.gerbers[0].end(),
                          [](const std::string& s) { return s.ends_with("D03*"); }),
            5);
  ASSERT_EQ(centred.dxf.size(), 1u);
  EXPECT_FALSE(centred.dxf[0].empty());
  EXPECT_TRUE(centred.bIpcWritten);
  EXPECT_TRUE(centred.ipcMessages.empty());
  for (const MachineRun& run : centred.machining) {
    SCOPED_TRACE(run.sName);
    EXPECT_TRUE(run.bWritten);
    EXPECT_FALSE(run.files.empty());
  }
  for (const Placement& place : kPlacements) {
    SCOPED_TRACE(place.pszName);
    const POINT offset = {OffsetFor(place.nX, extent.left, extent.right),
                          OffsetFor(place.nY, extent.top, extent.bottom)};
    const Outcome moved = RunSteps(offset);
    EXPECT_EQ(moved.openings, centred.openings);
    EXPECT_EQ(moved.masks, centred.masks);
    EXPECT_EQ(moved.finishNets, centred.finishNets);
    EXPECT_EQ(moved.analysedNets, centred.analysedNets);
    EXPECT_EQ(moved.analysisLines, centred.analysisLines);
    EXPECT_EQ(moved.checkLines, centred.checkLines);
    EXPECT_EQ(moved.gerbers, centred.gerbers);
    ASSERT_EQ(moved.dxf.size(), centred.dxf.size());
    for (size_t i = 0; i < moved.dxf.size(); ++i) {
      ASSERT_EQ(moved.dxf[i].size(), centred.dxf[i].size());
      // Four decimals of a millimetre: the rounding of the moved value and of the offset.
      for (size_t k = 0; k < moved.dxf[i].size(); ++k) EXPECT_NEAR(moved.dxf[i][k], centred.dxf[i][k], 2e-4) << k;
    }
    // The netlist's fields hold under 100 inches: far pads are refused, naming one, with no file.
    EXPECT_FALSE(moved.bIpcWritten);
    ASSERT_EQ(moved.ipcMessages.size(), 1u);
    EXPECT_NE(moved.ipcMessages[0].find("does not fit its field; nothing was written."), std::string::npos)
        << moved.ipcMessages[0];
    ASSERT_EQ(moved.machining.size(), centred.machining.size());
    for (size_t i = 0; i < moved.machining.size(); ++i) {
      const MachineRun& run = moved.machining[i];
      SCOPED_TRACE(run.sName);
      // Inch 3.3 read from the left holds under a thousand inches: the far value is refused,
      // naming it, with no file.
      if (run.sName.ends_with("3.3")) {
        EXPECT_FALSE(run.bWritten);
        EXPECT_TRUE(run.files.empty());
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_NE(run.messages[0].find("does not fit the number format 3.3"), std::string::npos) << run.messages[0];
        continue;
      }
      EXPECT_EQ(run.bWritten, centred.machining[i].bWritten);
      EXPECT_EQ(run.messages, centred.machining[i].messages);
      ExpectMovedProgram(run, centred.machining[i], offset);
    }
    EXPECT_EQ(moved.spacingLines, centred.spacingLines);
    EXPECT_EQ(moved.gaps.size(), centred.gaps.size());
    for (size_t i = 0; i < std::min(moved.gaps.size(), centred.gaps.size()); ++i) {
      EXPECT_NEAR(moved.gaps[i].first, centred.gaps[i].first, 1.0);
      EXPECT_NEAR(moved.gaps[i].second, centred.gaps[i].second, 1.0);
    }
    EXPECT_EQ(moved.shorts.size(), centred.shorts.size());
    // A short is reported at a pixel of the check's raster, one mil wide.
    for (size_t i = 0; i < std::min(moved.shorts.size(), centred.shorts.size()); ++i) {
      EXPECT_NEAR(moved.shorts[i].first, centred.shorts[i].first, 1.0);
      EXPECT_NEAR(moved.shorts[i].second, centred.shorts[i].second, 1.0);
    }
  }
}

}  // namespace

// A part whose second pin lands on the range's end (along x, then along y) and its twin at the
// origin: the far part's openings are the twin's moved by the placement, held in the range
// where the opening passes its end.
TEST(RangeEnds, APdifPinOnTheRangesEndOpensAsItsTwinAtTheOrigin) {
  struct Case {
    const char* pszFile;
    POINT placement;  // U1's place less U2's
  };
  const Case cases[] = {{"pdif-pin-at-range-end.pdf", {2147473647, 0}},
                        {"pdif-pin-at-range-end-y.pdf", {0, 2147473647}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const vx::test::CScratchDir scratch("rangeends");
    importtest::CImportHost host;
    const std::string sPath = FindingDesign(scratch, c.pszFile);
    ASSERT_TRUE(host.ImportDesign("InputPcadPdif", sPath));
    auto twin = PinOpenings(host.Root(), "U2");
    ASSERT_EQ(twin.size(), 2u);
    for (auto& [rc, bOpen] : twin) {
      EXPECT_TRUE(bOpen);
      RECT moved = {rc[0], rc[1], rc[2], rc[3]};
      SatOffsetRect(moved, c.placement.x, c.placement.y);
      rc = {moved.left, moved.top, moved.right, moved.bottom};
    }
    EXPECT_EQ(PinOpenings(host.Root(), "U1"), twin);
  }
}

// The FATF part beside the range's end under a soldermask polygon: its first pin opens, the
// second, past the polygon and on the end, stays closed.
TEST(RangeEnds, AFatfPinOnTheRangesEndImportsWithItsOpenings) {
  const vx::test::CScratchDir scratch("rangeends");
  importtest::CImportHost host;
  const std::string sPath = FindingDesign(scratch, "fatf-pin-at-range-end.fab");
  ASSERT_TRUE(host.ImportDesign("InputFAB", sPath));
  const auto far = PinOpenings(host.Root(), "U1");
  ASSERT_EQ(far.size(), 2u);
  EXPECT_EQ(far[0].first, (std::array<LONG, 4>{2147470647, -3000, 2147476647, 3000}));
  EXPECT_EQ(far[1].first, (std::array<LONG, 4>{0, 0, 0, 0}));
}

namespace {

// A FATF board of three parts, U1 at the origin, Z 50 inches down and left of it and U9 21,474 inches
// up and right, near the range's end, under a soldermask square whose corners lie at -e and e mil.
std::string FatfUnderMaskSquare(const std::string& e) {
  return ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n"
         ":LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n2,BOTTOM,BOTTOM,1,ELECTRICAL;\n3,SM_TOP,TOP,0,MASKING;\n:EOD\n"
         ":LAYER_SETS\n1,\"top\",(1);\n:EOD\n"
         ":PAD_SYMBOLS\n1,P_ROUND,(60);\n:EOD\n"
         ":PAD_STACKS\n1,\"smd\",0,N,((1,1));\n:EOD\n"
         ":PACKAGES\n"
         "1,TWO,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",100,0,T)),(1,PAD,(1,(0,0)),2,PAD,(1,(100,0)));\n:EOD\n"
         ":PARTS\n1,U1,,TWO,0,0,0,T;\n2,Z,,TWO,-50000,-50000,0,T;\n3,U9,,TWO,21474000,21474000,0,T;\n:EOD\n"
         ":LAYERS\n0,LAYER,(3,(POLYGON,((-" +
         e + ",-" + e + "),(" + e + ",-" + e + "),(" + e + "," + e + "),(-" + e + "," + e + "))));\n:EOD\n:EOF\n";
}

// A PDIF board of two parts whose pins have no soldermask pad, U1 at the origin and U9 21,474 inches
// up and right, under a 10 mil soldermask line from (-e, -e) to (e, e) mil: where the line reaches
// a part it crosses the first pin and passes the second.
std::string PdifUnderMaskLine(const std::string& e) {
  return "{COMPONENT ends\n {ENVIRONMENT {DBUNIT MIL}}\n {DETAIL\n"
         "  {ANNOTATE\n   {Ly mskgtp}\n   {Wd 10} {L -" +
         e + " -" + e + " " + e + " " + e +
         "}\n  }\n"
         "  {PAD_STACK\n   {PAD 1 \"VIA ROUND\"}\n"
         "   {PAD_DEF VIA ROUND\n    {PIC {Ly comp} {Wd 0} {C 0 0 30} {Ly solder} {C 0 0 30}}\n   }\n  }\n"
         "  {SUBCOMP\n   {COMP_DEF BIG BIG\n    {PIN_DEF\n     {P 1 {Pt 1} {Ploc 0 0}}\n"
         "     {P 2 {Pt 1} {Ploc 100 0}}\n    }\n   }\n   {I BIG BIG U1 {Atr {In {Pl 0 0}}}}\n"
         "   {I BIG BIG U9 {Atr {In {Pl 21474000 21474000}}}}\n  }\n }\n}\n";
}

}  // namespace

// A soldermask layer from one end of the range to the other, or from 100 mil inside each, opens the
// pins the same layer opens reaching 60,000 mil from the origin, and those near the range's end it
// reaches there, with no step failing: the square every pin, the line the pin it crosses and not
// its neighbour.
TEST(RangeEnds, AMaskLayerAcrossTheWholeRangeOpensThePinsItCovers) {
  using Rects = std::vector<std::array<LONG, 4>>;
  struct Case {
    const char* pszName;
    const char* pszCommand;
    std::string (*design)(const std::string&);
    Rects centred;  // the pins of U1, Z and U9
    Rects ends;
  };
  const std::array<LONG, 4> kU1 = {-3000, -3000, 3000, 3000}, kU1Second = {7000, -3000, 13000, 3000};
  const std::array<LONG, 4> kZ = {-5003000, -5003000, -4997000, -4997000},
                            kZSecond = {-4993000, -5003000, -4987000, -4997000};
  const std::array<LONG, 4> kU9 = {2147397000, 2147397000, 2147403000, 2147403000},
                            kU9Second = {2147407000, 2147397000, 2147413000, 2147403000}, kClosed = {0, 0, 0, 0};
  const Case cases[] = {
      {"board.fab",
       "InputFAB",
       FatfUnderMaskSquare,
       {kU1, kU1Second, kZ, kZSecond, kClosed, kClosed},
       {kU1, kU1Second, kZ, kZSecond, kU9, kU9Second}},
      {"board.pdf", "InputPcadPdif", PdifUnderMaskLine, {kU1, kClosed, kClosed, kClosed}, {kU1, kClosed, kU9, kClosed}},
  };
  for (const Case& c : cases) {
    for (const char* pszEnd : {"60000", "21474836.47", "21474736.47"}) {
      SCOPED_TRACE(std::string(c.pszName) + " to " + pszEnd);
      const vx::test::CScratchDir scratch("rangeends");
      importtest::CImportHost host;
      ASSERT_TRUE(host.ImportDesign(c.pszCommand, scratch.Write(c.pszName, c.design(pszEnd)).GetString()));
      for (const std::string& sLine : host.output.lines) EXPECT_EQ(sLine.find("Fail"), std::string::npos) << sLine;
      Rects rects;
      for (const char* pszPart : {"U1", "Z", "U9"})
        for (const auto& pin : PinOpenings(host.Root(), pszPart)) rects.push_back(pin.first);
      EXPECT_EQ(rects, std::string(pszEnd) == "60000" ? c.centred : c.ends);
    }
  }
}
