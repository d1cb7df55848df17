// The values of a CADIF file: lengths in hundredths of a micrometre, whole numbers, scaled
// values written as (e mantissa exponent), arc centres from two points and an angle, and the
// record lists found by id with a position hint inside the id.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include <string>
#include <unordered_map>
#include <vector>

/// Board units per file unit (1/100 micrometre).
constexpr double CADIF_UNITS = UNITS_PER_MM / 1e5;

/// A length as board units: the number the text holds as a whole, scaled and rounded half away
/// from zero; false (nValue untouched) for a text that is no number or a result beyond 32 bits.
bool CadifLength(const CString& sText, LONG& nValue);

/// The integer the text holds as a whole; false for any other text and past int.
bool CadifInt(const CString& sText, int& nValue);

/// An angle in whole degrees: the number the text holds as a whole, a decimal one rounded; false
/// for any other text and past int.
bool CadifDegrees(const CString& sText, int& nValue);

/// mantissa x 10^exponent: the mantissa alone for the exponent 0 or beyond +-10. false when
/// either atom leaves the int range.
bool CadifScaled(const CString& sMantissa, const CString& sExponent, double& dValue);

enum CADIF_ARC_CENTRE { CADIF_ARC_NONE, CADIF_ARC_OK, CADIF_ARC_BAD };

/// The centre of the arc from p1 to p2 through dAngle degrees (counter-clockwise when
/// positive): NONE for the angle 0, BAD when the angle gives no centre (its half-angle tangent
/// vanishes) or the centre leaves the 32-bit range.
CADIF_ARC_CENTRE CadifArcCentre(POINT p1, POINT p2, double dAngle, POINT& centre);

/// The normalised box of a figure's first two points (a circle's or a rectangle's corners).
struct CCadifBox {
  LONG l, t, r, b;
};
CCadifBox CadifBoxOf(const std::vector<POINT>& points);

/// The 1-based position an id gives once its first nSkip characters are removed (0 when none).
int CadifIdHint(const CString& sId, int nSkip);

/// Records in file order, found by id: first at the position the id hints at, else the first
/// record of that id.
template <class T>
class CCadifList {
public:
  explicit CCadifList(int nSkip) : m_nSkip(nSkip) {}

  void Clear() {
    m_items.clear();
    m_first.clear();
  }
  T& Add(T&& record) {
    m_first.emplace(record.sId.str(), static_cast<int>(m_items.size()));
    m_items.push_back(std::move(record));
    return m_items.back();
  }
  T* Find(const CString& sId) {
    const int n = CadifIdHint(sId, m_nSkip);
    if (n >= 1 && n <= static_cast<int>(m_items.size()) && m_items[static_cast<size_t>(n - 1)].sId == sId)
      return &m_items[static_cast<size_t>(n - 1)];
    const auto it = m_first.find(sId.str());
    return it == m_first.end() ? nullptr : &m_items[static_cast<size_t>(it->second)];
  }
  int IndexOf(const CString& sId) {
    const T* pFound = Find(sId);
    return pFound == nullptr ? -1 : static_cast<int>(pFound - m_items.data());
  }
  std::vector<T>& Items() { return m_items; }
  int GetCount() const { return static_cast<int>(m_items.size()); }

private:
  int m_nSkip;
  std::vector<T> m_items;
  std::unordered_map<std::string, int> m_first;
};
