// COutputIctTest: the base of every tester-program writer. It collects the board's parts in the
// order all tester programs share, reads their values into normalised numbers and units, marks
// and reports parallel two-pin resistors and capacitors, chooses the pin pairs each part is
// tested on (BGA neighbours included), builds the IC ground steps and the tester's net names,
// and drives one output run whose main file and reports are written whole or not at all.
// Derived writers supply the node text and the writing of one step, and may replace any stage.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <testforge/TesterWriter.h>

#include "TestforgeExport.h"

class COutputText;
class IFunctionModuleInfo;
class IGraphicData;
class ILayer;
class IOutputWnd;
class IPart;
class IPartClassTable;
class IPartManager;
class IUnitInfo;

/// Two members of a test step: places in the part's pin order that the order flag names.
struct PIN_PAIR {
  int nFirst;
  int nSecond;
};
using CPinPairArray = CArray<PIN_PAIR, const PIN_PAIR&>;
using CPartArray = CArray<IPart*, IPart*>;
using CIntArray = CArray<int, int>;

class TESTFORGE_API COutputIctTest : public ITesterWriter {
public:
  explicit COutputIctTest(BOOL bOutputBySelect);
  ~COutputIctTest() override;

  // The replaceable stages of a run, in the order derived writers know them.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  /// The run without the save: preparation, header, part steps, IC ground steps and special
  /// steps into file; FALSE when the preparation fails. Writers that run twice count with it.
  BOOL ComposeOutput(const CString& sFolder, IFunctionModuleInfo* pInfo, COutputText& file);
  /// The board's file name (a safe component) with the writer's or the given extension.
  CString MainFileName(IFunctionModuleInfo* pInfo, const char* pszExtension = nullptr);
  /// Saves the text whole as the board's file in the output folder; FALSE when the save fails.
  BOOL SaveMainFile(const COutputText& file, IFunctionModuleInfo* pInfo, const char* pszExtension = nullptr);
  virtual void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo);
  virtual void WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo);
  /// One step between two pins (positions; -1 for none) on two nets.
  virtual void WritePinPairStep(COutputText& file, IPart* pPart, int nIndex, int nNet1, int nNet2, int nPos1, int nPos2,
                                int nValue, BOOL bIcGround);
  virtual void DispatchStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                            int nPin1, int nPin2, int nValue, BOOL bIcGround) = 0;
  virtual void GetNodeText(CString& sNode, int nNet, IPart* pPart, int nPos) = 0;
  /// The pairs a part is tested on; *pbByNumber says whether their members are places in the
  /// ascending pin-number order (TRUE) or pin positions (FALSE).
  virtual BOOL GetTestPinPairs(IPart* pPart, CPinPairArray& pairs, CIntArray& values, BOOL* pbByNumber);
  /// Takes the board from the host and collects, orders, checks and groups its parts.
  virtual BOOL PrepareOutput(IFunctionModuleInfo* pInfo);
  virtual void ClearData();
  virtual void AddIcPinSteps(COutputText& file, IPart* pPart, int nIndex, int nGroundNet, int nGroundPos);
  virtual void AddIcGroundStep(COutputText& file, IPart* pPart, int nIndex, int nNet, int nGroundNet, int nPos,
                               int nGroundPos);
  virtual void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus);
  virtual void AddIcGroundSteps(COutputText& file, IFunctionModuleInfo* pInfo);
  virtual void AddPartSteps(COutputText& file, IPart* pPart, int nIndex);
  /// The board view's title, "Untitled" when it has none.
  virtual void GetBoardName(CString& sName, IFunctionModuleInfo* pInfo);
  /// The part's sort key: a type digit by class and its name key.
  virtual void GetPartTypeCode(CString& sCode, IPart* pPart);
  /// The tester's form of a net name; the number of characters replaced.
  virtual int FormatName(CString& sName, int nNet);
  virtual void WriteNetNameMap(COutputText& file);
  virtual void ToUserXY(POINT& pt);
  virtual void FilterParts(CPartArray& parts);

  void SetCommonOptions(BOOL bOutputMechanical, BOOL bOutputMask, BOOL bOutputTestPoint, BOOL bOutputBySelect,
                        BOOL bGndPinFirst, BOOL bGridExchange, BOOL bFormatNetName) override;

  // Net names.
  void BuildNetNames();
  void GetOutNetName(CString& sName, int nNet) const;
  /// "Net name:", an empty line and the map, saved whole as sPath; FALSE when the save fails.
  BOOL WriteNetNameFile(const CString& sPath);

  // Steps.
  /// The part's pins in position order, or by ascending pin number: positions and their nets.
  void GetPinNets(IPart* pPart, CIntArray& nets, CIntArray& positions, BOOL bByNumber);
  /// The first pin on one of the ground nets: its position and net; -1 and the first ground net
  /// when no pin is on one.
  static void FindGroundPin(IPart* pPart, const CIntArray& groundNets, int& nGroundNet, int& nGroundPos);

  // Parts and their values.
  void CollectParts(IPartManager* pParts, ILayer* pTop, ILayer* pBottom, CPartArray& parts);
  void SortParts(CPartArray& parts);
  /// Reports each part whose value text cannot be read; the number reported.
  int CheckPartValues();
  /// FALSE when the unit is not one the part's class knows ("*" is let through).
  static BOOL SplitValueUnit(const CString& sText, int nClass, CString& sNumber, CString& sUnit);
  static void NormalizeTolerance(CString& sTolerance);
  static double ValueInBaseUnit(const CString& sNumber, const CString& sUnit);
  static void SplitNumberUnit(const CString& sText, CString& sNumber, CString& sUnit);
  static BOOL HasNoValue(IPart* pPart);
  static void GetPinOrder(IPart* pPart, CIntArray& positions);
  static CString& TruncateText(CString& sOut, const CString& sText, int nMax);
  static BOOL GetTransistorPinText(CString& sOut, IPart* pPart, int nPin1, int nPin2,
                                   vx::FormatString<char, char> format);
  static void FillFreeNumbers(CIntArray& numbers);
  static void SortIndicesByValue(const CIntArray& values, CIntArray& indices);
  /// The name's letters and its number plus one as "%s%.4d"; the name itself when it has no
  /// such number or the number does not fit an int.
  static CString MakeNameKey(const CString& sName);

  // Parallel parts.
  /// Marks the members of every parallel group and writes "parallel.txt" into the output folder
  /// (none without a folder); FALSE only when that report could not be saved.
  BOOL AnalyzeParallelParts();
  /// The equivalent of two parallel values; FALSE when they cannot be combined.
  static BOOL CombineValues(const CString& sA, const CString& sB, CString& sOut);

  // Pin pair patterns over n pins.
  static BOOL PairsChain(int n, CPinPairArray& pairs);
  static BOOL PairsAdjacent(int n, CPinPairArray& pairs);
  static BOOL PairsOpposite(int n, CPinPairArray& pairs);
  static BOOL PairsCommonFirst(int n, CPinPairArray& pairs);
  static BOOL PairsCommonLast(int n, CPinPairArray& pairs);
  static BOOL PairsAll(int n, CPinPairArray& pairs);

  int m_nStepNo = 1;
  CPartArray m_aParts;
  IOutputWnd* m_pOutputWnd = nullptr;
  IFunctionModuleInfo* m_pInfo = nullptr;
  IGraphicData* m_pGraphicData = nullptr;
  ILayer* m_pTopLayer = nullptr;
  ILayer* m_pBottomLayer = nullptr;
  IPartClassTable* m_pPartClassTable = nullptr;
  CArray<BYTE, BYTE> m_abParallel;
  BOOL m_bReversePair = TRUE;
  BOOL m_bGndPinFirst = TRUE;
  BOOL m_bGridExchange = FALSE;
  BOOL m_bParallelR = FALSE;
  BOOL m_bParallelC = FALSE;
  BOOL m_bFormatNetName = TRUE;
  IUnitInfo* m_pUnitInfo = nullptr;
  BOOL m_bOutputMechanical = TRUE;
  BOOL m_bOutputMask = TRUE;
  BOOL m_bOutputTestPoint = TRUE;
  BOOL m_bOutputBySelect;
  BOOL m_bBgaAdjacent = FALSE;
  BOOL m_bPrepareSteps = FALSE;
  BOOL m_bCheckPartName = TRUE;
  CString m_sFolder;
  CString m_sExtension;
  CStringArray m_saNetNames;

private:
  void ReportPart(const CString& sText, IPart* pPart);
  void DistinctNetPairs(IPart* pPart, CPinPairArray& pairs);
  void PinCountError(IPart* pPart);
};

/// The neighbour pairs of a BGA part on its letter-number grid, for one part.
class TESTFORGE_API CBgaGrid {
public:
  /// Grids with more cells than this fail instead of being built.
  static constexpr long kMaxCells = 1L << 20;

  /// Pairs of neighbouring grid pins as pin positions, by pin number; FALSE when the pins do
  /// not form a grid.
  BOOL GetAdjacentPairs(IPart* pPart, CPinPairArray& pairs);
  /// The number and name of every live pin, in position order.
  void CollectPins(IPart* pPart, CIntArray& numbers, CStringArray& names);
  /// Cells (rows x columns) holding the index of the name placed there, or -1.
  BOOL BuildGrid(const CStringArray& names, CIntArray& cells, int& nColumns, int& nRows);
  void GridPairs(const CIntArray& cells, int nColumns, int nRows, CPinPairArray& pairs);
  /// Smaller pin number first in each pair, then the pairs by their numbers.
  void SortPairs(CPinPairArray& pairs, const CIntArray& numbers);
  /// Row code (A = 0 ... Z = 25, AA = 26 ... BZ = 77) and column (from 0) of a grid name.
  static BOOL ParseGridName(const CString& sName, int& nRow, int& nColumn);

private:
  CIntArray m_anPositions;
};
