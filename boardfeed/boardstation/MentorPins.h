// CMentorPinTable: what the files say about each "component-pin" name (its net, its number and
// the side it is tested from), the first statement of each kept. A board names every pin here,
// so the names sit in a name pool and the table takes no allocation per pin.
#pragma once

#include <string_view>
#include <vector>

#include "framework/NamePool.h"

struct CMentorPinInfo {
  /// Each value is -1 until a file gives one.
  int nNet = -1;
  int nNumber = -1;
  int nTestSide = -1;
  bool bNet = false;
  bool bNumber = false;
  bool bTestSide = false;

  void SetNet(int n) { SetFirst(nNet, bNet, n); }
  void SetNumber(int n) { SetFirst(nNumber, bNumber, n); }
  void SetTestSide(int n) { SetFirst(nTestSide, bTestSide, n); }

private:
  static void SetFirst(int& nValue, bool& bSet, int n) {
    if (bSet) return;
    nValue = n;
    bSet = true;
  }
};

class CMentorPinTable {
public:
  /// The pin of that name, added with no values when new.
  CMentorPinInfo& Add(std::string_view sName) {
    const size_t nId = static_cast<size_t>(m_names.Intern(sName));
    if (nId == m_pins.size()) m_pins.emplace_back();
    return m_pins[nId];
  }
  /// The pin of that name, or nullptr.
  const CMentorPinInfo* Find(std::string_view sName) const {
    const int nId = m_names.Find(sName);
    return nId < 0 ? nullptr : &m_pins[static_cast<size_t>(nId)];
  }

private:
  CNamePool m_names;
  std::vector<CMentorPinInfo> m_pins;
};
