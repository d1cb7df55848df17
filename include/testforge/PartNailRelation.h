// CPartNailRelation: for one output run, links the special probes of the fixture (switch, EC and
// the like, which serve one component) to their components and to the numbers of the nails that
// wire them, and fills a net-to-nail table from the ordinary nails. The links live in the
// relation's own tables and are asked through it while it lives; the item data of the model's
// objects receives plain numbers only, so nothing in the board refers to the relation once it
// is gone.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <unordered_map>
#include <vector>

#include "TestforgeExport.h"

class IFunctionModuleInfo;
class IIctPhysicLayer;
class IOutputWnd;
class IPart;
class IPartManager;
class IProbe;
class IProbeDB;

class TESTFORGE_API CPartNailRelation {
public:
  CPartNailRelation();
  /// Reports, when reporting was asked for, every related part whose probe has no numbered nail.
  virtual ~CPartNailRelation();
  CPartNailRelation(const CPartNailRelation&) = delete;
  CPartNailRelation& operator=(const CPartNailRelation&) = delete;

  /// Relates the board's special probes, parts and nails. netNails receives, per net, the
  /// number + 1 of the last ordinary nail on it (0 for none). Item data afterwards: features of
  /// both copper layers -1 or the number of the nail they carry; probes the length of their nail
  /// list (0 for none); parts 1 when a probe is related to them, else 0.
  void Build(IFunctionModuleInfo* pInfo, CArray<int, int>& netNails, BOOL bReport);

  /// The special probe related to the part; null when none.
  IProbe* GetRelatedProbe(IPart* pPart) const;
  /// The numbers of the nails that target the probe, in map order (-1 for an unnumbered nail);
  /// null when no nail targets it.
  const std::vector<int>* GetNailList(IProbe* pProbe) const;

private:
  void CollectProbeNails(IIctPhysicLayer* pLayer, CArray<int, int>& netNails, int nNetCount);
  void RelateProbes(IIctPhysicLayer* pLayer, IProbeDB* pDatabase);
  void ReportPartsWithoutNail();

  IIctPhysicLayer* m_pTopLayer = nullptr;
  IIctPhysicLayer* m_pBottomLayer = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  IPartManager* m_pPartManager = nullptr;
  std::unordered_map<IProbe*, std::vector<int>> m_probeNails;
  std::unordered_map<IPart*, IProbe*> m_partProbes;
  /// The layer of each related probe, for the closing report.
  std::unordered_map<IProbe*, IIctPhysicLayer*> m_probeLayers;
};
