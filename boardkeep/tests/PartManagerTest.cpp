// Tests of the part list: lookups that skip deleted components, sort keys and tails, class
// assignment with its test-point notice, and the list record.
#include "model/settings/PartClassTable.h"
#include "model/ict/PartManager.h"

#include "ArchiveTestUtil.h"

#include <base/Prompt.h>
#include <boardkeep/IPart.h>
#include <common/QvUnknown.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

namespace {

// A component that answers only what the list asks of it.
class CFakePart : public IQvUnknownImpl<IPart> {
public:
  // A null sValue makes GetValues fail, whereas an empty string gives a part that has values, the
  // first of them empty.
  CFakePart(const char* sName, int nPins, const char* sValue = nullptr) : m_sName(sName), m_nPins(nPins) {
    if (sValue != nullptr) m_sValue = sValue;
    m_bHasValues = sValue != nullptr;
  }
  int GetPropGroupCount() override { return 0; }
  void GetPropGroupInfo(int, PROP_GROUP*) override {}
  void GetPropRow(int, int, PROP_ROW*) override {}
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }
  CString* GetTypeName(CString* p) override { return p; }
  int GetTypeCode() override { return 5; }
  int GetFeatureClass() override { return 0; }
  int SetDeleted(BOOL b) override { return m_bDeleted = b; }
  BOOL IsDeleted() override { return m_bDeleted; }
  int SetSelected(BOOL) override { return 0; }
  int IsSelected() override { return 0; }
  void SetItemData(int) override {}
  int GetItemData() override { return 0; }
  RECT* GetRect(RECT* p, ILayer*) override { *p = m_rc; return p; }
  BOOL IsInRect(const RECT*, BOOL) override { return FALSE; }
  BOOL IsInPolygon(const POINT*, int, BOOL) override { return FALSE; }
  void CopyFrom(IFeature*) override {}
  IFeature* Clone() override { return nullptr; }
  void SetPropContext(ILayer*, IGraphicData*) override {}
  RECT* GetFrameRect(RECT* p) override { return p; }
  ISurface* UpdateOutline() override { return nullptr; }
  ISurface* GetOutline() override { return nullptr; }
  // Stores the name alone and reads nothing back. That is enough here, because the records loaded
  // below either hold no component or are refused.
  BOOL Serialize(CArchive& ar, ILayerList*, IPhysicLayer*, UINT) override {
    if (ar.IsStoring()) ar << m_sName;
    return TRUE;
  }
  // RecordDropsDeletedComponents looks for this 12 in the stored bytes, so the two must change
  // together.
  int GetVersion() override { return 12; }
  int AddPin(IFeature*, int, IPhysicLayer*) override { return -1; }
  void RemoveAllPins() override {}
  void RemovePin(int) override {}
  int GetPinCount() override { return m_nPins; }
  void SetPinValue(int, int) override {}
  IFeature* GetPin(int, int*) override { return nullptr; }
  void SetPinName(int, const char*) override {}
  CString* GetPinName(CString* p, int) override { return p; }
  IPhysicLayer* GetPinLayer(int) override { return nullptr; }
  // m_pLayer starts null, so a part left as built answers TRUE for a null layer and FALSE for a
  // real one.
  BOOL IsOnLayer(ILayer* p) override { return p == m_pLayer; }
  BOOL IsOnBottom() override { return FALSE; }
  int FindPinByName(const char*) override { return -1; }
  int FindPinByValue(int) override { return -1; }
  int FindPin(IFeature*) override { return -1; }
  void CalcRects() override {}
  void Offset(const POINT&) override {}
  POINT* GetCenter(POINT* p) override { return p; }
  void SetName(const char* s) override { m_sName = s; }
  CString* GetName(CString* p) override { *p = m_sName; return p; }
  void SetAngle(int) override {}
  int GetAngle() override { return 0; }
  void SetDecal(int) override {}
  int GetDecal() override { return -1; }
  void SetKind(int) override {}
  int GetKind() override { return 0; }
  int GetHeight() override { return 0; }
  void SetHeight(int) override {}
  CString* GetKindName(CString* p, int) override { return p; }
  int FindKindName(const CString&) override { return -1; }
  int GetPartClass() override { return m_nClass; }
  void SetPartClass(int n) override { m_nClass = n; }
  void SetValues(const CString*, int) override {}
  // A null p only asks whether there are values. Otherwise just the first string is written and
  // the rest of the caller's array stays as it was.
  BOOL GetValues(CString* p) override {
    if (!m_bHasValues) return FALSE;
    if (p != nullptr) p[0] = m_sValue;
    return TRUE;
  }
  BOOL IsTestPointPart() override { return FALSE; }
  BOOL IsSMD() override { return FALSE; }
  void SortPins() override {}
  ISurface* CreateRectOutline() override { return nullptr; }
  BOOL GetDecalPoint(POINT*) override { return FALSE; }

  ILayer* m_pLayer = nullptr;
  RECT m_rc = {0, 0, 0, 0};

private:
  CString m_sName;
  CString m_sValue;
  BOOL m_bHasValues = FALSE;
  int m_nPins;
  // Starts at -2 so that the -1 given when no prefix matches can be told from a class that was
  // never assigned.
  int m_nClass = -2;
  BOOL m_bDeleted = FALSE;
};

// The tests never release the part: it is left to the list, and the returned pointer is used only
// while the list still holds it.
CFakePart* Add(CPartManager& list, const char* sName, int nPins = 2, const char* sValue = nullptr) {
  auto* pPart = new CFakePart(sName, nPins, sValue);
  list.AddPart(pPart);
  return pPart;
}

// Goes by position through the whole list, so deleted components are included. The sort test needs
// this to find A1 at the end.
std::vector<CString> Names(CPartManager& list) {
  std::vector<CString> names;
  for (int i = 0; i < list.GetPartCount(); ++i) {
    CString s;
    names.push_back(*list.GetPart(i)->GetName(&s));
  }
  return names;
}

}  // namespace

TEST(PartManager, NameKeys) {
  // The number at the end is raised by one and padded to four digits: R7 gives 7 + 1 = 8, hence
  // R0008. A leading zero stays in front, so R05 becomes R0 followed by 0006. 9999 grows to five
  // digits. Names without letters before the number, or without a number at the end, are their own
  // key.
  const std::pair<const char*, const char*> cases[] = {
      {"R7", "R0008"}, {"R10", "R0011"}, {"R05", "R00006"}, {"C9999", "C10000"}, {"U1A", "U1A"},
      {"R", "R"},      {"10", "10"},     {"AB", "AB"},      {"R0", "R0001"},
  };
  for (const auto& c : cases) EXPECT_EQ(CPartManager::GetNameKey(c.first), c.second) << c.first;
}

TEST(PartManager, SortByNamePutsUnnamedAndDeletedLast) {
  CPartManager list;
  Add(list, "R10");
  Add(list, "?");
  Add(list, "R9");
  Add(list, "C1000");
  Add(list, "");
  Add(list, "C9999");
  Add(list, "A1")->SetDeleted(TRUE);
  CPtrArray sorted;
  // The count includes the deleted component and the two unnamed ones.
  EXPECT_EQ(list.GetSortedParts(PART_SORT_NAME, &sorted), 7);
  EXPECT_EQ(Names(list)[0], "R10");  // the list itself keeps its order
  list.Sort(PART_SORT_NAME);
  // C9999 precedes C1000 because keys compare as text: C10000 is smaller than C1001 at the fifth
  // character. "?" and the empty name keep the order in which they were added, and A1 comes last
  // although its name would sort first.
  const std::vector<CString> expected = {"C9999", "C1000", "R9", "R10", "?", "", "A1"};
  EXPECT_EQ(Names(list), expected);
  // Another key keeps unnamed components among the keyed ones: pins first, then the name.
  list.Sort(PART_SORT_PINS);
  // All seven have two pins, so the name alone decides. The empty string precedes "?", which in
  // turn precedes the letters.
  EXPECT_EQ(Names(list)[0], "");
  EXPECT_EQ(Names(list)[1], "?");
}

TEST(PartManager, LookupsSkipDeletedComponents) {
  CPartManager list;
  CFakePart* pOld = Add(list, "U1");
  CFakePart* pNew = Add(list, "U1");
  // With two live components of the same name the first position wins.
  EXPECT_EQ(list.FindPart("U1"), 0);
  pOld->SetDeleted(TRUE);
  EXPECT_EQ(list.FindPart("U1"), 1);
  // Names are compared with case.
  EXPECT_EQ(list.FindPart("u1"), -1);
  // The skip also holds for a search by pointer: the part is still in the list but is not found
  // once deleted.
  EXPECT_EQ(list.FindPartIndex(pOld), -1);
  // Still 1, because positions count deleted components too.
  EXPECT_EQ(list.FindPartIndex(pNew), 1);
  // An index from outside (a stored record, a list row) that names no component finds none.
  EXPECT_EQ(list.GetPart(1), pNew);
  EXPECT_EQ(list.GetPart(2), nullptr);
  EXPECT_EQ(list.GetPart(-1), nullptr);
}

TEST(PartManager, ClassAssignmentReportsMultiPinTestPoints) {
  CPartClassTable classes;
  PART_CLASS tp;
  tp.asPrefixes.Add("TP");
  classes.SetClass(18, &tp);
  CPartManager list;
  CFakePart* pSingle = Add(list, "TP1", 1);
  CFakePart* pOther = Add(list, "Q1", 3);
  // TP1 matches the prefix but has one pin, and Q1 has three pins but does not match, so neither
  // calls for a notice.
  list.AssignClassesByName(&classes);  // no notice
  EXPECT_EQ(pSingle->GetPartClass(), 18);
  EXPECT_EQ(pOther->GetPartClass(), -1);

  // Adds TP2 to TP61 with two pins, enough names to make the notice cut its list short.
  for (int i = 0; i < 60; ++i) {
    CString sName;
    sName.Format("TP%d", i + 2);
    Add(list, sName, 2);
  }
  // The answer has to be queued before the call that shows the message.
  vx::test::Prompts().ExpectMessage(IDOK);
  list.AssignClassesByName(&classes);
  const CString sText = vx::test::Prompts().GetShown().back().sText;
  EXPECT_EQ(sText.Left(30), "There are 2 more pins on TP:TP");
  // The names run up to TP50 and then break off with dots, so TP51 to TP61 are left out.
  EXPECT_EQ(sText.Right(9), ",TP50,...");
  EXPECT_EQ(sText.Find("TP51"), -1);
}

TEST(PartManager, RecordDropsDeletedComponents) {
  CPartManager list;
  const auto empty = StoreBytes([&](CArchive& ar) { list.Serialize(ar, nullptr, nullptr); });
  EXPECT_EQ(empty.size(), 8u);  // version and count, no element version
  ASSERT_TRUE(LoadBytes(empty, [&](CArchive& ar) { return list.Serialize(ar, nullptr, nullptr); }));

  Add(list, "R1");
  Add(list, "R2")->SetDeleted(TRUE);
  const auto bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar, nullptr, nullptr); });
  // Storing also removes the deleted component from the list itself, not just from the record.
  EXPECT_EQ(list.GetPartCount(), 1);
  // Three 32-bit numbers come first: version at byte 0, count at 4, element version at 8. The
  // checks below read the low byte of the last two, so the size must be known to suffice.
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes[4], 1);   // count
  EXPECT_EQ(bytes[8], 12);  // element version

  // A list version of 1 is refused even though the count is 0.
  EXPECT_FALSE(LoadBytes(StoreBytes([](CArchive& ar) { ar << 1 << 0; }),
                         [&](CArchive& ar) { return list.Serialize(ar, nullptr, nullptr); }));
  // The version is accepted here, but 100000 components are announced and no data follows.
  EXPECT_FALSE(LoadBytes(StoreBytes([](CArchive& ar) { ar << 0 << 100000 << 12; }),
                         [&](CArchive& ar) { return list.Serialize(ar, nullptr, nullptr); }));
  // R1 is still there, so neither refused load emptied the list.
  EXPECT_EQ(list.GetPartCount(), 1);
}
