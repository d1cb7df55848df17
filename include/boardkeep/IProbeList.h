// IProbeList: the probes of one graphic layer: the test-point probes (SMD and hole pins), which
// follow the test points of the layer's pads, and the fixture probes (guide and assistant
// pins), which the probe commands place.
#pragma once

#include <base/WinTypes.h>

class CArchive;
class IPhysicLayer;
class IProbe;
class IProbeDB;
struct PROBE_TYPE_ENTRY;

class IProbeList {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Test-point probes plus fixture probes.
  virtual int GetCount() = 0;
  /// Test-point probes first, then fixture probes; no reference added.
  virtual IProbe* GetAt(int i) = 0;
  virtual int GetProbeCount() = 0;
  virtual IProbe* GetProbe(int i) = 0;
  virtual int GetProbe2Count() = 0;
  virtual IProbe* GetProbe2(int i) = 0;
  virtual BOOL HasProbes() = 0;
  virtual void RemoveAll() = 0;
  /// Extent of the probes in (or out of) the unit; FALSE when nothing counts.
  virtual BOOL CalcRect(RECT* pRect, IProbeDB* pDatabase, BOOL bInUnit) = 0;
  /// Makes the test-point probes follow the layer's test points; FALSE when the user declines
  /// removing probes of deleted test points.
  virtual BOOL SyncTestPointProbes(IPhysicLayer* pLayer, BOOL bAsk) = 0;
  /// TRUE when a probe of that type at pos keeps its spacing to every probe.
  virtual BOOL CheckSpacing(int nKind, int nTypeIndex, const POINT* pPos, BOOL bWithFixture) = 0;
  /// Kinds 0 and 1 join the test-point probes, others the fixture probes; takes the reference.
  virtual void AddProbe(IProbe* pProbe) = 0;
  /// A new fixture probe, owned by the list.
  virtual IProbe* CreateProbe(int nKind, int nTypeIndex, const POINT& pos) = 0;
  /// Removes the fixture probes of kind 2 or 3.
  virtual void RemoveKind(int nKind) = 0;
  /// Copies the fixture probes only.
  virtual void CopyFrom(IProbeList* pSource) = 0;
  virtual BOOL Serialize(CArchive& ar, IPhysicLayer* pLayer) = 0;
  /// Whether a new probe of that type at pos is too close to pOther.
  virtual BOOL IsTooClose(const PROBE_TYPE_ENTRY* pType, const POINT* pPos, IProbe* pSelf, IProbe* pOther) = 0;
  /// Index in the GetAt numbering; -1 when absent.
  virtual int FindProbe(IProbe* pProbe) = 0;

  virtual ~IProbeList() = default;
};
