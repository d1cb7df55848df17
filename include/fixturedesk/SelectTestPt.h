// CFunction_SelectTestPt ("SelectTestPt"): the rule-driven choice of test points. A run takes the
// rule set the document keeps (or the default rule file), lets the user confirm it, prepares its
// run tables and passes one TP_NET record per net with one TP_CAND record per candidate pad from
// stage to stage: "Initialize PAD" makes the candidates, "Initialize probe" gives each the probe
// types that fit it. The probe-assignment command derives from this class and reuses its stages.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <strakel/ThreadFunctionModule.h>

#include <memory>
#include <vector>

#include "FixturedeskExport.h"

class CConflictIndex;
class CHoleCentres;
class CHoledList;
class COutputText;
class CProbeGrid;
class CRectGrid;
class IDraw;
class IIctGraphicData;
class IOutputWnd;
class IPad;
class IPart;
class IPartClassTable;
class IPartManager;
class IPhysicLayer;
class IProbeDB;
class IProbeList;
class IProgressBar;
class ICreateGraphicObj;
class ILayerList;
class ISelectTestPtRules;
class ISurface;
struct SELECT_TP_RULE;

/// One net of a run.
struct TP_NET {
  int nNet = 0;
  /// Set by "Initialize probe" when no candidate of the net is a backup; none becomes one later.
  /// Beside the candidates, so that a walk over the nets reads both from one line.
  BYTE bNoBackup = 0;
  CPtrArray aCands;  ///< TP_CAND*, owned
  CArray<int, int> aSelected;
  int nWanted = 1;
  CStringArray asFourWirePins;
};

/// One candidate pad of a net.
struct TP_CAND {
  IPad* pPad = nullptr;
  BYTE bSelected = 0;
  BYTE bForced = 0;
  int nForceKind = 0;
  int nLevel = -1;
  BYTE bTop = 0;
  BYTE bSmd = 0;
  CArray<int, int> aProbes;  ///< columns of row !bSmd, biggest probe (smallest nail type) first
  POINT ptTest = {0, 0};
  int nProbe = -1;
  int nProbeSize = 0;
  int nProbeSpacing = 0;
  int nNailType = 0;
  BYTE bBackup = 0;
  BYTE bNotFirst = 0;
  BYTE bBackupAdded = 0;
  BYTE bWasTestPoint = 0;
  BYTE bProbeKept = 0;
  /// The probe assignment's: the pad's test point was a Backup TP when the run took it up.
  BYTE bBackupKind = 0;
  int nPart = -1;
  int nNailTypes = 0;
};

/// One selected test point whose probe collides with others on its side, in "Optimize".
struct TP_CONFLICT {
  TP_CAND* pCand = nullptr;
  TP_NET* pNet = nullptr;
  int nIndex = 0;
  int nCount = 0;  ///< how many other test points its probe collides with
};

/// A placement: a candidate of a net with one of its probes.
struct TP_CHOICE {
  int nLevel = 0;
  int nNailType = 0;
  int nProbe = -1;  ///< index into the candidate's aProbes
  int nCand = -1;   ///< index of the candidate in its net, -1 for none
};

/// Whether two probes collide: closer than half their summed sizes (truncated) plus the spacing.
/// Computed in 64 bits, so no coordinate or size can overflow it.
FIXTUREDESK_API BOOL ProbesCollide(POINT p1, int nSize1, POINT p2, int nSize2, int nSpacing);
/// As ProbesCollide; on a collision *pRoom is the distance less half the second size and the
/// spacing, at least 0.
FIXTUREDESK_API BOOL ProbeRoom(POINT p1, int nSize1, POINT p2, int nSize2, int nSpacing, int* pRoom);

/// What a rule match reports beside its level.
struct TP_MATCH {
  BYTE bBackup = 0;
  BYTE bNotFirst = 0;
  BYTE bForced = 0;
  int nForceKind = 0;
  int nNailTypes = 0;
};

class FIXTUREDESK_API CFunction_SelectTestPt : public CThreadFunctionModule {
public:
  /// Pad item-data bits of "Initialize PAD".
  static constexpr int SIGN_PART_MASK = 0x3ffffff;
  static constexpr int SIGN_ALL_TP_PIN = 0x4000000;
  static constexpr int SIGN_SINGLE_PIN_NET = 0x10000000;
  static constexpr int SIGN_FORCED = 0x20000000;
  static constexpr int SIGN_TP_ATTRIBUTE = 0x40000000;
  static constexpr int SIGN_COVERED = static_cast<int>(0x80000000u);

  CFunction_SelectTestPt();
  ~CFunction_SelectTestPt() override;
  CFunction_SelectTestPt(const CFunction_SelectTestPt&) = delete;
  CFunction_SelectTestPt& operator=(const CFunction_SelectTestPt&) = delete;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  /// The weight by which "Optimize" orders its conflict records: here the record's count.
  virtual int GetConflictWeight(const TP_CONFLICT* pConflict);

  /// Reads a rule file through a rule set the factory makes; FALSE (rules unchanged) when it
  /// cannot be read whole.
  static BOOL LoadRuleFile(const CString& sPath, ISelectTestPtRules* pRules, ICreateGraphicObj* pFactory);
  /// Builds the run tables; always true.
  bool PrepareRun(IFunctionModuleInfo* pInfo, ISelectTestPtRules* pRules);
  /// The stages in order, then the records freed and "Done".
  void SelectTestPoints();

  void InitializePads(CPtrArray& working, CPtrArray& setAside, BOOL bSelectSecondTime);
  void InitializeProbes(CPtrArray& working, CPtrArray& setAside, BOOL bSelectSecondTime);
  static void FreeNets(CPtrArray& nets);
  /// Removes the test point of every pad of the side's positive logic layers; with
  /// bAlsoProbesAndMap the side's probe list and wiring map follow.
  static void ClearSideTestPoints(IPhysicLayer* pLayer, BOOL bAlsoProbesAndMap);

  // Rule matching.
  int MatchRules(IPad* pPad, BOOL bTop, TP_MATCH* pMatch);
  BOOL RuleMatchesPad(IPad* pPad, BOOL bTop, const SELECT_TP_RULE* pRule);
  BOOL RuleMatchesPart(IPart* pPart, int nPart, const SELECT_TP_RULE* pRule);
  bool GetForceKind(IPad* pPad, int* pKind) const;
  BOOL IsExcludedDCode(int nDCode, BOOL bTop) const;
  BOOL IsRoundDCode(int nDCode, BOOL bTop) const;
  static BOOL IsSmdFootPad(IPad* pPad);
  int GetNetWanted(int nNet) const;

  // Probe fitting.
  bool IsNailTypeAllowed(int nMask, int nNailType) const;
  BOOL IsClearOfParts(const POINT& pos, BOOL bTop, IPart* pOwn, int nLowSpacing, int nTallSpacing, int* pLowBlocked);
  BOOL IsClearOfBoardEdge(const POINT& pos, int nSpacing) const;
  void FindProbes(int nPadSize, int nHoleSize, BOOL bDrilled, int nUse, const POINT& pos, BOOL bTop, IPart* pPart,
                  int nNailTypes, CArray<int, int>& probes, int* pBlocking);
  void SetCandidateProbe(TP_CAND* pCand, int i);
  void ApplySmdOffsets(CPtrArray& working);

  // "Begin select" and "First select".
  void BeginSelect(CPtrArray& nets);
  void SortNetCandidates(TP_NET* pNet);
  int GetNailTypeOf(BOOL bSmd, int nColumn);
  void FirstSelect(CPtrArray& nets);
  static void SetCandidateSelected(TP_NET* pNet, int nIndex, BOOL bSelect);
  void SortNetsByCandidates(CPtrArray& nets);
  void InitNetSelection(TP_NET* pNet);
  int ResolveNetConflicts(CPtrArray& work, CByteArray& hold, int nPos);
  static void DropSettled(CPtrArray& work, CByteArray& hold);
  BOOL GetConflictRoom(TP_CAND* pCand, int nIndex, const CPtrArray& work, const CByteArray& hold, int nPos, int* pRoom);
  int FindFreeCandidate(TP_CAND* pCand, int nIndex, int nRoom, const CPtrArray& work, const CByteArray& hold, int nPos,
                        BOOL* pFree);
  /// How many sweeps the last "First select" made.
  int GetSweepCount() const { return m_nSweeps; }

  // "Optimize".
  void Optimize(CPtrArray& nets);
  /// The selected candidates of the nets with their nets and indices; without bAll, those the
  /// probe assignment took up as Backup TPs are left out.
  static void CollectSelected(const CPtrArray& nets, CPtrArray& cands, CPtrArray& candNets, CArray<int, int>& indices,
                              BOOL bAll);
  /// With nReach at least the largest reach of any two probes of the list, the collisions are
  /// found through a grid; below 0, by testing every pair.
  static int BuildConflictGroups(const CPtrArray& cands, const CPtrArray& candNets, const CArray<int, int>& indices,
                                 CPtrArray& groups, long long nReach = -1);
  void SortConflictGroups(CPtrArray& groups);
  BOOL RunPass(CPtrArray& groups, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor, int nLevelFloor);
  BOOL TryImprove(TP_CONFLICT* pConflict, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor, int nLevelFloor,
                  TP_CHOICE* pChoice, BOOL* pMoved);
  BOOL FindBestPlace(const CPtrArray& cands, const CPtrArray& selected, const TP_CAND* pExcluded, BOOL bLevelFloor,
                     BOOL bTolerance, int nLevelFloor, int nLevel0, int nType0, TP_CHOICE* pChoice);
  BOOL IsBetterChoice(const TP_CHOICE& a, const TP_CHOICE& b) const;
  /// On a failed fit *ppFailedAt is the entry of selected that stopped it.
  BOOL FitProbe(const TP_CAND* pCand, const CPtrArray& selected, const TP_CAND* pExcluded, TP_CHOICE* pChoice,
                const TP_CAND** ppFailedAt, BOOL bStepAll);
  BOOL NextSmallerProbe(const TP_CAND* pCand, int* pProbe, int* pSize, int* pSpacing, int* pNailType);
  BOOL CountGroupConflicts(const TP_CAND* pCand, const CPtrArray& groups, int* pCount);
  void MoveToChoice(TP_NET* pNet, int nIndex, const TP_CHOICE& choice);
  static void RemoveSelectedCand(CPtrArray& selected, const TP_CAND* pCand);
  /// How many passes the last "Optimize" ran, and how many cycles.
  int GetPassCount() const { return m_nPasses; }
  int GetCycleCount() const { return m_nCycles; }

  // Removal for no access, backups and probe enlargement.
  BOOL RemoveForNoAccess(CPtrArray& groups, CPtrArray& selected);
  void CountPartsPerNet(CArray<int, int>& parts);
  BOOL SelectReplacement(TP_NET* pNet);
  void AddBackupTestPoints(CPtrArray& nets, CPtrArray& selected);
  void EnlargeProbes(CPtrArray& nets, const CPtrArray& selected);
  BOOL FindAdjacentProbe(const TP_CAND* pCand, BOOL bUp, int* pProbe, int* pSize, int* pSpacing, int* pNailType);
  BOOL CollidesWithSelected(const TP_CAND* pCand, const CPtrArray& selected);

  // "Set test point" and the four-wire report.
  void SetTestPoints(CPtrArray& nets);
  void MarkNetTestPoints(TP_NET* pNet);
  IPad* FindPinPad(const CString& sName, IPhysicLayer** ppLayer);
  void OptimizeDipBackups(CPtrArray& nets);
  void OptimizeNetDipBackups(TP_NET* pNet, const CPtrArray& selected);
  BOOL EnlargeDipBackupProbe(TP_CAND* pCand, const CPtrArray& selected);
  /// A backup test point of a through-hole part pin with a nail of type 3, which may take a bigger one.
  static bool IsDipBackupToEnlarge(const TP_CAND* pCand);
  void UpdateProbes(CPtrArray& nets);
  static void StoreProbeColumns(TP_NET* pNet);
  static void UpdateProbeNumbers(IPhysicLayer* pLayer);
  void ReportFourWireErrors(CPtrArray& nets);
  static bool GetNetTestPosition(TP_NET* pNet, POINT* pOut);
  /// The four-wire report's text, CR LF line ends.
  void WriteFourWireReport(const CPtrArray& nets, COutputText& out);

  /// The backup lines are written only while this is not 0.
  int m_bReportBackupFail = 1;

protected:
  /// While set, the stages find colliding probes through grids of the candidates near each one;
  /// cleared, every search walks its whole list, the plain form the grids must agree with.
  BOOL m_bProbeGrids = TRUE;

  /// Shows the rule dialog for the run; IDOK runs with the rules as they then are.
  virtual INT_PTR ShowRuleDialog(ISelectTestPtRules* pRules);
  /// The testability report that follows every completed run; nothing until it is built.
  virtual void RunTestabilityReport(IFunctionModuleInfo* pInfo);

  IFunctionModuleInfo* m_pRunInfo = nullptr;
  IIctGraphicData* m_pGraphicData = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  IPartManager* m_pPartManager = nullptr;
  IPartClassTable* m_pPartClassTable = nullptr;
  IProgressBar* m_pProgress = nullptr;
  ICreateGraphicObj* m_pCreateObj = nullptr;
  IPhysicLayer* m_pTopLayer = nullptr;
  IPhysicLayer* m_pBotLayer = nullptr;
  ISelectTestPtRules* m_pRules = nullptr;
  CQvRef<IDraw> m_pDraw;

  // Run tables.
  CQvRef<ISurface> m_pBoardOutline;
  CByteArray m_abTopNoDCode;
  CByteArray m_abBotNoDCode;
  CByteArray m_abTopRoundDCode;
  CByteArray m_abBotRoundDCode;
  CStringArray m_asPartPackage;
  CByteArray m_abNoNailType;
  CArray<int, int> m_anNetWanted;
  CPtrArray m_apFourWirePins;   ///< CStringArray* by net, owned
  CPtrArray m_aFourWireFailed;  ///< TP_NET*, not owned
  CPtrArray m_apParts;
  CArray<RECT, const RECT&> m_arcParts;
  std::vector<CQvRef<ISurface>> m_partOutlines;  ///< by part; empty where a part has no outline
  CByteArray m_abPartSide;
  CByteArray m_abPartTall;
  /// The SMD offsets of this run: off when the rule set's table is not well formed.
  BOOL m_bApplySmdOffset = FALSE;

  // What the probe assignment reuses of the run preparation and of "Optimize".
  void FetchServices(IFunctionModuleInfo* pInfo);
  void BuildNoNailTypes();
  void BuildPartTables();
  void BuildPartIndex();
  void StepProgress(int nStep, int& nCounter);
  void FreeGroups(CPtrArray& groups);
  void DeleteGroup(CPtrArray& groups, INT_PTR i);
  /// While set, the conflict records' candidates for CountGroupConflicts.
  std::unique_ptr<CProbeGrid> m_pConflictGrid;
  /// While set, the selected list for the probe searches of the later stages.
  std::unique_ptr<CProbeGrid> m_pPlacedGrid;
  /// The largest reach of two probes of the nets' candidates: from the probe types "Initialize
  /// probe" gave the candidates of this run, without walking them again; from the candidates
  /// themselves when that stage has not run since the services were fetched.
  long long ProbeReachOf(const CPtrArray& nets) const;
  /// A probe type as the later stages read it.
  struct PROBE_SPEC {
    int nSize = 0;
    int nSpacing = 0;
    int nTypeNo = 0;
    BYTE bFound = 0;
    BYTE bLooked = 0;
  };
  /// The database's probe type; null when it has none. While m_bKeepProbeSpecs is set (the
  /// database does not change while "Optimize" runs), each type is asked of the database once.
  const PROBE_SPEC* ProbeSpec(int nRow, int nColumn);
  /// Starts or ends keeping the probe types looked up; either way the kept ones are dropped.
  void KeepProbeSpecs(bool bKeep);

private:
  void ReadBoardOutline(ILayerList* pLayers);
  void SortRulesByLevel(ISelectTestPtRules* pRules);
  void BuildNoDCodes(const CArray<int, int>& dcodes, IPhysicLayer* pLayer, CByteArray& flags) const;
  void BuildRoundDCodes(IPhysicLayer* pLayer, CByteArray& flags);
  void BuildPartPackages();
  void BuildNetWanted();
  void BuildFourWireLists();
  void AddFourWirePin(int nNet, const CString& sText);
  void FreeFourWireLists();
  void ReleasePartOutlines();
  void BuildEdgeIndex();
  void BuildRuleNetFlags(ISelectTestPtRules* pRules);
  static void ClearRuleNetFlags(ISelectTestPtRules* pRules);
  void CheckSmdOffsetTable();
  void EndRun(ISelectTestPtRules* pRules);
  int NetCount() const;
  bool IsNetInRange(int nNet) const;
  /// The part at that index of the part list; null outside it.
  IPart* PartAt(int nPart) const;

  // "Initialize PAD".
  void MarkForcedPins(int nSign, CByteArray& forcedNets);
  bool MarkForcedPin(int nList, IPart* pPart, int nPin, int nSign, CByteArray& forcedNets, CHoleCentres sides[2]);
  void FindNetsWithoutPart(CByteArray& skip);
  void CollectLayerPads(IPhysicLayer* pLayer, BOOL bTop, CPtrArray& out);
  void MakeSideCandidates(const CPtrArray& netPads, BOOL bTop, CPtrArray& cands, BOOL bNeeded);
  TP_CAND* NewCandidate(IPad* pPad, BOOL bTop) const;
  bool FitsSide(const SELECT_TP_RULE* pRule, BOOL bTop) const;
  void FindBackupRule(int nMatched, IPad* pPad, BOOL bTop, TP_MATCH* pMatch);
  int FindNailTypeRule(int nMatched, IPad* pPad, BOOL bTop);
  bool PinPadPassesPartTest(IPad* pPad, const SELECT_TP_RULE* pRule);
  void ForceFailed(const CString& sName);

  // "Initialize probe".
  void MarkProbedPads(IProbeList* pList);
  void FindCandidateProbes(CPtrArray& cands);
  bool KeepProbe(TP_CAND* pCand);
  void FindPadProbes(TP_CAND* pCand, int* pBlocking);
  int PadSize(IPad* pPad, BOOL bTop);
  bool HitsPart(int i, const POINT& pos, int nSpacing);

  // Steps of the later stages.
  CString NetName(int nNet) const;
  CString Length(long long nValue) const;
  IPhysicLayer* CandLayer(const TP_CAND* pCand) const;
  void RefitSurvivors(const CPtrArray& groups, const CByteArray& done, const CPtrArray& selected);
  void ResolveNewBackups(CPtrArray& backups, CPtrArray& backupNets, CArray<int, int>& backupIndices,
                         CArray<int, int>& dropped);
  void WriteTestPoints(TP_NET* pNet);
  void ReportShortNet(TP_NET* pNet);
  void KeepSmdSide(TP_NET* pNet, const TP_CAND* pSmd);
  void RepeatPass(CPtrArray& groups, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor, int nLevelFloor);
  /// The first sweep of a pass: drops the records whose candidates no longer collide.
  BOOL DropSettledGroups(CPtrArray& groups, int nStep);
  /// The second sweep of a pass: moves or shrinks the probes of the records.
  BOOL ImproveGroups(CPtrArray& groups, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor, int nLevelFloor,
                     int nStep);
  void DropGroup(CHoledList& groups, TP_CONFLICT* pConflict, INT_PTR i);
  void AddPlaced(CPtrArray& selected, TP_CAND* pCand);
  void RemovePlaced(CPtrArray& selected, const TP_CAND* pCand);
  /// The entries of selected that may collide with a probe at pt, in their order: those of the
  /// side the grid of selected finds near pt while there is one, else all.
  const std::vector<TP_CAND*>& PlacedNear(const POINT& pt, BYTE bTop, const CPtrArray& selected);
  void FindNoAccessNeighbours(const CPtrArray& groups, std::vector<std::vector<int>>& neighbours) const;

  /// The nearby candidates of "First select" while it runs; the conflict search scans the work
  /// list without it.
  const CConflictIndex* m_pConflictIndex = nullptr;
  /// While "Optimize" runs: the largest reach of two probes.
  long long m_nProbeReach = -1;
  std::vector<TP_CAND*> m_near;
  int m_nSweeps = 0;
  int m_nPasses = 0;
  int m_nCycles = 0;

  /// The probe types "Initialize probe" gave out in this run (by row, a flag per column) and the
  /// largest probe size and spacing its candidates took; bKnown once the stage has run.
  struct PROBE_TYPES_GIVEN {
    std::vector<BYTE> columns[2];
    int nSize = 0;
    int nSpacing = 0;
    bool bKnown = false;
  };
  void NoteProbeTypes(const TP_CAND* pCand);
  PROBE_TYPES_GIVEN m_typesGiven;
  bool m_bKeepProbeSpecs = false;
  std::vector<PROBE_SPEC> m_probeSpecs[2];
  PROBE_SPEC m_lookedUp;

  std::unique_ptr<CRectGrid> m_pPartIndex;
  std::unique_ptr<CRectGrid> m_pEdgeIndex;
  /// The spacings the two grids were built for; a wider one falls back to a scan.
  long long m_nPartReach = 0;
  long long m_nEdgeReach = 0;
};
