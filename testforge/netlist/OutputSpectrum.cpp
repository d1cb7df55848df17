// The Spectrum programs: "SPECTRUM.ASC" with one device record per part in class order (its
// keyword, fabrication type, description, category, values and the nets of its pins) and
// "CHANLMAP.ASC", which gives every net a channel and the nail that serves it, beside the
// net-name map.
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPart.h>
#include <corekit/ICorekit.h>
#include <testforge/BasicOptions.h>
#include <testforge/NetListWriters.h>
#include <testforge/OutputBasicAsc.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "netlist/NetListText.h"

namespace {

// Written as the channel of a net that has no nail number.
constexpr int kNoChannel = 9999;
// Its length also sets the indent of continuation lines in WrappedList.
constexpr char kPinsHead[] = "        PINS    = (";
constexpr char kPinLocationHead[] = "        PINLOCATION = (";

// Indexed by the description bits in the order of the dialog's list. Bits 0 and 1 both give the
// type text, so ticking both writes it twice.
const netlist::DescItem kDescription[] = {netlist::DescItem::Type,  netlist::DescItem::Type,   netlist::DescItem::Grid,
                                          netlist::DescItem::Value, netlist::DescItem::Height, netlist::DescItem::Side,
                                          netlist::DescItem::XY,    netlist::DescItem::Unload};

// Row of a lookup table from part class to text; TextOf takes the first row that matches.
struct CLASS_TEXT {
  int nClass;
  const char* pszText;
};

// A class not listed here, such as 0, gets no keyword, and WriteDeviceFile then uses the part's
// own type text.
const CLASS_TEXT kDeviceTypes[] = {{1, "DIODE"},   {8, "DIODE"},  {2, "NPN"},    {3, "RES"},    {4, "RP_SI"},
                                   {5, "CAP"},     {6, "CP_SI"},  {7, "ZENER"},  {12, "RELAY"}, {13, "JUMPER"},
                                   {28, "JUMPER"}, {14, "IND"},   {20, "POT"},   {22, "RP_DI"}, {23, "RP_SB"},
                                   {24, "RP_D"},   {25, "CP_DI"}, {26, "CP_SB"}, {27, "CP_DB"}};
const CLASS_TEXT kCategories[] = {{0, "digital"}, {15, "analog"}, {19, "analog"}, {16, "Switch"}};
// Classes not listed sort with "9", the default GetPartTypeCode passes.
const CLASS_TEXT kSortDigits[] = {{0, "0"}, {2, "1"},  {1, "2"},  {8, "2"},  {7, "3"},  {9, "4"},
                                  {3, "5"}, {4, "5"},  {22, "5"}, {23, "5"}, {24, "5"}, {5, "6"},
                                  {6, "6"}, {25, "6"}, {26, "6"}, {27, "6"}, {14, "7"}, {20, "8"}};

const char* TextOf(const CLASS_TEXT* pTable, size_t nCount, int nClass, const char* pszOther) {
  for (size_t i = 0; i < nCount; ++i)
    if (pTable[i].nClass == nClass) return pTable[i].pszText;
  return pszOther;
}

// Takes the row count from the table's type, so tables can grow without a count to maintain.
template <size_t N>
const char* TextOf(const CLASS_TEXT (&table)[N], int nClass, const char* pszOther = "") {
  return TextOf(table, N, nClass, pszOther);
}

// Classes written with the common VALUE and TOL lines. Class 14 is kept out because GetValueLines
// gives it four lines of its own.
bool IsValuedClass(int nClass) {
  return (nClass >= 3 && nClass <= 6) || nClass == 20 || (nClass >= 22 && nClass <= 27);
}

// A text written between double quotes.
CString Quoted(const CString& sText) {
  CString s = sText;
  // A quote inside the text would end the quoted field early, so it becomes a blank.
  s.Replace('"', ' ');
  return s;
}

// A row applies only if both the class and the number of pins fit. The names are the pins' nets in
// ascending pin number.
struct PIN_LINES {
  std::vector<int> classes;
  int nPins;
  const char* pszFormat;
  int anNames[3];  // which of the first names fill the format
};

// The two-pin formats use only two names; their third index repeats 0 because three arguments are
// passed in each case, and index 2 would not exist. For class 20 the second pin is the wiper,
// hence 0, 2, 1.
const PIN_LINES kPinLines[] = {
    {{1, 7, 8}, 2, "        ANODE   = %s,\n        CATHODE = %s;\n", {0, 1, 0}},
    {{2}, 3, "        BASE    = %s,\n        EMITTER = %s,\n        COLLECTOR = %s;\n", {0, 1, 2}},
    {{3, 5, 14, 28}, 2, "        LEAD1   = %s,\n        LEAD2   = %s;\n", {0, 1, 0}},
    {{20}, 3, "        LEAD1   = %s,\n        LEAD2   = %s,\n        WIPER   = %s;\n", {0, 2, 1}},
};

}  // namespace

COutputSpectrum::COutputSpectrum(const SpectrumWriterArgs& args)
    : COutputIctNetList(FALSE),
      m_sSpectrumValR(args.sSpectrumValR),
      m_sSpectrumTolR(args.sSpectrumTolR),
      m_dwSpectrumDesItems(args.dwSpectrumDesItems),
      m_pBasicOptions(args.pBasicOptions),
      m_clock(netlist::LocalNow) {
  // The dialog hands the text back in lower case, while the file carries it in upper case.
  m_sSpectrumValR.MakeUpper();
}

COutputSpectrum::~COutputSpectrum() = default;

// The net names are built and cleaned before the first file, since the files refer to nets by
// these texts and must agree. A failed save still lets the other files be written, but the result
// becomes FALSE.
BOOL COutputSpectrum::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  BuildNetNames();
  netlist::PlainNetNames(*this);
  BOOL bDone = netlist::SaveNamed(*this, "SPECTRUM.ASC", WriteDeviceFile(pInfo));
  if (!netlist::SaveNamed(*this, "CHANLMAP.ASC", WriteChannelMap())) bDone = FALSE;
  if (!netlist::SaveNetNameMap(*this)) bDone = FALSE;
  return bDone;
}

void COutputSpectrum::GetPartTypeCode(CString& sCode, IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  CString sName;
  pPart->GetName(&sName);
  // The class is padded to two digits so that comparing texts keeps the order of the numbers:
  // class 3 begins "035" and class 12, which has no digit of its own, "129". The name key then
  // orders parts within a class.
  sCode.Format("%.2d%s%s", nClass, TextOf(kSortDigits, nClass, "9"), MakeNameKey(sName).GetString());
}

COutputText COutputSpectrum::WriteChannelMap() {
  COutputText file;
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  // Collected first, so that both sections know their last entry, which ends in a semicolon
  // instead of a comma. Nets without an output name are left out.
  std::vector<int> listed;
  for (int i = 0; i < nNets; ++i) {
    CString sName;
    GetOutNetName(sName, i);
    if (!sName.IsEmpty()) listed.push_back(i);
  }
  file.TextLines("CHANNELMAP\n     NET\n");
  for (size_t i = 0; i < listed.size(); ++i) {
    CString sName;
    GetOutNetName(sName, listed[i]);
    // Links the net to a channel named after it: VCC refers to CH_VCC, which the second section
    // defines.
    file.FormatLine("%24s = (CH_%s)%c", ("\"" + sName + "\"").GetString(), sName.GetString(),
                    i + 1 == listed.size() ? ';' : ',');
  }
  file.TextLines("\n     CHANNEL\n");
  for (size_t i = 0; i < listed.size(); ++i) {
    CString sName;
    GetOutNetName(sName, listed[i]);
    const int nNode = GetNetNumber(listed[i]);
    // The channel's number is the net's nail number.
    file.FormatLine("%24s = (%d)%c", ("CH_" + sName).GetString(), nNode == -1 ? kNoChannel : nNode,
                    i + 1 == listed.size() ? ';' : ',');
  }
  file.TextLines("\nEND//of CHANNELMAP\n");
  return file;
}

// Each record is put together from pieces ending in a comma, and the pin lines come last because
// they carry the semicolon that closes the record.
COutputText COutputSpectrum::WriteDeviceFile(IFunctionModuleInfo* pInfo) {
  COutputText file;
  CString sHead;
  sHead.Format("BOARD   NAME    = %s,\n        DATE    = \"%s\";\n\n", netlist::BoardTitle(pInfo).GetString(),
               netlist::TimeText(m_clock()).GetString());
  file.TextLines(sHead);
  if (m_pBasicOptions != nullptr) MarkFootNameParts(m_aParts, *m_pBasicOptions, m_pGraphicData);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    CString asTexts[PART_TEXT_COUNT];
    // PartTexts has emptied the other texts, so such a part also counts as having no values and
    // can be described as "unload".
    if (!netlist::PartTexts(pPart, asTexts)) asTexts[PART_TEXT_DESCRIPTION] = "Unknown";
    const BOOL bNoValues = netlist::HasNoValues(asTexts);
    const CString& sType = asTexts[PART_TEXT_DESCRIPTION];
    CString sKeyword = GetDeviceType(pPart);
    if (sKeyword.IsEmpty()) sKeyword = sType;
    CString sRecord;
    sRecord.Format("\n%s ID     = %s,\n        FAB_FIL = \"%s\",\n        DESCRIPTION = \"%s\",\n",
                   sKeyword.GetString(), netlist::PartName(pPart).GetString(), Quoted(sType).GetString(),
                   Quoted(BuildDescription(pPart, bNoValues, asTexts)).GetString());
    const CString sCategory = GetCategory(pPart);
    // Classes without a category get no line at all rather than an empty one.
    if (!sCategory.IsEmpty()) sRecord += "        CATEGORY = \"" + sCategory + "\",\n";
    sRecord += GetValueLines(pPart);
    sRecord += GetPinLines(pPart);
    file.TextLines(sRecord);
  }
  return file;
}

CString COutputSpectrum::GetDeviceType(IPart* pPart) {
  return TextOf(kDeviceTypes, pPart->GetPartClass());
}

CString COutputSpectrum::GetCategory(IPart* pPart) {
  return TextOf(kCategories, pPart->GetPartClass());
}

// Classes 1, 8, 2 and 7 get fixed lines without looking at the part's value. Other classes that
// are neither valued nor 14 add nothing to the record.
CString COutputSpectrum::GetValueLines(IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  if (nClass == 1 || nClass == 8) return "        REVLEAK   = \"NO\",\n";
  if (nClass == 2) return "        BETA    = \"NO\",\n";
  if (nClass == 7) return "        VALUE   = V,\n        TOL     = ,\n";
  if (nClass != 14 && !IsValuedClass(nClass)) return CString();
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  netlist::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  // The unit is joined without a blank and in upper case: "4.7" and "k" give "4.7K".
  sValue += sUnit.MakeUpper();
  CString sLines;
  // VALUER and TOLR come from the options and are the same for each part of class 14; the part's
  // own value goes to VALUEL. Only the plus tolerance is written.
  if (nClass == 14)
    sLines.Format("        VALUER  = %s,\n        TOLR    = %s,\n        VALUEL  = %s,\n        TOLL    = %s,\n",
                  m_sSpectrumValR.GetString(), m_sSpectrumTolR.GetString(), sValue.GetString(), sTolPlus.GetString());
  else
    sLines.Format("        VALUE   = %s,\n        TOL     = %s,\n", sValue.GetString(), sTolPlus.GetString());
  return sLines;
}

// Returns pin positions, not pin numbers, in ascending order of the number. Pins numbered 3, 1, 2
// give the positions 1, 2, 0.
void COutputSpectrum::SortPinsByValue(IPart* pPart, CIntArray& positions) {
  const int nCount = pPart->GetPinCount();
  std::vector<int> keys(static_cast<size_t>(nCount > 0 ? nCount : 0), 0);
  for (int i = 0; i < nCount; ++i) {
    int nPin = 0;
    // A position without a pin counts as number 0 and so comes before the pins numbered from 1.
    if (pPart->GetPin(i, &nPin) == nullptr) nPin = 0;
    keys[static_cast<size_t>(i)] = nPin;
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort leaves pins with equal numbers in the part's own order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
  positions.SetSize(static_cast<INT_PTR>(order.size()));
  for (size_t i = 0; i < order.size(); ++i) positions[static_cast<INT_PTR>(i)] = order[i];
}

// Breaks the list between entries only, and the comma stays with the entry before it. The tail is
// not counted against the limit.
CString COutputSpectrum::WrappedList(const char* pszHead, const CStringArray& entries, const char* pszTail) const {
  // Taken from kPinsHead without its terminating zero, 19 blanks, and used for the PINLOCATION
  // list as well.
  const CString sIndent(' ', static_cast<int>(sizeof(kPinsHead) - 1));
  CString sText;
  CString sLine = pszHead;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    const CString sEntry = entries[i] + (i + 1 < entries.GetSize() ? "," : "");
    // Tested before the entry is added, its comma included. An entry too long for a line is still
    // written whole.
    if (sLine.GetLength() + sEntry.GetLength() > m_nLineMax) {
      sText += sLine + "\n";
      sLine = sIndent + sEntry;
    } else {
      sLine += sEntry;
    }
  }
  return sText + sLine + pszTail;
}

// Builds the end of a device record: an optional PINLOCATION list, then either named leads or the
// general PINS list.
CString COutputSpectrum::GetPinLines(IPart* pPart) {
  CIntArray positions;
  SortPinsByValue(pPart, positions);
  CStringArray names, pinNames;
  bool bAllNumbers = true;
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(positions[i], nullptr));
    CString sName;
    // A missing pin still adds an empty name, which keeps the names in step with the positions and
    // their number equal to the pin count.
    if (pPin != nullptr) GetOutNetName(sName, pPin->GetNet());
    names.Add(sName);
    CString sPinName;
    pPart->GetPinName(&sPinName, positions[i]);
    sPinName = netlist::OneLine(sPinName);
    // One pin name such as "A1" is enough to make the PINLOCATION list worth writing.
    if (!ICorekit::IsIntText(sPinName)) bAllNumbers = false;
    pinNames.Add(sPinName);
  }
  CString sText;
  if (pPart->GetItemData() == 1 && !positions.IsEmpty() && !bAllNumbers)
    sText = WrappedList(kPinLocationHead, pinNames, "),\n");

  const int nClass = pPart->GetPartClass();
  for (const PIN_LINES& lines : kPinLines) {
    // A class 2 part with three pins gets the BASE, EMITTER and COLLECTOR lines; with four pins no
    // row fits and it falls through to the PINS list.
    if (lines.nPins != names.GetSize() ||
        std::find(lines.classes.begin(), lines.classes.end(), nClass) == lines.classes.end())
      continue;
    CString sLines;
    sLines.Format(vx::RuntimeFormat(lines.pszFormat), names[lines.anNames[0]].GetString(),
                  names[lines.anNames[1]].GetString(), names[lines.anNames[2]].GetString());
    return sText + sLines;
  }
  return sText + WrappedList(kPinsHead, names, ");\n");
}

CString COutputSpectrum::BuildDescription(IPart* pPart, BOOL bNoValues, const CString* pTexts) {
  // The 8 is the number of entries in kDescription and has to follow that table.
  return netlist::BuildDescription(*this, pPart, kDescription, 8, m_dwSpectrumDesItems, bNoValues, pTexts);
}
