// CChangeProbesDlg: the "Change probes" dialog of the probe type change tool. It lists the probe
// types of the selection, one ticked row each (and "unprobed" for probes without a type), and
// asks for the new type: a named type of the kind (or, for SMD and hole probes, of the other of
// the two), a shape or a nail type. OK keeps only the probes of the ticked rows.
#pragma once

#include <base/Collections.h>
#include <ui/Dialog.h>

class IProbe;
class IProbeDB;

/// The probe at index i of a list of probes held as untyped pointers.
inline IProbe* ProbeAt(const CPtrArray& probes, INT_PTR i) {
  return static_cast<IProbe*>(probes[i]);
}

class CChangeProbesDlg : public CDialog {
public:
  /// pProbes: the caller's selected probes, all of kind nKind; reduced on OK.
  CChangeProbesDlg(CPtrArray* pProbes, IProbeDB* pProbeDB, int nKind);

  BOOL OnInitDialog() override;
  void OnOK() override;

  /// The kind the probes move to, -1 for none (set on OK).
  int m_nNewKind = -1;
  /// The selections of the three lists, -1 for none.
  int m_nProbeSel = -1;
  int m_nShapeSel = -1;
  int m_nSizeSel = -1;
  /// 0 Probe, 1 Shape, 2 Size.
  int m_nMode = 0;
  int m_bDifferentType = 0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  bool IsPin() const;
  bool CanChangeKind() const;
  /// The kind the "Probe:" list shows.
  int ListedKind() const;
  void FillRows();
  void FillProbeList();
  void ReadControls();
  void EnableControls();
  /// The probes whose type row is ticked.
  void KeepTickedRows();

  CPtrArray* m_pProbes;
  IProbeDB* m_pProbeDB;
  int m_nKind;
};
