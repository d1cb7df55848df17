// CFunction_AssignProbe ("AssignProbe"): gives the test points already on the board their probe
// types without choosing test points again. Every test point of the chosen sides becomes a
// candidate of its net with the probe types that fit it, starting on the biggest; probes that
// collide with their neighbours on the same side step down to smaller types, Backup TPs first;
// test points whose probes still collide lose their probe and are reported; then the chosen types
// are written into the probes of the sides and the probe report opens. Test points, their kinds
// and their positions are never changed.
#pragma once

#include <corekit/OptionValues.h>
#include <ctime>

#include "SelectTestPt.h"

class CDownSizeSet;
class CUndoAssignProbe;

class FIXTUREDESK_API CFunction_AssignProbe : public CFunction_SelectTestPt {
public:
  /// The registry key of the options below HKEY_CURRENT_USER\Software.
  static constexpr const char* REG_KEY = "Vexa-ICT\\Fixturedesk\\AssignProbe";

  /// The defaults, then the options stored under REG_KEY.
  CFunction_AssignProbe();
  /// Stores the options under REG_KEY.
  ~CFunction_AssignProbe() override;
  CFunction_AssignProbe(const CFunction_AssignProbe&) = delete;
  CFunction_AssignProbe& operator=(const CFunction_AssignProbe&) = delete;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  /// The record's count, plus 65536 for a Backup TP, so that Backup TPs step down first.
  int GetConflictWeight(const TP_CONFLICT* pConflict) override;

  /// Binds the host's services and the rules and resets the probe types of the chosen sides;
  /// always TRUE.
  BOOL Initialize(IFunctionModuleInfo* pInfo, ISelectTestPtRules* pRules);
  /// Every probe of the side's first list that is not deleted gets the type column -1.
  static void ResetProbeTypes(IPhysicLayer* pLayer);
  /// The stages from "Initialize PAD" to "Done".
  void RunAssign();
  /// One net record per net with test points, one selected candidate per test point.
  void InitTestPoints(CPtrArray& nets);
  /// Every candidate of every net takes part.
  static void SelectAllCandidates(CPtrArray& nets);
  /// The pass without, then with Backup TPs; then the Backup TPs of through-hole pins may grow.
  void Optimize(CPtrArray& nets);
  void OptimizePass(CPtrArray& nets, BOOL bWithBackup);
  /// One sweep over the records, each recount scanning the list; TRUE when it removed a record or
  /// stepped a probe down.
  BOOL DownSizeRound(CPtrArray& conflicts, BOOL bNormal, BOOL bBackup);

  /// How many down-size sweeps the last run made, and their processor time in seconds.
  int GetDownSizeSweeps() const { return m_nDownSizeSweeps; }
  double GetDownSizeSeconds() const { return m_fDownSizeSeconds; }

  // The options, stored in the registry.
  int m_bNoUseSomeProbe = 0;
  CArray<int, int> m_aNoUseNailTypes;
  int m_bCollisionProbePart = 0;
  int m_bAnalyzePartSetup = 0;
  int m_bPriorBak = 1;

  /// The sides of the run, as the dialog chose them; not stored.
  int m_bTopSide = 1;
  int m_bBottomSide = 1;

private:
  void LoadEnvironment();
  /// Gives the undo record the chosen sides as they are before the run.
  void KeepSidesBefore(ILayerList* pLayers, CUndoAssignProbe* pUndo) const;
  void SaveEnvironment() const;
  /// Gives the candidates the index of the part whose pin their pad is, -1 for none.
  void SignCandidateParts(CPtrArray& nets);
  /// The down-size sweeps of a pass over the conflict records of the candidates, then the records
  /// left lose their probes and are reported (with Backup TPs only).
  void DownSizeListed(const CPtrArray& cands, const CPtrArray& candNets, const CArray<int, int>& indices,
                      BOOL bWithBackup);
  void DownSizeLaidOut(CDownSizeSet& set, BOOL bWithBackup);
  /// The same sweep as DownSizeRound over records laid out by position.
  BOOL DownSizeRound(CDownSizeSet& set, BOOL bNormal, BOOL bBackup);
  /// "No space, collision" at the candidate's pad; the candidate loses its probe.
  void ReportNoSpace(TP_CAND* pCand);
  /// Sorts the records by GetConflictWeight, ascending; equal weights keep their order.
  void SortByWeight(CPtrArray& conflicts);
  /// The record's new count; a record without collisions goes (null), *pChanged set.
  TP_CONFLICT* Recount(CPtrArray& conflicts, INT_PTR i, BOOL* pChanged);
  /// The progress of one walk of a sweep over that many records.
  void BeginSweep(INT_PTR nRecords, int& nStep, int& nCounter);

  /// For the life of a sweep: counts it, names it in the output and adds up its processor time.
  class CSweepClock {
  public:
    explicit CSweepClock(CFunction_AssignProbe& command);
    ~CSweepClock();
    CSweepClock(const CSweepClock&) = delete;
    CSweepClock& operator=(const CSweepClock&) = delete;

  private:
    CFunction_AssignProbe& m_command;
    std::clock_t m_start;
  };

  int m_nDownSizeSweeps = 0;
  double m_fDownSizeSeconds = 0;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
