// The three searches of the "FindGraphic" command. Each writes one output-pane line per object
// found, each line pointing at its object, then an empty line, "Found: %d" and asks the pane to
// show the first object. The board is only read.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

#include "find/FindCriteria.h"

class IFeature;
class IGraphicFeature;
class IIctGraphicData;
class IIctPhysicLayer;
class ILayer;
class IOutputWnd;
class IPart;
class IPhysicLayer;
class IProbe;
class IUnitInfo;

class CFindSearch {
public:
  /// pUnitInfo may be null: coordinates are then written in board units.
  CFindSearch(IIctGraphicData* pRoot, IOutputWnd* pOutput, IUnitInfo* pUnitInfo);

  /// Each returns the number of results the summary counts.
  int FindParts(const FIND_PART_CRITERIA& c);
  int FindNets(const FIND_NET_CRITERIA& c);
  int FindProbes(const FIND_PROBE_CRITERIA& c);

  /// The net of a name, else of a number text within the board's nets; -1 for none.
  static int ResolveNet(IIctGraphicData* pRoot, const CString& sNet);
  /// The net of the first map point of that number with an owner, Top side first; -1 for none.
  static int ResolveNail(IIctGraphicData* pRoot, int nNail);

private:
  struct PROBE_RESULT {
    IFeature* pObject;
    ILayer* pLayer;
    int nNail;  // -1: found without a nail number
  };

  int FindByName(const FIND_PART_CRITERIA& c);
  std::vector<IPart*> NamedParts(const CString& sName, int nMount);
  int WritePinsOf(IPart* pPart, const CString& sPin);
  int WritePinsOnNet(int nNet);
  std::vector<IPart*> ListedParts(const FIND_PART_CRITERIA& c);
  void WritePart(IPart* pPart);
  void WritePin(IPart* pPart, int nPin, const CString& sPinText);

  void CollectByNails(const FIND_PROBE_CRITERIA& c, IIctPhysicLayer* pSide, std::vector<PROBE_RESULT>& results);
  void CollectBelow(const FIND_PROBE_CRITERIA& c, int nNet, IIctPhysicLayer* pSide, std::vector<PROBE_RESULT>& results);
  void CollectProbes(const FIND_PROBE_CRITERIA& c, int nNet, IIctPhysicLayer* pSide,
                     std::vector<PROBE_RESULT>& results);
  void CollectNails(const FIND_PROBE_CRITERIA& c, int nNet, IIctPhysicLayer* pSide, std::vector<PROBE_RESULT>& results);
  void CollectLayerFeatures(const FIND_PROBE_CRITERIA& c, int nNet, IPhysicLayer* pLayer, BOOL bStrokes,
                            std::vector<PROBE_RESULT>& results);
  void CollectCurrentLayer(const FIND_PROBE_CRITERIA& c, int nNet, std::vector<PROBE_RESULT>& results);
  BOOL Passes(const FIND_PROBE_CRITERIA& c, int nNet, IFeature* pPad, IProbe* pProbe, IPhysicLayer* pLayer);
  void WriteProbeResult(int k, const PROBE_RESULT& r);

  CString Coord(LONG n);
  CString XY(const POINT& pt);
  void Summary(int nCount);

  IIctGraphicData* m_pRoot;
  IOutputWnd* m_pOutput;
  IUnitInfo* m_pUnitInfo;
};
