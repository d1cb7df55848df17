// The part records of the GenRad circuit file: in the circuit section a keyword, the part's
// name and the node of each pin (a pin whose number follows the previous one by its node alone),
// in the value section the value, tolerances and a message with the part number and the chosen
// description items.
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPart.h>
#include <corekit/NumberScan.h>
#include <testforge/BasicOptions.h>
#include <testforge/NetListWriters.h>
#include <testforge/OutputBasicAsc.h>

#include <cstdlib>

#include "netlist/NetListText.h"

namespace {

// Writes one record for each part in the circuit section and one in the value section.
// WriteCircuit and WriteValues both go through m_aParts with ICs first and take the name from
// m_asPartNames by the same index, so the two arrays must match. In a circuit record the device
// keyword is printed and also decides how PinText names the pins; in a value record it stands in
// for a missing part number. Circuit records are wrapped by width, value records are not.
constexpr int kRecordWidth = 72;
// As wide as the keyword and name columns, 8 + 1 + 14 + 1 = 24, so that wrapped pins line up under
// the first one.
constexpr char kContinuation[] = "                        ";

const netlist::DescItem kGenradDescription[] = {netlist::DescItem::Grid,       netlist::DescItem::Value,
                                                netlist::DescItem::Height,     netlist::DescItem::Side,
                                                netlist::DescItem::LabelledXY, netlist::DescItem::Unload};

struct KEYWORD {
  int nClass;
  const char* pszPrefix;
  // True appends the pin count: class 1 with 2 pins gives "CR2", while class 3 is "R" with any
  // number of pins.
  bool bCount;
};

// Classes not listed take the type text, or "UK" and the count without one.
const KEYWORD kKeywords[] = {
    {1, "CR", true},  {8, "CR", true},   {2, "QN", true},    {3, "R", false},     {4, "RP", true},     {22, "RP", true},
    {23, "RP", true}, {24, "RP", true},  {5, "C", false},    {6, "CP", true},     {25, "CP", true},    {26, "CP", true},
    {27, "CP", true}, {7, "VZ", true},   {9, "UK", true},    {10, "BT", true},    {12, "RELAY", true}, {13, "F", true},
    {14, "L", true},  {15, "OSC", true}, {17, "CONN", true}, {18, "TESTPT", true}};

// Only these classes get a value and tolerances; the record of another class holds just the
// message.
bool IsGenradValuedClass(int nClass) {
  return (nClass >= 1 && nClass <= 6) || nClass == 14 || nClass == 15 || nClass == 20 || (nClass >= 22 && nClass <= 27);
}

// The whole text is the decimal form of a number; its value.
bool DecimalValue(const CString& sText, long long& nValue) {
  // Converting the number back rejects other spellings: "07" reads as 7, whose text "7" differs.
  if (CNumberScan::Int64(sText.GetString(), nValue) != NUMBER_OK) return false;
  CString sBack;
  sBack.Format("%lld", nValue);
  return sBack == sText;
}

bool IsGridRest(const CString& sRest) {
  int nValue = 0;
  if (CNumberScan::Int(sRest.GetString(), nValue, 1, 199) != NUMBER_OK) return false;
  CString sPlain, sPadded;
  sPlain.Format("%d", nValue);
  // Padding to the length of the text itself accepts leading zeros, so "7", "07" and "007" pass,
  // but a sign does not.
  sPadded.Format("%0*d", sRest.GetLength(), nValue);
  return sRest == sPlain || sRest == sPadded;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void COutputGenrad::WriteCircuit(COutputText& file, const CByteArray& accessible) {
  file.TextLines("\n%CIRCUIT;\n\n");
  WriteSupplyNets(file);
  // PinText looks at pin names only for parts whose item data is 1, so the marking comes before
  // the records.
  if (m_pBasicOptions != nullptr) MarkFootNameParts(m_aParts, *m_pBasicOptions, m_pGraphicData);
  netlist::ForEachPartIcsFirst(
      m_aParts, [&](IPart* pPart, int nIndex) { WriteCircuitRecord(file, pPart, accessible, m_asPartNames[nIndex]); });
}

// nOrder is the place in the sorted pin order, nPos the position in the part, and nPin the number
// printed when no name applies.
CString COutputGenrad::PinText(IPart* pPart, int nOrder, int nPos, int nPin, const CString& sKeyword,
                               const CString& sName) {
  const int nPins = pPart->GetPinCount();
  if (sKeyword.Left(2) == "CR" && nPins == 2) return nOrder == 0 ? "A" : "C";
  // Indexes the three letters directly, so nOrder must be 0 to 2.
  if (sKeyword.Left(2) == "QN" && nPins == 3) return CString("BCE"[nOrder]);
  CString sText;
  if (pPart->GetItemData() == 1) {
    pPart->GetPinName(&sText, nPos);
    sText = netlist::OneLine(sText);
    // A pin name may repeat the part name: for part U5, "U5-A12" becomes "A12". A name that is no
    // grid name afterwards gives way to the pin number.
    if (sText.Left(sName.GetLength() + 1) == sName + "-") sText = sText.Mid(sName.GetLength() + 1);
    if (IsGridPinName(sText)) return sText;
  }
  sText.Format("%d", nPin);
  return sText;
}

// Pins that are skipped leave no trace in the line, and a part with no pin left still gets its
// keyword, name and semicolon.
void COutputGenrad::WriteCircuitRecord(COutputText& file, IPart* pPart, const CByteArray& accessible,
                                       const CString& sName) {
  CString sKeyword = GetDeviceKeyword(pPart);
  ReplaceSpecialChars(sKeyword);
  CString sLine;
  sLine.Format("%-8s %-14s ", sKeyword.GetString(), sName.GetString());
  CIntArray positions;
  GetPinOrder(pPart, positions);
  CString sPrevious;
  int nWritten = 0;
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    int nPin = 0;
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(positions[i], &nPin));
    const int nNet = pPin == nullptr ? -1 : pPin->GetNet();
    // A pin without a net joins nothing, so it gets no node.
    if (nNet < 0) continue;
    if (!m_bGenrad_OutputInaccessNet && (nNet >= accessible.GetSize() || accessible[nNet] == 0)) continue;
    CString sNode;
    if (!GetGenradNode(nNet, sNode)) {
      // A net without a node is either dropped or given an NP name, as the option says.
      if (!m_bGenradAddNP) continue;
      sNode.Format("NP%d", GetNoNailNumber(nNet));
    }
    const CString sPinText = PinText(pPart, static_cast<int>(i), positions[i], nPin, sKeyword, sName);
    // Pins 1, 2 and 4 on nodes X, Y and Z give "X, Y, 4=Z".
    const CString sEntry = IsNextPinNumber(sPrevious, sPinText) ? sNode : sPinText + "=" + sNode;
    // Remembers only pins that were written. If pin 2 is skipped, pin 3 no longer follows the
    // previous one and is written with its number.
    sPrevious = sPinText;
    if (nWritten++ > 0) sLine += ", ";
    // The 2 leaves room for the separator or semicolon that follows. At 66 characters, an entry of
    // 5 makes 73 and starts a new line; the line before it ends with its comma.
    if (sLine.GetLength() + sEntry.GetLength() + 2 > kRecordWidth) {
      file.Line(sLine);
      sLine = kContinuation;
    }
    sLine += sEntry;
  }
  file.Line(sLine + ";");
  file.EndLine();
}

CString COutputGenrad::GetDeviceKeyword(IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  const int nPins = pPart->GetPinCount();
  CString sCount;
  sCount.Format("%d", nPins);
  // A switch with 2 pins is "NO", one with 4 pins "SW4".
  if (nClass == 16) return nPins == 2 ? CString("NO") : "SW" + sCount;
  for (const KEYWORD& k : kKeywords)
    if (k.nClass == nClass) return k.bCount ? k.pszPrefix + sCount : CString(k.pszPrefix);
  CString asTexts[PART_TEXT_COUNT];
  CString sType;
  if (pPart->GetValues(asTexts)) sType = netlist::OneLine(asTexts[PART_TEXT_DESCRIPTION]);
  if (!sType.IsEmpty()) return sType;
  // Class 0 differs from the other unlisted classes here: with 14 pins and no type text it gives
  // "IC14".
  return (nClass == 0 ? "IC" : "UK") + sCount;
}

// Takes one or two letters followed by a number from 1 to 199: "A1" and "AB12" pass, while "A",
// "A200" and "ABC1" do not.
BOOL COutputGenrad::IsGridPinName(const CString& sName) {
  if (sName.IsEmpty() || !IsAsciiLetter(sName[0])) return FALSE;
  if (sName.GetLength() > 1 && IsGridRest(sName.Mid(1))) return TRUE;
  return sName.GetLength() > 2 && IsAsciiLetter(sName[1]) && IsGridRest(sName.Mid(2));
}

BOOL COutputGenrad::IsNextPinNumber(const CString& sPrevious, const CString& sCurrent) {
  // At the start of a record, pin 1 counts as the next pin and needs no number.
  if (sPrevious.IsEmpty()) return sCurrent == "1";
  long long nPrevious = 0;
  long long nCurrent = 0;
  return DecimalValue(sPrevious, nPrevious) && DecimalValue(sCurrent, nCurrent) && nCurrent == nPrevious + 1;
}

void COutputGenrad::WriteValues(COutputText& file) {
  file.TextLines("\n%VALUE: ;\n\n");
  netlist::ForEachPartIcsFirst(m_aParts,
                               [&](IPart* pPart, int nIndex) { WriteValueRecord(file, pPart, m_asPartNames[nIndex]); });
}

void COutputGenrad::WriteValueRecord(COutputText& file, IPart* pPart, const CString& sName) {
  CString asTexts[PART_TEXT_COUNT];
  netlist::PartTexts(pPart, asTexts);
  CString sRecord;
  sRecord.Format("%-9s= ", sName.GetString());
  const int nClass = pPart->GetPartClass();
  if (IsGenradValuedClass(nClass)) {
    CString sValue, sUnit, sTolPlus, sTolMinus;
    GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
    netlist::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
    CString sText = sValue + sUnit.MakeUpper();
    // Without a value the tolerances and the DCR and VBE items are left out as well.
    if (!sText.IsEmpty()) {
      if (nClass == 14 && !m_sGenrad_DCR.IsEmpty()) sText += ", DCR=" + netlist::OneLine(m_sGenrad_DCR);
      if (nClass == 2 && !m_sGenrad_VBE.IsEmpty()) sText += ", VBE=" + netlist::OneLine(m_sGenrad_VBE);
      // For R1 with value 10, unit k and tolerances of 5 the record begins "R1       = 10K, 5%,
      // 5%, ".
      sText += ", " + sTolPlus + "%, " + sTolMinus + "%";
      sRecord += sText + ", ";
    }
  }
  CString sPartNumber = asTexts[PART_TEXT_DESCRIPTION];
  // The description text serves as the part number; if it is empty, the keyword takes its place.
  if (sPartNumber.IsEmpty()) sPartNumber = GetDeviceKeyword(pPart);
  CString sMessage;
  if (!sPartNumber.IsEmpty()) sMessage = "P/N=" + sPartNumber + " ";
  sMessage += BuildDescription(pPart, netlist::HasNoValues(asTexts), asTexts);
  // The message is quoted with single quotes.
  sMessage.Replace('\'', ' ');
  file.Line(sRecord + "MSG='" + sMessage + "';");
  file.EndLine();
}

CString COutputGenrad::BuildDescription(IPart* pPart, BOOL bNoValues, const CString* pTexts) {
  // The 6 is the number of entries in kGenradDescription and must change with it.
  return netlist::BuildDescription(*this, pPart, kGenradDescription, 6, m_dwGenradDesItems, bNoValues, pTexts);
}
