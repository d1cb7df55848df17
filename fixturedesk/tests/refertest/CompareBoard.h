// A small two-sided board with a reference test job on two test layers, for the comparison and
// check stages of the reference test. Both copper layers and both test layers define the same
// apertures: 10 round 1000, 11 rectangle 2000 x 1000, 12 round 2000, 13 rectangle 2000 x 2000.
// Board nets and reference nets are named by the caller; the test layers share one name list.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IProbeDB.h>
#include <common/QvRef.h>

#include <initializer_list>

class IIctPhysicLayer;
class IMapPt;
class INetName;
class IPad;
class IPart;
class ITestFoot;
class ITestLayer;
class ITestPad;
class ITestPart;
class ITestProbe;

namespace rttest {

constexpr int kRound1000 = 10;
constexpr int kRect2000x1000 = 11;
constexpr int kRound2000 = 12;
constexpr int kSquare2000 = 13;

/// One foot of a reference test part.
struct FOOT {
  POINT pt;
  int nFootNo;
  int nNo;  // nail number, -1 for none
  int nNet;
  BOOL bOtherSide;
};

class CCompareBoard {
public:
  /// Copper layers for the sides asked for, then the two test layers.
  explicit CCompareBoard(bool bTop = true, bool bBottom = true);

  IIctGraphicData* Root() const { return m_root.Get(); }
  IIctPhysicLayer* Side(bool bTop) const { return bTop ? m_pTop : m_pBottom; }
  ITestLayer* Test(bool bTop) const { return bTop ? m_pTopTest : m_pBotTest; }
  int TestIndex(bool bTop) const;

  void SetNetName(int nNet, const char* pszName) const;
  /// Reference net names, in net-number order from 0.
  void SetRefNetNames(std::initializer_list<const char*> names) const;

  /// A pad with a test point at its centre (nKind the test-point kind, -1 for no test point).
  IPad* AddPad(bool bTop, POINT pt, int nNet, int nDCode = kRound1000, int nKind = 0) const;
  IPart* AddPart(const char* pszName, int nClass, std::initializer_list<IPad*> pins, bool bTop = true) const;
  IMapPt* AddMapPt(bool bTop, IPad* pOwner, int nNumber) const;

  ITestPad* AddTestPad(bool bTop, POINT pt, int nNo, int nNet, int nDCode = kRound1000) const;
  ITestPart* AddTestPart(bool bTop, const char* pszName, std::initializer_list<FOOT> feet,
                         int nDCode = kRound1000) const;
  ITestProbe* AddTestProbe(bool bTop, const char* pszName, POINT pt, int nSize, int nNumber) const;
  void SetProbeType(int nKind, int nIndex, const PROBE_TYPE_ENTRY& entry) const;

private:
  IIctPhysicLayer* AddCopper(int nType) const;
  ITestLayer* AddTestLayer(const char* pszName) const;

  CQvRef<IIctGraphicData> m_root;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  ITestLayer* m_pTopTest = nullptr;
  ITestLayer* m_pBotTest = nullptr;
  INetName* m_pRefNames = nullptr;
};

/// A probe type of the given size and spacings.
PROBE_TYPE_ENTRY Type(const char* pszName, int nSize, int nProbeSpacing, int nLow = 0, int nHigh = 0);

}  // namespace rttest
