// Archive records of pads, logic layers, graphic layers and the layer list: round trips, the
// save options, old record versions and damaged input.
#include <apertory/IDCodeManager.h>
#include <base/LoadError.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvUnknown.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "ArchiveHelpers.h"
#include "model/features/FeatureSlab.h"
#include "model/layers/RecordWorkers.h"

namespace {

using bktest::Append;
using bktest::Bytes;

// A short archived string: its one-byte length, then its bytes.
Bytes Str(const char* psz) {
  // The length goes into a single byte, so this serves only strings below 255 bytes. "U1" gives
  // the three bytes 2, 'U', '1'.
  const size_t nLength = std::strlen(psz);
  Bytes bytes(nLength + 1);
  bytes[0] = static_cast<BYTE>(nLength);
  std::memcpy(bytes.data() + 1, psz, nLength);
  return bytes;
}

// Sets stored and run-time values alike on one pad, then loads into a fresh pad, where whatever
// the record leaves out shows its default.
TEST(PadRecordTest, RoundTripKeepsDataButNotRunTimeState) {
  IPad* pPad = GetICreateGraphicObj()->CreatePad();
  pPad->SetCenterAndDCode(POINT{100, 200}, 12);
  pPad->SetNet(4);
  pPad->SetMask(TRUE);
  const POINT ptTest = {110, 190};
  pPad->SetTestPoint(&ptTest);
  pPad->SetExtInt(2);
  pPad->SetUntestReason(5, 3);
  pPad->SetSelected(TRUE);
  pPad->SetItemData(9);
  // The version argument matters for loading; the store is given -1 and the result is read back as
  // version 2.
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pPad->Serialize(ar, -1); });
  pPad->Release();

  IPad* pLoaded = GetICreateGraphicObj()->CreatePad();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, 2); }), 1);
  POINT pt;
  EXPECT_EQ(pLoaded->GetCenter(&pt)->x, 100);
  EXPECT_EQ(pLoaded->GetDCode(), 12);
  EXPECT_EQ(pLoaded->GetNet(), 4);
  EXPECT_TRUE(pLoaded->IsMask());
  ASSERT_TRUE(pLoaded->GetTestPoint(&pt));
  EXPECT_EQ(pt.y, 190);
  EXPECT_EQ(pLoaded->GetExtInt(), 2);
  // Starts at a value that is neither the stored 3 nor the expected 0, so the check proves that
  // the call wrote it.
  char sub = 9;
  EXPECT_EQ(pLoaded->GetUntestReason(&sub), 5);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(pLoaded->IsSelected(), 0);
  EXPECT_EQ(pLoaded->GetItemData(), 0);
  pLoaded->Release();
}

// In version 0 the test point and the hole are absolute, while a loaded pad carries them along
// with its centre. Moving the centre afterwards makes the conversion visible.
TEST(PadRecordTest, VersionZeroHoldsAbsolutePointsAndNoReason) {
  Bytes bytes;
  // The last two words are the centre, (100, 100).
  bktest::Put(bytes, {3, 10, 100, 100});
  bytes.insert(bytes.end(), {0, 1, 1});  // mask, extension, test point present
  bktest::Put(bytes, {110, 90, 2});      // absolute test point, test kind
  bytes.insert(bytes.end(), {0, 1});     // no access rectangle; a hole
  bktest::Put(bytes, {120, 100, 30, 30});
  IPad* pPad = GetICreateGraphicObj()->CreatePad();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pPad->Serialize(ar, 0); }), 1);
  // With the centre at the origin the points read as offsets: 110 - 100 = 10, 90 - 100 = -10, and
  // 120 - 100 = 20 for the hole.
  pPad->SetCenter(POINT{0, 0});
  POINT pt;
  ASSERT_TRUE(pPad->GetTestPoint(&pt));
  EXPECT_EQ(pt.x, 10);
  EXPECT_EQ(pt.y, -10);
  ASSERT_TRUE(pPad->GetHole(&pt, nullptr, nullptr));
  EXPECT_EQ(pt.x, 20);
  pPad->Release();
}

// Stores the same layer twice, once with the option and once without, so the missing line and arc
// can only come from the option.
TEST(LogicLayerRecordTest, PadsOnlyWhenValue2IsZero) {
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  pLogic->SetPolarity(0);
  pLogic->AddPad()->SetCenter(POINT{1, 1});
  pLogic->AddLine()->Set(POINT{0, 0}, POINT{5, 5}, 10);
  pLogic->AddArc()->SetRadius(7);
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  pOptions->SetValue2(0);
  const Bytes padsOnly = bktest::Store([&](CArchive& ar) { return pLogic->Serialize(ar, pOptions); });
  const Bytes all = bktest::Store([&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); });
  pOptions->Release();

  ILogicLayer* pLoaded = GetICreateGraphicObj()->CreateLogicLayer();
  ASSERT_EQ(bktest::Load(padsOnly, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr); }), 1);
  EXPECT_EQ(pLoaded->GetPolarity(), 0);
  EXPECT_EQ(pLoaded->GetPadCount(), 1);
  EXPECT_EQ(pLoaded->GetLineCount() + pLoaded->GetArcCount(), 0);
  // Loads into the layer that already holds the pad of the first load. The count of 3 (one pad,
  // one line, one arc) shows that a load replaces the content and does not add to it.
  ASSERT_EQ(bktest::Load(all, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr); }), 1);
  EXPECT_EQ(pLoaded->GetFeatureCount(), 3);
  EXPECT_EQ(pLoaded->GetArc(0)->GetRadius(), 7);
  pLoaded->Release();
  pLogic->Release();
}

// Each image is built by hand up to the point of damage. The leading words are the layer version,
// one more word and the pad count.
TEST(LogicLayerRecordTest, DamagedRecordsFailAndLeaveTheLayerEmpty) {
  const struct {
    const char* pszCase;
    Bytes bytes;
  } cases[] = {
      {"newer layer version",
       [] {
         Bytes b;
         // Layer version 1, where the other cases use 0.
         return bktest::Put(b, {1, 1, 0, 0, 0, 0, 0});
       }()},
      {"negative pad count",
       [] {
         Bytes b;
         return bktest::Put(b, {0, 1, -1});
       }()},
      {"pad count beyond the data",
       [] {
         Bytes b;
         // A million pads are announced with only 12 bytes to follow, so the count has to be
         // refused against the data left.
         return bktest::Put(b, {0, 1, 1000000, 2, 0, 0});
       }()},
      {"newer pad record",
       [] {
         Bytes b;
         // One pad of record version 3; the newest one that these tests load is 2.
         return bktest::Put(b, {0, 1, 1, 3, 0, 0, 0, 0, 0, 0});
       }()},
      {"surface kind not available",
       [] {
         Bytes b;
         // The first three feature counts are 0 and the fourth is 1, followed by the kind 2.
         return bktest::Put(b, {0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0});
       }()},
      {"truncated line",
       [] {
         Bytes b;
         return bktest::Put(b, {0, 1, 0, 1, 0, -1, 10, 0, 0, 5, 5});
       }()},
      {"extension byte out of range",
       [] {
         Bytes b;
         bktest::Put(b, {0, 1, 1, 2, -1, -1, 0, 0});
         // After the pad's four words come the mask byte, the extension byte and the test point
         // flag; the 7 is the extension byte.
         b.insert(b.end(), {0, 7, 0});
         return bktest::Put(b, {0, 0, 0, 0});
       }()},
  };
  for (const auto& c : cases) {
    ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
    // The layer starts with a pad, so a count of 0 afterwards proves that the failed load cleared
    // it.
    pLogic->AddPad();
    // Both kinds of failure count here: 0 for a refused record and -1 for an archive that threw.
    EXPECT_NE(bktest::Load(c.bytes, [&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); }), 1) << c.pszCase;
    EXPECT_EQ(pLogic->GetFeatureCount(), 0) << c.pszCase;
    pLogic->Release();
  }
}

// Loaded features share memory blocks, yet each lives and dies on its own: features held past
// their layer, from several blocks, stay whole, and a load cut inside a block frees cleanly.
TEST(LogicLayerRecordTest, LoadedFeaturesOutliveTheirLayerOneByOne) {
  // Enough pads for the loaded list to take several memory blocks.
  constexpr int kPads = 40000;
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  for (int i = 0; i < kPads; ++i) pLogic->AddPad()->SetCenter(POINT{i, -i});
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); });
  pLogic->Release();

  ILogicLayer* pLoaded = GetICreateGraphicObj()->CreateLogicLayer();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr); }), 1);
  std::vector<IPad*> kept;
  // The first and the last pad and two neighbours from the middle of the list.
  for (int i : {0, 16383, 16384, 39999}) {
    kept.push_back(pLoaded->GetPad(i));
    // GetPad hands out the pointer without a reference, so one is taken here to keep the pad
    // beyond its layer.
    kept.back()->AddRef();
  }
  pLoaded->RemovePad(5);  // one gone early, the rest with the layer
  pLoaded->Release();
  POINT pt;
  EXPECT_EQ(kept[2]->GetCenter(&pt)->x, 16384);
  EXPECT_EQ(kept[3]->GetCenter(&pt)->y, -39999);
  // A count of 0 means that the test held the last reference and the layer had given up its own.
  for (IPad* pPad : kept) EXPECT_EQ(pPad->Release(), 0);

  ILogicLayer* pCut = GetICreateGraphicObj()->CreateLogicLayer();
  // 40000 pads of 19 bytes take 760000 bytes. The loss of 1000 leaves more than the 720000 that a
  // check at 18 bytes a pad asks for, so the load starts and then throws part way.
  const Bytes cut(bytes.begin(), bytes.end() - 1000);  // the count still fits the data
  EXPECT_EQ(bktest::Load(cut, [&](CArchive& ar) { return pCut->Serialize(ar, nullptr); }), -1);
  EXPECT_EQ(pCut->GetFeatureCount(), 0);
  pCut->Release();
}

// The blocks of a loaded list go back when its features have gone, and serve the next load of
// the same list without more; a short list keeps to the heap.
TEST(LogicLayerRecordTest, FeatureBlocksComeBackAndServeTheNextLoad) {
  // Builds the record of a layer with nPads pads. Pad i lies at (i, i), so a wrong or overwritten
  // pad shows in its centre.
  auto stored = [](int nPads) {
    ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
    for (int i = 0; i < nPads; ++i) pLogic->AddPad()->SetCenter(POINT{i, i});
    const Bytes bytes = bktest::Store([&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); });
    pLogic->Release();
    return bytes;
  };
  auto loaded = [](const Bytes& bytes) {
    ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
    EXPECT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); }), 1);
    return pLogic;
  };
  const Bytes longList = stored(20000);
  const Bytes shortList = stored(10);
  // The figure is shared by the whole process, so the test compares against its value at the start
  // and not against 0.
  const size_t nBefore = CFeatureSlab::GetBlockBytes();
  ILogicLayer* pFirst = loaded(longList);
  const size_t nFirst = CFeatureSlab::GetBlockBytes();
  pFirst->Release();
  EXPECT_EQ(CFeatureSlab::GetBlockBytes(), nBefore);
  ILogicLayer* pSecond = loaded(longList);
  // The second load needs exactly what the first one did, which shows that the blocks given back
  // are enough for it.
  EXPECT_EQ(CFeatureSlab::GetBlockBytes(), nFirst);
  ILogicLayer* pShort = loaded(shortList);
  // Ten pads leave the figure unchanged, since a short list takes no block.
  EXPECT_EQ(CFeatureSlab::GetBlockBytes(), nFirst);
  POINT pt;
  // The last pad of each list is read while both are alive, to show that reused memory holds the
  // right features.
  EXPECT_EQ(pSecond->GetPad(19999)->GetCenter(&pt)->y, 19999);
  EXPECT_EQ(pShort->GetPad(9)->GetCenter(&pt)->x, 9);
  pSecond->Release();
  pShort->Release();
  EXPECT_EQ(CFeatureSlab::GetBlockBytes(), nBefore);
}

// Long lists are read on several threads and, from the first record out of the ordinary, one
// by one: either way a list loads as it does on one thread, with the same features and, when it
// is damaged, the same failure at the same record and byte.
TEST(LogicLayerRecordTest, LongListsLoadAlikeOnOneThreadAndOnSeveral) {
  // Long enough that the list is shared out among threads and that the damage below lies far from
  // its start.
  constexpr int kPads = 120000;
  constexpr int kLines = 20000;
  // Pads with a test point every nTestEvery (and a hole on every second of them), or only pad
  // nTestAt; then the lines.
  auto stored = [](int nTestEvery, int nTestAt) {
    ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
    for (int i = 0; i < kPads; ++i) {
      IPad* pPad = pLogic->AddPad();
      pPad->SetCenterAndDCode(POINT{3 * i, -i}, i % 7);
      pPad->SetNet(i % 50);
      // The test for 0 has to come before the remainder, which would otherwise divide by 0. With
      // 997, pad 997 gets a test point only, and pad 1994, being even, gets a hole as well.
      if (i != nTestAt && (nTestEvery == 0 || i % nTestEvery != 0)) continue;
      const POINT pt = {3 * i + 1, 2};
      pPad->SetTestPoint(&pt);
      if (i % 2 == 0) pPad->SetHole(&pt, 5, 6);
    }
    for (int i = 0; i < kLines; ++i) pLogic->AddLine()->Set(POINT{i, 0}, POINT{0, i}, i % 3);
    const Bytes bytes = bktest::Store([&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); });
    pLogic->Release();
    return bytes;
  };
  // Neither argument selects a pad, so every pad has the same short length and its offset can be
  // calculated.
  const Bytes plain = stored(0, -1);
  // Pads without extension take 19 bytes; the lines and three empty counts follow them.
  const size_t nFirstPad = plain.size() - 12 - (8 + kLines * 24) - size_t{kPads} * 19;
  Bytes refused = plain;
  // Within a pad the four words take bytes 0 to 15 and the mask byte 16, so 17 is the extension
  // byte. 7 is out of its range.
  refused[nFirstPad + 70000 * 19 + 17] = 7;
  Bytes oldPads;
  // The head of a list of 10000 pads of record version 1. Each pad takes 18 bytes, four words and
  // two single bytes, one less than in the current version.
  bktest::Put(oldPads, {0, 1, 10000, 1});
  for (int i = 0; i < 10000; ++i) bktest::PutBytes(bktest::Put(oldPads, {i, 1, i, -i}), {i % 2, 0});
  bktest::Put(oldPads, {0, 0, 0, 0});
  // Cut where the bytes left still pass the count's check (18 bytes a pad at least).
  const Bytes cutInPads(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(nFirstPad + 115000 * 19 + 7));
  // Takes away the three closing counts, 12 bytes, and one byte of the last line.
  const Bytes cutInLastLine(plain.begin(), plain.end() - 13);
  const struct {
    // Alongside, pszFailure gives the start of the expected failure text; an empty one means that
    // the load must succeed.
    const char* pszCase;
    Bytes bytes;
    const char* pszFailure;
  } cases[] = {
      {"pads without extension", plain, ""},
      {"pads with test points and holes", stored(997, -1), ""},
      {"one pad with a test point far down the list", stored(0, 100001), ""},
      {"extension byte out of range far down the list", refused, "pad 70000, byte "},
      {"list cut inside a pad far down the list", cutInPads, "pad 115000, byte "},
      {"last line cut short", cutInLastLine, "line 19999, byte "},
      {"pads of version 1", oldPads, ""},
  };
  struct OUTCOME {
    int nResult;
    std::string sFailure;
    Bytes stored;
  };
  // Loads one image with the given number of threads and gathers all that can be compared: the
  // answer, the failure text and the layer stored again.
  auto load = [](const Bytes& bytes, int nThreads) {
    CRecordWorkers::SetThreadCount(nThreads);
    // The failure text outlives a load, so it is cleared first; otherwise a good load could show
    // the text of an earlier case.
    CLoadError::Reset();
    ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
    OUTCOME outcome;
    outcome.nResult = bktest::Load(bytes, [&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); });
    outcome.sFailure = static_cast<const char*>(CLoadError::Describe());
    // Storing the layer again compares every stored value of every feature at once. After a failed
    // load both sides give the record of an empty layer.
    outcome.stored = bktest::Store([&](CArchive& ar) { return pLogic->Serialize(ar, nullptr); });
    pLogic->Release();
    return outcome;
  };
  // The thread count holds for the whole process; it is kept here and put back at the end for the
  // tests that follow.
  const int nDefault = CRecordWorkers::GetThreadCount();
  for (const auto& c : cases) {
    const OUTCOME alone = load(c.bytes, 1);
    const OUTCOME sideBySide = load(c.bytes, 4);
    EXPECT_EQ(sideBySide.nResult, alone.nResult) << c.pszCase;
    EXPECT_EQ(sideBySide.sFailure, alone.sFailure) << c.pszCase;
    // rfind with position 0 tests whether the text starts with the expected part. The byte number
    // after it is left open here, but the comparison above makes it equal on both sides.
    EXPECT_EQ(sideBySide.sFailure.rfind(c.pszFailure, 0), 0u) << c.pszCase << ": " << sideBySide.sFailure;
    EXPECT_EQ(sideBySide.nResult == 1, *c.pszFailure == 0) << c.pszCase;
    EXPECT_TRUE(sideBySide.stored == alone.stored) << c.pszCase;
  }
  // The alike results above could be alike and wrong; this compares the load on several threads
  // with the original bytes.
  EXPECT_TRUE(load(plain, 4).stored == plain);
  CRecordWorkers::SetThreadCount(nDefault);
}

// The jobs refer to local variables of the caller. Run therefore has to wait for all of them
// before the exception leaves, or they would write to variables that no longer exist.
TEST(LogicLayerRecordTest, WorkersFinishTheBatchBeforeTheCallersFailureLeaves) {
  const int nDefault = CRecordWorkers::GetThreadCount();
  CRecordWorkers::SetThreadCount(4);
  std::vector<std::atomic<int>> done(64);
  const auto job = [&](int i) {
    // Slows the jobs down, so that the caller's function throws while many of the 64 are still
    // waiting.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    done[static_cast<size_t>(i)].store(1);
  };
  EXPECT_THROW(CRecordWorkers::Instance().Run(64, job, [] { throw std::bad_alloc(); }), std::bad_alloc);
  // A job that was dropped or was still running would show here as 0.
  for (const std::atomic<int>& bDone : done) EXPECT_EQ(bDone.load(), 1);
  CRecordWorkers::SetThreadCount(nDefault);
}

// Gives the layer both stored values and run-time state (visibility, marks), and deletes one
// feature before saving.
TEST(GraphicLayerRecordTest, RoundTripWithoutDeletedFeatures) {
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  pLayer->SetName("TOP");
  pLayer->SetInitName("art01.gbr");
  pLayer->SetInitPath("/data/art01.gbr");
  pLayer->SetLayerType(LAYER_TYPE_TOP);
  pLayer->SetPadColor(0x123456);
  pLayer->SetVisible(TRUE);
  pLayer->AddMark(POINT{1, 1});
  pLayer->GetDCodeManager()->AddCircle(100, 10, 0);
  for (int i = 0; i < 3; ++i) pLayer->AddLogicLayer()->AddPad()->SetDCode(10);
  // This is the only pad of the middle logic layer. Purged of it, that layer is empty and is left
  // out of the record, so two of the three remain.
  pLayer->GetLogicLayer(1)->GetPad(0)->SetDeleted(TRUE);
  pLayer->GetLogicLayer(2)->SetPolarity(0);
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); });
  pLayer->Release();

  IPhysicLayer* pLoaded = GetICreateGraphicObj()->CreatePhysicLayer();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr, nullptr); }), 1);
  CString sText;
  EXPECT_STREQ(*pLoaded->GetName(&sText), "TOP");
  EXPECT_STREQ(*pLoaded->GetInitName(&sText), "art01.gbr");
  EXPECT_STREQ(*pLoaded->GetInitPath(&sText), "/data/art01.gbr");
  EXPECT_EQ(pLoaded->GetLayerType(), LAYER_TYPE_TOP);
  EXPECT_EQ(pLoaded->GetPadColor(), 0x123456u);
  // The layer was visible when it was stored, so FALSE shows that visibility is not part of the
  // record.
  EXPECT_FALSE(pLoaded->IsVisible());
  EXPECT_EQ(pLoaded->GetMarkCount(), 0);
  EXPECT_TRUE(pLoaded->GetDCodeManager()->IsDCodeDefined(10));
  ASSERT_EQ(pLoaded->GetLogicLayerCount(), 2);
  // The former third logic layer has moved up to index 1; its polarity of 0 identifies it.
  EXPECT_EQ(pLoaded->GetLogicLayer(1)->GetPolarity(), 0);
  pLoaded->Release();
}

// The head of a graphic layer record: version words, a common block of version nCommon, an
// empty aperture table and no logic layer.
Bytes GraphicLayerHead(int nVersion, int nPhysic, int nCommon) {
  Bytes bytes;
  bktest::Put(bytes, {nVersion, nPhysic, nCommon});
  Append(bytes, Str("L"));
  Append(bytes, Str("init"));
  // Version 0 of the common block ends its strings after the initial name.
  if (nCommon >= 1) Append(bytes, Str("path"));
  // Layer type 3, the pad colour and the line colour, which later tests read back.
  bktest::Put(bytes, {3, 0xFF, 0xFF00});
  IDCodeManager* pTable = GetICreateGraphicObj()->CreateDCodeManager();
  // The aperture table is stored by its own code, so this image need not know its layout.
  Append(bytes, bktest::Store([&](CArchive& ar) { return pTable->Serialize(ar); }));
  pTable->Release();
  // The count of logic layers.
  return bktest::Put(bytes, {0});
}

// An empty probe list (version 0, element version 0, two empty arrays) and an empty wiring map
// (version 4, six empty lists).
Bytes& PutEmptyProbesAndMap(Bytes& bytes) {
  return bktest::Put(bytes, {0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0});
}

// A graphic layer record without features, probes, map or old test objects.
Bytes GraphicLayerImage(int nVersion, int nPhysic, int nCommon) {
  Bytes bytes = GraphicLayerHead(nVersion, nPhysic, nCommon);
  // Physical version 1 keeps test pads and test parts at this place; here both counts are 0.
  if (nPhysic == 1) bktest::Put(bytes, {0, 0});
  PutEmptyProbesAndMap(bytes);
  // Versions 1 and 2 of the record have the same two lists at the end, behind the wiring map.
  if (nVersion == 1 || nVersion == 2) bktest::Put(bytes, {0, 0});
  return bytes;
}

TEST(GraphicLayerRecordTest, VersionWordsOfTheRecordAndTheCommonBlock) {
  const struct {
    int nVersion, nPhysic, nCommon, nExpected;
  } cases[] = {{3, 2, 1, 1}, {3, 2, 0, 1}, {3, 2, 2, 0}, {4, 2, 1, 0},
               {3, 3, 1, 0}, {2, 1, 1, 1}, {2, 0, 1, 1}, {1, 2, 1, 0}};
  // In the refused cases one word each is too new (common block 2, record 4, physical 3), except
  // in the last: a version 1 record holds parts, and without options there is no root to receive
  // them.
  for (const auto& c : cases) {
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    const Bytes bytes = GraphicLayerImage(c.nVersion, c.nPhysic, c.nCommon);
    EXPECT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); }), c.nExpected)
        << c.nVersion << "/" << c.nPhysic << "/" << c.nCommon;
    if (c.nExpected == 1) {
      EXPECT_EQ(pLayer->GetLayerType(), 3);
    }
    pLayer->Release();
  }
}

TEST(GraphicLayerRecordTest, OldTestObjectsBecomeATestLayerInItsPlace) {
  // Record version 2 with physical version 1 has both places for old test objects, so pads can
  // come from the first and a part from the second.
  Bytes layer = GraphicLayerHead(2, 1, 1);
  // Two test pads of record version 1 (a round one and a rectangle), no test part.
  bktest::Put(layer, {2, 1, 100, 200, 7, 1, 5, 3000, 3000, 1, 300, 400, 8, 2, 6, 1000, 500, 2, 0});
  PutEmptyProbesAndMap(layer);
  // No test pad; one test part with two feet of record version 2.
  bktest::Put(layer, {0, 1, 0});
  Append(layer, Str("U1"));
  // The sixth word is the number of feet and the seventh their record version; the first foot
  // follows up to its name.
  bktest::Put(layer, {90, 0, 0, 0, 0, 2, 2, 10, 20, 1, 5, 0});
  Append(layer, Str("A"));
  bktest::Put(layer, {1, 30, 40, 2, 6, 0});
  Append(layer, Str("B"));
  bktest::Put(layer, {0});
  Bytes list;
  // List version 2, one layer, and its kind. The record says graphic, though the layer will turn
  // out to be a test layer.
  bktest::Put(list, {2, 1, LAYER_KIND_GRAPHIC});
  Append(list, layer);
  // No units, counter 0 and an empty net-name block.
  bktest::Put(list, {0, 0, 0, 0});

  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  ASSERT_EQ(bktest::Load(list, [&](CArchive& ar) { return pList->Serialize(ar, nullptr); }), 1);
  ASSERT_EQ(pList->GetLayerCount(), 1);
  ASSERT_EQ(pList->GetLayer(0)->GetLayerKind(), LAYER_KIND_TEST);
  // The cast relies on the kind asserted just above.
  auto* pTest = static_cast<ITestLayer*>(pList->GetLayer(0));
  CString sName;
  EXPECT_STREQ(*pTest->GetName(&sName), "L");
  // Name and colours come from the head of the graphic layer's record, so the replacement has
  // taken them over.
  EXPECT_EQ(pTest->GetPadColor(), 0xFFu);
  EXPECT_EQ(pTest->GetLineColor(), 0xFF00u);
  ASSERT_EQ(pTest->GetTestPadCount(), 2);
  ITestPad* pPad = pTest->GetTestPad(1);
  EXPECT_EQ(pPad->GetNo(), 8);
  EXPECT_EQ(pPad->GetNet(), 6);
  EXPECT_TRUE(pPad->IsMask());
  RECT rc;
  // The size is measured through the new layer's own aperture table, so the stored 1000 by 500
  // must be found through it.
  pPad->GetRectByDCode(&rc, pTest->GetDCodeManager());
  EXPECT_EQ(rc.right - rc.left, 1000);
  EXPECT_EQ(rc.bottom - rc.top, 500);
  ASSERT_EQ(pTest->GetTestPartCount(), 1);
  ITestPart* pPart = pTest->GetTestPart(0);
  EXPECT_STREQ(*pPart->GetName(&sName), "U1");
  ASSERT_EQ(pPart->GetFootCount(), 2);
  EXPECT_TRUE(pPart->GetFoot(0)->IsOtherSide());
  EXPECT_STREQ(*pPart->GetFoot(1)->GetName(&sName), "B");
  pList->Release();

  // A foot record version above 2 fails the load.
  Bytes bad = GraphicLayerHead(2, 2, 1);
  // Physical version 2 has no test objects before the probes, so the damaged part is the first one
  // read.
  PutEmptyProbesAndMap(bad);
  bktest::Put(bad, {0, 1, 0});
  Append(bad, Str("U1"));
  // One foot, of record version 3.
  bktest::Put(bad, {0, 0, 0, 0, 0, 1, 3});
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  ILayer* pReplacement = nullptr;
  EXPECT_NE(bktest::Load(bad, [&](CArchive& ar) { return pLayer->Serialize(ar, &pReplacement, nullptr); }), 1);
  // A failed load must not hand out a replacement layer, which the caller would then put into its
  // list.
  EXPECT_EQ(pReplacement, nullptr);
  pLayer->Release();
}

// Version 1 layers carry the parts themselves. They belong to the root that is being loaded, which
// reaches the layer through the options' owner.
TEST(GraphicLayerRecordTest, PartsOfOldLayersGoToTheLoadingRoot) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  ASSERT_NE(pRoot, nullptr);
  IPartManager* pParts = pRoot->GetPartManager();
  pParts->CreatePart(nullptr)->SetName("R1");
  Bytes layer = GraphicLayerHead(1, 2, 1);
  // The parts block stands between the head and the probes. The root's own manager writes it, so
  // it has a valid layout.
  Append(layer, bktest::Store([&](CArchive& ar) { return pParts->Serialize(ar, pRoot->GetLayerList(), nullptr); }));
  PutEmptyProbesAndMap(layer);
  bktest::Put(layer, {0, 0});
  // Empties the manager, so that the part found at the end can only come from the load.
  pParts->RemoveAll();

  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  // Without options there is no root to take the parts, and the record is refused.
  EXPECT_EQ(bktest::Load(layer, [&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); }), 0);
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  // The root's interface starts its object, as the root's own load hands it on.
  pOptions->SetOwner(pRoot);
  EXPECT_EQ(bktest::Load(layer, [&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, pOptions); }), 1);
  ASSERT_EQ(pParts->GetPartCount(), 1);
  CString sName;
  EXPECT_STREQ(*pParts->GetPart(0)->GetName(&sName), "R1");
  pOptions->Release();
  pLayer->Release();
  pRoot->Release();
}

class CCountingListener : public ILayerListCallBack {
public:
  // Only counts the calls; the test needs to know how often the list reports, not what.
  void OnLayerListChange(ILayerList*) override { ++m_nCalls; }
  int m_nCalls = 0;
};

TEST(LayerListRecordTest, FilteredSaveStoresUncheckedLayersEmpty) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  for (const char* pszName : {"kept", "dropped"}) {
    auto* pLayer = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetName(pszName);
    pLayer->SetLayerType(LAYER_TYPE_SIGNAL);
    pLayer->AddLogicLayer()->AddPad();
  }
  // Only the first layer is checked; the second one is left as it was created.
  pList->GetLayer(0)->SetChecked(1);
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  // Value 1 of the options turns on the filter by check mark.
  pOptions->SetValue1(1);
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pList->Serialize(ar, pOptions); });
  pOptions->Release();
  pList->Release();

  ILayerList* pLoaded = GetICreateGraphicObj()->CreateLayerList();
  CCountingListener listener;
  pLoaded->AddCallBack(&listener);
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, nullptr); }), 1);
  // One report for the whole load, not one for each layer.
  EXPECT_EQ(listener.m_nCalls, 1);
  ASSERT_EQ(pLoaded->GetLayerCount(), 2);
  CString sName;
  EXPECT_STREQ(*pLoaded->GetLayer(0)->GetName(&sName), "kept");
  EXPECT_TRUE(pLoaded->GetLayer(0)->HasFeatures());
  // The unchecked layer keeps its place and its kind, so the indexes of the others do not move,
  // but its name, type and features are gone.
  EXPECT_STREQ(*pLoaded->GetLayer(1)->GetName(&sName), "");
  EXPECT_EQ(pLoaded->GetLayer(1)->GetLayerType(), 0);
  EXPECT_EQ(pLoaded->GetLayer(1)->GetLayerKind(), LAYER_KIND_GRAPHIC);
  EXPECT_FALSE(pLoaded->GetLayer(1)->HasFeatures());
  // The listener lives on the stack, so it is taken off before it goes out of scope.
  pLoaded->RemoveCallBack(&listener);
  pLoaded->Release();
}

// A layer list record: version, the given layer kinds each with an empty graphic layer record
// of its own, no units, counter 0 and an empty net-name block.
Bytes LayerListImage(int nVersion, std::initializer_list<int> kinds) {
  Bytes bytes;
  bktest::Put(bytes, {nVersion, static_cast<int>(kinds.size())});
  // Put returns the same byte image, so kind and layer record are appended in this order. The
  // record is a graphic one whatever the kind says.
  for (int nKind : kinds) Append(bktest::Put(bytes, {nKind}), GraphicLayerImage(3, 2, 1));
  return bktest::Put(bytes, {0, 0, 0, 0});
}

TEST(LayerListRecordTest, DamagedOrUnknownInputFailsAndLeavesTheListEmpty) {
  // Serves twice: cut short as the last case, and whole as the counter-check at the end.
  const Bytes good = LayerListImage(2, {0, 0});
  const struct {
    const char* pszCase;
    Bytes bytes;
  } cases[] = {
      {"newer list version", LayerListImage(3, {0})},
      {"unknown layer kind", LayerListImage(2, {0, 9})},
      {"kind not available", LayerListImage(2, {1})},
      {"negative layer count",
       [] {
         Bytes b;
         return bktest::Put(b, {2, -1, 0, 0, 0, 0});
       }()},
      {"layer count beyond the data",
       [] {
         Bytes b;
         // The largest positive int, with 16 bytes to follow.
         return bktest::Put(b, {2, 0x7FFFFFFF, 0, 0, 0, 0});
       }()},
      {"negative unit count",
       [] {
         Bytes b;
         return bktest::Put(b, {2, 0, -5, 0, 0, 0});
       }()},
      {"unit kind not available",
       [] {
         Bytes b;
         return bktest::Put(b, {2, 0, 1, 0, 0, 0, 0, 0});
       }()},
      {"net-name map without a test layer",
       [] {
         Bytes b;
         // The last word announces a net-name map although the list has no layer at all.
         return bktest::Put(b, {2, 0, 0, 0, 0, 1});
       }()},
      {"truncated", Bytes(good.begin(), good.end() - 6)},
  };
  for (const auto& c : cases) {
    ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
    // The list starts with a layer, so a count of 0 proves that the failed load emptied it.
    pList->CreateLayer(LAYER_KIND_GRAPHIC);
    EXPECT_NE(bktest::Load(c.bytes, [&](CArchive& ar) { return pList->Serialize(ar, nullptr); }), 1) << c.pszCase;
    EXPECT_EQ(pList->GetLayerCount(), 0) << c.pszCase;
    pList->Release();
  }
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  // The undamaged image loads, so the failures above come from the damage and not from the way the
  // images are built.
  EXPECT_EQ(bktest::Load(good, [&](CArchive& ar) { return pList->Serialize(ar, nullptr); }), 1);
  EXPECT_EQ(pList->GetLayerCount(), 2);
  pList->Release();
}

TEST(LayerListRecordTest, VersionZeroHasNoNetNameBlock) {
  Bytes bytes;
  bktest::Put(bytes, {0, 1, 0});
  Append(bytes, GraphicLayerImage(3, 2, 1));
  // No units and counter 7; the record ends here, without the net-name words that version 2 has.
  bktest::Put(bytes, {0, 7});
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  EXPECT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pList->Serialize(ar, nullptr); }), 1);
  EXPECT_EQ(pList->GetLayerCount(), 1);
  // The next number is the stored counter plus one.
  EXPECT_EQ(pList->NextUnitNumber(), 8);
  pList->Release();
}

// A graphic layer whose store fails: the list's save must fail with it.
class CFailingStoreLayer : public IQvUnknownImpl<ILayer> {
public:
  // The members do nothing beyond satisfying the interface; Serialize, GetLayerKind and IsChecked
  // are the ones with a chosen answer.
  int GetPropGroupCount() override { return 0; }
  void GetPropGroupInfo(int, PROP_GROUP*) override {}
  void GetPropRow(int, int, PROP_ROW*) override {}
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return TRUE; }
  CString* GetTypeName(CString* p) override { return p; }
  CString SetName(LPCSTR) override { return CString(); }
  CString* GetName(CString* p) override { return p; }
  void SetInitName(LPCSTR) override {}
  CString* GetInitName(CString* p) override { return p; }
  BOOL SetLayerType(int) override { return FALSE; }
  int GetLayerType() override { return 0; }
  void GetLayerTypeNames(CStringArray*) override {}
  BOOL FindLayerTypeName(LPCSTR, UINT*) override { return FALSE; }
  void GetLayerTypeName(UINT, CString*) override {}
  DWORD SetVisible(BOOL) override { return 0; }
  DWORD IsVisible() override { return 0; }
  DWORD SetHasSelection(BOOL) override { return 0; }
  DWORD HasSelection() override { return 0; }
  DWORD UpdateHasSelection() override { return 0; }
  DWORD SetCurrent(BOOL) override { return 0; }
  DWORD IsCurrent() override { return 0; }
  DWORD SetLocked(BOOL) override { return 0; }
  DWORD IsLocked() override { return 0; }
  COLORREF SetPadColor(COLORREF) override { return 0; }
  COLORREF GetPadColor() override { return 0; }
  COLORREF SetLineColor(COLORREF) override { return 0; }
  COLORREF GetLineColor() override { return 0; }
  DWORD SetLinesVisible(BOOL) override { return 0; }
  DWORD IsLinesVisible() override { return 0; }
  DWORD SetPadsVisible(BOOL) override { return 0; }
  DWORD IsPadsVisible() override { return 0; }
  void SetChecked(int) override {}
  int IsChecked() override { return 1; }
  BOOL GetRect(RECT*, BOOL, NET_FILTER, BOOL, BOOL) override { return FALSE; }
  // Fails without writing a byte and without throwing, so the return value is the only sign of the
  // failure.
  BOOL Serialize(CArchive&, ILayer**, IValueRecord*) override { return FALSE; }
  void PurgeDeleted() override {}
  // Reports the graphic kind, so the list meets it as an ordinary layer.
  int GetLayerKind() override { return LAYER_KIND_GRAPHIC; }
  BOOL IsLayerTypeValid(int) override { return FALSE; }
  int CopyFrom(ILayer*) override { return 0; }
  BOOL HasFeatures() override { return FALSE; }
  void SetInitPath(LPCSTR) override {}
  CString* GetInitPath(CString* p) override { return p; }
  void AddMark(const POINT&) override {}
  int GetMarkCount() override { return 0; }
  POINT* GetMark(POINT* p, int) override { return p; }
  void RemoveAllMarks() override {}
};

TEST(LayerListRecordTest, AFailedLayerStoreFailsTheSave) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  // A sound layer comes first, so the save has already succeeded in part when the failure occurs.
  pList->CreateLayer(LAYER_KIND_GRAPHIC);
  pList->AddLayer(new CFailingStoreLayer);
  // Starts as TRUE, so the FALSE expected below must come from the store.
  BOOL bStored = TRUE;
  bktest::Store([&](CArchive& ar) { return pList->Serialize(ar, nullptr); }, &bStored);
  EXPECT_FALSE(bStored);
  pList->Release();
}

}  // namespace
