// The reading of the two GenRad fixture reports of one board (top and bottom): the records of
// their sections (drill holes, receptacle insertions, wires, tooling holes, capacitive probe
// plates, additional wiring), the fourteen lists they fill, and the indexes that find records
// by position or by name in constant time.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>
#include <string_view>

#include "WirebridgeExport.h"

class IOutputWnd;
class CTextLines;

/// A drill hole, a tooling hole or a capacitive probe plate.
struct GR_DRILL_INFO {
  double m_fX = 0.0;  ///< mils
  double m_fY = 0.0;
  int m_nProbeClass = 3;  ///< drill holes: the class of the size header in force
  CString m_sName;        ///< empty for capacitive plates and unnamed holes
};

/// A receptacle insertion: a size row (no pin) or a row naming its pin.
struct GR_INSERTION_INFO {
  double m_fX = 0.0;
  double m_fY = 0.0;
  int m_nProbeClass = 3;
  BOOL m_bSizeRow = FALSE;
  BOOL m_bRoutedVia = FALSE;   ///< size rows: "Routed Via/Testpad"
  BOOL m_bDrilledPad = FALSE;  ///< size rows: "Drilled Pad"
  CString m_sName;             ///< empty for size rows
};

/// A wire to a tester resource or a power injection wire.
struct GR_WIRE_INFO {
  double m_fX = 0.0;
  double m_fY = 0.0;
  int m_nWire = 0;       ///< the first column without its leading "F", "P" or "G"
  CString m_sNode;       ///< the sixth column
  CString m_sTopAccess;  ///< the "TOPACCESS" name announced since the previous wire
  CString m_sWireName;   ///< the first column as written
};

/// An entry of the additional wiring.
struct GR_ADD_WIRING_INFO {
  double m_fX = 0.0;  ///< kinds 0 and 2
  double m_fY = 0.0;
  int m_nNail = 0;  ///< kinds 0 and 1
  int m_nKind = 0;  ///< 0 fixture nail, 1 far end of a transfer, 2 top-access point (top report)
  CString m_sNode;  ///< kind 0: the last column
  CString m_sName;  ///< kinds 1 and 2: the first column
};

/// The most records one report gives; a read stops there and says where.
constexpr INT_PTR kMaxReportRecords = 20000000;

/// The first record of a list at exactly a position (every record kind starts with X and Y),
/// found in constant time; built once over a list that no longer changes.
class WIREBRIDGE_API CXYIndex {
public:
  explicit CXYIndex(const CPtrArray& list);
  ~CXYIndex();
  CXYIndex(const CXYIndex&) = delete;
  CXYIndex& operator=(const CXYIndex&) = delete;

  void* Find(double x, double y) const;

private:
  struct CImpl;
  std::unique_ptr<CImpl> m_pImpl;
};

/// The first record of a list by exact name, found in constant time.
class WIREBRIDGE_API CNameIndex {
public:
  CNameIndex();
  ~CNameIndex();
  CNameIndex(const CNameIndex&) = delete;
  CNameIndex& operator=(const CNameIndex&) = delete;

  /// Keeps the record under the name unless an earlier one holds it.
  void Add(const CString& sName, void* pRecord);
  void* Find(const CString& sName) const;

private:
  struct CImpl;
  std::unique_ptr<CImpl> m_pImpl;
};

/// The fourteen section lists of a top and a bottom report and their reader. Records are owned
/// by their lists.
class WIREBRIDGE_API CGRFixtureReport {
public:
  CGRFixtureReport();
  virtual ~CGRFixtureReport();
  CGRFixtureReport(const CGRFixtureReport&) = delete;
  CGRFixtureReport& operator=(const CGRFixtureReport&) = delete;

  /// Reads one report into the lists of its side; FALSE (after a message box) when it cannot
  /// be opened, or when a limit stopped the read.
  BOOL ReadFixtureReport(const CString& sPath, BOOL bTop);
  /// The same over text in memory; sName names it in messages.
  BOOL ReadFixtureReportText(const CString& sName, std::string_view text, BOOL bTop);
  /// The same over lines of a file or a text; FALSE also when a line past the line bound stops
  /// the reading, after a line naming file and line.
  BOOL ReadFixtureReportLines(const CString& sName, CTextLines& lines, BOOL bTop);
  /// Frees every record of the fourteen lists.
  void ClearAllLists();

  /// Exactly one of the eight section header lines.
  static BOOL IsSectionHeader(const CString& sLine);
  /// Digits, '-' and '.' only, not empty; the value as C's atof reads it.
  static BOOL ParseNumber(const CString& sText, double* pValue);
  /// Both numbers, or the first text holding two numbers joined by a '-' (the second negative).
  static BOOL ParseXYPair(const CString& a, double* pX, const CString& b, double* pY);
  /// The first record at exactly the position, or null (a scan of the list).
  static void* FindByXY(const CPtrArray* pList, double x, double y);

  CPtrArray m_aDrillTop, m_aDrillBot;
  CPtrArray m_aInsertionTop, m_aInsertionBot;
  CPtrArray m_aResourcesTop, m_aResourcesBot;
  CPtrArray m_aPowerTop, m_aPowerBot;
  CPtrArray m_aToolingTop, m_aToolingBot;
  CPtrArray m_aCapacitiveTop, m_aCapacitiveBot;
  CPtrArray m_aAdditionalTop, m_aAdditionalBot;
  /// The output pane of the running conversion; may be null.
  IOutputWnd* m_pOutputWnd = nullptr;

protected:
  struct CReadState;
  void ReadDrillSection(CReadState& state, CPtrArray* pList, CString* pPending);
  void ReadInsertionSection(CReadState& state, CPtrArray* pList, CString* pPending);
  void ReadWiringSection(CReadState& state, CPtrArray* pList, CString* pPending);
  void ReadToolingSection(CReadState& state, CPtrArray* pList, CString* pPending);
  void ReadCapacitiveSection(CReadState& state, CPtrArray* pList, CString* pPending);
  void ReadAdditionalWiringSection(CReadState& state, CPtrArray* pList, BOOL bTop, CString* pPending);

private:
  bool NextSectionLine(CReadState& state, CString& sLine, CString* pPending, bool bTrimLeft);
  bool Keep(CReadState& state, CPtrArray* pList, void* pRecord);
  /// A line the section cannot take, with its file and line.
  void Fail(const CReadState& state, const char* pszPrefix, const CString& sLine);
};
