// The BOARD file of the HP 3070 writer: head, options (from the setting folder's file or built
// in), the board list of a panel, and the board body: pin map, devices by HP device type,
// connections, nodes and the pins of every device.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <testforge/OutputHP3070.h>

#include <algorithm>
#include <string>

#include "hp/HPUnits.h"
#include "vendor/StepText.h"

namespace {

using vendor::WriteLines;

// Builds the BOARD text from top to bottom: head, heading and options, then one body for a single
// board, or a board list and BOARD blocks for a panel. ComposeBoard drives this and prepares
// shared state on the way: CollectSensorNames fills the set that SensorMark reads, and
// WriteOptions leaves the fixed-node text that WriteFixedNodeOptions puts into panel blocks.
// WriteBoardBody groups m_aParts by DeviceType along the kSections table, then writes nets and
// pins. Titles, net names and values are reduced to one line first, since the format is built of
// lines. kMaxPNLength is the length CleanPN cuts to.
constexpr int kMaxPNLength = 24;

// The built-in text is kept in three pieces because WriteOptions leaves out the middle one, the
// fixed nodes, for a panel. The pieces must be written in this order.
constexpr char kBuiltInOptions[] =
    "GLOBAL OPTIONS\n"
    "Fixture Type                     CASSETTE;\n"
    "Fixture Size                     BANK1;\n"
    "Top Probes Allowed               ON;\n"
    "Heavy Probe Force                8;\n"
    "Light Probe Force                4;\n"
    "Vacuum Density Threshold         104;\n"
    "Mechanical Density Threshold     800;\n"
    "Autofile                         12;\n"
    "Test Strategy                    COMBINATIONAL;\n"
    "WireWrapping                     MANUAL;\n"
    "Metric Units                     OFF;\n"
    "Common Lead Resistance           0.1;  !(Ohms) From Probe To Compo\n"
    "Common Lead Inductance           1u;    !(Henries) From Probe To Compo\n"
    "Capacitance Compensation         ON;\n"
    "\nDEVICE OPTIONS\n"
    "Tolerance Multiplier     1.5;\n"
    "Remote Sensing           ON;\n"
    "Fuse Threshold           10;\n"
    "Jumper Threshold         1.0;\n"
    "Switch Threshold         1.0;\n"
    "Diode Current            1m;\n"
    "Zener Current            1m;\n"
    "Adjust                   ACCURATE;\n"
    "Upstream Disable         ON;\n"
    "Upstream Condition       ON;\n"
    "\nFAMILY OPTIONS\n"
    "TTL\n"
    "Drive High               3.5;\n"
    "Drive Low                0.2;\n"
    "Receive High             2.0;\n"
    "Receive Low              0.8;\n"
    "Edge Speed               100;\n"
    "Open Input Default       X;\n"
    "Load                     UP;\n"
    "HCMOS\n"
    "Drive High               4.0;\n"
    "Drive Low                0.6;\n"
    "Receive High             3.5;\n"
    "Receive Low              0.6;\n"
    "Edge Speed               100;\n"
    "Open Input Default       X;\n"
    "Load                     NONE;\n"
    "CMOS\n"
    "Drive High               4.0;\n"
    "Drive Low                0.4;\n"
    "Receive High             3.6;\n"
    "Receive Low              0.5;\n"
    "Edge Speed               50;\n"
    "Open Input Default       X;\n"
    "Load                     NONE;\n"
    "\n\nCARD OPTIONS\n"
    "TTL\n"
    "HYBRID ;\n"
    "HCMOS\n"
    "HYBRID ;\n"
    "CMOS\n"
    "HYBRID ;\n";

// Used for a single board alone. In a panel the fixed nodes stand inside the BOARD blocks and come
// from the options file or from kBoardFixedNodes.
constexpr char kBuiltInFixedNodes[] =
    "\nFIXED NODE OPTIONS\n"
    "U+       Family  TTL  is  1 ;\n"
    "U-       Family  ALL  is  X ;\n"
    "V+       Family  ALL  is  1 ;\n"
    "V-       Family  ALL  is  X ;\n"
    "G0       Family  ALL  is  0 ;\n"
    "\nU+   Supply 1 at 5.0 Volts, 1.3 Amps ;\n"
    "G0   Ground ;\n";

constexpr char kBuiltInLibraries[] =
    "\nLIBRARY OPTIONS\n"
    "\"library/custom\"\n"
    "\"library/setup\"\n"
    "\"library/standard\" ;\n";

// The fixed nodes every board of a panel repeats when the options file gives none.
constexpr char kBoardFixedNodes[] =
    "FIXED NODE OPTIONS\n"
    "  +3vrun Family ALL is 1;\n"
    "  +5vrun Family ALL is 1;\n"
    "  a2vssq Family TTL is 0;\n"
    "  g_pwr_src Family ALL is 1;\n"
    "  +3vrun Supply   3 At   3.3 Volts,   1 Amps;\n"
    "  +5vrun Supply   2 At     5 Volts,   1 Amps;\n"
    "  a2vssq GROUND;\n"
    "  g_pwr_src Supply   1 At    10 Volts,   1 Amps;\n";

constexpr char kPinMap[] =
    "\nPIN_MAP\n"
    "\tCAPACITOR\n"
    "\t    P   1\n"
    "\t    N   2;\n"
    "\n\tDIODE\n"
    "\t    1   A\n"
    "\t    2   C;\n"
    "\tFET\n"
    "\t    1   S\n"
    "\t    2   G\n"
    "\t    3   D;\n"
    "\tPOTENTIOMETER\n"
    "\t    3   W;\n"
    "\tTRANSISTOR\n"
    "\t    1   E\n"
    "\t    2   B\n"
    "\t    3   C;\n"
    "\tZENER\n"
    "\t    1  A\n"
    "\t    2  C;\n"
    "END\n";

// One device section: its name, line format, and the PN of a part that names none (null for
// the sections whose PN falls back on the part's class).
struct DEVICE_SECTION {
  HP_DEVICE_TYPE nType;
  const char* pszName;
  // The format is filled at run time, so its placeholders must match what WriteDevice passes:
  // name, PN and mark, or with bValues name, value, plus tolerance, minus tolerance, PN and mark.
  const char* pszFormat;
  const char* pszDefaultPN;
  bool bValues;
};

// The order of the rows is the order of the sections in the file. A device type without a row
// would leave its parts out of the device sections, though WriteDevicePins would still list them.
// A diode D1 without a text of its own gets PN"DIODE".
constexpr DEVICE_SECTION kSections[] = {
    {HP_CAPACITOR, "CAPACITOR", "  %-10s %8s %5s %5s F      PN\"%s\"   %s;\n", "CAP", true},
    {HP_CONNECTOR, "CONNECTOR", "  %-14s NT PN\"%s\"   %s;\n", "CONN", false},
    {HP_DIODE, "DIODE", "  %-14s 0.8  0.4      PN\"%s\"   %s;\n", "DIODE", false},
    {HP_JUMPER, "JUMPER", "  %-14s CLOSED \"%s\"  %s;\n", nullptr, false},
    {HP_FUSE, "FUSE", "  %-14s                1.000      PN\"%s\"   %s;\n", "FUSE", false},
    {HP_INDUCTOR, "INDUCTOR", "  %-14s %20s  %5s %5s 10 F    PN\"%s\"   %s;\n", "IND", true},
    {HP_PIN_LIBRARY, "PIN LIBRARY", "  %-14s     PN\"%s\"   %s;\n", nullptr, false},
    {HP_POTENTIOMETER, "POTENTIOMETER", "  %-14s %20s %5s %5s     PN\"%s\"   %s;\n", "POT", true},
    {HP_RESISTOR, "RESISTOR", "  %-14s %20s  %5s %5s F     PN\"%s\"   %s;\n", "RES3", true},
    {HP_SWITCH, "SWITCH", "  %-14s   0   0     PN\"%s\"   %s;\n", "SWITCH", false},
    {HP_TRANSISTOR, "TRANSISTOR", "  %-14s  200    50   N   PN\"%s\"   %s;\n", "TRANS", false},
    {HP_UNDEFINED, "UNDEFINED", "  %-14s NT \"%s\" %s;\n", nullptr, false},
};

CString FourthText(IPart* pPart) {
  CString asTexts[PART_TEXT_COUNT];
  return pPart->GetValues(asTexts) ? asTexts[PART_TEXT_DESCRIPTION] : CString();
}

// Neither the part nor its class gives a tolerance: the value reader's "0" then stands for none.
bool HasNoTolerance(IPart* pPart, IPartClassTable* pClasses) {
  CString asTexts[PART_TEXT_COUNT];
  // One tolerance text on the part, plus or minus, is enough to count as given. The class is asked
  // when the part has neither, and a missing class table or class entry counts as no tolerance.
  if (pPart->GetValues(asTexts) && !(asTexts[PART_TEXT_TOL_PLUS].IsEmpty() && asTexts[PART_TEXT_TOL_MINUS].IsEmpty()))
    return false;
  const PART_CLASS* pClass = pClasses == nullptr ? nullptr : pClasses->GetClass(pPart->GetPartClass());
  return pClass == nullptr || (pClass->sTolPlus.IsEmpty() && pClass->sTolMinus.IsEmpty());
}

// One line, cut to the tester's length, then cleaned of special characters.
CString CleanPN(const CString& sText) {
  // The cut comes before the replacement, so the 24 characters are counted on the text as entered:
  // a text of 30 characters loses its last six.
  CString sPN = vendor::OneLine(sText).Left(kMaxPNLength);
  ReplaceSpecialChars(sPN);
  return sPN;
}

CString PartPN(IPart* pPart, const DEVICE_SECTION& section) {
  CString sText = FourthText(pPart);
  // Here the text is tested untrimmed, so a text of blanks counts as the part's own. The sections
  // without a default trim first, and there blanks fall back on the class.
  if (section.pszDefaultPN != nullptr) return CleanPN(sText.IsEmpty() ? CString(section.pszDefaultPN) : sText);
  sText.Trim();
  return CleanPN(sText.IsEmpty() ? COutputHP3070::DefaultPN(pPart->GetPartClass()) : sText);
}

// The length is passed along, so the copy does not end at a zero byte within the text.
void AppendBytes(COutputText& file, const CString& sText) {
  file.Buffer().append(sText.GetString(), static_cast<size_t>(sText.GetLength()));
}

}  // namespace

void COutputHP3070::CollectSensorNames() {
  // Emptied before the board is looked up, so names of an earlier board do not linger. If the
  // graphic data is not an IIctGraphicData the set stays empty and no part is marked.
  m_sensorNames.clear();
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  CStringArray names;
  pBoard->CollectSideItems(&names, nullptr);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) m_sensorNames.insert(names[i].GetString());
}

void COutputHP3070::WriteFileHead(COutputText& file) {
  // The time comes from m_clock, so the head follows whatever clock is set there. std::tm counts
  // years from 1900 and months from 0, hence the two additions below. Numbers are not padded: five
  // past nine and three seconds reads 9:5:3.
  const std::tm now = m_clock();
  file.TextLines("!Vexa-ict v3.0\n!HP3070\n");
  WriteLines(file, "!Date: %d-%d-%d Time: %d:%d:%d\n", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
             now.tm_min, now.tm_sec);
}

void COutputHP3070::ComposeBoard(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo) {
  // WriteOptions sets this text when an options file was read and leaves it alone otherwise.
  // Without the reset, a second run that falls back on the built-in options would repeat the fixed
  // nodes of the first.
  m_sFixedNodeOptions.Empty();
  CollectSensorNames();
  WriteFileHead(file);
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  const CString sTitle = pWnd == nullptr ? CString() : vendor::OneLine(pWnd->GetTitle());
  WriteLines(file, "\nHEADING\n   \"%s\"\n\n\n\n", sTitle);
  WriteOptions(file, pInfo);
  file.TextLines("\nUNCONNECTED PIN NC;\n");
  if (!m_bAllUnits) {
    WriteBoardBody(file, pNetInfo);
  } else {
    // The list has one entry more than there are live units: two units give three boards.
    const int nBoards = static_cast<int>(hp::LiveUnits(m_pGraphicData).size()) + 1;
    const bool bMirrored = hp::AnyMirrored(hp::LiveUnits(m_pGraphicData));
    file.TextLines("\nBOARDS\n");
    for (int i = 1; i <= nBoards; ++i) {
      if (bMirrored)
        WriteLines(file, "  %d  b%d;\n", i, i);
      else
        WriteLines(file, "  %d  b;\n", i);
    }
    // With a mirrored unit the boards get separate names, so three boards need the blocks b1, b2
    // and b3. Otherwise the entries share the name b and one block serves them. The blocks of a
    // mirrored panel carry the same body, since WriteBoardBody works from the same parts each
    // time.
    for (int i = 1; i <= (bMirrored ? nBoards : 1); ++i) {
      if (bMirrored)
        WriteLines(file, "\nBOARD b%d\n\n", i);
      else
        file.TextLines("\nBOARD b\n\n");
      WriteFixedNodeOptions(file);
      WriteBoardBody(file, pNetInfo);
      file.TextLines("\nEND BOARD\n");
    }
  }
  file.TextLines("\nEND\n");
}

void COutputHP3070::WriteOptions(COutputText& file, IFunctionModuleInfo* pInfo) {
  HP_OPTION_TEXTS split;
  CString sError;
  // On success the options go into the buffer as read, and the fixed-node part is kept aside for
  // the BOARD blocks. Nothing is written before the result is known, so file text and built-in
  // text do not mix.
  if (ReadHPBoardOptions(m_sOptionsPath, m_bAllUnits != FALSE, split, sError)) {
    file.Buffer().append(split.sOptions);
    m_sFixedNodeOptions = CString(split.sFixedNode);
    return;
  }
  // An options file that cannot be read whole gives way to the built-in options, said in the pane.
  IOutputWnd* pOutput = pInfo == nullptr ? nullptr : pInfo->GetOutputWnd();
  // An empty error text means the built-in options are used without a message.
  if (!sError.IsEmpty() && pOutput != nullptr) pOutput->OutputText(sError, nullptr, nullptr);
  file.TextLines(kBuiltInOptions);
  if (!m_bAllUnits) file.TextLines(kBuiltInFixedNodes);
  file.TextLines(kBuiltInLibraries);
}

void COutputHP3070::WriteFixedNodeOptions(COutputText& file) {
  // The text is empty after a fallback to the built-in options, and also when the options file was
  // read but yielded no fixed-node part.
  if (m_sFixedNodeOptions.IsEmpty())
    file.TextLines(kBoardFixedNodes);
  else
    AppendBytes(file, m_sFixedNodeOptions);
}

void COutputHP3070::WriteBoardBody(COutputText& file, IIctNetInfo* pNetInfo) {
  file.TextLines(kPinMap);
  file.TextLines("\n");
  // Types are worked out once and kept in step with the index of m_aParts, since the loops below
  // go through the parts again for each section.
  std::vector<HP_DEVICE_TYPE> types;
  types.reserve(static_cast<size_t>(m_aParts.GetSize()));
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) types.push_back(DeviceType(m_aParts[i]));
  for (const DEVICE_SECTION& section : kSections) {
    // A section without parts gets no heading either.
    if (std::find(types.begin(), types.end(), section.nType) == types.end()) continue;
    WriteLines(file, "\n%s\n", section.pszName);
    for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
      if (types[static_cast<size_t>(i)] == section.nType) WriteDevice(file, m_aParts[i], section.nType);
    }
  }
  WriteConnections(file, pNetInfo);
  WriteDevicePins(file);
}

// The name is looked up exactly as GetName gives it, not in the form WriteDevice prints. An empty
// mark still fills the last placeholder of the section format, so the line ends in its semicolon
// either way.
CString COutputHP3070::SensorMark(IPart* pPart) const {
  if (!m_bSignSensor) return CString();
  CString sName;
  pPart->GetName(&sName);
  const bool bSensor = m_sensorNames.count(sName.GetString()) != 0;
  return bSensor ? CString("TJ LIB AUTO \"\"") : CString();
}

void COutputHP3070::WriteDevice(COutputText& file, IPart* pPart, HP_DEVICE_TYPE nType) {
  // The search result is used without a test, so nType must have a row in kSections.
  // WriteBoardBody ensures this by passing the type of the row it is working on.
  const DEVICE_SECTION& section =
      *std::find_if(std::begin(kSections), std::end(kSections), [nType](const auto& s) { return s.nType == nType; });
  const CString sName = vendor::PartName(pPart);
  const CString sPN = PartPN(pPart, section);
  const CString sMark = SensorMark(pPart);
  if (!section.bValues) {
    WriteLines(file, vx::RuntimeFormat(section.pszFormat), sName, sPN, sMark);
    return;
  }
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  // This must come before the defaults below: the reader's "0" is cleared here and then becomes
  // "10". A tolerance entered on the part or its class keeps what the reader returned, even a
  // zero.
  if (HasNoTolerance(pPart, m_pPartClassTable)) sTolPlus = sTolMinus = CString();
  // A lone m or M keeps its case, because milli and mega differ in nothing else. Other units are
  // lowered, so "K" becomes "k".
  if (sUnit != "m" && sUnit != "M") sUnit.MakeLower();
  sValue += sUnit;
  // The test follows the joining of number and unit, so a part that has neither, or has "*" alone,
  // shows "**".
  if (sValue.IsEmpty() || sValue == "*") sValue = "**";
  if (sTolPlus.IsEmpty()) sTolPlus = "10";
  if (sTolMinus.IsEmpty()) sTolMinus = "10";
  WriteLines(file, vx::RuntimeFormat(section.pszFormat), sName, sValue, sTolPlus, sTolMinus, sPN, sMark);
}

void COutputHP3070::WriteConnections(COutputText& file, IIctNetInfo* pNetInfo) {
  file.TextLines("\nCONNECTIONS\n");
  // Remembers the nets written under CONNECTIONS, so that NODES names the same nets in the same
  // order and leaves out those without feet.
  std::vector<int> listed;
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  for (int n = 0; n < nNets; ++n) {
    // Without net information no net is listed, yet both headings are still written.
    const CStringArray* pFeet = pNetInfo == nullptr ? nullptr : pNetInfo->GetNetFootNames(n);
    if (pFeet == nullptr || pFeet->GetSize() == 0) continue;
    CString sNet;
    GetOutNetName(sNet, n);
    WriteLines(file, "%s\n", vendor::OneLine(sNet));
    // The semicolon closes the net and belongs on its last foot: of three feet, the first two
    // lines end bare.
    for (INT_PTR i = 0; i < pFeet->GetSize(); ++i)
      WriteLines(file, "  %s%s\n", vendor::OneLine((*pFeet)[i]), i + 1 == pFeet->GetSize() ? ";" : "");
    listed.push_back(n);
  }
  file.TextLines("\nNODES\n");
  for (int n : listed) {
    CString sNet;
    GetOutNetName(sNet, n);
    WriteLines(file, "  %s;\n", vendor::OneLine(sNet));
  }
}

void COutputHP3070::WriteDevicePins(COutputText& file) {
  file.TextLines("\nDEVICES\n");
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    // Parts come in the order of m_aParts here, whatever their device type, unlike the grouped
    // sections before.
    WriteLines(file, "%s\n", vendor::PartName(pPart));
    const int nPins = pPart->GetPinCount();
    for (int j = 0; j < nPins; ++j) {
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(j, nullptr));
      if (pPin == nullptr) continue;
      CString sNet;
      GetOutNetName(sNet, pPin->GetNet());
      // The label is padded to five characters, so pin 1 on net GND reads "    1.GND".
      WriteLines(file, "%5s.%s%s\n", PinLabel(pPart, j), vendor::OneLine(sNet), j + 1 == nPins ? ";" : "");
    }
  }
}
