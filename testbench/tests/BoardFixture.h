// The small in-memory board of the library's tests, and the helpers that add to it.
//
// Layers: Top and Bottom (aperture 10, a round pad of 1000 units; one positive logic layer
// each), 12 nets. Parts in manager order:
//   0 R1   through-hole resistor, value "10K": pins 1 and 2 on Top at (10000,10000) and
//          (20000,10000), nets 1 and 2, each with a hole of 3000 and a Bottom pad at the same
//          hole centre;
//   1 U1   SMD IC without value texts: pins 1 to 5 on Top at x = 40000 + 5000 * (value - 1),
//          y = 10000, nets 2 to 6; pin 5 is named "EN";
//   2 TP1  TEST POINT class, one holed pin on Top at (90000,10000) in net 3, a Bottom pad at the
//          same hole centre.
// Free pads: net 7 a single SMD pad on Top at (120000,10000); net 8 a via (holed pads on Top and
// Bottom at (130000,10000)). Nets 0, 9, 10 and 11 have no pad.
#pragma once

#include <base/WinTypes.h>

class IIctGraphicData;
class IIctPhysicLayer;
class IPad;
class IPart;

class CTestBoard {
public:
  static constexpr int NET_COUNT = 12;
  static constexpr int HOLE = 3000;

  CTestBoard();
  ~CTestBoard();
  CTestBoard(const CTestBoard&) = delete;
  CTestBoard& operator=(const CTestBoard&) = delete;

  IIctGraphicData* Root() const { return m_pRoot; }
  /// A pad of aperture 10 in the layer's first logic layer; a hole of nHole at its centre.
  static IPad* AddPad(IIctPhysicLayer* pLayer, POINT pt, int nNet, int nHole = 0);
  /// A new part at the end of the manager, of the given class.
  IPart* AddPart(const char* pszName, int nClass);
  /// A pin on the layer; its index.
  static int AddPin(IPart* pPart, IPad* pPad, int nValue, IIctPhysicLayer* pLayer, const char* pszName = nullptr);
  static void SetValue(IPart* pPart, const char* pszValue);
  /// A test point at the pad's centre with the test-point kind.
  static void SetTestPoint(IPad* pPad, int nKind);
  /// A probe-database entry of that nail type.
  void AddProbeType(int nRow, int nColumn, int nNailType);
  /// A test probe of the side's list standing on the pad.
  static void AddProbe(IIctPhysicLayer* pSide, IPad* pPad, int nRow, int nColumn);
  /// Item data of every pad of both sides.
  void ResetItemData(int nValue);

  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  IPart* m_pR1 = nullptr;
  IPad* m_pR1Top[2] = {nullptr, nullptr};
  IPad* m_pR1Bottom[2] = {nullptr, nullptr};
  IPart* m_pU1 = nullptr;
  IPad* m_pU1Pins[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  IPart* m_pTP1 = nullptr;
  IPad* m_pTP1Pin = nullptr;
  IPad* m_pTP1Bottom = nullptr;
  IPad* m_pSingle = nullptr;
  IPad* m_pViaTop = nullptr;
  IPad* m_pViaBottom = nullptr;

private:
  IIctPhysicLayer* AddSide(int nType);
};
