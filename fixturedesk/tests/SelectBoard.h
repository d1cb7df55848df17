// The small two-sided board of the selection tests, with the probe types they fit and a text dump
// of a run's records.
//
// Apertures on both sides: 10 round 6000, 11 rectangle 6000 x 4000, 12 oblong 3000 x 5700, 13
// oblong 3000 x 6000, 14 rectangle 6000 x 6000 at 45 degrees. Every pad is open in the solder mask unless said
// otherwise. Nets 0 to 7:
//   R1  through-hole resistor, value "10K", pins on Top at (100000,100000) and (120000,100000),
//       nets 1 and 2, holes of 3000, Bottom pads R1.1b and R1.2b at the hole centres;
//   U1  SMD part on Top without value, pins (aperture 11) at (200000,100000) and
//       (210000,100000), nets 2 and 3;
//   TP1 one-pin TEST POINT part, an SMD pin on Bottom at (300000,100000), net 3;
//   V1  a via in net 2 at (400000,100000), pads on both sides;
//   V2  a via in net 3 at (500000,100000) whose Top pad is closed by the mask and whose Bottom
//       pad has a mask opening of 1000 x 1000;
//   V3  a via alone in net 4 at (600000,100000);
//   S5  a single SMD pad of aperture 12 on Top in net 5 at (650000,100000).
// Nets 6 and 7 have no pad. A rout layer outlines (0,0)-(700000,200000).
// Probe types: SMD column 0 nail type 2 for pads 2000 to 100000, column 1 nail type 1 for pads
// 5000 to 100000; hole column 0 nail type 1 for pads 5000 to 100000, column 1 nail type 2 for
// pads 2000 to 100000. Every type serves any pad, keeps 1000 (low) and 3000 (tall) from parts
// and 2000 from the board edge.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <map>
#include <string>

class CPtrArray;
class IIctGraphicData;
class IIctPhysicLayer;
class IPad;
class IPart;
struct PROBE_TYPE_ENTRY;

class CSelectBoard {
public:
  static constexpr int NET_COUNT = 8;

  CSelectBoard();
  /// The board built on an empty root, whose reference it takes over.
  explicit CSelectBoard(IIctGraphicData* pRoot);
  ~CSelectBoard();
  CSelectBoard(const CSelectBoard&) = delete;
  CSelectBoard& operator=(const CSelectBoard&) = delete;

  IIctGraphicData* Root() const { return m_pRoot; }
  /// A named pad; the name shows in the dumps.
  IPad* AddPad(IIctPhysicLayer* pLayer, const char* pszName, POINT pt, int nNet, int nDCode, int nHole = 0);
  IPart* AddPart(const char* pszName, int nClass);
  void AddPin(IPart* pPart, IPad* pPad, int nValue, IIctPhysicLayer* pLayer);
  void SetProbeType(int nRow, int nColumn, int nNailType, int nMinPad, int nMaxPad);
  /// "NET n w<wanted>" and one line per candidate, net by net.
  std::string Dump(const CPtrArray& nets) const;
  /// "name:reason" of every named pad, in name order.
  std::string Reasons() const;
  IPad* Pad(const char* pszName) const { return m_pads.at(pszName); }

  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  IPart* m_pR1 = nullptr;
  IPart* m_pU1 = nullptr;
  IPart* m_pTP1 = nullptr;

private:
  IIctPhysicLayer* AddSide(int nType);
  void AddRout();
  std::string Name(IPad* pPad) const;

  std::map<std::string, IPad*> m_pads;
};
