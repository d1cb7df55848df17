// The option record of the tester output and the basic ASCII options in the registry: one list
// of the values in their stored order serves both the load and the store.
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>

#include <algorithm>
#include <type_traits>

namespace {

// Bounds of the values whose use indexes a table or sizes a text: anything else stored there
// loads as the default.
constexpr int kTriFileVersions = 2;
// Both ends count as valid, so a stored 0 or 9999 is taken and 10000 is refused.
constexpr int kHpUnitIndexMax = 9999;
// LengthLimit in the run routines turns a limit of 0 into this same figure, so 0 has to stay
// inside the accepted range.
constexpr int kNameLengthMax = 10000;
// Bounds both the IC-open minimum distance and the sensor offset; ten inches as 1000000 makes one
// inch 100000 units.
constexpr int kFlyingLengthMax = 1000000;  // ten inches in board units
// An offset table holds at most this many entries; a stored count beyond is cut here.
constexpr int kSmdOffsetEntriesMax = 64;

// One value of the record: its stored name, the member and, for numbers, the accepted range.
template <class T>
struct Ranged {
  // A reference into the visited record, so the pair must not outlive it. T is const when the
  // record is being stored.
  T& value;
  std::remove_const_t<T> nMin;
  std::remove_const_t<T> nMax;
};

// The limits have their own type U, so plain int literals can bound a member of another type. With
// a const record T is deduced as const, which selects the Ranged<const T> overload of CStorer.
template <class T, class U>
Ranged<T> InRange(T& value, U nMin, U nMax) {
  using Plain = std::remove_const_t<T>;
  // Brace initialisation refuses narrowing, hence the casts to the member's own type.
  return {value, static_cast<Plain>(nMin), static_cast<Plain>(nMax)};
}

// Reads each value that the key holds with its type and range.
class CLoader {
public:
  // Borrows the key: the caller opens it, keeps it open during the visit and closes it.
  explicit CLoader(HKEY hKey) : m_hKey(hKey) {}
  // The result is dropped here and in the next three overloads, so a failed read is not reported
  // to the caller.
  void operator()(const char* pszName, int& value) { IReg::RegLoadInt(m_hKey, pszName, value); }
  void operator()(const char* pszName, DWORD& value) { IReg::RegLoadDWord(m_hKey, pszName, value); }
  void operator()(const char* pszName, CString& value) { IReg::RegLoadRegSz(m_hKey, pszName, value); }
  // CStorer passes the same 100 to Double; the two calls have to stay in step.
  void operator()(const char* pszName, double& value) { IReg::RegLoadDouble(m_hKey, pszName, value, 100); }
  template <class T>
  void operator()(const char* pszName, Ranged<T> r) {
    // Reads into a copy, so a refused value never reaches the record. With the range 0 to 1 of
    // m_nTR_FileVer, a stored 5 returns early and the default stays.
    T v = r.value;
    if (!Load(pszName, v) || v < r.nMin || v > r.nMax) return;
    r.value = v;
  }
  // Reads the count from "<name>_count" and the entries from "<name>_i0", "<name>_i1" and so on.
  // Entries are appended to what the array already holds, so it must come in empty.
  void operator()(const char* pszName, CArray<int, int>& values) {
    int nCount = 0;
    if (!IReg::RegLoadInt(m_hKey, CString(pszName) + "_count", nCount)) return;
    // A stored count of -3 becomes 0 and one of 500 becomes 64, which bounds the loop whatever the
    // registry holds.
    nCount = std::clamp(nCount, 0, kSmdOffsetEntriesMax);
    for (int k = 0; k < nCount; ++k) {
      CString sName;
      sName.Format("%s_i%d", pszName, k);
      int nValue = 0;
      // A missing entry ends the read but keeps those before it: with a count of 3 and no "_i1",
      // the array gains just "_i0".
      if (!IReg::RegLoadInt(m_hKey, sName, nValue)) return;
      values.Add(nValue);
    }
  }

private:
  // These two overloads let the range check above work for int and UINT members alike; a ranged
  // member of another type needs its own.
  BOOL Load(const char* pszName, int& value) { return IReg::RegLoadInt(m_hKey, pszName, value); }
  BOOL Load(const char* pszName, UINT& value) { return IReg::RegLoadUInt(m_hKey, pszName, value); }

  HKEY m_hKey;
};

// The storing counterpart of CLoader. Both must accept every member type that the visit lists
// pass, or one of the two directions stops compiling.
class CStorer {
public:
  explicit CStorer(COptionValues& values) : m_values(values) {}
  void operator()(const char* pszName, int value) { m_values.DWord(pszName, static_cast<DWORD>(value)); }
  void operator()(const char* pszName, DWORD value) { m_values.DWord(pszName, value); }
  void operator()(const char* pszName, const CString& value) { m_values.Text(pszName, value); }
  void operator()(const char* pszName, double value) { m_values.Double(pszName, value, 100); }
  // The range is not checked on storing: an out-of-range member is written as it is, and the next
  // load refuses it and keeps the default.
  template <class T>
  void operator()(const char* pszName, Ranged<const T> r) {
    m_values.DWord(pszName, static_cast<DWORD>(r.value));
  }
  // CLoader finds the array again only under the "_count" and "_i<number>" names, so both sides
  // depend on the same naming.
  void operator()(const char* pszName, const CArray<int, int>& values) { m_values.IntArray(pszName, values); }

private:
  COptionValues& m_values;
};

// Shares the registry key with the main record, so the name prefix keeps the two sets apart. The
// type of Record decides the direction: plain for CLoader, const for CStorer.
template <class Record, class Visitor>
void VisitBasicOptions(Record& o, Visitor&& v) {
  v("m_BasicOptions_bFootName", o.bFootName);
  v("m_BasicOptions_bAllPart", o.bAllPart);
  v("m_BasicOptions_bBGA", o.bBGA);
  v("m_BasicOptions_sPart", o.sPart);
  v("m_BasicOptions_nUnit", InRange(o.nUnit, 0u, 1u));
  v("m_BasicOptions_bMultiUnit", o.bMultiUnit);
  v("m_BasicOptions_bReplaceNetName", o.bReplaceNetName);
}

// The record in its stored order; Record is the record, const for storing.
template <class Record, class Visitor>
void VisitOptions(Record& o, Visitor&& v) {
  // The strings are the registry names and are independent of the members: changing one makes the
  // value stored under the old name unreachable.
  v("m_bAddNP", o.m_bAddNP);
  v("m_bAddNC", o.m_bAddNC);
  v("m_bUseBCE", o.m_bUseBCE);
  v("m_bAddNameHead", o.m_bAddNameHead);
  v("m_bConnectorAsIC", o.m_bConnectorAsIC);
  v("m_nTR_FileVer", InRange(o.m_nTR_FileVer, 0, kTriFileVersions - 1));
  v("m_bOutputSecondNail", o.m_bOutputSecondNail);
  v("m_bOutputDiodeInReverse", o.m_bOutputDiodeInReverse);
  v("m_bGndPinFirst", o.m_bGndPinFirst);
  v("m_bGridExchange", o.m_bGridExchange);
  v("m_bAddSkip", o.m_bAddSkip);
  v("m_bAddSP", o.m_bAddSP);
  v("m_bIgnoreO", o.m_bIgnoreO);
  v("m_bSetSkipSign", o.m_bSetSkipSign);
  v("m_bTransistorExtraStep", o.m_bTransistorExtraStep);
  v("m_bIcToTx3", o.m_bIcToTx3);
  v("m_bNoLimitPartName", o.m_bNoLimitPartName);
  v("m_bOutputNP", o.m_bOutputNP);
  v("m_bOutputIcShort", o.m_bOutputIcShort);
  v("m_bOutputConnectorShort", o.m_bOutputConnectorShort);
  v("m_bOutputMechanical", o.m_bOutputMechanical);
  v("m_bOutputMask", o.m_bOutputMask);
  v("m_bOutputTestPoint", o.m_bOutputTestPoint);
  v("m_bAddTB", o.m_bAddTB);
  v("m_bAddBl_R", o.m_bAddBl_R);
  v("m_bAddBl_C", o.m_bAddBl_C);
  v("m_nHPUnitIndex", InRange(o.m_nHPUnitIndex, 0, kHpUnitIndexMax));
  v("m_bHPAllUnits", o.m_bHPAllUnits);
  v("m_bTransistorToPinArray", o.m_bTransistorToPinArray);
  v("m_bOutputSensorSign", o.m_bOutputSensorSign);
  v("m_bHPDiodeAC", o.m_bHPDiodeAC);
  v("m_nOutputGenradUse", o.m_nOutputGenradUse);
  v("m_bGenradSignInaccessNet", o.m_bGenradSignInaccessNet);
  v("m_bGenrad_DCR", o.m_bGenrad_DCR);
  v("m_sGenrad_DCR", o.m_sGenrad_DCR);
  v("m_bGenrad_VBE", o.m_bGenrad_VBE);
  v("m_sGenrad_VBE", o.m_sGenrad_VBE);
  v("m_bGenrad_OutputInaccessNet", o.m_bGenrad_OutputInaccessNet);
  v("m_dwGenradDesItems", o.m_dwGenradDesItems);
  v("m_nNetNameLengthMax", InRange(o.m_nNetNameLengthMax, 0, kNameLengthMax));
  v("m_nPartNameLengthMax", InRange(o.m_nPartNameLengthMax, 0, kNameLengthMax));
  v("m_bGenradAddN", o.m_bGenradAddN);
  v("m_bGenradAddNP", o.m_bGenradAddNP);
  v("m_bOutputKv", o.m_bOutputKv);
  v("m_nKvFStart", o.m_nKvFStart);
  v("m_fKVRes1", o.m_fKVRes1);
  v("m_fKVRes2", o.m_fKVRes2);
  v("m_nSrcFileType", o.m_nSrcFileType);
  v("m_bOutputIcCap", o.m_bOutputIcCap);
  v("m_bOutputIcDiode", o.m_bOutputIcDiode);
  v("m_bOutputIcOpen", o.m_bOutputIcOpen);
  v("m_bOutputBGAandCustom", o.m_bOutputBGAandCustom);
  v("m_bOutputBGA", o.m_bOutputBGA);
  v("m_bMergeByBomR", o.m_bMergeByBomR);
  v("m_bMergeByBomC", o.m_bMergeByBomC);
  v("m_bTakayaAddNC", o.m_bTakayaAddNC);
  // Goes to the array overload, which appends; LoadOptions therefore adds its default entry only
  // when no count is stored.
  v("m_aSmdOffset", o.m_aSmdOffset);
  v("m_aSmdOffsetThreshold", o.m_aSmdOffsetThreshold);
  v("m_bOutputBT", o.m_bOutputBT);
  // The index is part of the stored name, so each of the four flags is a separate value.
  v("m_bOutputBRPs[0]", o.m_bOutputBRPs[0]);
  v("m_bOutputBRPs[1]", o.m_bOutputBRPs[1]);
  v("m_bOutputBRPs[2]", o.m_bOutputBRPs[2]);
  v("m_bOutputBRPs[3]", o.m_bOutputBRPs[3]);
  v("m_bOutputGndVccTest", o.m_bOutputGndVccTest);
  v("m_iICOpenMethod", o.m_iICOpenMethod);
  v("m_nICOpenMinDist", InRange(o.m_nICOpenMinDist, 0, kFlyingLengthMax));
  v("m_nSensorOffset", InRange(o.m_nSensorOffset, 0, kFlyingLengthMax));
  v("m_dwSpectrumDesItems", o.m_dwSpectrumDesItems);
  v("m_sSpectrumValR", o.m_sSpectrumValR);
  v("m_sSpectrumTolR", o.m_sSpectrumTolR);
  v("m_bTeradyneQMX", o.m_bTeradyneQMX);
  v("m_bTeradyneCont", o.m_bTeradyneCont);
}

}  // namespace

// Assigning a fresh record restores the member defaults and drops array entries from an earlier
// load; in a derived object only this base part is replaced.
void COutputIctOptions::ResetOptions() {
  *this = COutputIctOptions();
}

void COutputIctOptions::LoadOptions(HKEY hKey) {
  ResetOptions();
  // The offset table is one of 1000 until a run changes it: a store that holds none has the default.
  int nCount = 0;
  // This probe asks only whether a count exists. A stored count of 0 therefore leaves the table
  // empty, and a null key still gets the default entry.
  if (hKey == nullptr || !IReg::RegLoadInt(hKey, "m_aSmdOffset_count", nCount)) m_aSmdOffset.Add(1000);
  if (hKey == nullptr) return;
  VisitOptions(*this, CLoader(hKey));
  LoadBasicOptions(hKey, m_BasicOptions);
}

void COutputIctOptions::SaveOptions(COptionValues& options) const {
  VisitOptions(*this, CStorer(options));
  SaveBasicOptions(options, m_BasicOptions);
}

// Neither resets the options nor tests the key, so the caller supplies the defaults and a key that
// is open; LoadOptions does both first.
void LoadBasicOptions(HKEY hKey, BasicOptions& options) {
  VisitBasicOptions(options, CLoader(hKey));
}

void SaveBasicOptions(COptionValues& values, const BasicOptions& options) {
  VisitBasicOptions(options, CStorer(values));
}
