// CFunction_ReferTest: the command "ReferTest". It takes the test data of a reference test job
// (test layers imported from a tester's files) into the board and compares the board with that
// job: components from the reference test parts, test points and their kinds from the nails,
// probe types and map numbers from the nails, probes on the reference's assistant holes; then
// the comparisons of test-point positions, nail numbers, components, vias and nets, written to
// the output pane and, on request, to an HTML report; then the checks of the new test points.
//
// Every report section follows one convention: a line "<side><title with count>" in the output
// pane and, with the report, the same text above a full-width table with one header row; then
// one pane line " -- %3d. ..." per entry pointing at its object and, with the report, one row
// of cells bordered in "339966". The side prefix is "(T)" or "(B)"; positions read "X%s,Y%s";
// a reference net without a name shows as "NET%d".
#pragma once

#include <corekit/OptionValues.h>
#include <base/Array.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <strakel/Function_CompareNet.h>

#include <initializer_list>
#include <map>
#include <unordered_map>

class CHtmlFile;
class CReferTestDlg;
class CSearchPadByPos;
class IFeature;
class IIctPhysicLayer;
class ILayer;
class ILayerList;
class IMapManager;
class INetName;
class IOutputWnd;
class IPad;
class IPart;
class IPartManager;
class IPhysicLayer;
class IProbeDB;
class ITestFoot;
class ITestLayer;
class ITestPad;
class ITestPart;
class ITestProbe;
class IUnitInfo;

class CFunction_ReferTest : public CFunction_CompareNet {
public:
  /// Registry key of the options, below the product key.
  static constexpr const char* REG_KEY = "Vexa-ICT\\Fixturedesk\\ReferIctTest";
  static constexpr int DEFAULT_STEP_TEXT = 5;
  static constexpr LONG DEFAULT_NAIL_TOR = 500;

  /// Loads the options (defaults where the registry has none) and the ignored-pin text.
  CFunction_ReferTest();
  /// Stores the options when the key can be opened for writing.
  ~CFunction_ReferTest() override;
  CFunction_ReferTest(const CFunction_ReferTest&) = delete;
  CFunction_ReferTest& operator=(const CFunction_ReferTest&) = delete;

  /// The dialog, then the stages; runs on the worker.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Refer Test".
  void GetDoingDescription(CString& sDescription) override;

  /// Every option takes its default; with a key, each value present in it replaces its default.
  void LoadEnvionment(HKEY hKey);
  /// Writes the twenty options.
  void SaveEnvionment(COptionValues& options) const;
  /// FALSE, after a message box, when the board has a second layer of type Top or Bottom.
  BOOL CheckSides(IFunctionModuleInfo* pInfo);
  /// The stages after the dialog: Initialize with the chosen test layers (layer-list indexes, -1
  /// for none), the references, the report and the comparisons and checks, "Done".
  void RunStages(IFunctionModuleInfo* pInfo, int nTopTestLayer, int nBotTestLayer, const CStringArray& assistHoles);

  /// The first entry of a probe-database row whose nail type and pin kind are the given ones
  /// and whose pad and hole size ranges take the sizes (0 takes any range; a range of 0 to 0
  /// takes any size; otherwise min <= size < max). -1 when none.
  static int FindProbeType(IProbeDB* pDatabase, int nRow, int nNailType, int nPinKind, int nPadSize, int nHoleSize);
  /// Step units of the layer list, deleted ones skipped: the plain count starts at 1 for the
  /// board itself.
  static void CountUnits(ILayerList* pLayers, int& nPlain, int& nMirrored);

  // Options, stored under REG_KEY with the member names as value names.
  BOOL m_bMapNo = TRUE;
  BOOL m_bPart = TRUE;
  BOOL m_bProbe = TRUE;
  BOOL m_bTestPt = TRUE;
  int m_nStepText = DEFAULT_STEP_TEXT;
  BOOL m_bTidyStepText = TRUE;
  BOOL m_bCompareNet = FALSE;
  BOOL m_bCompareTestPos = FALSE;
  BOOL m_bCompareTPNet = FALSE;
  BOOL m_bCompareNail = FALSE;
  BOOL m_bOutputMapNoMap = FALSE;
  BOOL m_bCompareFoot = FALSE;
  BOOL m_bCompareBom = FALSE;
  BOOL m_bComparePart = FALSE;
  BOOL m_bCompareVia = FALSE;
  BOOL m_bNailMaskOverlap = TRUE;
  BOOL m_bNailCollision = TRUE;
  BOOL m_bAnalyzePartSetup = FALSE;
  /// Position tolerance in board units.
  LONG m_nNailTor = DEFAULT_NAIL_TOR;
  CString m_sReferNetNamePrev;

  /// The reference job's name in section titles; not stored.
  CString m_sTestJob;
  /// "Part pin %s.%d be ignored: found no corresponding PAD".
  CString m_sIgnoredPinMsg;

  // The option members of the net comparison, for callers that run the stages without the dialog.
  using CFunction_CompareNet::m_bReferNetName;
  using CFunction_CompareNet::m_bSaveReport;
  using CFunction_CompareNet::m_sReportFile;

protected:
  /// The base's pads under the test pads, then the board pads under the feet of the layer's
  /// test parts (other-side feet on the opposite layer), each with the foot's net.
  void DoCompareNet_Pads(ITestLayer* pTestLayer, CSearchPadByPos& padIndex, CPtrArray& pads, CByteArray& sides,
                         CStdNetArray& stdNets, BYTE nSide) override;

  // Report conventions, shared by every section.

  /// One report cell with the text: left-aligned, no colspan or anchor, font size 1, bordered.
  void WriteCell(const CString& sText);
  /// One report cell with the text of a string of the library's table.
  void WriteHeaderCell(UINT nStringId);
  /// A report row of cells.
  void WriteRow(std::initializer_list<CString> cells);
  /// The section head: the pane line, and with bReport and an open report the same text, the
  /// table and its header row. TRUE when rows go to the report.
  BOOL BeginSection(const CString& sTitle, std::initializer_list<UINT> headerIds, BOOL bReport);
  /// Closes the table that BeginSection opened (bTable: its result).
  void EndSection(BOOL bTable);
  /// An entry line " -- %3d. " + sText pointing at the object on the layer.
  void OutputEntry(int nEntry, const CString& sText, ILayer* pLayer, IFeature* pObject);
  /// A line without object.
  void OutputLine(const CString& sText);
  /// "(T)" or "(B)".
  static CString SidePrefix(BOOL bTop);
  /// A length in the display unit with its default decimals, zeros kept.
  CString LengthText(long nValue);
  /// "X%s,Y%s".
  CString PositionText(const POINT& pt);
  /// The reference name list: that of the top test layer, else that of the bottom one.
  INetName* RefNetNames();
  /// The reference net's name, "NET%d" when it has none.
  CString RefNetName(int nNet);
  /// The board net's name, "NET%d" when it has none.
  CString BoardNetName(int nNet);

  // Component reference.

  /// Replaces the board's components by those built from the reference test parts.
  BOOL ReferParts(IFunctionModuleInfo* pInfo);
  /// Builds one side's components; the indexes are built by the caller. FALSE ends the side.
  BOOL ReferParts_Side(IFunctionModuleInfo* pInfo, IPartManager* pParts, IIctPhysicLayer* pLayer,
                       IIctPhysicLayer* pOther, ITestLayer* pTestLayer, CSearchPadByPos& index,
                       CSearchPadByPos* pOtherIndex);
  /// The pins farther from their pads than the tolerance; the four lists are parallel.
  void OutputPinPosDiff(CPtrArray& testLayers, CPtrArray& testParts, CPtrArray& feet, CArray<int, int>& offsets,
                        CString sSide, int nParts, BOOL bReport);

  // Test-point reference with the probe and map update.

  /// The reference items of one side with their matched pads (null where none) and the link from
  /// each matched pad to its item, kept for the run instead of in item data.
  struct REF_SIDE {
    IIctPhysicLayer* pLayer = nullptr;
    ITestLayer* pTestLayer = nullptr;
    CPtrArray items;
    CPtrArray matched;
    std::unordered_map<IFeature*, ITestPad*> itemOfPad;
  };
  /// Per board net that took a first test point in this run: the number of the item that gave it.
  using NET_RECORD = std::unordered_map<int, int>;
  BOOL ReferTestPts(IFunctionModuleInfo* pInfo, BOOL bProbe, BOOL bMapNo);
  BOOL ReferTestPts_Side(IFunctionModuleInfo* pInfo, REF_SIDE& side, NET_RECORD& netRecord, BOOL bProbe, BOOL bMapNo);
  /// Live numbered test pads, then the live numbered feet of the live test parts.
  static void CollectRefItems_Layer(ITestLayer* pTestLayer, CPtrArray& items);
  BOOL MatchRefItems(IFunctionModuleInfo* pInfo, REF_SIDE& side, NET_RECORD& netRecord);
  /// The test-point kind of a pad of the net taken by an item of that number.
  static int TestPointKind(int nNumber, int nNet, NET_RECORD& netRecord);
  /// The first candidate with a net, else the first candidate.
  static IPad* FindNetPad(CPtrArray& candidates);
  /// The items farther from their pads than the tolerance.
  void OutputNailPosDiff(CPtrArray& items, CArray<int, int>& distances, ITestLayer* pTestLayer, BOOL bReport);
  void UpdateProbesFromRef(REF_SIDE& side, IProbeDB* pDatabase);
  void UpdateMapFromRef(REF_SIDE& side, IFunctionModuleInfo* pInfo);
  /// Fills the side's link table from its matched pads.
  static void LinkPadsToRef(REF_SIDE& side);

  // Assistant-hole reference.

  void ReferAssistHoles(IFunctionModuleInfo* pInfo, const CStringArray& names);
  void ReferAssistHoles_Side(IFunctionModuleInfo* pInfo, IIctPhysicLayer* pLayer, ITestLayer* pTestLayer,
                             const CStringArray& names);
  static BOOL IsNameListed(const CString& sName, const CStringArray& names);
  int FindAssistProbeType(IProbeDB* pDatabase, ITestProbe* pProbe);
  static BOOL IsSameHolePattern(ILayer* pFirst, ILayer* pSecond);

  // Test-point position comparison, nail numbers and the nail-to-nail report.

  void CompareTestPos(IFunctionModuleInfo* pInfo, BOOL bNailToNail);
  static void CollectTestPtPads(IIctPhysicLayer* pLayer, CPtrArray& pads);
  int CompareTestPos_Side(IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer, ITestLayer* pOtherTestLayer,
                          IIctPhysicLayer* pLayer, CPtrArray& testPts);
  static void CollectRefItems(ITestLayer* pTestLayer, ITestLayer* pOtherTestLayer, CPtrArray& items);
  static void CollectRefFeet(CPtrArray& items, ITestLayer* pTestLayer, BOOL bOtherSide);
  void OutputRefOnly(CPtrArray& items, CString sTitle, BOOL bTop, ITestLayer* pTestLayer, ITestLayer* pOtherTestLayer);
  void OutputBoardOnly(CPtrArray& pads, CString sTitle, IIctPhysicLayer* pLayer, BOOL bNailNo);
  void OutputNetDiff(CPtrArray& items, IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer);
  int CompareNailNo(CPtrArray& testPts, IMapManager* pMap, ITestLayer* pTestLayer, ITestLayer* pOtherTestLayer,
                    IFunctionModuleInfo* pInfo);
  void OutputNailNoDiff(CPtrArray& items, IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer);
  void CollectNailMap(std::map<int, int>& nailMap, CPtrArray& testPts, IMapManager* pMap, ITestLayer* pTestLayer,
                      ITestLayer* pOtherTestLayer);
  void OutputNailToNail(std::map<int, int>& nailMap);

  // VIA comparison.

  void CompareVia(IFunctionModuleInfo* pInfo);
  BOOL CompareVia_Side(IFunctionModuleInfo* pInfo, IIctPhysicLayer* pLayer, ITestLayer* pTestLayer);
  void OutputViaRefOnly(CPtrArray& vias, CString sTitle, ITestLayer* pTestLayer);
  BOOL IsSameDrill(IPad* pPad, ITestPad* pVia);
  /// "X%s, Y%s" of the VIA lines.
  CString FormatXY(const POINT& pt);

  // Nail-mask and nail-overlap check.

  void CheckNailMaskOverlap(IFunctionModuleInfo* pInfo);
  static void CollectSideTestPtPads(CPtrArray& pads, BOOL bTop, IPhysicLayer*& pLayer, ILayerList* pLayers);
  void ReportMaskedTestPts(CPtrArray& pads, IPhysicLayer* pLayer, IOutputWnd* pOutput, IUnitInfo* pUnitInfo);
  void ReportOverlappedTestPts(CPtrArray& pads, IPhysicLayer* pLayer, IOutputWnd* pOutput, IUnitInfo* pUnitInfo);

  // Component and pin comparison.

  void CompareParts(IFunctionModuleInfo* pInfo);
  IPart* FindBoardPart(ITestPart* pTestPart, CPtrArray& parts, BOOL bTop);
  int FindPinAt(IPart* pPart, const POINT* pPoint, BOOL bTop, int nTolerance);
  void OutputPartList(CPtrArray& rows, CPtrArray* pLayers, CArray<int, int>* pNumbers, CString sTitle);
  void OutputPinCountDiff(CPtrArray& rows, CPtrArray& layers, IFunctionModuleInfo* pInfo);
  void OutputPartPosDiff(CPtrArray& rows, CPtrArray& layers, IFunctionModuleInfo* pInfo);
  void OutputBomDiff(CPtrArray& rows, CPtrArray& layers, IFunctionModuleInfo* pInfo);

private:
  /// The options back from the dialog.
  void TakeDialog(const CReferTestDlg& dlg);
  /// Opens the report when one is wanted and writes its header; m_pHtml stays null otherwise.
  void OpenReport(CHtmlFile& report, IFunctionModuleInfo* pInfo);
  /// The comparison stages in their order.
  void RunComparisons(IFunctionModuleInfo* pInfo);
  /// The two checks after a successful test-point reference.
  void RunChecks(IFunctionModuleInfo* pInfo);

  // Stages of the comparisons and checks that need more members add them in the block below.

  // The comparison and check stages' own helpers and run state.
  /// Test parts with their reference test layers, and a number per row where a list has one.
  struct PART_ROWS {
    CPtrArray parts;
    CPtrArray layers;
    CArray<int, int> numbers;
    void Add(void* pPart, void* pLayer, int nNumber = 0);
  };
  /// Feet farther than the tolerance from their board pins, with their layers, parts and offsets.
  struct PIN_ROWS {
    CPtrArray layers;
    CPtrArray parts;
    CPtrArray feet;
    CArray<int, int> offsets;
    void Add(void* pLayer, void* pPart, void* pFoot, int nOffset);
    void SetSize(INT_PTR n);
  };
  /// The lists of the component comparison.
  struct PART_LISTS {
    PART_ROWS refOnly;
    PART_ROWS pinCount;
    PART_ROWS position;
    PART_ROWS pinNo;
    PART_ROWS bom;
    PIN_ROWS pinPos;
    int nPinPosParts = 0;
  };
  /// A reference test part with the board component it matched.
  struct PART_PAIR {
    ITestPart* pTestPart;
    IPart* pPart;
    ITestLayer* pLayer;
  };

  /// A section head whose header cells are texts: the pane line and, with a report, the same
  /// text, the table and its header row. TRUE when rows go to the report.
  BOOL BeginSectionCells(const CString& sTitle, std::initializer_list<CString> headers);
  /// An empty report line.
  void WriteEmptyLine();
  /// The stage heading "----title----" in the pane and, with a report, an empty line and the title.
  void WriteStageHeading(const CString& sTitle);
  IPad* MatchedPad(IFeature* pItem) const;
  IPart* MatchedPart(IFeature* pTestPart) const;
  /// Every pad of the list gets 1 as item data, every live owner of a map point its number plus
  /// 2; the numbers go to m_nailNumbers too (the last map point of a pad wins).
  void MarkNailNumbers(CPtrArray& pads, IMapManager* pMap);
  /// The board nail number of a pad: its map point's number, -1 without one.
  int BoardNailNo(IFeature* pPad) const;
  void WriteNailTable(const char* pszFirst, const char* pszSecond, const std::map<int, int>& rows);
  /// One reference via against the candidates of the index: 0 matched, 1 reference only, 2 different.
  int CompareOneVia(CSearchPadByPos& index, IIctPhysicLayer* pLayer, ITestLayer* pTestLayer, ITestPad* pVia,
                    const CString& sLabel);
  void ComparePartPair(const PART_PAIR& pair, PART_LISTS& lists);
  void OutputPartSections(IFunctionModuleInfo* pInfo, PART_LISTS& lists, CPtrArray& boardOnly);
  /// "TOP(x,y)" or "BOTTOM(x,y)".
  CString SidePosition(BOOL bTop, const POINT& pt);
  /// A line of the assistant-hole reference about a reference probe, pointing at it.
  void AssistHoleMessage(UINT nId, ITestLayer* pTestLayer, ITestProbe* pProbe);

  /// The matches of the running stage, kept beside the objects instead of in their item data: a
  /// reference item's board pad, a reference test part's component.
  std::unordered_map<IFeature*, IFeature*> m_refMatches;
  /// Board nail numbers of the pads that own map points, for the side being compared.
  std::unordered_map<IFeature*, int> m_nailNumbers;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
