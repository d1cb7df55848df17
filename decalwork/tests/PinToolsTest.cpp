// Tests of the pin tools: pins added after the highest number or before a named one, a chosen
// component's pins moved over, the outline question with a shared and an own outline, the
// refusals of "Add part pin", and pins deleted by selection with their components leaving the
// job and the part pane.
#include <DialogScript.h>
#include <boardkeep/IDecalTable.h>
#include <decalwork/PinTools.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <climits>
#include <map>
#include <string>

#include "StudyBoard.h"
#include "res/DecalworkResource.h"
#include "res/PinNameResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

/// Pin number to pad of a component.
std::map<int, IFeature*> PinsByNumber(IPart* pPart) {
  // Two pins with the same number would fall into one entry, so the size checks in the tests also
  // prove that the numbers are distinct.
  std::map<int, IFeature*> pins;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    IFeature* pPad = pPart->GetPin(i, &nNumber);
    pins[nNumber] = pPad;
  }
  return pins;
}

// The array holds untyped pointers, so the cast is right just for arrays filled with pads, such as
// those Pads returns.
IFeature* At(const CPtrArray& pads, int i) {
  return static_cast<IFeature*>(pads.GetAt(i));
}

vx::test::CPromptScript::DialogAnswer InsertBefore(const char* pszBefore) {
  // The pointer is copied, not the text, so the text must live until the dialog opens; the string
  // literals passed here do.
  return DriveDialog([pszBefore](CDialogDriver& d) {
    d.Type(IDC_DECALWORK_ADD_PIN_BEFORE, pszBefore);
    d.Press(IDOK);
  });
}

class PinToolsTest : public ::testing::Test {
protected:
  // The host is built from the board, which is therefore declared before it. The top layer is made
  // current before a tool is used.
  PinToolsTest() : m_host(m_board) { m_board.m_pTop->SetCurrent(TRUE); }

  /// U1 with pins 1-4 named A-D at x = 0..3 x 3000, y = 0; an outline of its own.
  IPart* Target() {
    m_target = m_board.Pads(m_board.m_pTop, {{0, 0}, {3000, 0}, {6000, 0}, {9000, 0}});
    IPart* pPart = m_board.Part("U1", m_board.m_pTop, m_target);
    // The temporary string lives until the end of the call, so its character pointer is valid
    // inside SetPinName.
    for (int i = 0; i < 4; ++i) pPart->SetPinName(i, std::string(1, static_cast<char>('A' + i)).c_str());
    // A decal that no other component uses, so the outline question can later be answered by a
    // rebuild in place.
    pPart->SetDecal(Decals()->AddDecal("U1OUT"));
    return pPart;
  }
  IDecalTable* Decals() { return m_board.Root()->GetDecalTable(); }

  CStudyBoard m_board;
  CStudyHost m_host;
  CFunctionE_AddFoot m_tool;
  CPtrArray m_target;
};

// Runs the add tool by clicks for both ways of numbering. The pads are compared by number, so a
// changed order in the pin list does not matter.
TEST_F(PinToolsTest, PicksNumberedAfterTheHighestOrBeforeAGivenPin) {
  struct Case {
    const char* pszBefore;
    std::map<int, int> expected;  // number -> 0..3 old pins, 4..5 picks
    bool bNamesCleared;
  };
  // With -1 the two picks follow pin 4 as 5 and 6. With 3 they become 3 and 4, and the old pins 3
  // and 4 move up by two to 5 and 6.
  const Case cases[] = {
      {"-1", {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}, false},
      {"3", {{1, 0}, {2, 1}, {3, 4}, {4, 5}, {5, 2}, {6, 3}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszBefore);
    // Each case has its own board, host and tool in place of the fixture's, since the first case
    // would leave U1 with six pins.
    CStudyBoard board;
    CStudyHost host(board);
    board.m_pTop->SetCurrent(TRUE);
    CPtrArray old = board.Pads(board.m_pTop, {{0, 0}, {3000, 0}, {6000, 0}, {9000, 0}});
    IPart* pPart = board.Part("U1", board.m_pTop, old);
    // The same name on the old pins makes a cleared name show up, whichever pin it is read from.
    for (int i = 0; i < 4; ++i) pPart->SetPinName(i, "N");
    CPtrArray picks = board.Pads(board.m_pTop, {{0, 5000}, {3000, 5000}});
    CFunctionE_AddFoot tool;
    // Picked by clicks, in order; a click on a pin picks nothing.
    for (POINT pt : {POINT{3000, 5000}, POINT{0, 0}, POINT{0, 5000}})
      tool.OnLButtonDown(&host, nullptr, CPoint(pt), false);
    // Three clicks give two picks, because the one at (0, 0) hits pin 1 of U1.
    ASSERT_EQ(tool.GetPickCount(), 2);
    // Answers are queued in the order they are asked for: first the dialog, then the outline
    // question, which is declined.
    Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, InsertBefore(c.pszBefore)).ExpectMessage(IDNO);
    // The point lies between pins 2 and 3, so a right click inside the component is enough to make
    // it the target.
    EXPECT_EQ(tool.OnRButtonDown(&host, nullptr, CPoint(4500, 0)), 1);
    // The pad at x = 3000 was clicked first, so picks[1] comes before picks[0]: numbers follow the
    // click order and not the order on the board.
    const IFeature* pads[6] = {At(old, 0), At(old, 1), At(old, 2), At(old, 3), At(picks, 1), At(picks, 0)};
    const std::map<int, IFeature*> pins = PinsByNumber(pPart);
    ASSERT_EQ(pins.size(), 6U);
    for (const auto& [nNumber, nPad] : c.expected) EXPECT_EQ(pins.at(nNumber), pads[nPad]) << nNumber;
    // The last old pin keeps its name, or has it cleared (a pin without a name shows its number).
    CString sName;
    // The pin is looked up by its pad, since inserting pins may have changed its place in the
    // list.
    const int nLast = pPart->FindPin(At(old, 3));
    int nNumber = 0;
    pPart->GetPin(nLast, &nNumber);
    pPart->GetPinName(&sName, nLast);
    EXPECT_EQ(sName, c.bNamesCleared ? CString(std::to_string(nNumber).c_str()) : CString("N"));
    EXPECT_EQ(tool.GetPickCount(), 0);
    EXPECT_TRUE(host.m_view.m_bModified);
    RECT rect;
    pPart->GetRect(&rect, nullptr);
    // The old pins lie at y = 0 and the picks at y = 5000, so the old rectangle would not reach
    // this far.
    EXPECT_GE(rect.bottom, 5000) << "the rectangles follow the new pins";
  }
}

// Covers choosing with the space key and then the move, in which the chosen component gives up its
// pins and is deleted.
TEST_F(PinToolsTest, AChosenComponentMovesOverInItsNumberOrder) {
  IPart* pTarget = Target();
  CPtrArray aPads = m_board.Pads(m_board.m_pTop, {{0, 20000}, {3000, 20000}, {6000, 20000}});
  IPart* pChosen = m_board.Part("A", m_board.m_pTop, aPads);
  // Numbers 30, 10, 20 along the list: they join in number order.
  pChosen->SetPinValue(0, 30);
  // With 30, 10 and 20 at positions 0, 1 and 2, number order is positions 1, 2, 0; these become
  // pins 5, 6 and 7 of U1.
  pChosen->SetPinValue(1, 10);
  pChosen->SetPinValue(2, 20);

  // The result 0 says that the tool had nothing to do with the click. No dialog is queued for it
  // either.
  EXPECT_EQ(m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 0)), 0) << "nothing picked or chosen";
  // Space twice over the same component leaves nothing chosen.
  m_tool.ChooseAt(&m_host, CPoint(3000, 20000));
  ASSERT_EQ(m_tool.GetChosenPart(), pChosen);
  EXPECT_TRUE(pChosen->IsSelected());
  m_tool.ChooseAt(&m_host, CPoint(3000, 20000));
  EXPECT_EQ(m_tool.GetChosenPart(), nullptr);
  EXPECT_FALSE(pChosen->IsSelected());

  m_tool.ChooseAt(&m_host, CPoint(3000, 20000));
  // With a component chosen the click counts as handled and gives 1, even though no target lies
  // there and no dialog opens.
  EXPECT_EQ(m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 50000)), 1) << "empty board: nothing happens";
  EXPECT_EQ(m_tool.GetChosenPart(), pChosen);
  // The count is taken just before the move, so that earlier updates of the pane cannot satisfy
  // the check at the end.
  const int nUpdates = m_host.m_partWnd.m_nUpdates;
  Prompts()
      .ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, DriveDialog([](CDialogDriver& d) {
                      EXPECT_EQ(d.Text(IDC_DECALWORK_ADD_PIN_TARGET), "U1");
                      // The field starts with -1, so pressing OK at once adds after the highest
                      // number.
                      EXPECT_EQ(d.Text(IDC_DECALWORK_ADD_PIN_BEFORE), "-1");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDNO);
  EXPECT_EQ(m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 0)), 1);
  const std::map<int, IFeature*> pins = PinsByNumber(pTarget);
  ASSERT_EQ(pins.size(), 7U);
  EXPECT_EQ(pins.at(5), At(aPads, 1));
  EXPECT_EQ(pins.at(6), At(aPads, 2));
  EXPECT_EQ(pins.at(7), At(aPads, 0));
  EXPECT_TRUE(pChosen->IsDeleted());
  // The tool must let go of the component it has just emptied, or it would go on pointing at a
  // deleted one.
  EXPECT_EQ(m_tool.GetChosenPart(), nullptr);
  EXPECT_GT(m_host.m_partWnd.m_nUpdates, nUpdates);
}

TEST_F(PinToolsTest, AddPartPinRefusesUnknownPinsAndNumbersPastTheIntRange) {
  IPart* pTarget = Target();
  CPtrArray picks = m_board.Pads(m_board.m_pTop, {{0, 5000}, {3000, 5000}});
  m_tool.Pick(&m_host, At(picks, 0), m_board.m_pTop);
  m_tool.Pick(&m_host, At(picks, 1), m_board.m_pTop);
  Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, DriveDialog([](CDialogDriver& d) {
                           // U1 has pins 1 to 4, so 7 and 0 name no pin, while "x" and the empty
                           // text are not numbers and bring up one message more.
                           for (const char* psz : {"7", "0", "x", ""}) {
                             // Not a number at all: the field's own complaint first.
                             if (*psz == 'x' || *psz == 0) Prompts().ExpectMessage(IDOK);
                             d.Type(IDC_DECALWORK_ADD_PIN_BEFORE, psz);
                             d.Press(IDOK);
                             // The dialog stays open after a refusal, which lets one dialog serve
                             // the four texts.
                             EXPECT_FALSE(d.Ended()) << psz;
                           }
                           d.Press(IDCANCEL);
                         }));
  EXPECT_EQ(m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 0)), 1);
  EXPECT_EQ(pTarget->GetPinCount(), 4);
  EXPECT_EQ(m_tool.GetPickCount(), 2) << "Cancel keeps the picks";

  // The highest pin one below the limit: two more pins do not fit, one does.
  pTarget->SetPinValue(3, INT_MAX - 1);
  // The highest number is INT_MAX - 1: two more pins would end at INT_MAX + 1, one more ends at
  // INT_MAX.
  EXPECT_FALSE(CFunctionE_AddFoot::NewNumbersFit(pTarget, -1, 2));
  // Inserting before pin 3 pushes the highest pin up by two, so it meets the same limit as adding
  // at the end.
  EXPECT_FALSE(CFunctionE_AddFoot::NewNumbersFit(pTarget, 3, 2));
  EXPECT_TRUE(CFunctionE_AddFoot::NewNumbersFit(pTarget, -1, 1));
  // The two picks kept by the earlier Cancel are still held, so OK with the default -1 asks for
  // the two numbers that do not fit.
  Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 0));
  EXPECT_EQ(pTarget->GetPinCount(), 4);
}

// U1 is given pins on the top and the bottom layer, and then a pad from an inner layer is offered
// together with one from the top.
TEST_F(PinToolsTest, APadOfAThirdLayerIsSkipped) {
  IPart* pTarget = Target();
  IPhysicLayer* pInner = m_board.AddCopper(LAYER_TYPE_SIGNAL, "Inner");
  // Number 9 becomes the highest, so the two picks are due 10 and 11.
  pTarget->AddPin(At(m_board.Pads(m_board.m_pBottom, {{0, 0}}), 0), 9, m_board.m_pBottom);
  CPtrArray inner = m_board.Pads(pInner, {{0, 8000}});
  CPtrArray top = m_board.Pads(m_board.m_pTop, {{3000, 8000}});
  m_tool.Pick(&m_host, At(inner, 0), pInner);
  m_tool.Pick(&m_host, At(top, 0), m_board.m_pTop);
  Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, IDOK).ExpectMessage(IDNO);
  m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 0));
  // Four first pins, the bottom pin and the top pick make six; the inner pad is left out.
  EXPECT_EQ(pTarget->GetPinCount(), 6);
  EXPECT_EQ(pTarget->FindPin(At(inner, 0)), -1);
  EXPECT_EQ(PinsByNumber(pTarget).at(11), At(top, 0)) << "the skipped pad keeps its number free";
}

// Adds the same pad three times: once with the outline used by U1 alone and twice with it shared,
// where a name for a new outline is asked for.
TEST_F(PinToolsTest, TheOutlineFollowsInPlaceOrAsANewOutlineWhenShared) {
  IPart* pTarget = Target();
  const int nOld = pTarget->GetDecal();
  Decals()->SetDecalShape3(nOld, nullptr);
  CPtrArray picks = m_board.Pads(m_board.m_pTop, {{12000, 0}});
  // The pad is picked first, then the answers are queued and the right click uses them up. The
  // prompts come in as a callable because they differ from round to round.
  auto addOne = [&](auto&& prompts) {
    m_tool.Pick(&m_host, At(picks, 0), m_board.m_pTop);
    prompts();
    m_tool.OnRButtonDown(&m_host, nullptr, CPoint(4500, 0));
  };
  // Own outline: rebuilt in place from the component's pads.
  addOne([] { Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, IDOK).ExpectMessage(IDYES); });
  EXPECT_EQ(pTarget->GetDecal(), nOld);
  // The decal follows the component: four first pins and the added one.
  EXPECT_EQ(Decals()->GetDecalPadCount(nOld), 5);
  ASSERT_NE(Decals()->GetDecalSurface(nOld), nullptr);

  // Shared with U2: Cancel on the name changes nothing; a name makes a new outline for U1 only.
  IPart* pOther = m_board.Part("U2", m_board.m_pTop, m_board.Pads(m_board.m_pTop, {{0, 30000}}));
  // From here on a rebuild in place would change U2 as well, so the tool asks for a new name.
  pOther->SetDecal(nOld);
  // Counted before both rounds: Cancel must add no decal and OK one, which gives nCount + 1.
  const int nCount = Decals()->GetDecalCount();
  for (int nAnswer : {IDCANCEL, IDOK}) {
    // Takes the pad off U1 again, so that it is loose and can be picked in this round.
    pTarget->RemovePin(pTarget->FindPin(At(picks, 0)));
    addOne([nAnswer] {
      Prompts()
          .ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, IDOK)
          .ExpectMessage([](const vx::MessagePrompt& m) {
            EXPECT_NE(m.sText.Find("[U1]"), -1) << m.sText.GetString();
            return IDYES;
          })
          .ExpectDialog(IDD_DECALWORK_NEW_DECAL, DriveDialog([nAnswer](CDialogDriver& d) {
                          // The leading spaces and small letters are deliberate: the decal is
                          // looked up below as "U1NEW".
                          d.Type(IDC_DECALWORK_NEW_DECAL_NAME, "  u1new");
                          d.Press(nAnswer);
                        }));
    });
  }
  const int nNew = Decals()->FindDecal("U1NEW");
  ASSERT_EQ(Decals()->GetDecalCount(), nCount + 1);
  ASSERT_NE(nNew, -1);
  EXPECT_EQ(pTarget->GetDecal(), nNew);
  EXPECT_EQ(pOther->GetDecal(), nOld);
  EXPECT_EQ(Decals()->GetDecalPadCount(nNew), 5);
}

// Sets up U1 with four pins, R5 with two and one loose pad, far enough apart for a rectangle to
// take in some and leave out others.
class DeleteFootTest : public ::testing::Test {
protected:
  DeleteFootTest() : m_host(m_board) {
    m_board.m_pTop->SetCurrent(TRUE);
    m_u1 = m_board.Pads(m_board.m_pTop, {{0, 0}, {3000, 0}, {6000, 0}, {9000, 0}});
    m_r5 = m_board.Pads(m_board.m_pTop, {{0, 10000}, {3000, 10000}});
    m_loose = m_board.Pads(m_board.m_pTop, {{20000, 0}});
    IPart* pU1 = m_board.Part("U1", m_board.m_pTop, m_u1);
    IPart* pR5 = m_board.Part("R5", m_board.m_pTop, m_r5);
    for (IPart* pPart : {pU1, pR5}) {
      // Names equal to the pin numbers give the dialog texts such as "U1.2".
      for (int i = 0; i < pPart->GetPinCount(); ++i) pPart->SetPinName(i, std::to_string(i + 1).c_str());
    }
  }

  /// Everything inside the rectangle that the tool lets select.
  void SelectIn(RECT rect) {
    // Selecting starts with BeginSelect; the rectangle then goes through the tool's own filter,
    // which decides what may be selected.
    m_tool.BeginSelect(&m_host);
    RECT dirty;
    m_host.m_view.GetDraw()->SelectInRect(m_board.Root(), rect, m_tool.GetFunction_CanSelect(), nullptr, TRUE, &dirty);
  }

  CStudyBoard m_board;
  CStudyHost m_host;
  CFunctionE_DeleteFoot m_tool;
  CPtrArray m_u1, m_r5, m_loose;
};

TEST_F(DeleteFootTest, ListedPinsLeaveTheirComponentsAndAnEmptiedOneLeavesThePane) {
  EXPECT_EQ(m_tool.DoFunction(&m_host, nullptr, CPoint(0, 0)), 0) << "nothing selected: no dialog";
  // A component that had no pins before is not one the deletion empties: it stays.
  m_board.Parts()->CreatePart(nullptr)->SetName("BARE");
  // Three pins of U1 and the loose pad under one rectangle; both pins of R5 besides.
  SelectIn({2000, -1000, 21000, 1000});
  EXPECT_FALSE(At(m_loose, 0)->IsSelected()) << "a loose pad is never selectable";
  EXPECT_TRUE(At(m_u1, 1)->IsSelected());
  // R5 lies at y = 10000, outside the rectangle, so its pins are selected by hand.
  for (int i = 0; i < 2; ++i) At(m_r5, i)->SetSelected(TRUE);
  Prompts().ExpectDialog(IDD_DECALWORK_DELETE_PART_PIN, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CListBox*>(d.Item(IDC_DECALWORK_DELETE_PIN_LIST));
                           ASSERT_EQ(pList->GetCount(), 5);
                           // The list goes by component and then by pin. U1.1 is missing because x
                           // = 0 lies left of the rectangle, which starts at 2000.
                           const char* expected[] = {"U1.2", "U1.3", "U1.4", "R5.1", "R5.2"};
                           for (int i = 0; i < 5; ++i) {
                             CString s;
                             pList->GetText(i, s);
                             EXPECT_EQ(s, expected[i]);
                           }
                           d.Press(IDOK);
                         }));
  // One outline question is queued, for U1, which keeps a pin; R5 loses both of its pins and is
  // removed without being asked about.
  Prompts().ExpectMessage([](const vx::MessagePrompt& m) {
    EXPECT_NE(m.sText.Find("[U1]"), -1);
    return IDNO;
  });
  EXPECT_EQ(m_tool.DoFunction(&m_host, nullptr, CPoint(0, 0)), 1);
  // U1 and BARE remain.
  ASSERT_EQ(m_board.Parts()->GetPartCount(), 2);
  EXPECT_EQ(m_board.Parts()->FindPart("R5"), -1);
  EXPECT_NE(m_board.Parts()->FindPart("BARE"), -1);
  IPart* pU1 = m_board.Parts()->GetPart(0);
  EXPECT_EQ(pU1->GetPinCount(), 1);
  EXPECT_EQ(pU1->GetPin(0, nullptr), At(m_u1, 0));
  EXPECT_GE(m_host.m_partWnd.m_nUpdates, 1) << "the pane forgets the removed R5";
  // The pane is updated with no component, so it does not hold on to the removed one.
  EXPECT_EQ(m_host.m_partWnd.m_pLastUpdated, nullptr);
  EXPECT_TRUE(m_host.m_view.m_bModified);
  // Deleting a pin takes the pad out of its component; the pad itself stays on the board and is no
  // longer selected.
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(At(m_u1, i)->IsDeleted());
    EXPECT_FALSE(At(m_u1, i)->IsSelected());
  }

  // The freed pads are loose again: the add tool picks them back as pins 2-4.
  CFunctionE_AddFoot add;
  // The pads at x = 3000, 6000 and 9000 are clicked in their old order, and with pin 1 the highest
  // left they become 2, 3 and 4 again.
  for (int i = 1; i < 4; ++i) add.OnLButtonDown(&m_host, nullptr, CPoint(i * 3000, 0), false);
  ASSERT_EQ(add.GetPickCount(), 3);
  Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, IDOK).ExpectMessage(IDNO);
  add.OnRButtonDown(&m_host, nullptr, CPoint(0, 0));
  const std::map<int, IFeature*> pins = PinsByNumber(pU1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pins.at(i + 1), At(m_u1, i));
}

TEST_F(DeleteFootTest, CancelChangesNothing) {
  SelectIn({-1000, -1000, 10000, 1000});
  Prompts().ExpectDialog(IDD_DECALWORK_DELETE_PART_PIN, IDCANCEL);
  // The result is 1 because the dialog was shown, even though it was cancelled; 0 is the answer to
  // an empty selection.
  EXPECT_EQ(m_tool.DoFunction(&m_host, nullptr, CPoint(0, 0)), 1);
  EXPECT_EQ(m_board.Parts()->GetPart(0)->GetPinCount(), 4);
  EXPECT_TRUE(At(m_u1, 0)->IsSelected()) << "the selection stays";
  EXPECT_FALSE(m_host.m_view.m_bModified);
}

}  // namespace

namespace {

// Puts the listing and the deletion through 100000 pins of one component, which is emptied and so
// leaves the job.
TEST(DeleteFootLarge, AHundredThousandSelectedPins) {
  CStudyBoard board;
  CStudyHost host(board);
  board.m_pTop->SetCurrent(TRUE);
  Centres centres;
  // A grid of 1000 columns and 100 rows at a pitch of 1000; pads of size 100 do not touch each
  // other.
  for (int i = 0; i < 100000; ++i) centres.push_back({(i % 1000) * 1000, (i / 1000) * 1000});
  CPtrArray pads = board.Pads(board.m_pTop, centres, 100);
  board.Part("BGA", board.m_pTop, pads);
  CFunctionE_DeleteFoot tool;
  tool.BeginSelect(&host);
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) At(pads, static_cast<int>(i))->SetSelected(TRUE);
  Prompts().ExpectDialog(IDD_DECALWORK_DELETE_PART_PIN, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(static_cast<CListBox*>(d.Item(IDC_DECALWORK_DELETE_PIN_LIST))->GetCount(), 100000);
                           d.Press(IDOK);
                         }));
  // No message is queued, since no component is left whose outline could be asked about.
  EXPECT_EQ(tool.DoFunction(&host, nullptr, CPoint(0, 0)), 1);
  EXPECT_EQ(board.Parts()->GetPartCount(), 0);
  EXPECT_EQ(board.m_pTop->GetLogicLayer(0)->GetPadCount(), 100000) << "the pads stay";
}

}  // namespace
