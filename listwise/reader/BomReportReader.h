// CBomReportReader: the base of the BOM report readers. Run opens the report, empties the
// value and tolerances of every component, lets the layout read the report (Parse), and lists
// the references that name no component and the components that no report line named. A layout
// hands over one group at a time (ApplyBomEntry): the references that share one value text,
// with the part number and description where the layout has them.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

#include <memory>

#include "reader/BomLines.h"

class CPartNameIndex;
class IFunctionModuleInfo;
class IOutputWnd;
class IPart;
class IPartManager;

/// The five BOM texts of a component and the mask bit of each.
enum BOM_VALUE_MASK {
  BOM_MASK_VALUE = 0x01,
  BOM_MASK_TOL_PLUS = 0x02,
  BOM_MASK_TOL_MINUS = 0x10,
  BOM_MASK_DESCRIPTION = 0x04,
  BOM_MASK_SERIAL = 0x08
};

class CBomReportReader {
public:
  CBomReportReader();
  virtual ~CBomReportReader();
  CBomReportReader(const CBomReportReader&) = delete;
  CBomReportReader& operator=(const CBomReportReader&) = delete;

  /// One whole import of the report at the path; FALSE (after a message box) when it cannot be
  /// opened, and the board stays as it was.
  int Run(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// The same on a report already in memory.
  int RunLines(CBomLines& lines, IFunctionModuleInfo* pInfo);
  /// The layout's reading of m_pFile; its result is not used.
  virtual int Parse() { return 0; }

  /// Applies one group.
  void ApplyBomEntry(const CStringArray& names, const CString& sValueText, const CString& sSerial,
                     const CString& sDescription, int nAppend);
  /// "Found no value:(R1,R2) text".
  void ReportNoValue(const CStringArray& names, const CString& sText);
  static BOOL IsValueClass(int nClass);

  /// Looks names up one by one in the component list instead of through the name index.
  void UseLinearLookup(BOOL bLinear) { m_bLinearLookup = bLinear; }

protected:
  /// The next line of the report; FALSE at its end.
  BOOL ReadLine(CString& sLine) { return m_pFile->ReadString(sLine); }
  /// Applies the names with the value text, an optional serial number and no description.
  void Apply(const CStringArray& names, const CString& sValueText, const CString& sSerial = CString());
  /// "Error: " and the line.
  void OutputError(const CString& sLine);
  /// A line of the output pane, pointing at the component when one is given.
  void Output(const CString& sText, IPart* pPart = nullptr);
  /// The component of that exact name, with its index; null when none.
  IPart* FindPart(const CString& sName, int* pIndex = nullptr);
  /// Notes the component as named by the report.
  void MarkMatched(int nIndex);
  /// Notes a reference that names no component, with the group's value text.
  void AddMissing(const CString& sName, const CString& sValueText);
  /// Reads a second report of the same layout with `read`: a message box when it cannot be
  /// opened; the first report's groups stay either way.
  template <class F>
  void ReadSecondReport(const CString& sPath, F read);
  /// Message box "Fail to open file!--path"; for a report refused at a line past the line bound,
  /// that line's place in the output pane.
  static void ShowOpenFailure(const CString& sPath, const CBomLines& lines, IOutputWnd* pOutput);

  CBomLines* m_pFile = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  IPartManager* m_pPartManager = nullptr;
  CByteArray m_matched;
  CStringArray m_missing;

private:
  void ClearValues();
  int MajorityClass(const CArray<int, int>& found, int* pDistinct) const;
  void ReportMissingParts();
  void ReportPartsWithoutBom();

  std::unique_ptr<CPartNameIndex> m_pIndex;
  BOOL m_bLinearLookup = FALSE;
};

template <class F>
void CBomReportReader::ReadSecondReport(const CString& sPath, F read) {
  if (sPath.IsEmpty()) return;
  CBomLines second;
  if (!second.Open(sPath)) {
    ShowOpenFailure(sPath, second, m_pOutput);
    return;
  }
  CBomLines* pFirst = m_pFile;
  m_pFile = &second;
  read();
  m_pFile = pFirst;
}

/// A new reader of layout 0 to 16 (layouts 3 and 5 also read the second report); null for any
/// other index.
std::unique_ptr<CBomReportReader> CreateBomReader(int nFormat, const CString& sSecondPath);
/// How many layouts there are.
inline constexpr int kBomLayoutCount = 17;
