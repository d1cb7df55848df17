// CProbeSpacingChecker: whether a probe of one type may stand at a position on one side of the
// board: probe-probe spacing to the side's probes and their step-unit copies, probe-component
// spacing to the candidate components and their pin pads, and for press-bar pins the bodies of
// the listed components on the other side. Also the reader of the press-bar component list.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

#include <map>
#include <memory>

#include "NailsmithExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class IDraw;
class IGraphicData;
class IIctPhysicLayer;
class ILayer;
class ILayerList;
class IPart;
class IPartManager;
class IProbeDB;
class IProbeList;
struct PROBE_TYPE_ENTRY;

class CProbeIndex;
class CRectGrid;

class NAILSMITH_API CProbeSpacingChecker {
public:
  /// Reads the sides, their probe lists, the candidate components and the press-bar list (its
  /// message, if any, is shown now). Pointers into the document are neither added to nor
  /// released.
  CProbeSpacingChecker(IGraphicData* pGraphicData, ICreateGraphicObj* pFactory, BOOL bSkipOnePinTestPoints,
                       BOOL bSkipMechanical, int nAssistPadClearance, BOOL bSkipDrilledParts);
  virtual ~CProbeSpacingChecker();
  CProbeSpacingChecker(const CProbeSpacingChecker&) = delete;
  CProbeSpacingChecker& operator=(const CProbeSpacingChecker&) = delete;

  /// The probe test, then the component test; m_bProbeFailed says which one failed.
  BOOL CheckPosition(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop, BOOL bCollectAll);
  BOOL CheckProbes(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop);
  /// Probe checks go to pIndex, kept in step with the probe lists by the caller (a run of
  /// placements shares one); by default the checker reads the lists probe by probe.
  void UseProbeIndex(CProbeIndex* pIndex);
  /// Fills m_aHitNames, m_bHitSmdPart and m_bHitDrilledPart.
  BOOL CheckComponents(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop, BOOL bCollectAll);

  ILayerList* m_pLayerList = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  IGraphicData* m_pGraphicData = nullptr;
  IIctPhysicLayer* m_pTopLayer = nullptr;
  IIctPhysicLayer* m_pBotLayer = nullptr;
  IProbeList* m_pTopProbes = nullptr;
  IProbeList* m_pBotProbes = nullptr;
  CArray<int, int> m_aPressBarEntries;
  CQvRef<IDraw> m_pDraw;
  BOOL m_bProbeFailed = FALSE;
  BOOL m_bCollectAll = FALSE;
  BOOL m_bHitSmdPart = FALSE;
  BOOL m_bHitDrilledPart = FALSE;
  CStringArray m_aHitNames;
  BOOL m_bSkipOnePinTestPoints = FALSE;
  BOOL m_bSkipMechanical = FALSE;
  BOOL m_bSkipDrilledParts = FALSE;
  int m_nAssistPadClearance = 0;
  CPtrArray m_aParts;

private:
  // What one component test needs of the probe type.
  struct COMPONENT_RULE {
    int nLowSpacing;
    int nHighSpacing;
    int nPadClearance;
    int nBarWidth;
    bool bPressBar;
  };

  void CollectParts(IPartManager* pParts);
  BOOL CheckProbesAt(int nKind, int nType, const POINT& pos, BOOL bTop);
  BOOL CheckComponentsAt(const COMPONENT_RULE& rule, const POINT& pos, BOOL bTop);
  BOOL CheckComponentsOnLayer(const COMPONENT_RULE& rule, IIctPhysicLayer* pLayer, const POINT& pos);
  BOOL TestPart(const COMPONENT_RULE& rule, IPart* pPart, const POINT& pos);
  BOOL TestPins(const COMPONENT_RULE& rule, IPart* pPart, const POINT& pos, bool& bHit);
  BOOL PressBarPass(const COMPONENT_RULE& rule, IIctPhysicLayer* pLayer, const POINT& pos);
  BOOL TestPressBarPart(const COMPONENT_RULE& rule, IPart* pPart, const POINT& pos);
  void MarkHit(IPart* pPart);
  IIctPhysicLayer* Side(BOOL bTop) const;
  IProbeList* Probes(BOOL bTop) const;
  CRectGrid& IndexFor(IIctPhysicLayer* pLayer);

  IPartManager* m_pPartManager = nullptr;
  int m_nHeightThreshold = 0;
  std::map<IIctPhysicLayer*, std::unique_ptr<CRectGrid>> m_indexes;
  std::unique_ptr<CProbeIndex> m_pOwnProbeIndex;
  CProbeIndex* m_pProbeIndex = nullptr;
};

/// TRUE when a point, given relative to a pad's centre, lies outside the pad's aperture grown
/// by the clearance (corners of a non-round aperture rounded with half the clearance).
NAILSMITH_API BOOL IsClearOfPad(POINT ptOffset, IDCodeManager* pDCodes, int nDCode, int nClearance);

/// Appends the entries of a press-bar component list: a part index, or for "A&B" A's index in
/// the low 16 bits and B's index + 1 in the high 16. FALSE, after a message naming the unknown
/// tokens, when a token names no component; FALSE when no entry results.
NAILSMITH_API BOOL ParsePressBarPartList(const CString& sList, CArray<int, int>& aEntries, IPartManager* pParts);

/// One token of the list; FALSE when an exact name or a name of a pair names no component, or
/// when a pair's first index does not fit 16 bits.
NAILSMITH_API BOOL AddPartsByName(CString sToken, CArray<int, int>& aEntries, IPartManager* pParts);
