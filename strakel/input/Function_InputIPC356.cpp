// The IPC-D-356 netlist reader: lines grouped with their continuation lines, the units and
// alias parameters, and the through-hole and surface test records turned into test pads of a
// top and a bottom test layer that share one net-name table.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <base/File.h>
#include <base/Prompt.h>
#include <corekit/RegularFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/BoardUnits.h>
#include <base/LoadError.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <strakel/Function_DataInput.h>
#include <strakel/Function_InputIPC356.h>
#include <ui/FileDialog.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <utility>

#include "../res/StrakelResource.h"

namespace {

// Columns count from 0 here: the y coordinate has its sign at 50 and its digits in 51 to 56, so 57
// characters is the shortest line that still holds both coordinates.
constexpr size_t kRecordLength = 57;
constexpr size_t kGroupHeadLength = 20;
// A parameter's value starts at column 9, so a line of nine characters or fewer has a name at most
// and nothing to set.
constexpr size_t kParameterLength = 9;
constexpr LONG kDefaultShape = 1000;
// A warning shows this much of its line: a line of a megabyte is not copied into the pane.
constexpr size_t kWarningLength = 120;

// The count is cut at the line's end by substr, but a start past the end would throw, hence the
// test. The result points into the caller's line and must not outlive it.
std::string_view Column(std::string_view line, size_t nFirst, size_t nCount) {
  if (nFirst >= line.size()) return {};
  return line.substr(nFirst, nCount);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

CString ToCString(std::string_view s) {
  // A string_view has no terminating null, so the text goes through a std::string before CString
  // reads it.
  return CString(std::string(s).c_str());
}

/// The number of a fixed column, whole, not negative; sWhy says why it is refused. The writer
/// leaves some columns blank: those read as 0 when bBlankIsZero.
bool ReadField(std::string_view field, bool bBlankIsZero, long& nValue, CString& sWhy) {
  nValue = 0;
  if (bBlankIsZero && Trim(field).empty()) return true;
  int n = 0;
  const NUMBER_SCAN eResult = CNumberScan::Int(field, n, 0);
  if (eResult != NUMBER_OK) {
    sWhy = CNumberScan::Reason(eResult, field);
    return false;
  }
  nValue = n;
  return true;
}

/// An empty net name, "N/C" and "NOT_CONNECTED" each make a net of their own.
bool IsUnconnected(const CString& sName) {
  // The comparison is case-sensitive. GetRecordParameter passes the upper-cased name, so "n/c" in
  // a file counts as unconnected too.
  return sName.IsEmpty() || sName == "N/C" || sName == "NOT_CONNECTED";
}

CString JoinNames(const std::vector<std::string>& names) {
  CString sJoined;
  for (const std::string& sName : names) sJoined += (sJoined.IsEmpty() ? "" : ", ") + CString(sName.c_str());
  return sJoined;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // The substr call cuts at the end of s, so a line shorter than the prefix compares unequal
  // instead of throwing.
  return s.substr(0, prefix.size()) == prefix;
}

/// The record "999" that ends the data, blanks after it allowed.
bool IsEndOfData(std::string_view line) {
  return StartsWith(line, "999") && Trim(line.substr(3)).empty();
}

/// A through-hole or surface test record ("317", "327" and their kin), the records a netlist holds.
bool IsTestRecord(std::string_view line) {
  return line.size() >= 2 && line[0] == '3' && (line[1] == '1' || line[1] == '2');
}

}  // namespace

CFunction_InputIPC356::CFunction_InputIPC356() = default;

CString CFunction_InputIPC356::NoNetlistMessage(const CString& sName) {
  return CLoadError::AtLine(sName, 0, StrakelString(IDS_IPC_NO_NETLIST));
}

CFunction_InputIPC356::~CFunction_InputIPC356() = default;

void CFunction_InputIPC356::ReleaseLayers() {
  m_pTopLayer.Reset();
  m_pBottomLayer.Reset();
  m_pNetNames.Reset();
}

// MakePads calls this for a record with a reference, passing null for a side that got no pad. The
// body is empty, so reference and pin leave no trace in the test layers.
void CFunction_InputIPC356::AddPartFoot(CString&, CString&, ITestPad*, ITestPad*, int) {}

void CFunction_InputIPC356::AddParts() {}

// Resets what one read gathers, so that a second file does not inherit the units, net numbers,
// spellings or aliases of the first. Unit 0 means ten-thousandths of an inch until a UNITS
// parameter says otherwise.
void CFunction_InputIPC356::Initialize(IFunctionModuleInfo* pInfo) {
  m_pOutputWnd = pInfo->GetOutputWnd();
  m_pUnitInfo = pInfo->GetUnitInfo();
  m_pFactory = pInfo->GetCreateGraphicObj();
  m_nUnit = 0;
  m_pNetNames.Reset(m_pFactory->CreateNetName());
  m_netNumbers.clear();
  m_netSpellings.clear();
  m_aliases.RemoveAll();
}

void CFunction_InputIPC356::OnCommand(IFunctionModuleInfo* pInfo) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, StrakelString(IDS_IPC_INPUT_FILTER));
  // A cancelled dialog leaves the output pane as it was: it is cleared once a file has been
  // chosen.
  if (dlg.DoModal() != IDOK) return;
  if (IOutputWnd* pOutput = pInfo->GetOutputWnd()) {
    pOutput->ResetContent();
    pOutput->OutputText(StrakelString(IDS_INPUT_IPC356), nullptr, nullptr);
  }
  CString sPath = dlg.GetPathName();
  if (DoInput(pInfo, sPath) && pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

BOOL CFunction_InputIPC356::DoInput(IFunctionModuleInfo* pInfo, CString& sPath) {
  CRegularFileStream in(sPath);
  if (!in) {
    AfxMessageBox(in.OpenFailure(StrakelString(IDS_FAIL_TO_OPEN_FILE) + "--" + sPath));
    return FALSE;
  }
  std::error_code error;
  // The overload with an error code does not throw. A length that cannot be read is passed on as
  // 0, which affects nothing but the pace of the progress bar.
  const std::uintmax_t nLength = std::filesystem::file_size(static_cast<const char*>(sPath), error);
  CTextLineFile lines;
  lines.Attach(in, sPath);
  return DoInputLines(pInfo, lines, error ? 0 : static_cast<size_t>(nLength));
}

BOOL CFunction_InputIPC356::DoInputText(IFunctionModuleInfo* pInfo, std::string_view text) {
  std::istringstream in{std::string(text)};
  CTextLineFile lines;
  lines.Attach(in, CString());
  return DoInputLines(pInfo, lines, text.size());
}

BOOL CFunction_InputIPC356::DoInputLines(IFunctionModuleInfo* pInfo, CTextLineFile& lines, size_t nLength) {
  // Tested before anything is released or created, because the factory and the graphic data are
  // used further down without another check.
  if (pInfo->GetCreateGraphicObj() == nullptr || pInfo->GetGraphicData() == nullptr) return FALSE;
  ReleaseLayers();
  Initialize(pInfo);
  // Must follow Initialize, which sets the factory.
  m_pTopLayer.Reset(m_pFactory->CreateTestLayer());
  m_pBottomLayer.Reset(m_pFactory->CreateTestLayer());
  m_sName = lines.GetName();
  m_pProgress = pInfo->GetProgressBar();
  if (m_pProgress) m_pProgress->SetPos(0);
  // One progress step per hundredth of the input: 25000 bytes give a step every 250 characters.
  // The minimum of 1 keeps the stepping loop below from running forever on a length under 100.
  const size_t nStep = std::max<size_t>(nLength / 100, 1);
  size_t nSinceStep = 0;
  Group group;
  bool bEnded = false;
  bool bRecord = false;
  std::string_view line;
  while (lines.ReadLine(line)) {
    // The added 1 stands for the line end, which the line itself does not hold.
    nSinceStep += line.size() + 1;
    for (; nSinceStep >= nStep; nSinceStep -= nStep)
      if (m_pProgress) m_pProgress->StepIt();
    // Empty lines never enter a group, so the row methods may call front() on a line without a
    // test.
    if (line.empty()) continue;
    bRecord = bRecord || IsTestRecord(line);
    bEnded = bEnded || IsEndOfData(line);
    // A line starting with "0" continues the group; any other line closes it and opens the next.
    // "317...", "017...", "327..." thus make a group of two and a group of one. A group is handled
    // when its successor starts, so the last one is handled after the loop.
    if (line.front() != '0') {
      if (!group.empty()) DoInput_Rows(group);
      group.clear();
    }
    group.push_back({lines.GetLine(), std::string(line)});
  }
  // An overlong line abandons the whole read: the pads made so far go with their layers, and the
  // board's layer list has not been touched yet.
  if (lines.IsLineTooLong()) {
    if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(lines.TooLongMessage(), nullptr, nullptr);
    ReleaseLayers();
    return FALSE;
  }
  if (!group.empty()) DoInput_Rows(group);
  // A file cut at a line end reads as whole: the missing end record says it may be cut. One
  // without a test record holds no netlist, whatever else it holds: nothing was cut from it.
  if (m_pOutputWnd != nullptr && !bRecord)
    m_pOutputWnd->OutputText(NoNetlistMessage(m_sName), nullptr, nullptr);
  else if (m_pOutputWnd != nullptr && !bEnded)
    m_pOutputWnd->OutputText(CTextLineFile::NoEndCodeMessage(m_sName, "999"), nullptr, nullptr);

  // Aliases are applied after the last record because an NNAME parameter may stand anywhere in the
  // file. TellSharedNames compares the final names, so it has to come after SetMapNetName.
  m_pNetNames->RebuildNames();
  SetMapNetName();
  TellMergedNets();
  TellSharedNames();
  AddParts();
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  bool bAdded = false;
  const char* names[] = {"Top_Test", "Bot_Test"};
  CQvRef<ITestLayer>* layers[] = {&m_pTopLayer, &m_pBottomLayer};
  for (int i = 0; i < 2; ++i) {
    // The reference moves out of the member, so a layer without pads is released at the end of its
    // turn and never reaches the board.
    CQvRef<ITestLayer> layer = std::move(*layers[i]);
    if (!layer->HasFeatures()) continue;
    ITestLayer* pLayer = layer.Get();
    pLayer->SetName(names[i]);
    pLayer->SetLineColor(CFunction_DataInput::RandColor());
    pLayer->SetPadColor(CFunction_DataInput::RandColor());
    // Detach hands the reference over and leaves the local holder empty, which is why the
    // remaining call goes through pLayer.
    pList->AddLayer(layer.Detach());
    pLayer->SetLinkedObject(m_pNetNames.Get());
    bAdded = true;
  }
  // The reader gives up its own reference to the table; the layers added above were linked to it.
  m_pNetNames.Reset();
  // Without a new layer the answer is FALSE, so OnCommand does not mark the document as modified.
  if (!bAdded) return FALSE;
  pList->NotifyCallBacks(nullptr);
  return TRUE;
}

// Sorts a finished group by its head line. A parameter is read from its head alone, so text on its
// continuation lines is dropped, and groups that start with neither "P" nor "3" pass silently.
void CFunction_InputIPC356::DoInput_Rows(const Group& group) {
  if (group.size() == 1) {
    DoInput_SingleRow(group.front());
    return;
  }
  const std::string_view first = group.front().text;
  if (first.front() == 'P') {
    Input_Parameter(first);
    return;
  }
  if (first.front() != '3') return;
  // The length test also makes first[1] below a valid access.
  if (first.size() < kGroupHeadLength) {
    AddWarning(group.front());
    return;
  }
  if (first[1] == '2') Input_ComplexSmd(group);
  if (first[1] == '1') Input_ComplexHole(group);
}

void CFunction_InputIPC356::DoInput_SingleRow(const LINE& line) {
  const std::string_view text = line.text;
  if (text.front() == 'P') {
    Input_Parameter(text);
    return;
  }
  if (text.front() != '3') return;
  // "3" or "31" alone is too short to name a record and gets a warning; the test also covers the
  // access to text[1] below.
  if (text.size() < 3) {
    AddWarning(line);
    return;
  }
  // The record is read just for "31" and "32" lines; other records starting with "3" pass without
  // a warning.
  if ((text[1] == '1' || text[1] == '2') && !Input_Record(line)) AddWarning(line);
}

// A surface pad lies on one side, so the head line describes it completely and the continuation
// lines are not read.
void CFunction_InputIPC356::Input_ComplexSmd(const Group& group) {
  if (!Input_Record(group.front())) AddWarning(group.front());
}

// Takes effect from this line on: coordinates are converted as each record is read, so a UNITS
// line does not change the records before it. An unknown parameter name is ignored and still gives
// TRUE.
BOOL CFunction_InputIPC356::Input_Parameter(std::string_view line) {
  if (line.size() <= kParameterLength) return FALSE;
  const std::string_view name = Column(line, 3, 5);
  if (name == std::string_view("UNITS")) {
    const std::string_view value = Column(line, 9, std::string_view::npos);
    if (StartsWith(value, "SI")) {
      m_nUnit = 1;
    } else if (StartsWith(value, "CUST")) {
      // "P  UNITS CUST 1" leaves "1" here and selects metric. "CUST", "CUST 0" and "CUST 10" do
      // not match and keep the unit as it was.
      std::string_view rest = value.substr(4);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      if (rest == std::string_view("1") || StartsWith(rest, "1 ")) m_nUnit = 1;
    }
    return TRUE;
  }
  if (name == std::string_view("NNAME")) {
    // The list holds pairs: the short name at an even index, the full name after it. "P  NNAME1"
    // followed by a name from column 14 stores "NNAME1", upper-cased to match the keys of
    // m_netNumbers.
    CString sAlias = "NNAME" + ToCString(Trim(Column(line, 8, 5)));
    sAlias.MakeUpper();
    m_aliases.Add(sAlias);
    m_aliases.Add(ToCString(Trim(Column(line, 14, std::string_view::npos))));
  }
  return TRUE;
}

LONG CFunction_InputIPC356::FormatValue(long n) const {
  // Unit 1 counts thousandths of a millimetre, otherwise ten-thousandths of an inch: a file value
  // of 1000 gives UNITS_PER_MM in the first case, and 10000 gives UNITS_PER_INCH in the second.
  return IMath::Long(static_cast<double>(n) * (m_nUnit == 1 ? UNITS_PER_MM / 1000.0 : UNITS_PER_INCH / 10000.0));
}

// nPosition is the sign column and the six columns after it hold the digits. The caller must have
// checked that the line reaches that far, since the sign is read without a test.
bool CFunction_InputIPC356::GetXY(std::string_view line, size_t nPosition, LONG& nValue) {
  long n = 0;
  if (!ReadField(Column(line, nPosition + 1, 6), false, n, m_sRefusal)) return false;
  nValue = FormatValue(line[nPosition] == '-' ? -n : n);  // a sign column other than "-" is "+", as the writer means
  return true;
}

int CFunction_InputIPC356::NetNumber(const CString& sName) {
  // Each unconnected record gets a new net, so such pads are not joined with one another. These
  // nets stay out of m_netNumbers, where an alias could otherwise find them.
  if (IsUnconnected(sName)) return m_pNetNames->AddGenerated();
  // The table's own lookup walks its names; records of one net ask for it again and again.
  const auto it = m_netNumbers.find(std::string(sName.GetString()));
  if (it != m_netNumbers.end()) return it->second;
  const int nNet = m_pNetNames->Add(sName);
  m_netNumbers.emplace(std::string(sName.GetString()), nNet);
  return nNet;
}

// Reads and checks the numbers first and asks for the net last, so a line refused for a bad number
// adds no net. A line that is too short is refused without a reason in m_sRefusal.
bool CFunction_InputIPC356::GetRecordParameter(std::string_view line, RECORD_DATA& out) {
  if (line.size() < kRecordLength) return false;
  long nAccess = 0;
  if (!ReadField(Column(line, 39, 2), false, nAccess, m_sRefusal)) return false;
  LONG x = 0;
  LONG y = 0;
  if (!GetXY(line, 42, x) || !GetXY(line, 50, y)) return false;
  long nSizeX = 0;
  long nSizeY = 0;
  long nRotation = 0;
  bool bHasY = false;
  // The sizes and the rotation are optional tails, each read when the line reaches its first
  // column. A line of 57 characters keeps both sizes at 0, and AddShape then takes the default.
  if (line.size() >= 59 && !ReadField(Column(line, 58, 4), false, nSizeX, m_sRefusal)) return false;
  if (line.size() >= 64) {
    if (!ReadField(Column(line, 63, 4), true, nSizeY, m_sRefusal)) return false;  // blank for a round aperture
    bHasY = nSizeY != 0;
  }
  if (line.size() > 68 && !ReadField(Column(line, 68, 3), true, nRotation, m_sRefusal))  // blank when not turned
    return false;
  if (!bHasY) nSizeY = nSizeX;
  // The rotation is whole degrees in either unit; only a quarter turn exchanges the sizes.
  if (nRotation % 360 == 90 || nRotation % 360 == 270) std::swap(nSizeX, nSizeY);
  const CString sSpelling = ToCString(Trim(Column(line, 3, 14)));
  CString sNet = sSpelling;
  sNet.MakeUpper();
  out.nNet = NetNumber(sNet);
  if (!IsUnconnected(sNet)) NoteSpelling(sNet, sSpelling);
  out.sReference = ToCString(Trim(Column(line, 20, 6)));
  out.sPin = ToCString(Trim(Column(line, 27, 4)));
  out.nAccess = static_cast<int>(nAccess);
  out.pos = {x, y};
  out.size = {FormatValue(nSizeX), FormatValue(nSizeY)};
  // A second size makes the pad a rectangle, even when both are equal: 600 and 600 is a square,
  // 600 and a blank is a circle.
  out.bRect = bHasY ? 1 : 0;
  return true;
}

int CFunction_InputIPC356::AddShape(IDCodeManager* pTable, int bRectangular, SIZE size) {
  // One missing side replaces both, so 600 by 0 becomes 1000 by 1000.
  if (size.cx <= 0 || size.cy < 1) size = {kDefaultShape, kDefaultShape};
  if (bRectangular) return pTable->AddRect(size.cx, size.cy, 0, -1, 0);
  return pTable->AddCircle(size.cx, -1, 0);
}

// A null record means no pad on that side. Both pointers may name the same record, which then
// gives one pad on each layer with the same net number.
void CFunction_InputIPC356::MakePads(const RECORD_DATA* pTop, const RECORD_DATA* pBottom, int nNet, CString& sReference,
                                     CString& sPin) {
  ITestPad* pads[2] = {nullptr, nullptr};
  const RECORD_DATA* data[2] = {pTop, pBottom};
  ITestLayer* layers[2] = {m_pTopLayer.Get(), m_pBottomLayer.Get()};
  for (int i = 0; i < 2; ++i) {
    if (data[i] == nullptr) continue;
    ITestPad* pPad = layers[i]->CreateTestPad();
    pPad->SetCenter(data[i]->pos);
    pPad->SetNet(nNet);
    // The shape is added to the table of the layer that gets the pad, because the two layers have
    // separate aperture tables.
    pPad->SetDCode(AddShape(layers[i]->GetDCodeManager(), data[i]->bRect, data[i]->size));
    pads[i] = pPad;
  }
  if (!sReference.IsEmpty() && (pads[0] != nullptr || pads[1] != nullptr))
    AddPartFoot(sReference, sPin, pads[0], pads[1], nNet);
}

BOOL CFunction_InputIPC356::Input_Record(const LINE& line) {
  RECORD_DATA record;
  if (!GetRecordParameter(line.text, record)) return FALSE;
  // A surface pad reached from both sides is not a valid record.
  if (line.text[1] == '2' && record.nAccess == 0) return FALSE;
  // Access 0 reaches both sides, 1 the top, and 2 or more the bottom.
  const bool bTop = record.nAccess == 0 || record.nAccess == 1;
  const bool bBottom = record.nAccess == 0 || record.nAccess >= 2;
  MakePads(bTop ? &record : nullptr, bBottom ? &record : nullptr, record.nNet, record.sReference, record.sPin);
  return TRUE;
}

// Builds a hole whose pads differ by side: the head describes one side and a "017" or "027" line
// the other. Net, reference and pin come from the head. With access 0 the head serves both sides
// and the continuation lines are not read.
void CFunction_InputIPC356::Input_ComplexHole(const Group& group) {
  RECORD_DATA first;
  if (!GetComplexRecordParameter(group.front().text, first)) {
    AddWarning(group.front());
    return;
  }
  const RECORD_DATA* pTop = first.nAccess <= 1 ? &first : nullptr;
  const RECORD_DATA* pBottom = first.nAccess == 0 || first.nAccess >= 2 ? &first : nullptr;
  RECORD_DATA other;
  if (first.nAccess != 0) {
    for (size_t i = 1; i < group.size(); ++i) {
      const std::string_view text = group[i].text;
      if (!StartsWith(text, "017") && !StartsWith(text, "027")) continue;
      if (!GetComplexRecordParameter(text, other)) {
        AddWarning(group[i]);
        continue;
      }
      // The first continuation line with a side wins. If it names the head's own side, it replaces
      // the head's pad there and the other side gets none. The loop must stop then, since a
      // pointer now refers to "other".
      if (other.nAccess == 0) continue;
      (other.nAccess == 1 ? pTop : pBottom) = &other;
      break;
    }
  }
  MakePads(pTop, pBottom, first.nNet, first.sReference, first.sPin);
}

void CFunction_InputIPC356::AddWarning(const LINE& line) {
  CString sText = "warning: ";
  if (!m_sRefusal.IsEmpty()) sText += m_sRefusal + ": ";
  // The reason belongs to one line. Left in place, it would appear in the next warning that has
  // none of its own, such as one for a short line.
  m_sRefusal.Empty();
  sText += ToCString(line.text.substr(0, kWarningLength));
  if (line.text.size() > kWarningLength) sText += "...";
  if (m_pOutputWnd != nullptr)
    m_pOutputWnd->OutputText(CLoadError::AtLine(m_sName, line.nNumber, sText), nullptr, nullptr);
}

void CFunction_InputIPC356::SetMapNetName() {
  for (int i = 0; i + 1 < m_aliases.GetSize(); i += 2) {
    const auto it = m_netNumbers.find(std::string(m_aliases[i].GetString()));
    // An alias for a net that no record uses is skipped rather than added. The key in m_netNumbers
    // stays the short name, which lets TellSharedNames trace the net back to the file.
    if (it == m_netNumbers.end()) continue;
    CString sName = m_aliases[i + 1];
    sName.MakeUpper();
    m_pNetNames->SetName(it->second, sName);
  }
}

void CFunction_InputIPC356::NoteSpelling(const CString& sName, const CString& sSpelling) {
  // Spellings keep the order of their first appearance, so the front one is how the file first
  // wrote the net.
  std::vector<std::string>& spellings = m_netSpellings[sName.GetString()];
  if (std::find(spellings.begin(), spellings.end(), sSpelling.GetString()) == spellings.end())
    spellings.emplace_back(sSpelling.GetString());
}

void CFunction_InputIPC356::TellMergedNets() {
  if (m_pOutputWnd == nullptr) return;
  for (const auto& [sName, spellings] : m_netSpellings) {
    // Names differing in case fall on one key: "Gnd" and "GND" are one net with two spellings, and
    // that gets a line in the output pane.
    if (spellings.size() < 2) continue;
    CString sLine;
    sLine.Format(StrakelString(IDS_IPC_NETS_MERGED), JoinNames(spellings).GetString(), sName.c_str());
    m_pOutputWnd->OutputText(sLine, nullptr, nullptr);
  }
}

// An alias names its net with the full name, which another net of the file may have too.
void CFunction_InputIPC356::TellSharedNames() {
  if (m_pOutputWnd == nullptr) return;
  // Indexed by net number. The lower bound of 0 keeps a negative count from turning into a huge
  // size.
  std::vector<std::string> fileNames(static_cast<size_t>(std::max(m_pNetNames->GetSize(), 0)));
  // Each net as the file first spells it, not as its upper-cased key.
  for (const auto& [sName, nNet] : m_netNumbers) {
    if (nNet < 0 || static_cast<size_t>(nNet) >= fileNames.size()) continue;
    const auto spelled = m_netSpellings.find(sName);
    fileNames[static_cast<size_t>(nNet)] = spelled != m_netSpellings.end() ? spelled->second.front() : sName;
  }
  std::map<std::string, std::vector<std::string>> sharers;
  for (size_t i = 0; i < fileNames.size(); ++i) {
    CString sName = m_pNetNames->GetName(static_cast<int>(i));
    sName.MakeUpper();
    // A net with no file name, such as a generated one, is listed by its name in the table.
    sharers[sName.GetString()].push_back(fileNames[i].empty() ? std::string(sName.GetString()) : fileNames[i]);
  }
  for (const auto& [sName, nets] : sharers) {
    // If "NNAME1" has the alias "VCC" and another net is called "VCC", both are listed under
    // "VCC". They are reported but stay two nets.
    if (nets.size() < 2 || sName.empty()) continue;
    CString sLine;
    sLine.Format(StrakelString(IDS_IPC_NETS_SHARE), JoinNames(nets).GetString(), sName.c_str());
    m_pOutputWnd->OutputText(sLine, nullptr, nullptr);
  }
}
