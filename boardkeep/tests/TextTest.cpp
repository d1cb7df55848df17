// Texts and colour lines: records of every layout, rows, fitting into a box, rectangles, and
// the purge of deleted features.
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>

#include <base/Collections.h>

#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "model/text/DocumentFont.h"
#include "model/ModelFunctions.h"

namespace {

using bktest::Bytes;

// Registers the stroke fonts of the setting folder as the document's for one test.
class DocumentFonts {
public:
  DocumentFonts() : m_pFonts(GetICreateGraphicObj()->CreateVectorFont()) {
    m_pFonts->Load();
    SetDocumentVectorFont(m_pFonts);
  }
  ~DocumentFonts() {
    // Unregistered before the reference is dropped, so the document is not left with a pointer to
    // a set that this object has given up.
    SetDocumentVectorFont(nullptr);
    m_pFonts->Release();
  }

private:
  IVectorFont* m_pFonts;
};

TEST(TextTest, RecordsOfTheFirstAndTheCurrentLayout) {
  Bytes old;
  old.push_back(2);
  old.push_back('A');
  old.push_back('B');
  // Layout 1 keeps another vertical position than the attributes: the 60 is taken off the stored
  // 500, which gives y 440. Mirror and alignment have no place in this record and come out as 0.
  bktest::Put(old, {100, 500, 1, 60, 6, 90});
  IText* pText = GetICreateGraphicObj()->CreateText();
  ASSERT_EQ(bktest::Load(old, [&](CArchive& ar) { return pText->Serialize(ar, 1); }), 1);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  EXPECT_STREQ(attr.sText, "AB");
  EXPECT_EQ(attr.y, 440);
  EXPECT_EQ(attr.nAngle, 90);
  EXPECT_EQ(attr.byMirror, 0);
  EXPECT_EQ(attr.byHorzAlign, 0);
  EXPECT_EQ(attr.nTextSpace, 6);
  const POINT at = {7, 8};
  // The 5 is the text spacing; the last four arguments are font 2, mirror 1, horizontal alignment
  // 2 and vertical alignment 1.
  pText->Set("X\nY", &at, 50, 5, 180, 2, 1, 2, 1);
  pText->SetColor(0x112233);
  pText->SetNet(4);
  const Bytes current = bktest::Store([&](CArchive& ar) { return pText->Serialize(ar, -1); });
  IText* pLoaded = GetICreateGraphicObj()->CreateText();
  ASSERT_EQ(bktest::Load(current, [&](CArchive& ar) { return pLoaded->Serialize(ar, 6); }), 1);
  pLoaded->GetAttr(&attr);
  EXPECT_STREQ(attr.sText, "X\nY");
  EXPECT_EQ(attr.x, 7);
  EXPECT_EQ(attr.y, 8);
  EXPECT_EQ(attr.nFont, 2);
  EXPECT_EQ(attr.byMirror, 1);
  EXPECT_EQ(attr.byHorzAlign, 2);
  EXPECT_EQ(attr.byVertAlign, 1);
  EXPECT_EQ(attr.nTextSpace, 5);
  EXPECT_EQ(pLoaded->GetColor(), 0x112233u);
  // The net is not part of the record: the stored text had net 4, the loaded one answers -1.
  EXPECT_EQ(pLoaded->GetNet(), -1);
  pLoaded->Release();
  pText->Release();
}

TEST(TextTest, OnlyContentAndColourCanBeEdited) {
  DocumentFonts fonts;
  IText* pText = GetICreateGraphicObj()->CreateText();
  const POINT at = {0, 0};
  pText->Set("A", &at, 100, 10, 0, 1, 0, 0, 0);
  EXPECT_EQ(pText->GetPropGroupCount(), 3);
  PROP_ROW row;
  pText->GetPropRow(1, 0, &row);
  // The row shows font 1 by its name, which comes from the registered set.
  EXPECT_STREQ(row.sValue, "romans");
  pText->GetPropRow(1, 4, &row);
  EXPECT_STREQ(row.sKey, row.sCaption);
  EXPECT_EQ(row.nValue, 10);
  PROP_ROW edit;
  edit.nKind = PROP_KIND_TEXT;
  edit.sValue = "NEW";
  EXPECT_TRUE(pText->SetPropValue(0, 0, edit));
  CString sText;
  EXPECT_STREQ(*pText->GetText(&sText), "NEW");
  edit.nKind = PROP_KIND_INT;
  edit.nValue = 45;
  EXPECT_FALSE(pText->SetPropValue(0, 3, edit));
  edit.nKind = PROP_KIND_COLOR;
  edit.crValue = 0x00FF00;
  EXPECT_TRUE(pText->SetPropValue(2, 0, edit));
  EXPECT_EQ(pText->GetColor(), 0x00FF00u);
  pText->Release();
}

TEST(TextTest, FitsIntoABoxAtRightAnglesOnly) {
  DocumentFonts fonts;
  const RECT box = {0, 0, 1000, 500};
  // 450 is a full turn and 90, -90 is the same direction as 270, and 45 is no right angle, so it
  // falls back to 0.
  const struct {
    int nAngle;
    int nExpected;
  } cases[] = {{450, 90}, {45, 0}, {-90, 270}};
  for (const auto& c : cases) {
    IText* pText = GetICreateGraphicObj()->CreateText();
    pText->FitToRect("HELLO", &box, c.nAngle, 0, FALSE);
    TEXT_ATTR attr;
    pText->GetAttr(&attr);
    EXPECT_EQ(attr.nAngle, c.nExpected) << c.nAngle;
    EXPECT_EQ(attr.byHorzAlign, 1);
    RECT rc;
    pText->GetRectByDCode(&rc, nullptr);
    EXPECT_GE(rc.left, -2);
    EXPECT_LE(rc.right, 1002);
    EXPECT_GE(rc.top, -2);
    EXPECT_LE(rc.bottom, 502);
    // It is enough that one side of the box limits the size: over 900 of the 1000 wide or over 450
    // of the 500 high.
    EXPECT_TRUE(rc.right - rc.left > 900 || rc.bottom - rc.top > 450) << c.nAngle;
    pText->Release();
  }
}

TEST(TextTest, WithoutFontsTheRectangleSurroundsThePosition) {
  IText* pText = GetICreateGraphicObj()->CreateText();
  const POINT at = {10, 20};
  pText->Set("A", &at, 100, 10, 0, 0, 0, 0, 0);
  RECT rc;
  // No font set is registered here, so there are no strokes to measure and the rectangle is the
  // position grown by 1: 10 - 1 = 9 and 20 + 1 = 21. It is not empty, so a search by area still
  // finds the text.
  pText->GetRect(&rc, nullptr);
  EXPECT_EQ(rc.left, 9);
  EXPECT_EQ(rc.bottom, 21);
  const RECT area = {0, 0, 100, 100};
  EXPECT_TRUE(pText->IsInRect(&area, FALSE));
  pText->Release();
}

TEST(ColorLineTest, RectangleRowsCopiesAndRecord) {
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set(POINT{10, 0}, POINT{0, 5}, 1, 0x0000FF);
  RECT rc;
  pLine->GetRect(&rc, nullptr);
  // The ends are given with the larger x first, yet the rectangle is ordered: x 0 to 10 and y 0 to
  // 5, each side grown by 1.
  EXPECT_EQ(rc.left, -1);
  EXPECT_EQ(rc.right, 11);
  EXPECT_EQ(rc.top, -1);
  EXPECT_EQ(rc.bottom, 6);
  PROP_ROW edit;
  edit.nKind = PROP_KIND_INT;
  edit.nValue = 8;
  EXPECT_TRUE(pLine->SetPropValue(1, 0, edit));
  EXPECT_EQ(pLine->GetWidth(), 8);
  EXPECT_FALSE(pLine->SetPropValue(0, 0, edit));
  // Selection and item data are set before cloning to show that a copy starts without them, while
  // the colour goes along.
  pLine->SetSelected(TRUE);
  pLine->SetItemData(9);
  IFeature* pClone = pLine->Clone();
  ASSERT_NE(pClone, nullptr);
  EXPECT_EQ(pClone->IsSelected(), 0);
  EXPECT_EQ(pClone->GetItemData(), 0);
  EXPECT_EQ(static_cast<IColorLine*>(pClone)->GetColor(), 0x0000FFu);
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pLine->Serialize(ar, -1); });
  // Six values of four bytes: two ends, the width and the colour. Selection and item data have no
  // room in it.
  EXPECT_EQ(bytes.size(), 24u);
  IColorLine* pLoaded = GetICreateGraphicObj()->CreateColorLine();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar, 1); }), 1);
  POINT pt;
  EXPECT_EQ(pLoaded->GetEnd(&pt)->y, 5);
  EXPECT_EQ(pLoaded->GetWidth(), 8);
  pLoaded->Release();
  pClone->Release();
  pLine->Release();
}

TEST(PurgeDeletedFeaturesTest, ReleasesDeletedAndKeepsTheOrder) {
  CPtrArray features;
  IFeature* pKept[2] = {GetICreateGraphicObj()->CreateColorLine(), GetICreateGraphicObj()->CreateText()};
  features.Add(pKept[0]);
  IFeature* pGone = GetICreateGraphicObj()->CreateColorLine();
  pGone->SetDeleted(TRUE);
  // The array takes over the only reference, so pGone must not be used once the purge has released
  // the feature.
  features.Add(pGone);
  features.Add(pKept[1]);
  // This second reference makes the count 2; it must still be 2 after the purge, which leaves the
  // references of kept features alone.
  pKept[1]->AddRef();
  PurgeDeletedFeatures(features);
  ASSERT_EQ(features.GetSize(), 2);
  EXPECT_EQ(features[0], pKept[0]);
  EXPECT_EQ(features[1], pKept[1]);
  EXPECT_EQ(pKept[1]->GetRefCount(), 2);
  pKept[1]->Release();
  for (INT_PTR i = 0; i < features.GetSize(); ++i) static_cast<IFeature*>(features[i])->Release();
}

}  // namespace
