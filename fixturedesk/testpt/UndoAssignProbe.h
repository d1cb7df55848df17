// CUndoAssignProbe: one probe assignment as an undo step. For each side the run worked on it keeps
// the test-point probes of the side's list, with their positions and types, and the untested
// reasons of the side's pads, as they stood before and after the run; undo and redo put one state
// or the other back. The fixture probes are not the run's and stay as they are.
#pragma once

#include <IUndo.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

class IIctPhysicLayer;
class IPad;
class IProbe;
class IProbeList;

class CUndoAssignProbe : public IQvUnknownImpl<IUndo> {
public:
  CUndoAssignProbe() = default;
  ~CUndoAssignProbe() override;

  /// Keeps the side's state before the run; a side without a probe list is passed over.
  void AddSide(IIctPhysicLayer* pLayer);
  /// Keeps every side's state after the run; true when anything differs from before.
  bool TakeAfter();

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// "Assign Probe".
  void GetDescription(CString& sText) override;

private:
  struct PROBE_STATE {
    CQvRef<IProbe> probe;
    POINT pt;
    int nTypeIndex;
    bool operator==(const PROBE_STATE& o) const;
  };
  struct PAD_STATE {
    CQvRef<IPad> pad;
    int nReason;
    char cSub;
    int nAfterReason;
    char cAfterSub;
  };
  struct SIDE {
    CQvRef<IProbeList> list;
    std::vector<PROBE_STATE> before;
    std::vector<PROBE_STATE> after;
    std::vector<PAD_STATE> pads;
  };

  static std::vector<PROBE_STATE> TestPointProbes(IProbeList* pList);
  static void RestoreProbes(IProbeList* pList, const std::vector<PROBE_STATE>& probes);
  void Apply(IFunctionModuleInfo* pInfo, bool bAfter);

  std::vector<SIDE> m_sides;
};
