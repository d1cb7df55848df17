// The records the Unidat reader keeps between reading the chosen board and panel and building
// them: graphic blocks, pad instances, components, pin groups, vias, needles, drillings, pad
// shapes, packages and panel placements. Lengths and coordinates are board units.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/NamePool.h"

class IPart;

struct UNIDAT_CIRCLE {
  POINT centre{0, 0};
  LONG nRadius = 0;
  CString sLayer;
};

struct UNIDAT_POLYGON {
  std::vector<POINT> outline;
  CString sLayer;
  /// What the outline was built from: the circles (with the first one's radius) and the rest.
  int nSourceCircles = 0;
  int nSourceOthers = 0;
  LONG nFirstCircleRadius = 0;
};

struct UNIDAT_POLYLINE {
  std::vector<POINT> points;
  LONG nWidth = 0;
  CString sLayer;
};

struct UNIDAT_ARC {
  POINT centre{0, 0};
  LONG nRadius = 0;
  double dStart = 0.0;
  double dSweep = 0.0;
  LONG nWidth = 0;
  CString sLayer;
};

struct UNIDAT_TEXT {
  POINT pos{0, 0};
  LONG nHeight = 0;
  BYTE nHorz = 0;
  BYTE nVert = 0;
  CString sText;
  int nAngle = 0;
  CString sLayer;
};

struct UNIDAT_GRAPHIC_BLOCK {
  std::vector<UNIDAT_CIRCLE> circles;
  std::vector<UNIDAT_POLYGON> polygons;
  std::vector<UNIDAT_POLYLINE> polylines;
  std::vector<UNIDAT_ARC> arcs;
  std::vector<UNIDAT_TEXT> texts;

  bool IsEmpty() const {
    return circles.empty() && polygons.empty() && polylines.empty() && arcs.empty() && texts.empty();
  }
};

/// Where a component puts the drawings of its package.
struct UNIDAT_PLACE {
  POINT offset{0, 0};
  int nAngle = 0;
  BOOL bMirror = FALSE;
};

/// A pad of a pin, via, fiducial or needle. Its names are ids of the reader's name pool: a
/// board holds many such pads, and small records keep its memory (and first touches) low.
struct UNIDAT_PAD_INSTANCE {
  POINT pos{0, 0};
  int nNet = 0;
  int nTopShape = 0;
  int nTopAngle = 0;
  int nBottomShape = 0;
  int nBottomAngle = 0;
  LONG nHoleSize = 0;
  int nDrillShape = 0;
};

struct UNIDAT_PIN {
  int nGroup = -1;
  int nNumber = 0;
  /// The pin's name in the name pool.
  int nName = 0;
  UNIDAT_PAD_INSTANCE pad;
};

/// The pins of one component name: nCount pins of the block's pin list, listed in file order
/// from nFirst of its pin order once the board is built.
struct UNIDAT_PIN_GROUP {
  CString sComponent;
  int nCount = 0;
  int nFirst = 0;
  BOOL bHasComponent = FALSE;
};

struct UNIDAT_COMPONENT {
  POINT pos{0, 0};
  BOOL bTop = TRUE;
  int nAngle = 0;
  CString sName;
  CString sPackage;
  BOOL bIgnore = FALSE;
  int nPinGroup = -1;
};

struct UNIDAT_VIA {
  CString sFromLayer;
  CString sToLayer;
  UNIDAT_PAD_INSTANCE pad;
};

struct UNIDAT_NEEDLE {
  CString sName;
  UNIDAT_PAD_INSTANCE pad;
};

struct UNIDAT_DRILLING {
  POINT pos{0, 0};
  LONG nSize = 0;
  CString sDrillShape;
};

struct UNIDAT_PAD_SHAPE {
  CString sName;
  UNIDAT_GRAPHIC_BLOCK block;
};

struct UNIDAT_NET_GRAPHIC {
  int nNet = -1;
  UNIDAT_GRAPHIC_BLOCK block;
};

struct UNIDAT_PACKAGE {
  CString sName;
  std::vector<UNIDAT_GRAPHIC_BLOCK> outlines;
  std::vector<UNIDAT_GRAPHIC_BLOCK> dimensions;
  std::vector<IPart*> parts;
  int nAngle = 0;
  BOOL bMirror = FALSE;
};

struct UNIDAT_PLACEMENT {
  CString sBoard;
  POINT pos{0, 0};
  int nAngle = 0;
};

/// The first index of every name, for lookups that must answer the first record of a name.
class CUnidatFirstIndex {
public:
  void Add(const CString& sName, int nIndex) {
    const size_t nId = static_cast<size_t>(m_names.Intern(sName.str()));
    if (nId == m_first.size()) m_first.push_back(nIndex);
  }
  int Find(const CString& sName) const { return Find(std::string_view(sName.str())); }
  int Find(std::string_view sName) const {
    const int nId = m_names.Find(sName);
    return nId < 0 ? -1 : m_first[static_cast<size_t>(nId)];
  }

private:
  CNamePool m_names;
  std::vector<int> m_first;
};

/// Names that many records repeat (shapes, nets, pin names), each kept once under a small id;
/// id 0 is the empty name.
class CUnidatNamePool {
public:
  CUnidatNamePool() { Intern(CString()); }
  int Intern(const CString& sName) { return Intern(std::string_view(sName.str())); }
  int Intern(std::string_view sName) {
    const int nId = m_ids.Intern(sName);
    if (static_cast<size_t>(nId) == m_names.size()) m_names.emplace_back(sName);
    return nId;
  }
  /// The same for a name that one field of successive records mostly repeats: nLast, the id
  /// the field gave the record before, is tried first and then holds this name's id.
  int InternRepeated(std::string_view sName, int& nLast) {
    if (sName != std::string_view(Name(nLast).str())) nLast = Intern(sName);
    return nLast;
  }
  const CString& Name(int nId) const { return m_names[static_cast<size_t>(nId)]; }

private:
  std::deque<CString> m_names;
  CNamePool m_ids;
};

/// Everything one board or panel block holds.
/// The long lists are deques: they grow without moving what they hold into fresh memory.
struct UNIDAT_BLOCK_DATA {
  std::deque<UNIDAT_COMPONENT> components;
  std::vector<UNIDAT_PIN_GROUP> pinGroups;
  /// Every pin in file order, and their indexes grouped by pin group (made when building).
  std::deque<UNIDAT_PIN> pins;
  std::vector<int> pinOrder;
  std::vector<UNIDAT_PAD_SHAPE> padShapes;
  std::vector<UNIDAT_VIA> vias;
  std::deque<UNIDAT_NET_GRAPHIC> netGraphics;
  std::vector<UNIDAT_DRILLING> drillings;
  std::vector<UNIDAT_NEEDLE> needles;
  std::vector<UNIDAT_PACKAGE> packages;
  std::vector<UNIDAT_GRAPHIC_BLOCK> outlines;
  std::vector<UNIDAT_PLACEMENT> placements;

  CUnidatFirstIndex pinGroupIndex;
  /// Whether a component line of the name that is not ignored was read: the pins of a name
  /// whose every line is ignored make nothing.
  std::unordered_map<std::string, bool> componentPlaced;
  CUnidatFirstIndex padShapeIndex;
  CUnidatFirstIndex packageIndex;

  /// padShapeIndex's answer for a name of the reader's name pool, remembered per name id once
  /// the block is read: every pin asks again for the same few shapes.
  int PadShapeOf(int nName, const CString& sName) const {
    const size_t nId = static_cast<size_t>(nName);
    if (nId >= padShapeOfName.size()) padShapeOfName.resize(nId + 1, kNotLooked);
    int& nIndex = padShapeOfName[nId];
    if (nIndex == kNotLooked) nIndex = padShapeIndex.Find(sName);
    return nIndex;
  }

private:
  static constexpr int kNotLooked = -2;
  mutable std::vector<int> padShapeOfName;
};
