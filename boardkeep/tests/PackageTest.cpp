// Tests of packages and the package library: packages built from placed parts, comparison,
// records, and the library file with its tag and default file.
#include "model/settings/PackageLib.h"

#include "ArchiveHelpers.h"
#include "SettingTestUtil.h"

#include <apertory/IDCodeManager.h>
#include <base/File.h>
#include <base/Path.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds packages from small hand-placed parts and checks what they store, how they compare and
// what survives a library record or file. Board is the shared source: Pin puts a round pad on one
// of its two layers and gives it to the part, and Package makes a new package from that part.
// Pins, and the part's angle if it has one, must be set before Package is called.
struct Board {
  Board() {
    for (int i = 0; i < 2; ++i) {
      pLayers[i] = GetICreateGraphicObj()->CreatePhysicLayer();
      pLayers[i]->SetLayerType(i == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
      pLayers[i]->AddLogicLayer();
    }
    pPart = GetICreateGraphicObj()->CreatePart();
  }
  ~Board() {
    // The part goes first, while the pads and layers handed to it by Pin still exist.
    pPart->Release();
    for (IPhysicLayer* p : pLayers) p->Release();
  }
  // nLayer is 0 for top and 1 for bottom. nValue is what the tests later see as the pin's name and
  // what comparison pairs pins by.
  void Pin(int nLayer, LONG x, LONG y, int nValue, LONG nSize = 500) {
    IPhysicLayer* pLayer = pLayers[nLayer];
    const int nDCode = pLayer->GetDCodeManager()->AddCircle(nSize, -1, 0);
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    pPart->AddPin(pPad, nValue, pLayer);
    pPart->CalcRects();
  }
  // The caller owns the package and releases it, unless it goes to a library.
  IPackage* Package() {
    IPackage* pPackage = GetICreateGraphicObj()->CreatePackage();
    pPackage->CreateFromPart(pPart);
    return pPackage;
  }
  IPhysicLayer* pLayers[2];
  IPart* pPart;
};

// The cast holds because Board::Pin adds nothing but pads to a part.
POINT PinCentre(IPackage* pPackage, int i) {
  POINT pt;
  static_cast<IPad*>(pPackage->GetPin(i, nullptr))->GetCenter(&pt);
  return pt;
}

}  // namespace

TEST(PackageTest, PinsAreStoredUnturnedAndSeenFromTheTop) {
  Board turned;
  turned.Pin(0, 5000, 6000, 1);
  turned.Pin(0, 5000, 4000, 2);
  // The angle states how the placed pins already stand. Pin 1 lies (0, 1000) from the centre
  // (5000, 5000), and turning that back by 90 degrees gives the (1000, 0) expected below.
  turned.pPart->SetAngle(90);
  IPackage* pPackage = turned.Package();
  ASSERT_EQ(pPackage->GetPinCount(), 2);
  EXPECT_EQ(PinCentre(pPackage, 0).x, 1000);
  EXPECT_EQ(PinCentre(pPackage, 0).y, 0);
  ASSERT_NE(pPackage->GetOutline(), nullptr);
  pPackage->Release();

  Board bottom;
  bottom.Pin(1, 6000, 5000, 1);
  bottom.Pin(1, 4000, 5000, 2);
  pPackage = bottom.Package();
  // On the bottom, x is mirrored to give the view from the top: pin 1 is 6000 - 5000 = 1000 right
  // of the centre and is stored at -1000.
  EXPECT_EQ(PinCentre(pPackage, 0).x, -1000);
  EXPECT_EQ(PinCentre(pPackage, 1).x, 1000);
  CString sName;
  EXPECT_STREQ(*pPackage->GetPinName(&sName, 1), "2");
  pPackage->Release();
}

TEST(PackageTest, TwoSourceLayersGiveTwoTemplateLayers) {
  Board board;
  board.Pin(0, 0, 0, 1);
  board.Pin(1, 1000, 0, 2);
  IPackage* pPackage = board.Package();
  ASSERT_EQ(pPackage->GetPinCount(), 2);
  EXPECT_NE(pPackage->GetPinLayer(0), pPackage->GetPinLayer(1));
  // The package has template layers of its own and does not point at the board's, which are
  // released with the Board.
  EXPECT_NE(pPackage->GetPinLayer(0), board.pLayers[0]);
  pPackage->Release();
}

TEST(PackageTest, ComparisonByValueOrderWithin100Units) {
  struct {
    LONG nShift;
    BOOL bSame;
  } cases[] = {{0, TRUE}, {100, TRUE}, {101, FALSE}};
  // The limit is inclusive: 100 units still match, 101 do not. Pairing pins by index would set
  // value 1 against value 2, about 2000 apart, and fail even the zero shift.
  for (const auto& c : cases) {
    Board a;
    a.Pin(0, 0, 0, 1);
    a.Pin(0, 2000, 0, 2);
    Board b;
    b.Pin(0, 2000 + c.nShift, 0, 2);  // pins in the other order
    b.Pin(0, 0, 0, 1);
    // Both parts are centred at the origin, so only b's shifted pin differs.
    a.pPart->Offset(POINT{0, 0});
    b.pPart->Offset(POINT{0, 0});
    IPackage* pA = a.Package();
    IPackage* pB = b.Package();
    EXPECT_EQ(pA->IsSamePackage(pB), c.bSame) << c.nShift;
    pA->Release();
    pB->Release();
  }
}

TEST(PackageTest, EmptyPackageRectIsTheSentinel) {
  IPackage* pPackage = GetICreateGraphicObj()->CreatePackage();
  RECT rc;
  pPackage->CalcRect(&rc);
  // The empty rectangle is inside out, with left at the largest LONG and right at its negative, so
  // taking the minimum and maximum with a first real point replaces both sides.
  EXPECT_EQ(rc.left, 0x7FFFFFFF);
  EXPECT_EQ(rc.right, static_cast<LONG>(0x80000001));
  EXPECT_EQ(pPackage->GetPinCount(), 0);
  EXPECT_EQ(pPackage->GetKind(), 0);
  pPackage->Release();
}

TEST(PackageTest, LibraryRecordKeepsPackagesAndCopies) {
  Board board;
  board.Pin(0, 0, 0, 1);
  board.Pin(1, 1000, 0, 2);
  CPackageLib lib;
  lib.SetName("Mine");
  IPackage* pPackage = board.Package();
  pPackage->SetName("P2");
  pPackage->SetMillInflate(50);
  pPackage->SetHeight(120);
  pPackage->SetOrigin(POINT{1, 2});
  // This test makes no Release of its own after this; pPackage is compared again below while lib
  // is still in scope.
  lib.AddPackage(pPackage);
  const bktest::Bytes bytes = bktest::Store([&](CArchive& ar) { return lib.Serialize(ar); });
  CPackageLib loaded;
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return loaded.Serialize(ar); }), 1);
  CPackageLib copy;
  // The checks read the copy of the loaded library, so a field lost by either the record or
  // CopyFrom shows up.
  ASSERT_EQ(copy.CopyFrom(&loaded), 1);
  CString sName;
  EXPECT_STREQ(*copy.GetName(&sName), "Mine");
  IPackage* pCopy = copy.GetPackage(0);
  EXPECT_STREQ(*pCopy->GetName(&sName), "P2");
  EXPECT_EQ(pCopy->GetMillInflate(), 50);
  EXPECT_EQ(pCopy->GetHeight(), 120);
  POINT pt;
  EXPECT_EQ(pCopy->GetOrigin(&pt)->y, 2);
  EXPECT_TRUE(pCopy->IsSamePackage(pPackage));
  EXPECT_NE(pCopy->GetPinLayer(0), pCopy->GetPinLayer(1));
  // Index 5 is past the only package, at 0, so the call must remove nothing.
  lib.RemovePackage(5);
  EXPECT_EQ(lib.GetPackageCount(), 1);
}

TEST(PackageTest, LibraryFileTagVersionZeroNameAndDefaultFile) {
  CTempFolder folder;
  // Version 0: version word, tag, count 0; the name comes from the file's title.
  CPackageLib lib;
  const bktest::Bytes v0 = bktest::Store([](CArchive& ar) {
    ar << 0 << CString(CPackageLib::kTag) << 0;
    return TRUE;
  });
  WriteFileBytes(folder.File("ABC.PKG"), v0);
  CFile file;
  // A real file is needed here, since the name is taken from the file the archive reads.
  ASSERT_TRUE(file.Open(folder.File("ABC.PKG").c_str(), CFile::modeRead));
  {
    // The inner scope ends the archive before the file under it is closed.
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(lib.Serialize(ar));
  }
  file.Close();
  CString sName;
  EXPECT_STREQ(*lib.GetName(&sName), "ABC");

  // A wrong tag is refused; a missing default file is not read.
  const bktest::Bytes wrong = bktest::Store([](CArchive& ar) {
    ar << 1 << CString("Other LIB") << CString("x") << 0;
    return TRUE;
  });
  EXPECT_EQ(bktest::Load(wrong, [&](CArchive& ar) { return lib.Serialize(ar); }), 0);
  // The refused default file is read from a program folder of its own (the root's damaged
  // defaults test): other programs read the shared one while this runs.
  const std::string sDefault = (std::filesystem::path(vx::GetProgramFolder().GetString()) / "Setting" / "PackageLIB.pkg").string();
  // Removing a file that is not there is no error, so the test holds whether or not a default file
  // existed.
  std::filesystem::remove(sDefault);
  EXPECT_FALSE(lib.LoadDefault());
}
