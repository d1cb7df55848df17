// The test program the normal test converter reads and writes: its steps, its ICs and the node
// flags; the JET and TRI readers that fill them, the pass that brings the steps into one form,
// and the MTS and IP5800 writers.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <corekit/NumberScan.h>

#include <memory>
#include <string_view>
#include <vector>

#include "WirebridgeExport.h"

class COutputText;
class CTextLines;
class IOutputWnd;

/// Part type codes of a step.
enum : int {
  kTestResistor = 0,
  kTestCapacitor = 1,
  kTestInductor = 2,
  kTestDiode = 3,
  kTestTransistor = 4,
  kTestJumper = 5,
  kTestUnknown = 6
};

/// The most pins one IC may have.
constexpr int kMaxIcPins = 10000;
/// The most IC pins one read holds altogether; a read that would exceed it stops there.
constexpr long long kMaxTotalIcPins = 20000000;
/// The node flags cover the nodes 0 to this less one.
constexpr int kFlaggedNodes = 10000;

/// One test step.
struct TEST_STEP_INFO {
  CString m_sName;      ///< part name as read (R12, Q3:BE, U1/NC)
  CString m_sValue;     ///< value text: as read, then number text + canonical unit
  int m_nHighTol = 0;   ///< high tolerance, whole percent
  int m_nLowTol = 0;    ///< low tolerance, whole percent
  CString m_sLocation;  ///< the "LO" code
  int m_nHighPin = 0;   ///< node of the high side (A)
  int m_nLowPin = 0;    ///< node of the low side (B)
  int m_nStep = 0;      ///< step number as read, for messages
  int m_nType = kTestUnknown;
  int m_nGroupCount = 0;      ///< consecutive steps sharing the group key
  double m_fValue = 0.0;      ///< value in m_sUnit
  double m_fBaseValue = 0.0;  ///< value in ohm, microfarad, microhenry or millivolt
  CString m_sUnit;            ///< canonical unit
  int m_nPartIndex = -1;      ///< part number of the step in its MTS class
};

/// One IC.
struct TEST_IC_INFO {
  CString m_sName;
  CString m_sLocation;       ///< the "LO" code its ground steps inherit
  std::vector<int> m_aPins;  ///< node of pin k+1 at k; 0 is not connected
  int m_nGndPin = -1;        ///< index in m_aPins of the ground pin; -1 when none is known
};

/// The fields of one JET IC line.
struct JET_IC_LINE {
  CString sName;
  CString sLocation;
  int aPins[16] = {};
  int nGround = -1;
};

/// The steps, ICs and node flags of one conversion with the operations on them.
class WIREBRIDGE_API CNormalTestData {
public:
  CNormalTestData();
  virtual ~CNormalTestData();
  CNormalTestData(const CNormalTestData&) = delete;
  CNormalTestData& operator=(const CNormalTestData&) = delete;

  /// Deletes every step and IC.
  void ClearData();

  // Readers. Each clears the data first.
  /// Reads a JET test data file; FALSE (after a message box) only when it cannot be read.
  BOOL ReadJet(const CString& sPath, IOutputWnd* pOut);
  /// Reads a TRI test data file and the ".icn" and ".icp" files beside it; FALSE when the test
  /// data file cannot be read (after a message box) or a line past the line bound stopped one of
  /// the three (after its pane line naming it).
  BOOL ReadTri(const CString& sPath, IOutputWnd* pOut);
  /// JET text as ReadJet reads it; sName names it in messages.
  void ReadJetText(const CString& sName, std::string_view text, IOutputWnd* pOut);
  /// TRI texts as ReadTri reads them; without the IC texts only the steps are read.
  void ReadTriText(const CString& sName, std::string_view steps, const std::string_view* pIcn,
                   const std::string_view* pIcp, IOutputWnd* pOut);

  // Normalisation.
  /// Filters, adds IC ground steps, groups, normalises values and units, flags the nodes.
  void NormaliseSteps(IOutputWnd* pOut);
  /// Deletes the steps whose name holds "/NC" (exact case).
  void RemoveNcSteps();
  /// Asks for missing ground pins, then adds the ground steps of every IC that has one.
  void AddIcGroundSteps(IOutputWnd* pOut);
  /// A step from every connected pin to the IC's ground pin; none when the ground pin is on
  /// node 0, and none (with a line in the pane) when it lies outside the pins.
  void AddGroundStepsOfIc(const TEST_IC_INFO& ic, IOutputWnd* pOut);
  /// Lets the user give the ICs without a ground pin one (the IC-ground dialog).
  virtual void AskGroundPins();

  // Writers.
  /// The MTS program and the IC definitions file beside it; FALSE when the IC selection was
  /// cancelled or a file could not be saved (old files are then kept).
  BOOL WriteMts(const CString& sPath, IOutputWnd* pOut);
  /// The IC selection dialog; on OK the ticked ICs in list order.
  virtual BOOL SelectIcs(std::vector<TEST_IC_INFO*>& chosen);
  /// The MTS program text and the IC definitions text of the chosen ICs.
  void ComposeMts(COutputText& mts, COutputText& icDefinitions, const std::vector<TEST_IC_INFO*>& chosen);
  /// The IP5800 step list; FALSE when it cannot be saved.
  BOOL WriteIp5800(const CString& sPath, IOutputWnd* pOut);
  void ComposeIp5800(COutputText& out) const;

  // Text rules the stages share.
  /// One JET IC line; FALSE when it is not one.
  static BOOL ParseJetIcLine(std::string_view line, JET_IC_LINE& ic);
  /// Free-form pins, blanks between the numbers and a G or g after one marking the ground: TRUE
  /// with exactly 16 numbers, FALSE for fewer or more, or any other character in the list.
  static BOOL ParseJetPinList(std::string_view list, int (&aPins)[16], int& nGround);
  /// One fixed-width pin field; FALSE for a number beyond int.
  static BOOL ParseJetPinField(std::string_view field, int& nValue, BOOL& bGround);
  /// A tolerance column: one leading "+" or "-" and one trailing "%" dropped, the rest a number
  /// as a whole, of which the integer part is taken ("30.0" is 30); an empty column is 0.
  static NUMBER_SCAN ParseTolerance(std::string_view text, int& nPercent);
  /// Both tolerances of a step; false, with the step refused in the pane by file and line, when
  /// either is no number.
  static bool ReadTolerances(std::string_view high, std::string_view low, TEST_STEP_INFO& step, const CTextLines& lines,
                             IOutputWnd* pOut);
  static int TypeFromCode(std::string_view text);
  /// The path without the extension of its file name; a dot in a folder name is kept.
  static CString GetPathWithoutExt(const CString& sPath);
  static CString GetGroupKey(const TEST_STEP_INFO& step);
  static void SplitValue(const CString& sValue, CString& sNumber, CString& sUnit);
  static CString DefaultUnitOfType(int nType);
  static void NormaliseUnit(CString& sUnit);
  static int TypeFromUnit(const CString& sUnit, int nGroupCount);
  static double ToBaseUnit(double fValue, const CString& sUnit);
  static CString GetIp5800Mode(const TEST_STEP_INFO& step);

  std::vector<std::unique_ptr<TEST_STEP_INFO>> m_aSteps;
  std::vector<std::unique_ptr<TEST_IC_INFO>> m_aIcs;
  /// 1 at every node 0 to 9999 that some step touches.
  std::vector<BYTE> m_aNodeFlags;
  BOOL m_bAddIcGroundSteps = TRUE;
  BOOL m_bNotOutputNC = FALSE;

private:
  void ReadJetIcs(const CString& sName, CTextLines& lines, IOutputWnd* pOut);
  void ReadJetSteps(CTextLines& lines, IOutputWnd* pOut);
  void ReadTriSteps(CTextLines& lines, IOutputWnd* pOut);
  /// FALSE when a limit stopped the read.
  BOOL ReadTriIcNames(const CString& sName, CTextLines& lines, IOutputWnd* pOut);
  void ReadTriIcPins(const CString& sName, CTextLines& lines, IOutputWnd* pOut);
  void NormaliseValue(TEST_STEP_INFO& step, IOutputWnd* pOut);
  void FlagNode(int nNode);
};
