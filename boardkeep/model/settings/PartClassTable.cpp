// CPartClassTable: class lookup by name prefix, the built-in class names and kinds, the
// archive record and the setting file "PartClass".
#include "model/settings/PartClassTable.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <corekit/ICorekit.h>

#include "res/BoardkeepStrings.h"
#include "model/settings/SettingFile.h"

namespace {

// Per built-in class: fixed name, string id of the display name (0: the fixed name is shown
// as it stands), the suffix of the network classes, and the kind number.
struct BuiltinClass {
  const char* sFixedName;
  UINT nDisplayId;
  const char* sSuffix;
  int nKind;
};

const BuiltinClass kBuiltinClasses[PART_CLASS_BUILTIN_COUNT] = {
    {"INTEGRATED CIRCUIT", 0, "", 0},
    {"DIODE", 80, "", 2},
    {"TRANSISTOR", 81, "", 1},
    {"RESISTOR", 82, "", 10},
    {"RESISTOR NETWORK (SI)", 83, "(SI)", 9},
    {"CAPACITOR", 84, "", 8},
    {"CAPACITOR NETWORK (SI)", 85, "(SI)", 13},
    {"ZENER", 86, "", 3},
    {"LED", 87, "", 4},
    {"JUMP", 88, "", 5},
    {"BATT", 89, "", 6},
    {"MASK", 90, "", 7},
    {"RELAY", 91, "", 16},
    {"FUSE", 92, "", 17},
    {"CHOKE", 93, "", 18},
    {"CRYSTAL", 94, "", 20},
    {"SWITCH", 95, "", 24},
    {"CONNECTOR", 96, "", 26},
    {"TEST POINT", 97, "", 27},
    {"TRANSFORMER", 98, "", 19},
    {"POTENTIOMETER", 99, "", 12},
    {"MECHANICAL", 112, "", 28},
    {"RESISTOR NETWORK (DI)", 83, "(DI)", 11},
    {"RESISTOR NETWORK (SB)", 83, "(SB)", 14},
    {"RESISTOR NETWORK (DB)", 83, "(DB)", 21},
    {"CAPACITOR NETWORK (DI)", 85, "(DI)", 15},
    {"CAPACITOR NETWORK (SB)", 85, "(SB)", 22},
    {"CAPACITOR NETWORK (DB)", 85, "(DB)", 23},
    {"STRAP", 149, "", 25},
    {"FIDUCIAL", 150, "", 29},
    {"UNKNOWN", 151, "", 30},
};

// Display name of class 0, which has no entry of its own in the string table.
const char kIntegratedCircuitDisplayName[] = "IC[INTEGRATED CIRCUIT]";

bool IsBuiltinClass(int nClass) { return nClass >= 0 && nClass < PART_CLASS_BUILTIN_COUNT; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A prefix matches a name that begins with it and either ends there or goes on with a digit.
bool PrefixMatches(const CString& sPrefix, const CString& sName) {
  const int nLength = sPrefix.GetLength();
  if (nLength == 0 || sName.GetLength() < nLength) return false;
  if (sName.Left(nLength) != sPrefix) return false;
  return sName.GetLength() == nLength || IsDigit(sName[nLength]);
}

// The letters a component name begins with: trailing digits are passed over, and so is a
// letter suffix that follows a digit (the A of U1A).
CString LetterPrefix(const CString& sName) {
  const int nLength = sName.GetLength();
  if (nLength <= 1) return sName;
  for (int i = nLength - 1; i >= 1; --i) {
    if (IsDigit(sName[i])) continue;
    if (i == 1 || !IsDigit(sName[i - 1])) return sName.Left(i + 1);
  }
  return sName.Left(1);
}

// Smallest stored class: an empty prefix count.
constexpr UINT kMinClassBytes = 4;

}  // namespace

BOOL CPartClassTable::Load() { return LoadFile(GetSettingPath()); }

BOOL CPartClassTable::Save() { return SaveFile(GetSettingPath()); }

CString CPartClassTable::GetSettingPath() { return GetSettingFilePath("PartClass"); }

BOOL CPartClassTable::LoadFile(const CString& sPath) {
  // Read into a scratch table so that a damaged file leaves the classes in force untouched.
  CPartClassTable scratch;
  auto read = [&scratch](CArchive& ar) { return scratch.Serialize(ar); };
  if (!LoadSettingFile(sPath, read, SettingErrorReport::MessageBox)) return FALSE;
  m_classes.swap(scratch.m_classes);
  return TRUE;
}

BOOL CPartClassTable::SaveFile(const CString& sPath) {
  return SaveSettingFile(sPath, [this](CArchive& ar) { return Serialize(ar); });
}

BOOL CPartClassTable::Serialize(CArchive& ar) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << GetClassCount();
    for (auto& pClass : m_classes) SerializeClass(ar, *pClass, VERSION);
    return TRUE;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinClassBytes)) return FALSE;
  std::vector<std::unique_ptr<PART_CLASS>> classes;
  classes.reserve(static_cast<size_t>(nCount));
  CLoadStep step(ar, "part class");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    auto pClass = std::make_unique<PART_CLASS>();
    if (!SerializeClass(ar, *pClass, nVersion)) return FALSE;
    classes.push_back(std::move(pClass));
  }
  step.Done();
  m_classes.swap(classes);
  return TRUE;
}

BOOL CPartClassTable::SerializeClass(CArchive& ar, PART_CLASS& cls, int nVersion) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(cls.asPrefixes.GetSize());
    for (INT_PTR i = 0; i < cls.asPrefixes.GetSize(); ++i) ar << cls.asPrefixes[i];
    ar << cls.sValue << cls.sTolPlus << cls.sTolMinus << cls.sType;
    return TRUE;
  }
  int nPrefixes = 0;
  ar >> nPrefixes;
  // Every prefix takes at least its one-byte length.
  if (nPrefixes < 0 || !ar.CanHold(static_cast<ULONGLONG>(nPrefixes), 1)) return FALSE;
  cls.asPrefixes.RemoveAll();
  for (int i = 0; i < nPrefixes; ++i) {
    CString sPrefix;
    ar >> sPrefix;
    cls.asPrefixes.Add(sPrefix);
  }
  if (nVersion >= 3) ar >> cls.sValue;
  if (nVersion >= 1) ar >> cls.sTolPlus;
  if (nVersion >= 2) {
    ar >> cls.sTolMinus;
  } else if (nVersion == 1) {
    cls.sTolMinus = cls.sTolPlus;
  }
  if (nVersion >= 4) ar >> cls.sType;
  return TRUE;
}

PART_CLASS* CPartClassTable::GetClass(int i) {
  if (i < 0 || i >= GetClassCount()) return nullptr;
  return m_classes[static_cast<size_t>(i)].get();
}

void CPartClassTable::SetClass(int i, const PART_CLASS* pSource) {
  if (i < 0 || pSource == nullptr) return;
  // Positions skipped on the way get empty classes, so that the table never has a gap.
  while (GetClassCount() <= i) m_classes.push_back(std::make_unique<PART_CLASS>());
  PART_CLASS& target = *m_classes[static_cast<size_t>(i)];
  if (&target == pSource) return;
  target.asPrefixes.Copy(pSource->asPrefixes);
  target.sValue = pSource->sValue;
  target.sTolPlus = pSource->sTolPlus;
  target.sTolMinus = pSource->sTolMinus;
  target.sType = pSource->sType;
}

CString* CPartClassTable::GetDefaultClassName(CString* pName, int nClass, BOOL bFixed) {
  if (!IsBuiltinClass(nClass)) {
    pName->Empty();
    return pName;
  }
  const BuiltinClass& builtin = kBuiltinClasses[nClass];
  if (bFixed) {
    *pName = builtin.sFixedName;
  } else if (builtin.nDisplayId == 0) {
    *pName = kIntegratedCircuitDisplayName;
  } else {
    *pName = LoadBoardkeepString(builtin.nDisplayId) + builtin.sSuffix;
  }
  return pName;
}

int CPartClassTable::FindClass(const CString& sName) {
  if (sName.IsEmpty()) return -1;
  int nBest = -1;
  int nBestLength = 0;
  for (int nClass = 0; nClass < GetClassCount(); ++nClass) {
    const CStringArray& prefixes = m_classes[static_cast<size_t>(nClass)]->asPrefixes;
    for (INT_PTR j = 0; j < prefixes.GetSize(); ++j) {
      const CString& sPrefix = prefixes[j];
      if (sPrefix.GetLength() <= nBestLength || !PrefixMatches(sPrefix, sName)) continue;
      nBest = nClass;
      nBestLength = sPrefix.GetLength();
    }
  }
  return nBest;
}

int CPartClassTable::ClassToKind(int nClass) {
  return IsBuiltinClass(nClass) ? kBuiltinClasses[nClass].nKind : PART_CLASS_UNKNOWN;
}

int CPartClassTable::KindToClass(int nKind) {
  for (int nClass = 0; nClass < PART_CLASS_BUILTIN_COUNT; ++nClass) {
    if (kBuiltinClasses[nClass].nKind == nKind) return nClass;
  }
  return PART_CLASS_UNKNOWN;
}

CString* CPartClassTable::MatchClass(CString* pPrefix, const CString& sName) {
  const int nClass = FindClass(sName);
  if (nClass < 0) {
    *pPrefix = LetterPrefix(sName);
    return pPrefix;
  }
  // The prefix that made the match: the longest matching one of the class.
  pPrefix->Empty();
  const CStringArray& prefixes = m_classes[static_cast<size_t>(nClass)]->asPrefixes;
  for (INT_PTR j = 0; j < prefixes.GetSize(); ++j) {
    if (prefixes[j].GetLength() > pPrefix->GetLength() && PrefixMatches(prefixes[j], sName)) *pPrefix = prefixes[j];
  }
  return pPrefix;
}
