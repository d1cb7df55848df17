// The FATF board file: its header, the sections other than LAYERS, the continuation rule and the
// layer sets that the pad stacks refer to.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <fabscribe/FabWriter.h>

#include <algorithm>
#include <filesystem>

#include "res/FabscribeResource.h"
#include "writer/FabNumbers.h"

namespace {

// Builds the board file in memory and saves it as a whole at the end. Write prepares the data,
// then calls one method for each section, and these put their records together with Begin, Append,
// Break and End on one pending string. Several sections leave data for later ones: the pad symbols
// keep shapes for the packages, the pad stacks create the layer sets, and the layers number the
// fonts. Numbers in the file count from 1, so the indexes held here are raised by one on writing.
constexpr size_t kMaxLayerSets = 128;
constexpr size_t kDescriptionLength = 50;
constexpr int kFirstDCode = 10;
/// Symbol numbers count from 1 for D-code 10.
constexpr int kSymbolBase = 9;

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// Whether the folder the file goes into exists, so that a wrong folder is reported before any
// work is done.
bool FolderExists(const CString& sPath) {
  std::string s = sPath.GetString();
  // Backslashes are turned into slashes so that parent_path finds the folder where a backslash is
  // no separator. The copy is used for this test only.
  std::replace(s.begin(), s.end(), '\\', '/');
  const std::filesystem::path folder = std::filesystem::path(s).parent_path();
  std::error_code error;
  // A bare file name has no folder part and passes. The overload with an error code reports a
  // failure as false instead of throwing.
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

CString LayerName(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return CFabWriter::Clean(sName, true);
}

}  // namespace

CFabWriter::CFabWriter() : m_clock(LocalNow) {}

CFabWriter::~CFabWriter() = default;

// Replaces single characters by blanks, so the length stays the same. Line ends are always
// replaced because they would split a record; quotes only for text that goes between quotes.
CString CFabWriter::Clean(const CString& s, bool bQuoted) {
  std::string text = s.GetString();
  for (char& c : text) {
    if (c == '\r' || c == '\n' || (bQuoted && c == '"')) c = ' ';
  }
  return CString(text.c_str());
}

BOOL CFabWriter::Write(const CString& sPath, IFunctionModuleInfo* pInfo) {
  if (!FolderExists(sPath)) {
    AfxMessageBox(FabscribeString(IDS_FAB_OPEN_FAIL) + " --- " + sPath, MB_OK);
    return FALSE;
  }
  // The font numbers are handed out while the layers are written, so they have to start empty on
  // each run.
  m_file = COutputText();
  m_fonts.clear();
  m_fontIndex.clear();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  // The output window is optional, so messages go through this helper, which drops them when there
  // is none.
  const auto line = [pOutput](const CString& s) {
    if (pOutput != nullptr) pOutput->OutputText(s, nullptr, nullptr);
  };
  if (pOutput != nullptr) pOutput->ResetContent();
  const CString sOutput = FabscribeString(IDS_FAB_OUTPUT);
  line("----" + sOutput + "Fab FATF----");
  line(FabscribeString(IDS_FAB_INITIALIZE));
  Prepare(pInfo);
  // Needed before the sections: packages, layers and layer names all work out layer numbers from
  // the length or order of m_maskSilk.
  CollectMaskSilk();
  WriteHeader();
  // This is the order in the file and also an order of need. Padsymbols fills m_shapes for
  // Packages, Padstacks makes the sets that LayerSets writes, and Layers numbers the fonts for
  // Fonts. The words are used for the messages only.
  const std::pair<const char*, void (CFabWriter::*)()> sections[] = {
      {"Nets", &CFabWriter::WriteNets},
      {"Padsymbols", &CFabWriter::WritePadSymbols},
      {"Packages", &CFabWriter::WritePackages},
      {"Parts", &CFabWriter::WriteParts},
      {"Padstacks", &CFabWriter::WritePadStacks},
      {"Layers", &CFabWriter::WriteLayers},
      {"LayerNames", &CFabWriter::WriteLayerNames},
      {"LayerSets", &CFabWriter::WriteLayerSets},
      {"Fonts", &CFabWriter::WriteFonts},
      {"TestPoints", &CFabWriter::WriteTestPoints},
      {"Pads", &CFabWriter::WritePads},
  };
  for (const auto& [pszWord, pWrite] : sections) {
    line(sOutput + pszWord);
    (this->*pWrite)();
  }
  Put(":EOF\n");
  // Shapes are entered by code and not removed one by one, so those of this run are dropped before
  // another run can find them.
  m_shapes.clear();
  m_layerSets.clear();
  m_layerSetIndex.clear();
  const BOOL bSaved = SaveFileReplacing(sPath, m_file);
  // Frees the text before the result is looked at, so it is released after a failed save too.
  m_file = COutputText();
  if (!bSaved) {
    AfxMessageBox(FabscribeString(IDS_FAB_OPEN_FAIL) + " --- " + sPath, MB_OK);
    return FALSE;
  }
  line("");
  line(FabscribeString(IDS_FAB_END));
  return TRUE;
}

void CFabWriter::Put(const std::string& s) {
  m_file.TextLines(s.c_str());
}

// Breaks the line before an item that would pass the limit, so an item is never split. An item
// longer than the limit is written whole. The prefix starts the new line and shows nothing but the
// continuation.
void CFabWriter::Append(const std::string& sItem, const char* pszPrefix) {
  if (m_sPending.size() + sItem.size() > static_cast<size_t>(m_nLineLimit)) Break(pszPrefix);
  m_sPending += sItem;
}

// Writes the pending text as a line without a closing semicolon, which marks the record as going
// on in the next line.
void CFabWriter::Break(const char* pszPrefix) {
  m_sPending += '\n';
  Put(m_sPending);
  m_sPending = pszPrefix;
}

// Adds the tail without looking at the line limit, then leaves the pending text empty for the next
// Begin.
void CFabWriter::End(const char* pszTail) {
  m_sPending += pszTail;
  Put(m_sPending);
  m_sPending.clear();
}

// Collects all mask layers first and then all silkscreen layers, each group in the order of the
// layer list. The places in this list become layer numbers in the file.
void CFabWriter::CollectMaskSilk() {
  m_maskSilk.clear();
  if (m_pRoot == nullptr) return;
  ILayerList* pLayers = m_pRoot->GetLayerList();
  for (const auto& kinds : {std::pair{LAYER_TYPE_SOLDERMASK_TOP, LAYER_TYPE_SOLDERMASK_BOTTOM},
                            std::pair{LAYER_TYPE_SILKSCREEN_TOP, LAYER_TYPE_SILKSCREEN_BOTTOM}}) {
    for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
      auto* pLayer = dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
      // A layer that is not a physical one gets type -1 and is passed over before its null pointer
      // could be stored.
      const int nType = pLayer != nullptr ? pLayer->GetLayerType() : -1;
      if (nType == kinds.first || nType == kinds.second) m_maskSilk.push_back(pLayer);
    }
  }
}

void CFabWriter::WriteHeader() {
  Put(":FABMASTER FATF REV 11.0;\n:UNITS =1/100000 INCH;\n");
  Put(";Vexa-ICT output;\n\n");
  Put(":NOTRACE;\n:NO_PAD_STACK_GROUP;\n:BOARD_DATA\n");
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  const CString sTitle = pWnd != nullptr ? Clean(pWnd->GetTitle(), true) : CString();
  const std::tm now = m_clock();
  // The months of std::tm count from 0 and its years from 1900.
  const int nMonth = now.tm_mon + 1;
  const int nYear = now.tm_year + 1900;
  CString sJob;
  sJob.Format("1,JOB(\"%s\",,%d-%d-%d,%d-%d-%d);\n", sTitle.GetString(), nMonth, now.tm_mday, nYear, nMonth,
              now.tm_mday, nYear);
  Put(sJob.GetString());
  // The outline is copied into a surface made for this purpose. Without a factory or a root, or
  // with fewer than three points, the contour record is left out.
  CQvRef<ISurface> outline(m_pFactory != nullptr ? m_pFactory->CreateSurface() : nullptr);
  if (outline && m_pRoot != nullptr && m_pRoot->GetLayerList()->GetBoardOutline(outline.Get()) &&
      outline->GetPointCount() >= 3) {
    std::vector<POINT> points(outline->GetPoints(), outline->GetPoints() + outline->GetPointCount());
    // Closes the ring only when it is open, so a ring that already ends on its first point does
    // not get that point twice.
    if (points.back().x != points.front().x || points.back().y != points.front().y) points.push_back(points.front());
    Begin("2,CONTOUR (");
    for (size_t i = 0; i < points.size(); ++i) {
      if (i > 0) m_sPending += ',';
      Append("(" + Num(points[i].x) + "," + Num(points[i].y) + ",0)", "");
    }
    End(");\n");
  }
  Put(":EOD\n\n");
}

void CFabWriter::WriteNets() {
  Put(":NETS\n");
  for (size_t k = 0; k < m_keptNets.size(); ++k) {
    // The record number comes from the place in m_keptNets, while name and pins are looked up by
    // the net number of the job. The two differ as soon as a net is left out.
    const int nNet = m_keptNets[k];
    CString sName;
    m_pRoot->GetNetName(&sName, nNet);
    sName = Clean(sName, true);
    // A nameless net is called after its record number: the third one becomes NET3.
    if (sName.IsEmpty()) sName.Format("NET%d", static_cast<int>(k + 1));
    Begin(Num(k + 1) + ",\"" + sName.GetString() + "\",S,(");
    bool bFirst = true;
    for (const FAB_PIN_REF& ref : m_netPins[nNet]) {
      if (!bFirst) m_sPending += ',';
      bFirst = false;
      // Part and pin indexes count from 0, so part 0 with pin 2 is written as (1,3).
      Append("(" + Num(ref.nPart + 1) + "," + Num(ref.nPin + 1) + ")", "");
    }
    End(");\n");
  }
  Put(":EOD\n\n");
}

// Reduces a D-code to a circle, a square, a rectangle or a track with two end points around the
// centre. Returns nothing when the table does not know the code or cannot give its turned extent.
std::optional<FAB_SYMBOL> CFabWriter::Symbol(IDCodeManager* pTable, int nDCode) {
  LONG w = 0;
  LONG h = 0;
  int nShape = 0;
  float fAngle = 0.0f;
  if (!pTable->GetDCodeInfo(nDCode, &w, &h, &nShape, nullptr, nullptr, &fAngle)) return std::nullopt;
  FAB_SYMBOL symbol;
  symbol.w = std::max<LONG>(w, 1);
  symbol.h = std::max<LONG>(h, 1);
  // A circle looks the same at any angle, so the turning below is left out for it.
  if (pTable->IsRoundDCode(nDCode)) return symbol;
  int nAngle = static_cast<int>(IMath::Long(fAngle) % 360);
  if (nAngle < 0) nAngle += 360;
  if (nAngle != 0) {
    RECT rc{};
    // Asks for the extent with the angle taken back, so width and height are those of the shape
    // before it was turned.
    if (!pTable->GetRotatedExtent(nDCode, -nAngle, &rc)) return std::nullopt;
    symbol.w = SatSub(rc.right, rc.left);
    symbol.h = SatSub(rc.bottom, rc.top);
    // A quarter turn leaves the sides parallel to the axes, so swapping them is enough: 1500 by
    // 800 at 90 degrees becomes 800 by 1500 at 0. Half a turn changes nothing.
    if (nAngle % 90 == 0) {
      if (nAngle != 180) std::swap(symbol.w, symbol.h);
      nAngle = 0;
    }
  }
  // Whatever is still turned is drawn as a track as well, since a block has only sides parallel to
  // the axes.
  if (nShape == DCODE_OBLONG || nAngle != 0) {
    symbol.nKind = FAB_SYMBOL::TRACK;
    // The track is as wide as the shorter side, and its ends lie half the difference from the
    // centre: 1700 by 1000 gives ends at -350 and 350 with width 1000. The difference is taken in
    // 64 bits so that it cannot overflow.
    const LONG nHalf =
        static_cast<LONG>((static_cast<int64_t>(std::max(symbol.w, symbol.h)) - std::min(symbol.w, symbol.h)) / 2);
    symbol.p1 = symbol.w >= symbol.h ? POINT{-nHalf, 0} : POINT{0, -nHalf};
    symbol.p2 = symbol.w >= symbol.h ? POINT{nHalf, 0} : POINT{0, nHalf};
    if (nAngle != 0) {
      IMath::Rotate(&symbol.p1, static_cast<double>(nAngle));
      IMath::Rotate(&symbol.p2, static_cast<double>(nAngle));
    }
    return symbol;
  }
  symbol.nKind = symbol.w == symbol.h ? FAB_SYMBOL::SQUARE : FAB_SYMBOL::BLOCK;
  return symbol;
}

void CFabWriter::WritePadSymbols() {
  Put(":PAD_SYMBOLS\n");
  for (int d = kFirstDCode; d < m_merged->GetDCodeCount(); ++d) {
    const std::optional<FAB_SYMBOL> symbol = Symbol(m_merged.Get(), d);
    // A skipped code leaves a gap in the symbol numbers. The numbers of the others must not move
    // up, because the pad stacks work them out from the code.
    if (!symbol) continue;
    const std::string sNumber = Num(d - kSymbolBase);
    const LONG nSmaller = std::min(symbol->w, symbol->h);
    if (symbol->nKind == FAB_SYMBOL::SQUARE) {
      Put(sNumber + ",P_BLOCK (" + Num(-(symbol->w / 2)) + "," + Num(-(symbol->h / 2)) + "," + Num(symbol->w / 2) +
          "," + Num(symbol->h / 2) + ");\n");
      continue;
    }
    // Oblongs, rectangles and turned shapes are entered as a circle of their shorter side, so 1500
    // by 800 becomes P_ROUND (800).
    Put(sNumber + ",P_ROUND (" + Num(symbol->nKind == FAB_SYMBOL::ROUND ? symbol->w : nSmaller) + ");\n");
    // The real shape is kept by code, and WritePackage draws it at the pins.
    if (symbol->nKind != FAB_SYMBOL::ROUND) m_shapes[d] = *symbol;
  }
  Put(":EOD\n\n");
}

void CFabWriter::WritePackages() {
  Put(":PACKAGES\n");
  for (size_t j = 0; j < m_packages.size(); ++j) WritePackage(j);
  Put(":EOD\n\n");
}

// Writes one record over several lines: name and extent, the pins, the pad stack of each pin, the
// real shapes of pads that are not round or square, and the outline of the decal.
void CFabWriter::WritePackage(size_t j) {
  const FAB_PACKAGE& package = m_packages[j];
  const std::string sName = Clean(package.sName, false).GetString();
  Put(";PACKAGE " + sName + "\n");
  LONG nBox[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < package.pins.size(); ++k) {
    const FAB_PACKAGE_PIN& pin = package.pins[k];
    const bool bFirst = k == 0;
    // The first pin sets the box, because starting from zeros would pull the origin into it. The
    // order is lowest x, highest x, lowest y, highest y; a package without pins keeps four zeros.
    nBox[0] = bFirst ? pin.x : std::min(nBox[0], pin.x);
    nBox[1] = bFirst ? pin.x : std::max(nBox[1], pin.x);
    nBox[2] = bFirst ? pin.y : std::min(nBox[2], pin.y);
    nBox[3] = bFirst ? pin.y : std::max(nBox[3], pin.y);
  }
  Put(Num(j + 1) + ",\"" + Clean(package.sName, true).GetString() + "\"," + Num(nBox[0]) + "," + Num(nBox[1]) + "," +
      Num(nBox[2]) + "," + Num(nBox[3]) + "\n");
  const auto stack = [this](const FAB_PACKAGE_PIN& pin) -> const FAB_PAD_STACK* {
    // A pin whose stack number lies outside the list gets a null pointer, which the callers below
    // have to test.
    return pin.nStack >= 0 && pin.nStack < static_cast<int>(m_stacks.size()) ? &m_stacks[pin.nStack] : nullptr;
  };
  Begin(" (PINS ");
  for (size_t k = 0; k < package.pins.size(); ++k) {
    const FAB_PACKAGE_PIN& pin = package.pins[k];
    const FAB_PAD_STACK* pStack = stack(pin);
    // A drilled stack counts first: its pin is marked D whichever side it is on.
    const char cSide = pStack != nullptr && pStack->nDrill > 0 ? 'D' : pin.bOtherSide ? 'B' : 'T';
    Append("(" + Num(k + 1) + "," + Clean(pin.sName, false).GetString() + "," + Num(pin.x) + "," + Num(pin.y) + "," +
               cSide + ")",
           "  ");
  }
  End(")\n");
  Begin(" (");
  for (size_t k = 0; k < package.pins.size(); ++k) {
    const FAB_PACKAGE_PIN& pin = package.pins[k];
    if (k > 0) Break(" ");
    // A pin without a stack is written with stack 0, a number that real stacks never get.
    m_sPending += Num(k + 1) + ",PAD (" + Num(pin.nStack >= 0 ? pin.nStack + 1 : 0) + " ((" + Num(pin.x) + "," +
                  Num(pin.y) + ")))";
  }
  if (!package.pins.empty()) Break(" ");
  const int nCopper = static_cast<int>(m_copper.size());
  bool bAny = false;
  for (size_t k = 0; k < package.pins.size(); ++k) {
    const FAB_PACKAGE_PIN& pin = package.pins[k];
    const FAB_PAD_STACK* pStack = stack(pin);
    // Shapes are drawn for pins without a drill; drilled pins keep just their pad stack.
    if (pStack == nullptr || pStack->nDrill != 0) continue;
    const bool bTop = pStack->top.has_value();
    // The top pad is preferred, and the bottom one is used when there is no top pad. The layer
    // number below follows the same choice.
    const std::optional<FAB_STACK_REF>& ref = bTop ? pStack->top : pStack->bottom;
    const auto found = ref ? m_shapes.find(ref->nDCode) : m_shapes.end();
    // Circles and squares are not in m_shapes, as their pad symbol already shows them exactly.
    if (found == m_shapes.end()) continue;
    const FAB_SYMBOL& shape = found->second;
    if (bAny) Break(" ");
    bAny = true;
    const std::string sHead = Num(k + 1) + ",LAYER(" + Num(bTop ? 1 : nCopper) + "(";
    if (shape.nKind == FAB_SYMBOL::BLOCK) {
      m_sPending += sHead + "BLOCK(" + Num(int64_t{pin.x} - shape.w / 2) + "," + Num(int64_t{pin.y} - shape.h / 2) +
                    "," + Num(int64_t{pin.x} + shape.w / 2) + "," + Num(int64_t{pin.y} + shape.h / 2) + ")))";
    } else {
      m_sPending += sHead + "TRACK(" + Num(std::min(shape.w, shape.h)) + "(" + Num(int64_t{pin.x} + shape.p1.x) + "," +
                    Num(int64_t{pin.y} + shape.p1.y) + ")(" + Num(int64_t{pin.x} + shape.p2.x) + "," +
                    Num(int64_t{pin.y} + shape.p2.y) + "))))";
    }
  }
  if (bAny) Break(" ");
  IDecalTable* pDecals = m_pRoot->GetDecalTable();
  ISurface* pOutline = pDecals != nullptr ? pDecals->GetDecalSurface(package.nDecal) : nullptr;
  // An outline without points has no ring to draw.
  if (pOutline == nullptr || pOutline->GetPointCount() < 1) {
    End(");\n");
    return;
  }
  // The first assembly layer follows the copper, mask and silkscreen layers: 4 and 3 of them make
  // it number 8. WriteLayerNames must name it at the same place.
  const int nAssembly = nCopper + static_cast<int>(m_maskSilk.size()) + 1;
  Append("0,LAYER (" + Num(nAssembly) + " (TRACK(" + Num(m_nDefaultWidth), "    ");
  const POINT* pPoints = pOutline->GetPoints();
  // Runs one step past the last point and takes the first one again, which closes the ring.
  for (int i = 0; i <= pOutline->GetPointCount(); ++i) {
    const POINT& pt = pPoints[i < pOutline->GetPointCount() ? i : 0];
    Append("(" + Num(pt.x) + "," + Num(pt.y) + ")", "    ");
  }
  // Closes the track, its group, the layer and the parenthesis opened ahead of the pads.
  End("))));\n");
}

void CFabWriter::WriteParts() {
  Put(":PARTS\n");
  for (size_t p = 0; p < m_parts.size(); ++p) {
    IPart* pPart = m_parts[p];
    const int nPackage = PackageOf(pPart);
    const CString sPackage = nPackage >= 0 ? m_packages[nPackage].sName : CString();
    CString asTexts[PART_TEXT_COUNT];
    // The package name stands in when the values cannot be read. A description that was read but
    // is empty stays empty.
    CString sDescription = pPart->GetValues(asTexts) ? asTexts[PART_TEXT_DESCRIPTION] : sPackage;
    sDescription = Clean(sDescription, true);
    if (sDescription.GetLength() > static_cast<int>(kDescriptionLength)) {
      sDescription = sDescription.Left(static_cast<int>(kDescriptionLength));
    }
    CString sName;
    pPart->GetName(&sName);
    POINT centre{};
    pPart->GetCenter(&centre);
    const bool bBottom = pPart->IsOnBottom() != FALSE;
    int64_t nAngle = pPart->GetAngle();
    // The angle is written the other way round and, for the bottom, mirrored first. On top 90
    // becomes 270 and is written as 2700 in tenths of a degree; on the bottom 0 becomes 180 and is
    // written as 1800. The 64-bit type keeps these steps from overflowing.
    if (bBottom) nAngle = 180 - nAngle;
    nAngle = (360 - nAngle) % 360;
    if (nAngle < 0) nAngle += 360;
    Put(Num(p + 1) + "," + Clean(sName, false).GetString() + ",\"" + sDescription.GetString() + "\",\"" +
        Clean(sPackage, true).GetString() + "\"," + Num(centre.x) + "," + Num(centre.y) + "," + Num(nAngle * 10) + "," +
        (bBottom ? "B" : "T") + ";\n");
  }
  Put(":EOD\n\n");
}

// Enters the standard sets ahead of the pad stacks. A set is a string with one byte for each
// copper layer, 1 for a member. Four layers with one signal and one power layer inside give seven
// sets: the two inner groups, the four single layers and the outer pair.
void CFabWriter::InitLayerSets() {
  m_layerSets.clear();
  m_layerSetIndex.clear();
  const size_t n = m_copper.size();
  if (n > 2) {
    for (bool bPower : {false, true}) {
      std::string set(n, '\0');
      bool bAny = false;
      for (size_t i = 1; i + 1 < n; ++i) {
        if ((m_copper[i]->GetLayerType() == LAYER_TYPE_POWERGROUND) != bPower) continue;
        set[i] = 1;
        bAny = true;
      }
      if (bAny) AddLayerSet(set);
    }
  }
  // The single layers are more than a convenience: they let LayerSetRefs cover any group even when
  // the table is full.
  for (size_t i = 0; i < n; ++i) {
    std::string set(n, '\0');
    set[i] = 1;
    AddLayerSet(set);
  }
  // Without copper there is no first and last layer to pair.
  if (n == 0) return;
  std::string outer(n, '\0');
  outer[0] = 1;
  outer[n - 1] = 1;
  AddLayerSet(outer);
}

int CFabWriter::AddLayerSet(const std::string& set) {
  m_layerSets.push_back(set);
  const int nIndex = static_cast<int>(m_layerSets.size() - 1);
  // An equal set may be entered twice, such as a lone inner signal layer. emplace keeps the first
  // index, so references go to the earlier entry.
  m_layerSetIndex.emplace(set, nIndex);
  return nIndex;
}

// Finds the set in the index, adds it while there is room, or else puts it together from existing
// sets. One group can thus give several references with the same code.
void CFabWriter::LayerSetRefs(const std::string& set, int nDCode, std::vector<std::pair<int, int>>& refs) {
  const auto found = m_layerSetIndex.find(set);
  if (found != m_layerSetIndex.end()) {
    refs.emplace_back(found->second, nDCode);
    return;
  }
  if (m_layerSets.size() < kMaxLayerSets) {
    refs.emplace_back(AddLayerSet(set), nDCode);
    return;
  }
  // The table is full: the group is covered by the existing sets that lie wholly inside it,
  // the largest overlap first.
  std::string remaining = set;
  for (;;) {
    int nBest = -1;
    int nBestCommon = 0;
    for (size_t s = 0; s < m_layerSets.size(); ++s) {
      int nCommon = 0;
      bool bInside = true;
      for (size_t i = 0; i < remaining.size(); ++i) {
        if (m_layerSets[s][i] == 0) continue;
        if (remaining[i] == 0)
          bInside = false;
        else
          ++nCommon;
      }
      // A set reaching outside what is left would put the pad on a wrong layer, so it is refused.
      // With equal overlap the earlier set stays.
      if (!bInside || nCommon <= nBestCommon) continue;
      nBest = static_cast<int>(s);
      nBestCommon = nCommon;
    }
    // Nothing fits any more once all layers of the group are covered, which ends the loop.
    if (nBest < 0) return;
    refs.emplace_back(nBest, nDCode);
    // Covered layers are taken out, so the next round looks only for the rest and each pass makes
    // the group smaller.
    for (size_t i = 0; i < remaining.size(); ++i) {
      if (m_layerSets[nBest][i] != 0) remaining[i] = 0;
    }
  }
}

void CFabWriter::WritePadStacks() {
  Put(":PAD_STACKS\n");
  InitLayerSets();
  const size_t n = m_copper.size();
  for (size_t i = 0; n > 0 && i < m_stacks.size(); ++i) {
    const FAB_PAD_STACK& stack = m_stacks[i];
    std::vector<int64_t> entries;
    const auto add = [&entries](const std::optional<FAB_STACK_REF>& ref, size_t nLayer) {
      // Code and layer are packed into one number with the code in the upper bits, so sorting
      // brings equal codes together and puts their layers in order. Code 12 on layer 3 becomes
      // 786435.
      if (ref) entries.push_back((static_cast<int64_t>(ref->nDCode) << 16) | static_cast<int64_t>(nLayer));
    };
    add(stack.top, 0);
    add(stack.bottom, n - 1);
    // When the first copper layer is not a top layer, the inner pads start at index 0 instead of
    // 1.
    const size_t nFirstInner = m_copper.front()->GetLayerType() == LAYER_TYPE_TOP ? 1 : 0;
    for (size_t j = 0; j < stack.inner.size() && nFirstInner + j < n; ++j) add(stack.inner[j], nFirstInner + j);
    std::sort(entries.begin(), entries.end());
    std::vector<std::pair<int, int>> refs;
    for (size_t e = 0; e < entries.size();) {
      const int nDCode = static_cast<int>(entries[e] >> 16);
      std::string set(n, '\0');
      // Gathers the run of entries with one code into one set, so layers that share a shape need a
      // single reference.
      for (; e < entries.size() && static_cast<int>(entries[e] >> 16) == nDCode; ++e) set[entries[e] & 0xFFFF] = 1;
      LayerSetRefs(set, nDCode, refs);
    }
    Begin(Num(i + 1) + ",\"S" + Num(i + 1) + "\"," + Num(stack.nDrill) + "," + (stack.nDrill != 0 ? "P" : "B") + ",(");
    // A code is written as its symbol number: code 12 becomes 3, the number WritePadSymbols gave
    // it.
    for (const auto& [nSet, nDCode] : refs) Append("(" + Num(nSet + 1) + "," + Num(nDCode - kSymbolBase) + ")", " ");
    End(");\n");
  }
  Put(":EOD\n\n");
}

void CFabWriter::WriteLayerNames() {
  Put(":LAYER_NAMES\n");
  const int n = static_cast<int>(m_copper.size());
  const auto firstCopper = [this](int nType) {
    for (size_t i = 0; i < m_copper.size(); ++i) {
      if (m_copper[i]->GetLayerType() == nType) return static_cast<int>(i + 1);
    }
    // 0 says that the board has no copper layer of the wanted type, and so no mate.
    return 0;
  };
  for (int i = 0; i < n; ++i) {
    const int nType = m_copper[i]->GetLayerType();
    const char* pszSide = nType == LAYER_TYPE_TOP ? "TOP" : nType == LAYER_TYPE_BOTTOM ? "BOTTOM" : "TRANSPARENT";
    const int nMate = nType == LAYER_TYPE_TOP      ? firstCopper(LAYER_TYPE_BOTTOM)
                      : nType == LAYER_TYPE_BOTTOM ? firstCopper(LAYER_TYPE_TOP)
                                                   : 0;
    Put(Num(i + 1) + ",\"" + LayerName(m_copper[i]).GetString() + "\"," + pszSide + "," + Num(nMate) +
        ",ELECTRICAL;\n");
  }
  const int m = static_cast<int>(m_maskSilk.size());
  for (int i = 0; i < m; ++i) {
    const int nType = m_maskSilk[i]->GetLayerType();
    const bool bTop = nType == LAYER_TYPE_SOLDERMASK_TOP || nType == LAYER_TYPE_SILKSCREEN_TOP;
    const bool bMask = nType == LAYER_TYPE_SOLDERMASK_TOP || nType == LAYER_TYPE_SOLDERMASK_BOTTOM;
    // Relies on the bottom type having the value right after the top type, both for masks and for
    // silkscreens.
    const int nMateType = bTop ? nType + 1 : nType - 1;
    int nMate = 0;
    for (int k = 0; k < m && nMate == 0; ++k) {
      // Takes the first layer of the other side, numbered after the copper layers. The mate stays
      // 0 when there is none.
      if (m_maskSilk[k]->GetLayerType() == nMateType) nMate = n + k + 1;
    }
    Put(Num(n + i + 1) + ",\"" + LayerName(m_maskSilk[i]).GetString() + "\"," + (bTop ? "TOP" : "BOTTOM") + "," +
        Num(nMate) + "," + (bMask ? "MASKING" : "SILKSCREEN") + ";\n");
  }
  // The two assembly layers are written whatever layers the job has. They come last and name each
  // other as mates.
  Put(Num(n + m + 1) + ",\"ASSEMB___TOP\",TOP," + Num(n + m + 2) + ",ASSEMBLY;\n");
  Put(Num(n + m + 2) + ",\"ASSEMBBOTTOM\",BOTTOM," + Num(n + m + 1) + ",ASSEMBLY;\n");
  Put(":EOD\n\n");
}

// Has to run after the pad stacks, which create the sets and may add to them up to their last
// record. The references there use this same numbering.
void CFabWriter::WriteLayerSets() {
  Put(":LAYER_SETS\n");
  for (size_t j = 0; j < m_layerSets.size(); ++j) {
    std::string sLayers;
    for (size_t i = 0; i < m_layerSets[j].size(); ++i) {
      if (m_layerSets[j][i] == 0) continue;
      if (!sLayers.empty()) sLayers += ',';
      sLayers += Num(i + 1);
    }
    Put(Num(j + 1) + ",,(" + sLayers + ");\n");
  }
  Put(":EOD\n\n");
}

void CFabWriter::WriteFonts() {
  Put(":FONTS\n");
  for (size_t f = 0; f < m_fonts.size(); ++f) {
    const auto [nHeight, nWeight] = m_fonts[f];
    // The width is worked out as three quarters of the height, so a height of 2000 gives 1500.
    Put(Num(f + 1) + ",FONT" + Num(f + 1) + "," + Num(nHeight) + "," + Num(IMath::Long(nHeight * 0.75)) + "," +
        Num(nHeight) + "," + Num(nWeight) + ";\n");
  }
  Put(":EOD\n\n");
}

void CFabWriter::WriteTestPoints() {
  Put(":TEST_POINTS\n");
  for (const FAB_TEST_POINT& point : m_testPoints) {
    POINT centre{};
    point.pPad->GetCenter(&centre);
    std::string sRecord =
        Num(FabNet(point.pPad->GetNet())) + "(" + Num(centre.x) + "," + Num(centre.y) + ")" + (point.bTop ? "T" : "B");
    // Part and pin are left out for a point that belongs to no part, and then the record ends
    // after the side letter.
    if (point.nPart >= 0) sRecord += "," + Num(point.nPart + 1) + "," + Num(point.nPin + 1);
    Put(sRecord + ";\n");
  }
  Put(":EOD\n\n");
}

void CFabWriter::WritePads() {
  Put(":PADS\n");
  for (const FAB_FREE_PAD& pad : m_freePads) {
    // The stack index is raised by one to match the numbers in the PAD_STACKS section.
    Put(Num(FabNet(pad.nNet)) + "," + Num(pad.nStack + 1) + ",((" + Num(pad.centre.x) + "," + Num(pad.centre.y) +
        "));\n");
  }
  Put(":EOD\n\n");
}
