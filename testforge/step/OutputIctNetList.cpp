// The list writers' base: no node texts and no step lines, list-file names and part values, and
// the name and BOM value helpers they share.
#include <corekit/LenientNumber.h>
#include <testforge/OutputIctNetList.h>

#include <cstring>

namespace {

// In the order they are replaced.
constexpr char kSpecialChars[] = " ,'`/\\$().~|\"&*:@#%;<>[]^";

constexpr char kOhmSign[] = "\xA6\xB8";

bool IsResistorClass(int nClass) {
  return nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24);
}

// Class 15 gets the letter C from ClassLetter in OutputIctStep.cpp but is not counted here, so its
// unit stays as written.
bool IsCapacitorClass(int nClass) {
  return nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27);
}

constexpr int kChokeClass = 14;

// Changes A to Z byte by byte whatever the locale, so the bytes of kOhmSign pass through and still
// match kUnitRows.
CString LowerAscii(const CString& s) {
  std::string out(s.GetString(), static_cast<size_t>(s.GetLength()));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return CString(std::move(out));
}

// Step 3 of the value rule: the unit letters a class implies.
void CompleteUnitByClass(CString& sUnit, int nClass) {
  if (IsResistorClass(nClass)) {
    // The unit is already in lower case, so "4.7M" of class 3 arrives as "m", becomes "mo" and
    // ends as 4700000 o.
    if (sUnit == "m") sUnit = "mo";
  } else if (IsCapacitorClass(nClass)) {
    if (sUnit == "m" || sUnit == "u" || sUnit == "n" || sUnit == "p") sUnit += "f";
  } else if (nClass == kChokeClass) {
    if (sUnit == "m" || sUnit == "u" || sUnit == "n") sUnit += "h";
    // A choke value without a unit counts as uh. This has to be settled before the lookup, where
    // an empty unit matches the ohm row.
    if (sUnit.IsEmpty()) sUnit = "uh";
  }
}

struct UNIT_ROW {
  const char* apszUnits[4];
  const char* pszUnit;
  double dFactor;
};

// Each row turns its spellings into one target unit (o, uF or uH) and scales the number to it.
// Spellings must be lower case, and nullptr fills the unused places.
const UNIT_ROW kUnitRows[] = {
    {{"", "o", "ohm", kOhmSign}, "o", 1},
    {{"ko", "kohm", "k\xA6\xB8", "k"}, "o", 1e3},
    {{"mo", "mohm", "m\xA6\xB8", nullptr}, "o", 1e6},
    {{"f", nullptr, nullptr, nullptr}, "uF", 1e6},
    {{"mf", nullptr, nullptr, nullptr}, "uF", 1e3},
    {{"uf", nullptr, nullptr, nullptr}, "uF", 1},
    {{"nf", nullptr, nullptr, nullptr}, "uF", 1e-3},
    {{"pf", nullptr, nullptr, nullptr}, "uF", 1e-6},
    {{"h", nullptr, nullptr, nullptr}, "uH", 1e6},
    {{"mh", nullptr, nullptr, nullptr}, "uH", 1e3},
    {{"uh", nullptr, nullptr, nullptr}, "uH", 1},
    {{"nh", nullptr, nullptr, nullptr}, "uH", 1e-3},
};

}  // namespace

// '_' is not in the list, so no character is replaced twice: "R1(A)" becomes "R1_A_" and gives 2.
// Names that differ just in these characters come out equal.
int ReplaceSpecialChars(CString& sName) {
  int nReplaced = 0;
  for (const char* p = kSpecialChars; *p != '\0'; ++p) nReplaced += sName.Replace(*p, '_');
  return nReplaced;
}

// "100nF" of class 5 splits into 100 and "nf", and the nf row makes it 0.1 uF. A unit that matches
// no row stays in lower case and the number is not scaled.
void FormatBomValue(const CString& sText, int nClass, double& dNumber, CString& sUnit) {
  int nSplit = sText.GetLength();
  while (nSplit > 0 && !((sText[nSplit - 1] >= '0' && sText[nSplit - 1] <= '9') || sText[nSplit - 1] == '.')) --nSplit;
  const CString sNumber = sText.Left(nSplit);
  dNumber = CLenientNumber::Real(sNumber.GetString());  // lenient: a BOM value text is its number, then its unit
  sUnit = LowerAscii(sText.Mid(nSplit));
  // The classes CompleteUnitByClass knows all lie in this range; a new one outside it needs a
  // wider check here.
  if (nClass >= 3 && nClass <= 27) CompleteUnitByClass(sUnit, nClass);
  for (const UNIT_ROW& row : kUnitRows) {
    for (const char* pszUnit : row.apszUnits) {
      if (pszUnit == nullptr || sUnit != pszUnit) continue;
      sUnit = row.pszUnit;
      dNumber *= row.dFactor;
      return;
    }
  }
}

COutputIctNetList::COutputIctNetList(BOOL bOutputBySelect) : COutputIctStep(bOutputBySelect) {
  // The COutputIctStep constructor has already set m_bPrepareSteps to TRUE, so it is turned off
  // here, after the base has run. With m_bUnmappedNetIsZero off, GetNetNumber gives -1 for a net
  // without a nail.
  m_bUnmappedNetIsZero = FALSE;
  m_bPrepareSteps = FALSE;
  m_bShortUnit = TRUE;
}

COutputIctNetList::~COutputIctNetList() = default;

void COutputIctNetList::GetNodeText(CString& sNode, int, IPart*, int) {
  sNode.Empty();
}

void COutputIctNetList::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus,
                                     CString& sTolMinus) {
  COutputIctStep::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  if (sValue.IsEmpty()) sUnit.Empty();
  // Cuts "uF" and "uH" to "u"; the single "o" is already short.
  if (m_bShortUnit && sUnit.GetLength() == 2) sUnit = sUnit.Left(1);
  if (!sValue.IsEmpty() && sValue[0] == '.') sValue = "0" + sValue;
}

int COutputIctNetList::FormatName(CString& sName, int) {
  return m_bFormatNetName ? ReplaceSpecialChars(sName) : 0;
}

void COutputIctNetList::WriteStep(COutputText&, IPart*, int, const CString&, const CString&, const CString&, BOOL) {}
