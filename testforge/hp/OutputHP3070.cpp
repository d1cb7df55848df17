// The HP 3070 writer: its options, the run of one output, the pin names of the net lists, the HP
// device type of a part and the split of the options file.
#include <corekit/LenientNumber.h>
#include <testforge/OutputHP3070.h>

#include <IFunctionModuleInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/TextLineFile.h>
#include <testforge/OutputIctTest.h>

#include "vendor/StepText.h"

namespace {

// Runs one HP 3070 output and supplies the rules its files share. Output prepares the parts and
// net names, builds the net information with this object as callback, then composes and saves the
// three files. The callbacks depend on marks that OnBeginFootNames leaves in the parts' item data.
// Separate functions split the options text into general options and the fixed-node block, whether
// it comes from memory or from a file.
constexpr int kTenthMilUnit = 1;
// Board units in a tenth of a mil; the double keeps fractions in the division by the scale.
constexpr double kTenthMilScale = UNITS_PER_MIL / 10.0;
constexpr int kMaxPinNameLength = 8;
constexpr int kPartOutput = 1;
// The tester takes '#' in names; every other character of ReplaceSpecialChars is replaced.
constexpr char kHPSpecialChars[] = " ,'`/\\$().~|\"&*:@%;<>[]^";

// The related classes 4, 6 and 22 to 27 have no name here; DeviceType and DefaultPN test them by
// number.
enum PART_CLASS_CODE {
  kIntegratedCircuit = 0,
  kDiode = 1,
  kTransistor = 2,
  kResistor = 3,
  kCapacitor = 5,
  kZener = 7,
  kJump = 9,
  kRelay = 12,
  kFuse = 13,
  kChoke = 14,
  kCrystal = 15,
  kSwitch = 16,
  kConnector = 17,
  kTransformer = 19,
  kPotentiometer = 20,
};

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Returns a view into the caller's text, so it lives no longer than that text; a line of blanks
// gives an empty view.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Two pins: a zero value makes a jumper; other pin counts go to the pin library.
HP_DEVICE_TYPE TwoPinType(int nPins, bool bZero, HP_DEVICE_TYPE nType) {
  if (nPins != 2) return HP_PIN_LIBRARY;
  return bZero ? HP_JUMPER : nType;
}

// A part whose pin count does not fit the type goes to the pin library instead.
HP_DEVICE_TYPE PinCountType(int nPins, int nWanted, HP_DEVICE_TYPE nType) {
  return nPins == nWanted ? nType : HP_PIN_LIBRARY;
}

}  // namespace

namespace {

// Sorts the options file's lines, one at a time, into the option text and the fixed-node block.
class COptionSorter {
public:
  // Without the split the state never leaves kBefore, and the whole text goes to the options.
  explicit COptionSorter(bool bSplitFixedNode) : m_bSplit(bSplitFixedNode) {}

  // Only the comparison uses the trimmed line; the line is stored with its blanks and a CR LF. The
  // FIXED NODE OPTIONS heading goes into the block, while the next line ending in " OPTIONS"
  // closes it and goes to the options. After that no block opens again.
  void Add(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    if (m_bSplit && m_state == kBefore && trimmed == std::string_view("FIXED NODE OPTIONS")) {
      m_state = kInBlock;
    } else if (m_state == kInBlock && trimmed.ends_with(std::string_view(" OPTIONS"))) {
      m_state = kAfter;
    }
    std::string& target = m_state == kInBlock ? m_out.sFixedNode : m_out.sOptions;
    target.append(line);
    target.append("\r\n");
  }

  // Moves the texts out, so the sorter is done after one call.
  HP_OPTION_TEXTS Take() { return std::move(m_out); }

private:
  enum { kBefore, kInBlock, kAfter } m_state = kBefore;
  bool m_bSplit;
  HP_OPTION_TEXTS m_out;
};

}  // namespace

// A last line without a line feed still counts, and a final line feed adds no empty line: "a\r\nb"
// becomes "a\r\nb\r\n".
HP_OPTION_TEXTS SplitHPBoardOptions(std::string_view text, bool bSplitFixedNode) {
  COptionSorter sorter(bSplitFixedNode);
  while (!text.empty()) {
    const size_t nEnd = text.find('\n');
    std::string_view line = text.substr(0, nEnd);
    text.remove_prefix(nEnd == std::string_view::npos ? text.size() : nEnd + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    sorter.Add(line);
  }
  return sorter.Take();
}

// Fills out only on success. An empty path or a file that does not open returns FALSE with sError
// untouched; only an overlong line sets a message.
BOOL ReadHPBoardOptions(const CString& sPath, bool bSplitFixedNode, HP_OPTION_TEXTS& out, CString& sError) {
  CTextLineFile lines;
  if (sPath.IsEmpty() || !lines.Open(sPath)) return FALSE;
  COptionSorter sorter(bSplitFixedNode);
  std::string_view line;
  while (lines.ReadLine(line)) sorter.Add(line);
  if (lines.IsLineTooLong()) {
    sError = lines.TooLongMessage();
    return FALSE;
  }
  out = sorter.Take();
  return TRUE;
}

// Index 1 selects tenths of a mil with one decimal; any other index means inches with five. Scale
// and decimals belong together, as ComposeBoardXY picks the unit lines by the decimals.
COutputHP3070::COutputHP3070(int nUnitIndex, BOOL bAllUnits, BOOL bTransistorToPinLibrary, BOOL bSignSensor,
                             BOOL bDiodeAC)
    : COutputIctNetList(FALSE),
      m_sOptionsPath(ICorekit::GetAppPath() + "\\Setting\\HP_Board_Options.txt"),
      m_dScale(nUnitIndex == kTenthMilUnit ? kTenthMilScale : UNITS_PER_INCH),
      m_nDecimals(nUnitIndex == kTenthMilUnit ? 1 : 5),
      m_bAllUnits(bAllUnits),
      m_bTransistorToPinLibrary(bTransistorToPinLibrary),
      m_bSignSensor(bSignSensor),
      m_bDiodeAC(bDiodeAC),
      m_clock(LocalNow) {}

COutputHP3070::COutputHP3070(const HpWriterArgs& args)
    : COutputHP3070(args.nHPUnitIndex, args.bHPAllUnits, args.bTransistorToPinArray, args.bOutputSensorSign,
                    args.bHPDiodeAC) {}

COutputHP3070::~COutputHP3070() = default;

BOOL COutputHP3070::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  BuildNetNames();
  const CQvRef<IIctNetInfo> netInfo(CreateIIctNetInfo());
  if (!netInfo) return FALSE;
  // Set before Create, so that callbacks made while the net information is built reach this
  // writer.
  netInfo->SetCallBack(this);
  netInfo->Create(dynamic_cast<IIctGraphicData*>(m_pGraphicData), pInfo->GetCreateGraphicObj(), m_bOutputBySelect, 1,
                  0);
  COutputText board;
  ComposeBoard(board, netInfo.Get(), pInfo);
  BOOL bSaved = vendor::SaveNamed(*this, "BOARD", board);
  COutputText boardXY;
  ComposeBoardXY(boardXY, netInfo.Get(), pInfo);
  // SaveNamed stands before the &&, so this file is still written when an earlier one failed; the
  // result stays FALSE.
  bSaved = vendor::SaveNamed(*this, "BOARD_XY", boardXY) && bSaved;
  COutputText netNames;
  netNames.Line("Net name:");
  netNames.Line("");
  WriteNetNameMap(netNames);
  return vendor::SaveNamed(*this, "NetName_Map.txt", netNames) && bSaved;
}

void COutputHP3070::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  COutputIctNetList::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  if (sUnit == "o") sUnit.Empty();
}

// Returns the number of characters replaced, so "A/B C" becomes "A_B_C" and gives 2. With
// formatting off the name stays as it is.
int COutputHP3070::FormatName(CString& sName, int) {
  if (!m_bFormatNetName) return 0;
  int nReplaced = 0;
  for (const char* p = kHPSpecialChars; *p != '\0'; ++p) nReplaced += sName.Replace(*p, '_');
  return nReplaced;
}

// Mirrors after the base conversion, so the flip is about the user origin: with a mirror in X,
// (300,50) becomes (-300,50).
void COutputHP3070::ToUserXY(POINT& pt) {
  COutputIctNetList::ToUserXY(pt);
  if (m_bMirrorX) pt.x = SatNeg(pt.x);
  if (m_bMirrorY) pt.y = SatNeg(pt.y);
}

// Runs backwards, so that RemoveAt moves only entries already visited.
void COutputHP3070::FilterParts(CPartArray& parts) {
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i) {
    if (parts[i]->IsTestPointPart()) parts.RemoveAt(i);
  }
}

// An empty result means that the pin has no usable name: PinLabel then falls back to the pin
// value, and GetFootName returns an empty text.
CString COutputHP3070::PinName(IPart* pPart, int nPin, int nPinValue) {
  const int nClass = pPart->GetPartClass();
  if (nClass == kDiode) {
    // Diode pins get letters only with the option on and exactly two pins: value 1 is A, value 2
    // is C.
    if (!m_bDiodeAC || pPart->GetPinCount() != 2) return CString();
    if (nPinValue == 1) return "A";
    return nPinValue == 2 ? "C" : "";
  }
  if (nClass == kCapacitor || nClass == kZener || nClass == kTransistor || nClass == kPotentiometer) return CString();
  CString sName;
  pPart->GetPinName(&sName, nPin);
  sName = vendor::OneLine(sName);
  // A name over eight characters is dropped rather than cut.
  if (sName.GetLength() > kMaxPinNameLength) return CString();
  sName.Replace('.', '_');
  sName.Replace(' ', '_');
  return sName;
}

// nPin is the index of the pin, while the number written is the value GetPin reports for it.
CString COutputHP3070::PinLabel(IPart* pPart, int nPin) {
  int nValue = 0;
  pPart->GetPin(nPin, &nValue);
  CString sName = PinName(pPart, nPin, nValue);
  if (sName.IsEmpty()) sName.Format("%d", nValue);
  return sName;
}

CString* COutputHP3070::GetFootName(CString* pName, IPart* pPart, int nPinValue, int nPin) {
  const CString sPin = PinName(pPart, nPin, nPinValue);
  if (sPin.IsEmpty()) {
    pName->Empty();
    return pName;
  }
  *pName = vendor::PartName(pPart) + "." + sPin;
  return pName;
}

// Clears the mark on all parts of the board before marking those in m_aParts; in the other order
// nothing would stay marked. IsPartExcluded relies on this having run.
void COutputHP3070::OnBeginFootNames() {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) pParts->GetPart(i)->SetItemData(0);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) m_aParts[i]->SetItemData(kPartOutput);
}

BOOL COutputHP3070::IsPartExcluded(IPart* pPart) {
  return pPart->GetItemData() != kPartOutput;
}

// Only text that reads as a number can be zero: "0" and "0.00" are, while an empty value or "*" is
// not, so a part without a value is not turned into a jumper.
BOOL COutputHP3070::IsZeroValue(IPart* pPart) {
  CString asTexts[PART_TEXT_COUNT];
  if (!pPart->GetValues(asTexts)) return FALSE;
  CString sValue = asTexts[PART_TEXT_VALUE];
  sValue.Trim();
  if (sValue.IsEmpty() || sValue == "*" || !ICorekit::IsDoubleText(sValue)) return FALSE;
  return CLenientNumber::Real(sValue.GetString()) == 0.0;  // lenient: IsDoubleText lets several points pass
}

// Class and pin count decide together. A resistor with two pins and the value 0 becomes a jumper,
// one with three pins goes to the pin library, and a class not listed gives HP_UNDEFINED.
HP_DEVICE_TYPE COutputHP3070::DeviceType(IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  const int nPins = pPart->GetPinCount();
  const bool bResistor = nClass == kResistor || nClass == 4 || (nClass >= 22 && nClass <= 24);
  const bool bCapacitor = nClass == kCapacitor || nClass == 6 || (nClass >= 25 && nClass <= 27);
  if (bResistor) return TwoPinType(nPins, IsZeroValue(pPart), HP_RESISTOR);
  if (bCapacitor) return TwoPinType(nPins, IsZeroValue(pPart), HP_CAPACITOR);
  switch (nClass) {
    case kChoke: return TwoPinType(nPins, IsZeroValue(pPart), HP_INDUCTOR);
    case kPotentiometer: return PinCountType(nPins, 3, HP_POTENTIOMETER);
    case kDiode: return PinCountType(nPins, 2, HP_DIODE);
    case kTransistor: return m_bTransistorToPinLibrary ? HP_PIN_LIBRARY : PinCountType(nPins, 3, HP_TRANSISTOR);
    case kJump: return PinCountType(nPins, 2, HP_JUMPER);
    case kFuse: return PinCountType(nPins, 2, HP_FUSE);
    case kSwitch: return PinCountType(nPins, 2, HP_SWITCH);
    case kConnector: return HP_CONNECTOR;
    case kIntegratedCircuit:
    case kRelay:
    case kCrystal:
    case kTransformer: return HP_PIN_LIBRARY;
    default: return HP_UNDEFINED;
  }
}

// Groups resistors and capacitors by the same class numbers as DeviceType, so a change to one
// belongs in the other. Classes not listed, such as kConnector and kZener, get an empty text.
CString COutputHP3070::DefaultPN(int nClass) {
  if (nClass == kResistor || nClass == 4 || (nClass >= 22 && nClass <= 24)) return "RES";
  if (nClass == kCapacitor || nClass == 6 || (nClass >= 25 && nClass <= 27)) return "CAP";
  switch (nClass) {
    case kIntegratedCircuit: return "IC";
    case kDiode: return "DIODE";
    case kTransistor: return "TRANS";
    case kJump: return "JUMPER";
    case kRelay: return "RELAY";
    case kFuse: return "FUSE";
    case kChoke: return "IND";
    case kCrystal: return "XTAL";
    case kSwitch: return "SWITCH";
    case kTransformer: return "TRANSFORMER";
    case kPotentiometer: return "POTENTIOMETER";
    default: return CString();
  }
}
