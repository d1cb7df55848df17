// Tests of the automatic outlines: the shape classes (the 10-unit tolerance, drilled against
// plain pads, each component's own frame and the quarter-turns, bottom components, pin numbers
// beyond 16 bits), the bucketed walk against the plain one, and the command: its question, the
// BOM keys and names in key order, the centres, and the editor that follows.
#include <DialogScript.h>
#include <boardkeep/ISurface.h>
#include <decalwork/OutlineCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "OutlineBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Uses EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
// function that returns the result.
CDecalClassifier::Result Classes(COutlineBoard& board) {
  CDecalClassifier::Result result;
  EXPECT_TRUE(CDecalClassifier::Classify(board.Parts(), GetICreateGraphicObj(), &result));
  return result;
}

// Flips the sign of x and keeps the order of the pads, so pin n stays pin n. The tests use it for
// footprints placed on the bottom.
Centres MirroredX(Centres pads) {
  for (POINT& pt : pads) pt.x = -pt.x;
  return pads;
}

TEST(DecalClassifyTest, PairsShareAClassOrNot) {
  struct Case {
    const char* pszName;
    // Adds exactly two components, the second placed away from the first, so that a match cannot
    // rest on position.
    std::function<void(COutlineBoard&)> build;
    bool bSame;
    int nSecondAngle;
  };
  const Centres soic = Soic8();
  // An offset of 10 at two pads still shares a class, 11 at one pad does not. A component stored
  // at 90 reports 90, while pads turned by a quarter but stored at 0 report 270.
  const Case cases[] = {
      {"10 units off",
       [&](COutlineBoard& b) {
         b.Placed("U1", soic);
         Centres off = Moved(soic, {30000, 0});
         off[3].x += 10;
         off[5].y -= 10;
         b.Placed("U2", off);
       },
       true, 0},
      {"11 units off",
       [&](COutlineBoard& b) {
         b.Placed("U1", soic);
         Centres off = Moved(soic, {30000, 0});
         off[3].x += 11;
         b.Placed("U2", off);
       },
       false, 0},
      {"drilled against plain",
       [&](COutlineBoard& b) {
         b.Placed("U1", soic);
         IPart* pPart = b.Placed("U2", Moved(soic, {30000, 0}));
         for (int i = 0; i < pPart->GetPinCount(); ++i) {
           auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
           POINT pt;
           // The pads stay where they are, so the hole alone has to split the class.
           pPad->SetHole(pPad->GetCenter(&pt), 300, 300);
         }
       },
       false, 0},
      {"angles 0 and 90 in their own frames",
       [&](COutlineBoard& b) {
         b.Placed("U1", soic);
         b.Placed("U2", Moved(Turned90(soic), {30000, 0}))->SetAngle(90);
       },
       true, 90},
      {"stored 0 but turned a quarter",
       [&](COutlineBoard& b) {
         b.Placed("U1", soic);
         b.Placed("U2", Moved(Turned90(soic), {30000, 0}));
       },
       true, 270},
      {"bottom mirrored",
       [&](COutlineBoard& b) {
         b.Placed("U1", soic);
         b.Placed("U2", Moved(MirroredX(soic), {30000, 0}), b.m_pBottom);
       },
       true, 0},
      {"pin numbers beyond 16 bits in another pin order",
       [&](COutlineBoard& b) {
         CPtrArray first = b.Pads(b.m_pTop, {{0, 0}, {5000, 0}});
         IPart* pA = b.Parts()->CreatePart(nullptr);
         pA->AddPin(static_cast<IFeature*>(first[0]), 1, b.m_pTop);
         pA->AddPin(static_cast<IFeature*>(first[1]), 40000, b.m_pTop);
         CPtrArray second = b.Pads(b.m_pTop, {{30000, 0}, {35000, 0}});
         IPart* pB = b.Parts()->CreatePart(nullptr);
         // The pins are added in the opposite order to A, so the match has to go by pin number and
         // not by index. 40000 is beyond a signed 16-bit value and 70000 beyond an unsigned one.
         pB->AddPin(static_cast<IFeature*>(second[1]), 40000, b.m_pTop);
         pB->AddPin(static_cast<IFeature*>(second[0]), 1, b.m_pTop);
         // Opposite ends of a turn-symmetric pair differ only in which pin is which.
         pB->AddPin(static_cast<IFeature*>(b.Pads(b.m_pTop, {{30000, 3000}})[0]), 70000, b.m_pTop);
         pA->AddPin(static_cast<IFeature*>(b.Pads(b.m_pTop, {{0, 3000}})[0]), 70000, b.m_pTop);
       },
       true, 0},
  };
  for (const Case& c : cases) {
    COutlineBoard board;
    c.build(board);
    const CDecalClassifier::Result result = Classes(board);
    ASSERT_EQ(result.classes.size(), 2u) << c.pszName;
    EXPECT_EQ(result.classes[0], 1) << c.pszName;
    EXPECT_EQ(result.classes[0] == result.classes[1], c.bSame) << c.pszName;
    EXPECT_EQ(result.angles[1], c.nSecondAngle) << c.pszName;
    // The turn of 270 lives in the result alone: the component keeps its stored 0.
    EXPECT_EQ(board.Parts()->GetPart(1)->GetAngle(), c.nSecondAngle == 270 ? 0 : c.nSecondAngle)
        << "classifying leaves the board alone: " << c.pszName;
  }
}

// The walk over every later component of a run, as the bucketed one must give it.
std::vector<int> PlainClasses(COutlineBoard& board, std::vector<int>* pAngles) {
  const int n = board.Parts()->GetPartCount();
  std::vector<CDecalClassifier::PinDescriptor> d;
  for (int i = 0; i < n; ++i) {
    IPart* pPart = board.Parts()->GetPart(i);
    // Described about its own pad centre and stored angle, so that the place on the board drops
    // out of the comparison.
    d.push_back(CDecalClassifier::Describe(pPart, CDecalClassifier::PadCentre(pPart), pPart->GetAngle()));
  }
  std::vector<int> classes(static_cast<size_t>(n), 0);
  pAngles->assign(static_cast<size_t>(n), 0);
  int nCounter = 0;
  for (int j = 0; j < n; ++j) {
    if (classes[static_cast<size_t>(j)] != 0) continue;
    classes[static_cast<size_t>(j)] = ++nCounter;
    for (int k = j + 1; k < n; ++k) {
      // A component that has a class keeps it, even where a later leader would match as well.
      // MatchTurn gives the turn, or a negative value for no match.
      const int nTurn = classes[static_cast<size_t>(k)] == 0
                            ? CDecalClassifier::MatchTurn(d[static_cast<size_t>(j)], d[static_cast<size_t>(k)])
                            : -1;
      if (nTurn < 0) continue;
      classes[static_cast<size_t>(k)] = nCounter;
      (*pAngles)[static_cast<size_t>(k)] = nTurn;
    }
  }
  return classes;
}

TEST(DecalClassifyTest, BucketedWalkGivesThePlainClasses) {
  COutlineBoard board;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> spacing(0, 5);
  std::uniform_int_distribution<int> jitter(-7, 7);
  std::uniform_int_distribution<int> turn(0, 1);
  for (int i = 0; i < 400; ++i) {
    // Steps of 9 lie just under the tolerance of 10, and the jitter of up to 7 blurs them.
    // Neighbouring steps can match while steps further apart do not, so the classes hinge on which
    // component comes first, and the buckets must not change that.
    const LONG nHalf = 1000 + 9 * spacing(random) + jitter(random);
    Centres pads = {{-nHalf, 0}, {nHalf + jitter(random), jitter(random)}};
    if (turn(random) != 0) pads = Turned90(pads);
    board.Placed(("R" + std::to_string(i)).c_str(), Moved(pads, {i * 5000, 0}));
  }
  std::vector<int> angles;
  const std::vector<int> plain = PlainClasses(board, &angles);
  const CDecalClassifier::Result result = Classes(board);
  EXPECT_EQ(result.classes, plain);
  EXPECT_EQ(result.angles, angles);
  // Keeps the comparison from passing on a board where nearly everything falls into one class.
  EXPECT_GT(result.nClassCount, 3);
}

void SetValue(IPart* pPart, const char* pszValue) {
  CString texts[PART_TEXT_COUNT];
  texts[PART_TEXT_VALUE] = pszValue;
  pPart->SetValues(texts, -1);
}

// Captures by value, because the script runs after this function has returned.
void ExpectCreateDialog(int bByValue) {
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, DriveDialog([=](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_CREATE_BY_VALUE, bByValue ? BST_CHECKED : BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
}

void ExpectEditorWith(int nEntries) {
  Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([=](CDialogDriver& d) {
                           EXPECT_EQ(static_cast<CComboBox*>(d.Item(IDC_DECALWORK_EDITOR_OUTLINES))->GetCount(),
                                     nEntries);
                           d.Dialog()->EndDialog(IDCANCEL);
                         }));
}

// The key is the class number in four digits followed by the BOM value. 10K sorts before 1K,
// because at the sixth character '0' is less than 'K'; R3 has no value, so its bare class number
// comes first.
TEST(CreateDecalTest, BomKeysNamesCentresAndTheQuestion) {
  COutlineBoard board;
  IPart* pR1 = board.Placed("R1", Moved(Dual(2), {0, 101}));
  IPart* pR2 = board.Placed("R2", Moved(Dual(2), {20000, 0}));
  IPart* pR3 = board.Placed("R3", Moved(Dual(2), {40000, 0}));
  IPart* pU1 = board.Placed("U1", Moved(Soic8(), {0, 30000}));
  IPart* pU2 = board.Placed("U2", Moved(MirroredX(Soic8()), {30000, 30000}), board.m_pBottom);
  SetValue(pR1, "10K");
  SetValue(pR2, "1K");
  board.Table()->AddDecal("OLD");
  COutlineHost host(board);
  CFunction_CreateDecal command;
  // No to the question: nothing changes.
  ExpectCreateDialog(1);
  Prompts().ExpectMessage(IDNO);
  command.OnThreadCommand(&host);
  EXPECT_EQ(board.DecalNames(), (std::vector<std::string>{"OLD"}));
  EXPECT_EQ(pR1->GetDecal(), -1);
  // The choice survives the refusal and ticks the box of the next dialog.
  EXPECT_EQ(command.m_bByValue, 1);
  // Yes: "0001" (R3) < "000110K" < "00011K" < "0002" byte-wise.
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_CREATE_BY_VALUE), BST_CHECKED);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDYES);
  ExpectEditorWith(4);
  command.OnThreadCommand(&host);
  EXPECT_EQ(board.DecalNames(), (std::vector<std::string>{"OUTLINE_1", "OUTLINE_2", "OUTLINE_3", "OUTLINE_4"}));
  // Listed in key order, so the position in this array is the expected outline index.
  const IPart* parts[] = {pR3, pR1, pR2, pU1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(const_cast<IPart*>(parts[i])->GetDecal(), i);
  // Mirrored on the bottom, it shares the outline of U1.
  EXPECT_EQ(pU2->GetDecal(), 3);
  // The item data holds the class number: the resistors are class 1 whatever their value, the
  // eight-pin components class 2.
  EXPECT_EQ(pR1->GetItemData(), 1);
  EXPECT_EQ(pU2->GetItemData(), 2);
  EXPECT_EQ(board.Table()->GetDecalPadCount(3), 8);
  EXPECT_NE(board.Table()->GetDecalSurface(3), nullptr);
  POINT pt;
  EXPECT_EQ(pR1->GetCenter(&pt)->y, 101);
  EXPECT_TRUE(host.m_view.m_bModified.load());
  // Without the BOM value the three resistors share one outline.
  ExpectCreateDialog(0);
  Prompts().ExpectMessage(IDYES);
  ExpectEditorWith(2);
  command.OnThreadCommand(&host);
  EXPECT_EQ(board.DecalNames().size(), 2u);
  EXPECT_EQ(pR2->GetDecal(), pR1->GetDecal());
}

// New outlines replace the old table even when there are none to make, so OLD goes and the editor
// opens with an empty list.
TEST(CreateDecalTest, BoardWithoutComponentsEmptiesTheTable) {
  COutlineBoard board;
  board.Table()->AddDecal("OLD");
  COutlineHost host(board);
  CFunction_CreateDecal command;
  ExpectCreateDialog(0);
  Prompts().ExpectMessage(IDYES);
  ExpectEditorWith(0);
  command.OnThreadCommand(&host);
  EXPECT_TRUE(board.DecalNames().empty());
  // Cancel in the first dialog: no question, no change.
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, IDCANCEL);
  command.OnThreadCommand(&host);
  CString sText;
  command.GetDoingDescription(sText);
  EXPECT_STREQ(sText, "Auto Create Decal");
}

}  // namespace
