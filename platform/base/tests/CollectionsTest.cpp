// The collections: array ranges and growth, list walks and edits at positions, and the fixed
// iteration order of the maps.
#include <base/Base.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Joins the elements with single spaces and none at the ends, so an empty array gives "", the text
// expected when all five elements are removed.
template <typename ARRAY>
std::string Dump(const ARRAY& a) {
  std::string out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out += (i ? " " : "") + std::to_string(a[i]);
  return out;
}

CArray<int, int> MakeArray(std::initializer_list<int> values) {
  CArray<int, int> a;
  for (int v : values) a.Add(v);
  return a;
}

// GetNext returns the element at pos and moves pos on, to null after the last one. A space follows
// every element, so the expected texts end in a space.
template <typename LIST>
std::string DumpForward(const LIST& list) {
  std::string out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out += std::string(list.GetNext(pos)) + " ";
  return out;
}

// Walks by the backward links. A list edit that mends only one direction shows up when this is
// compared with DumpForward.
template <typename LIST>
std::string DumpBackward(const LIST& list) {
  std::string out;
  for (POSITION pos = list.GetTailPosition(); pos;) out += std::string(list.GetPrev(pos)) + " ";
  return out;
}

// KEY and VALUE appear in no parameter, so they can't be deduced and callers name all three types.
// The keys come back in walk order, unsorted, because that order is what the map tests check.
template <typename MAP, typename KEY, typename VALUE>
std::vector<KEY> Keys(const MAP& map) {
  std::vector<KEY> keys;
  KEY key{};
  VALUE value{};
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

TEST(Array, InsertAtKeepsOrderAndPadsPastTheEnd) {
  CArray<int, int> a = MakeArray({1, 2, 3});
  // The arguments are index, value and count: two nines go in before the old element 1.
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Dump(a), "1 9 9 2 3");
  a.InsertAt(5, 7);
  EXPECT_EQ(Dump(a), "1 9 9 2 3 7");
  a.InsertAt(8, 4);  // two new zero elements fill the gap
  EXPECT_EQ(Dump(a), "1 9 9 2 3 7 0 0 4");

  CArray<int, int> b = MakeArray({5, 6});
  // Inserts all nine elements of a between 5 and 6, which makes eleven.
  b.InsertAt(1, &a);
  EXPECT_EQ(Dump(b), "5 1 9 9 2 3 7 0 0 4 6");
  // Takes out indices 1 to 8 and leaves 5 4 6. The array is then inserted into itself, so its
  // three elements must be taken as they were before the insertion moved them.
  b.RemoveAt(1, 8);
  b.InsertAt(0, &b);
  EXPECT_EQ(Dump(b), "5 4 6 5 4 6");
}

TEST(Array, RemoveAtRanges) {
  struct Case {
    INT_PTR index, count;
    const char* after;  // nullptr: the range is refused and the array stays as it was
  };
  // An index equal to the size is accepted with a count of 0 but refused with a count of 1. In the
  // last case 2^62 elements of 4 bytes make 2^64 bytes, which wraps to 0 in 64 bits, so the range
  // must be checked in elements and not in bytes.
  const Case cases[] = {
      {0, 1, "2 3 4 5"}, {4, 1, "1 2 3 4"}, {1, 3, "1 5"}, {0, 5, ""}, {2, 0, "1 2 3 4 5"},
      {5, 0, "1 2 3 4 5"}, {4, 2, nullptr}, {5, 1, nullptr}, {-1, 1, nullptr}, {0, -1, nullptr},
      {1, INT_PTR(1) << 62, nullptr},
  };
  for (const Case& c : cases) {
    CArray<int, int> a = MakeArray({1, 2, 3, 4, 5});
    if (c.after) {
      a.RemoveAt(c.index, c.count);
      EXPECT_EQ(Dump(a), c.after) << c.index << "," << c.count;
    } else {
      EXPECT_THROW(a.RemoveAt(c.index, c.count), std::invalid_argument) << c.index << "," << c.count;
      // A refused range must be found before anything moves, so the array is compared again after
      // the throw.
      EXPECT_EQ(Dump(a), "1 2 3 4 5");
    }
  }
}

// An array grown without setting its new elements keeps the old ones; whatever the unset ones
// held, growing again by the other ways makes new elements zero.
TEST(Array, SizeWithoutInitialisationKeepsTheOthersZeroing) {
  CArray<int, int> a;
  a.Add(4);
  a.SetSizeNoInit(64);
  // The new elements have no defined value until they are written. The sevens make stale storage
  // visible: if SetSize(3) below only raised the size again, the result could be "4 7 7".
  for (int i = 1; i < 64; ++i) a[i] = 7;
  EXPECT_EQ(a[0], 4);
  a.SetSize(1);
  a.SetSize(3);
  EXPECT_EQ(Dump(a), "4 0 0");
  a.SetSize(1);
  // Index 1 is skipped by this write and must come out zero, as must indices 1 and 2 when
  // InsertAt(3, 5) jumps the gap below.
  a.SetAtGrow(2, 9);
  EXPECT_EQ(Dump(a), "4 0 9");
  a.SetSize(1);
  a.InsertAt(3, 5);
  EXPECT_EQ(Dump(a), "4 0 0 5");
  EXPECT_THROW(a.SetSizeNoInit(-1), std::invalid_argument);
  EXPECT_EQ(a.GetSize(), 4);
  // Room made ahead changes no element and moves none while it lasts.
  a.Reserve(100);
  const int* pFirst = a.GetData();
  // Four elements and 96 more make exactly the 100 reserved, so the data pointer may not change.
  // The value i lands at index 4 + i, hence a[4] is 0 and a[99] is 95.
  for (int i = 0; i < 96; ++i) a.Add(i);
  EXPECT_EQ(a.GetData(), pFirst);
  EXPECT_EQ(a.GetSize(), 100);
  EXPECT_EQ(a[3] + a[4] + a[99], 5 + 0 + 95);
  EXPECT_THROW(a.Reserve(-1), std::invalid_argument);
}

TEST(Array, SetAtGrowAndSetSize) {
  CArray<int, int> a;
  a.SetAtGrow(3, 8);
  EXPECT_EQ(Dump(a), "0 0 0 8");
  a.SetAtGrow(1, 5);
  EXPECT_EQ(Dump(a), "0 5 0 8");
  EXPECT_THROW(a.SetAtGrow(-1, 1), std::invalid_argument);

  CArray<CString> s;
  s.Add("first");
  // Growth may move the storage while the argument still refers to s[0]. The value has to be
  // copied before the old storage is given up.
  for (int i = 1; i < 100; ++i) s.SetAtGrow(i, s[0]);  // the element copied lives in the array
  EXPECT_EQ(s[99], "first");

  a.SetSize(2);
  EXPECT_EQ(Dump(a), "0 5");
  // The second argument concerns growth only: the size becomes 4, not 32 or 36.
  a.SetSize(4, 32);
  EXPECT_EQ(Dump(a), "0 5 0 0");
  EXPECT_THROW(a.SetSize(-1), std::invalid_argument);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a.GetUpperBound(), 3);

  CArray<POINT, POINT&> pts;
  pts.SetSize(2);
  EXPECT_EQ(pts[1].x, 0);
  EXPECT_EQ(pts[1].y, 0);
  pts.RemoveAll();
  EXPECT_TRUE(pts.IsEmpty());
  // RemoveAll has to leave a null data pointer, not just a size of zero.
  EXPECT_EQ(pts.GetData(), nullptr);
}

TEST(Array, AppendAndCopyIncludingItself) {
  CDWordArray a;
  a.Add(1);
  a.Add(2);
  // Append returns the index of the first element added, here the old size 2. With itself as the
  // source, the count must be taken before the array grows.
  EXPECT_EQ(a.Append(a), 2);
  EXPECT_EQ(Dump(a), "1 2 1 2");
  CDWordArray b;
  b.Copy(a);
  // Copying an array onto itself must keep its contents, so the target can't be emptied before the
  // source is read.
  b.Copy(b);
  EXPECT_EQ(Dump(b), "1 2 1 2");

  CPtrArray ptrs;
  int x = 0;
  ptrs.Add(&x);
  EXPECT_EQ(ptrs.GetAt(0), &x);
  CStringArray names;
  names.Add("U1");
  names.InsertAt(0, "R1");
  EXPECT_EQ(names[0], "R1");
  EXPECT_EQ(names.GetCount(), 2);
}

TEST(List, WalksBothWaysAndEditsAtPositions) {
  CStringList list;
  // The position stays valid while other elements are added around it, and serves below for
  // InsertAfter and RemoveAt. It must not be used once its element is removed.
  const POSITION b = list.AddTail(CString("b"));
  list.AddHead(CString("a"));
  list.AddTail(CString("d"));
  list.InsertAfter(b, "c");
  // With a null position InsertBefore adds at the head and InsertAfter adds at the tail.
  list.InsertBefore(nullptr, "head");
  list.InsertAfter(nullptr, "tail");
  EXPECT_EQ(DumpForward(list), "head a b c d tail ");
  EXPECT_EQ(DumpBackward(list), "tail d c b a head ");
  EXPECT_EQ(list.GetCount(), 6);

  list.RemoveAt(b);
  list.SetAt(list.Find("c"), "C");
  EXPECT_EQ(list.RemoveHead(), "head");
  EXPECT_EQ(list.RemoveTail(), "tail");
  EXPECT_EQ(DumpForward(list), "a C d ");
  EXPECT_EQ(DumpBackward(list), "d C a ");
  EXPECT_EQ(list.GetHead(), "a");
  EXPECT_EQ(list.GetTail(), "d");
}

TEST(List, FindAndFindIndex) {
  CList<int, int> list;
  for (int v : {4, 7, 4, 9}) list.AddTail(v);
  const POSITION first = list.Find(4);
  // The search starts after the given position, not at it. Otherwise it would find the first 4
  // again, and a loop over all matches would never end.
  const POSITION second = list.Find(4, first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(list.Find(4, second), nullptr);
  EXPECT_EQ(list.Find(5), nullptr);
  // Indices count from zero: in 4 7 4 9 index 2 is the second 4. Index 4, one past the last, gives
  // null as a negative index does.
  EXPECT_EQ(list.FindIndex(2), second);
  EXPECT_EQ(list.GetAt(list.FindIndex(3)), 9);
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(List, CopiesOfItselfAndEmptyRemovals) {
  CStringList list;
  list.AddTail(CString("x"));
  list.AddTail(CString("y"));
  // The list is its own source, so the copying must stop at the elements present at the start. Two
  // become four here and eight after AddHead, which also keeps the order x y instead of reversing
  // it.
  list.AddTail(&list);
  list.AddHead(&list);
  EXPECT_EQ(DumpForward(list), "x y x y x y x y ");

  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_THROW(list.RemoveHead(), std::invalid_argument);
  EXPECT_THROW(list.RemoveTail(), std::invalid_argument);
  EXPECT_THROW(list.RemoveAt(nullptr), std::invalid_argument);
  // The list must work again after being emptied and after the refused removals. The backward walk
  // shows that the tail was set anew.
  list.AddTail(CString("z"));
  EXPECT_EQ(DumpBackward(list), "z ");
}

TEST(Map, HashKeyFollowsTheDocumentedRule) {
  EXPECT_EQ(HashKey<LPCTSTR>("A"), 65u);
  EXPECT_EQ(HashKey<LPCTSTR>("AB"), 65u * 33 + 66);
  EXPECT_EQ(HashKey<const CString&>(CString("AB")), 2211u);
  EXPECT_EQ(HashKey<LPCTSTR>(""), 0u);
  // Seven bytes overflow 32 bits: the arithmetic wraps.
  UINT h = 0;
  // Each step is h * 33 + byte, starting from 0, the same rule that gives 65 * 33 + 66 = 2211 for
  // "AB".
  for (char c : std::string("zzzzzzz")) h = h * 33 + static_cast<unsigned char>(c);
  EXPECT_EQ(HashKey<LPCTSTR>("zzzzzzz"), h);
  EXPECT_EQ(HashKey<int>(-1), 0xFFFFFFFFu);
  EXPECT_EQ(HashKey<WORD>(40), 40u);
  // Both halves of a 64-bit key count: 1 from the high half and 2 from the low half give 3. The
  // low half alone would give 2.
  EXPECT_EQ(HashKey<ULONGLONG>(0x100000002ull), 3u);
  int object = 0;
  // The address does not enter the hash. If it did, the walk order of pointer maps could differ
  // from run to run.
  EXPECT_EQ(HashKey<void*>(&object), 0u);
}

TEST(Map, StringKeysIterateBucketByBucketNewestFirst) {
  // Buckets of 17: "A" 65 -> 14, "D" 68 -> 0, "AB" 2211 -> 1, "U" 85 -> 0, "E" 69 -> 1,
  // "C" 67 -> 16, "BA" 66*33+65 = 2243 -> 16. Walk: bucket 0 (U, D), 1 (E, AB), 14 (A),
  // 16 (BA, C), each chain newest first.
  const std::vector<CString> expected = {"U", "D", "E", "AB", "A", "BA", "C"};
  // Keeps the first map alive while the second is built, so the second can't reuse its memory and
  // really lies at other addresses.
  std::vector<std::unique_ptr<CMapStringToString>> maps;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> clutter(round * 37, std::string(round * 100, 'x'));  // other addresses
    auto map = std::make_unique<CMapStringToString>();
    for (const char* key : {"A", "D", "AB", "U", "E", "C", "BA"}) map->SetAt(key, CString(key) + "!");
    map->SetAt("D", "again");  // an update keeps the key's place
    EXPECT_EQ((Keys<CMapStringToString, CString, CString>(*map)), expected);
    maps.push_back(std::move(map));
  }
  CString value;
  ASSERT_TRUE(maps[0]->Lookup("D", value));
  EXPECT_EQ(value, "again");
  EXPECT_EQ(maps[0]->GetCount(), 7);
}

TEST(Map, IntegerKeysAndRemovalWhileWalking) {
  // 5, 22 and 39 share bucket 5; -1 (0xFFFFFFFF), 17, 0 and 34 share bucket 0.
  CMap<int, int, int, int> map;
  for (int key : {5, 22, -1, 17, 39, 0, 34}) map[key] = key * 10;
  EXPECT_EQ((Keys<CMap<int, int, int, int>, int, int>(map)), (std::vector<int>{34, 0, 17, -1, 39, 22, 5}));

  int key = 0, value = 0;
  // GetNextAssoc has already moved pos to the next entry when it returns, so the key just read can
  // be removed without breaking the walk. Here 34, 0 and 22 go; -1 stays, as -1 % 2 is -1 and not
  // 0.
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    if (key % 2 == 0) {
      EXPECT_TRUE(map.RemoveKey(key));
    }
  }
  EXPECT_EQ((Keys<CMap<int, int, int, int>, int, int>(map)), (std::vector<int>{17, -1, 39, 5}));
  EXPECT_FALSE(map.RemoveKey(22));
  map[22] = 1;  // re-added: newest in its bucket
  EXPECT_EQ((Keys<CMap<int, int, int, int>, int, int>(map)), (std::vector<int>{17, -1, 22, 39, 5}));
}

TEST(Map, InitHashTableChangesTheBucketCount) {
  // Seven buckets for keys 1..10: bucket 0 (7), 1 (8, 1), 2 (9, 2), 3 (10, 3), 4, 5, 6.
  const std::vector<int> expected = {7, 8, 1, 9, 2, 10, 3, 4, 5, 6};
  CMap<int, int, CString, const CString&> before, after;
  EXPECT_EQ(before.GetHashTableSize(), 17u);
  before.InitHashTable(7);
  EXPECT_EQ(before.GetHashTableSize(), 7u);
  for (int key = 1; key <= 10; ++key) {
    before[key] = "v";
    after[key] = "v";
  }
  after.InitHashTable(7);  // a filled map is re-bucketed, chains newest first again
  using Map = CMap<int, int, CString, const CString&>;
  EXPECT_EQ((Keys<Map, int, CString>(before)), expected);
  EXPECT_EQ((Keys<Map, int, CString>(after)), expected);
  // A size of 0 is raised to one bucket. The expected 10 down to 1 is insertion order reversed;
  // putting the keys at the chain's head in the order of the seven-bucket walk would give 6 5 4 3
  // 10 2 9 1 8 7 instead.
  after.InitHashTable(0);
  EXPECT_EQ(after.GetHashTableSize(), 1u);
  EXPECT_EQ((Keys<Map, int, CString>(after)), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(Map, PointerKeysIterateNewestFirstWhateverTheAddresses) {
  // The same insertion order over objects laid out in opposite address orders.
  int low[4] = {};
  std::vector<int*> objects[2];
  for (int i = 0; i < 4; ++i) objects[0].push_back(&low[i]);
  for (int i = 0; i < 4; ++i) objects[1].push_back(&low[3 - i]);

  for (const std::vector<int*>& keys : objects) {
    CMapPtrToPtr map;
    // The value is the insertion number, so the walk can be compared with 3 2 1 0 without
    // mentioning an address.
    for (int i = 0; i < 4; ++i) map.SetAt(keys[i], reinterpret_cast<void*>(static_cast<INT_PTR>(i)));
    std::vector<INT_PTR> order;
    void* key = nullptr;
    void* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
      map.GetNextAssoc(pos, key, value);
      order.push_back(reinterpret_cast<INT_PTR>(value));
    }
    EXPECT_EQ(order, (std::vector<INT_PTR>{3, 2, 1, 0}));
    ASSERT_TRUE(map.Lookup(keys[2], value));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(value), 2);
    // Removes an entry from inside the chain, neither the newest nor the oldest. The other three
    // must remain.
    EXPECT_TRUE(map.RemoveKey(keys[2]));
    EXPECT_FALSE(map.Lookup(keys[2], value));
    EXPECT_EQ(map.GetCount(), 3);
  }
}

TEST(Map, MissingKeyLeavesTheValueAlone) {
  CMapStringToPtr map;
  int object = 0;
  map["R1"] = &object;
  // The map's own address is a marker that no entry holds, so any write to value by a failed
  // Lookup would be noticed.
  void* value = &map;
  EXPECT_FALSE(map.Lookup("R2", value));
  EXPECT_EQ(value, &map);
  EXPECT_EQ(map.GetCount(), 1);

  CMapWordToPtr words;
  EXPECT_EQ(words.GetStartPosition(), nullptr);
  EXPECT_FALSE(words.Lookup(3, value));
  EXPECT_EQ(value, &map);
  // Even this read inserts the key, as the count of 1 shows. Lookup is the way to ask for a key
  // without adding it.
  EXPECT_EQ(words[3], nullptr);  // operator[] adds a zero value
  EXPECT_EQ(words.GetCount(), 1);
  words.RemoveAll();
  EXPECT_TRUE(words.IsEmpty());
}
