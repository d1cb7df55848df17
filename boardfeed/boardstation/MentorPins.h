// CMentorPinTable: what the files say about each "component-pin" name (its net, its number and
// the side it is tested from), the first statement of each kept. A board names every pin here,
// so the names share one character store and the table takes no allocation per pin.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  CMentorPinInfo& Add(std::string_view sName);
  /// The pin of that name, or nullptr.
  const CMentorPinInfo* Find(std::string_view sName) const;

private:
  struct Entry {
    size_t nOffset;
    uint32_t nLength;
    uint32_t nHash;
    CMentorPinInfo info;
  };

  static uint32_t Hash(std::string_view sName);
  /// The slot holding the name, or the free slot where it would go.
  size_t FindSlot(std::string_view sName, uint32_t nHash) const;
  void Grow();

  std::string m_chars;
  std::vector<Entry> m_entries;
  /// Entry numbers plus one (0 = free), open-addressed, kept at most half full.
  std::vector<uint32_t> m_slots;
};
