// The edit tools and the layer conversion at the ends of the coordinate range: a view shows the
// range's end at each side and corner and the same mouse and keys are given there as in a view of
// the centre; the mill shapes of entered size, the turned and moved pads, the turn about the
// selection's centre and the slots of oblong pads turned into drills are what they are at the
// centre, moved and held in the range. The program is built to stop at the first signed overflow
// of the code it runs.
#include <DialogScript.h>
#include <IUnitInfo.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/GrowRect.h>
#include <common/QvRef.h>
#include <strakel/ConvertLayerObjType.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/FunctionE_RotateFeature.h>
#include <testing/PromptScript.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "EditStepFixture.h"
#include "input/ImageInput.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();
// The view: 400 x 300 pixels of 100 units.
constexpr LONG kUnitsPerPixel = 100;
constexpr LONG kViewWidth = 400 * kUnitsPerPixel;
constexpr LONG kViewHeight = 300 * kUnitsPerPixel;

/// Where the view stands: at the centre, or against the range's low (-1) or high (1) end of
/// each axis.
struct End {
  const char* pszName;
  int nX;
  int nY;
};

const End kEnds[] = {{"left", -1, 0},         {"right", 1, 0},     {"bottom", 0, -1},   {"top", 0, 1},
                     {"left bottom", -1, -1}, {"right top", 1, 1}, {"left top", -1, 1}, {"right bottom", 1, -1}};

LONG ViewStart(int nEnd, LONG nLength) {
  if (nEnd == 0) return -nLength / 2;
  return nEnd < 0 ? kMin : kMax - nLength;
}

/// The lower-left corner of the view at the end.
POINT ViewOrigin(const End& end) {
  return {ViewStart(end.nX, kViewWidth), ViewStart(end.nY, kViewHeight)};
}

const POINT kCentreView = {-kViewWidth / 2, -kViewHeight / 2};

/// The pixel one in from the view's edge on the end's side, or the middle of the view: in units
/// from the view's lower-left corner.
POINT EdgeOffset(const End& end) {
  auto along = [](int nEnd, LONG nLength) {
    return nEnd == 0 ? nLength / 2 : nEnd < 0 ? kUnitsPerPixel : nLength - kUnitsPerPixel;
  };
  return {along(end.nX, kViewWidth), along(end.nY, kViewHeight)};
}

using Points = std::vector<std::pair<LONG, LONG>>;

/// The points moved from the centred view to the view at the end, each held in the range.
Points MovedToEnd(const Points& centred, const End& end) {
  const POINT origin = ViewOrigin(end);
  const int64_t dx = int64_t{origin.x} - kCentreView.x;
  const int64_t dy = int64_t{origin.y} - kCentreView.y;
  Points moved;
  for (const auto& [x, y] : centred) {
    const POINT pt = MovedPoint(POINT{x, y}, dx, dy);
    moved.emplace_back(pt.x, pt.y);
  }
  return moved;
}

class RangeEndsEditTest : public sktest::EditStepTest {
protected:
  /// Shows the view from its lower-left corner; every board point a whole number of pixels from
  /// it is clicked exactly.
  void ShowAt(POINT origin) {
    m_origin = origin;
    ShowFrom(origin.x, origin.y, kUnitsPerPixel);
  }
  /// The board point at an offset from the view's lower-left corner.
  POINT In(POINT offset) const { return MovedPoint(m_origin, offset.x, offset.y); }
  vx::test::CMouseScript& MoveTo(POINT offset) {
    const POINT pt = In(offset);
    return MoveToBoard(pt.x, pt.y);
  }
  /// The board made afresh with a current layer of round pads 1,000 wide at the offsets.
  std::vector<IPad*> PadsAt(std::initializer_list<POINT> offsets) {
    std::vector<IPad*> pads;
    Rebuild([&] {
      const Layer layer = AddGraphicLayer(1000, TRUE);
      for (const POINT& offset : offsets) pads.push_back(AddPad(layer, In(offset).x, In(offset).y));
    });
    return pads;
  }
  static Points Centres(const std::vector<IPad*>& pads) {
    Points centres;
    for (IPad* pPad : pads) {
      POINT pt;
      pPad->GetCenter(&pt);
      centres.emplace_back(pt.x, pt.y);
    }
    return centres;
  }
  /// Answers "Add mill" with tool 1 at 10 mil.
  static void ExpectAddMill() {
    Prompts().ExpectDialog(IDD_ADD_MILL, DriveDialog([](CDialogDriver& d) {
                             d.Type(IDC_MILL_TOOL, "1");
                             d.Type(IDC_MILL_Z, "10");
                             d.Press(IDOK);
                           }));
  }
  /// The outline and void points of the mill layer's one polygon.
  Points MillPoints() {
    Points points;
    auto* pLayer = static_cast<IMillLayer*>(m_manager.GetGraphicData()->GetLayerList()->GetLayer(0));
    EXPECT_EQ(pLayer->GetFeatureCount(), 1);
    if (pLayer->GetFeatureCount() != 1) return points;
    auto* pPoly = static_cast<IMillPoly*>(pLayer->GetFeature(0));
    auto add = [&](const POINT* pPoints, int nCount) {
      for (int i = 0; i < nCount; ++i) points.emplace_back(pPoints[i].x, pPoints[i].y);
    };
    add(pPoly->GetPoints(), pPoly->GetPointCount());
    for (int v = 0; v < pPoly->GetVoidCount(); ++v) add(pPoly->GetVoidPoints(v), pPoly->GetVoidPointCount(v));
    return points;
  }
  /// What run gives in the centred view, and in the view at each end.
  void ExpectAtEachEnd(const std::function<Points(const End&)>& run) {
    for (const End& end : kEnds) {
      SCOPED_TRACE(end.pszName);
      ShowAt(kCentreView);
      const Points centred = run(end);
      ASSERT_FALSE(centred.empty());
      ShowAt(ViewOrigin(end));
      EXPECT_EQ(run(end), MovedToEnd(centred, end));
    }
  }

  POINT m_origin = {0, 0};
};

// A mill shape of entered size clicked one pixel in from the view's edge at the range's end
// passes that end: its points are held there.
TEST_F(RangeEndsEditTest, MillShapesOfEnteredSizeAtTheEndsAreTheCentresMovedAndHeld) {
  for (int nShape = 0; nShape < 4; ++nShape) {
    SCOPED_TRACE("shape " + std::to_string(nShape));
    ExpectAtEachEnd([&](const End& end) {
      Rebuild([this] { AddMillLayer(TRUE); });
      m_pMouse->Command(AddTool(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_RECT)));
      Prompts().ExpectDialog(IDD_INPUT_SIZE, DriveDialog([nShape](CDialogDriver& d) {
                               d.Choose(IDC_SIZE_SHAPE, nShape);
                               d.Type(IDC_SIZE_WIDTH, "40");
                               d.Type(IDC_SIZE_HEIGHT, "20");
                               d.Type(IDC_SIZE_RING, "5");
                               d.Press(IDOK);
                             }));
      m_pMouse->Char(' ');
      ExpectAddMill();
      MoveTo(EdgeOffset(end)).LeftClick();
      return MillPoints();
    });
  }
}

// The round mill tool's circle, its centre one pixel in from the view's edge at the range's end.
TEST_F(RangeEndsEditTest, ARoundMillAtTheEndsIsTheCentresMovedAndHeld) {
  ExpectAtEachEnd([&](const End& end) {
    Rebuild([this] { AddMillLayer(TRUE); });
    m_pMouse->Command(AddTool(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_ROUND)));
    const POINT edge = EdgeOffset(end);
    MoveTo(edge).LeftClick();
    // The radius runs inwards, along the view.
    MoveTo(POINT{edge.x + (end.nX > 0 ? -3000 : 3000), edge.y});
    ExpectAddMill();
    m_pMouse->LeftClick();
    return MillPoints();
  });
}

// Pads picked up with the offset tool, turned a quarter and mirrored about the pick-up point and
// dropped beside it.
TEST_F(RangeEndsEditTest, PadsTurnedAndMovedAtTheEndsAreTheCentresMoved) {
  for (const char* pszKeys : {"\r", "\rx", "y"}) {
    SCOPED_TRACE(std::string("keys ") + pszKeys);
    ExpectAtEachEnd([&](const End&) {
      const std::vector<IPad*> pads = PadsAt({{10000, 10000}, {30000, 20000}});
      const Points before = Centres(pads);
      const UINT nTool = AddTool(new CFunctionE_OffsetFeature);
      SelectWith(nTool, In({100, 100}), In({kViewWidth - 100, kViewHeight - 100}));
      MoveTo({20000, 15000}).RightClick();
      for (const char* p = pszKeys; *p != '\0'; ++p) m_pMouse->Char(*p);
      MoveTo({21000, 15000}).LeftClick();
      EXPECT_NE(Centres(pads), before);
      return Centres(pads);
    });
  }
}

// A step from one end of the range to the other is longer than a coordinate holds: the drop is
// refused and the pads stay where they were.
TEST_F(RangeEndsEditTest, ADropAtTheOtherEndOfTheRangeIsRefused) {
  for (const auto& [from, to] : {std::pair{kEnds[4], kEnds[5]}, std::pair{kEnds[5], kEnds[4]}}) {
    SCOPED_TRACE(std::string(from.pszName) + " to " + to.pszName);
    ShowAt(ViewOrigin(from));
    const std::vector<IPad*> pads = PadsAt({{10000, 10000}, {30000, 20000}});
    const Points before = Centres(pads);
    const UINT nTool = AddTool(new CFunctionE_OffsetFeature);
    SelectWith(nTool, In({100, 100}), In({kViewWidth - 100, kViewHeight - 100}));
    MoveTo({20000, 15000}).RightClick();
    ShowAt(ViewOrigin(to));
    MoveTo({20000, 15000}).LeftClick();
    EXPECT_EQ(Centres(pads), before);
    EXPECT_TRUE(m_pRecorder->m_added.empty());
  }
}

/// The rotate tool with no cursor point: it proposes the centre of the selection's extent.
class CRotateFromExtent : public CFunctionE_RotateFeature {
public:
  void ForgetCursor() { m_ptCur = {kUnset, kUnset}; }
};

TEST_F(RangeEndsEditTest, ATurnAboutTheSelectionsCentreAtTheEndsIsTheCentresMoved) {
  ExpectAtEachEnd([&](const End&) {
    const std::vector<IPad*> pads = PadsAt({{10000, 10000}, {30000, 20000}});
    auto* pTool = new CRotateFromExtent;
    SelectWith(AddTool(pTool), In({100, 100}), In({kViewWidth - 100, kViewHeight - 100}));
    pTool->ForgetCursor();
    IUnitInfo* pUnits = m_manager.GetUnitInfo();
    const POINT centre = In({20000, 15000});
    Prompts().ExpectDialog(IDD_ROTATE_FEATURE, DriveDialog([&](CDialogDriver& d) {
                             const CString sX =
                                 pUnits->ValueToString(centre.x, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
                             EXPECT_EQ(std::string(d.Text(IDC_MOVE_X).GetString()), std::string(sX.GetString()));
                             d.Type(IDC_ROTATE_ANGLE, "90");
                             d.Press(IDOK);
                           }));
    const Points before = Centres(pads);
    EXPECT_EQ(pTool->DoFunction(&m_manager, nullptr, CPoint()), 1);
    EXPECT_NE(Centres(pads), before);
    return Centres(pads);
  });
}

// Oblong pads turned into drills: each gives a slot along its long side, which at the range's end
// passes it and is held there.
TEST(RangeEndsConvertTest, SlotsOfOblongPadsAtTheEndsAreTheCentresMovedAndHeld) {
  auto slots = [](POINT c) {
    CImageInput image{GetICreateGraphicObj(), nullptr, nullptr};
    image.ApertureDefine_Oblong(6000, 2000, 10);
    image.ApertureDefine_Oblong(2000, 6000, 11);
    POINT at = c;
    image.AddPad(&at, 10, 1);
    image.AddPad(&at, 11, 1);
    CFunction_ConvertLayerObjType convert{true};
    const CQvRef<IDrlLayer> drill(convert.DoConvertToDrl(GetICreateGraphicObj(), image.GetPhysicLayer()));
    Points ends;
    EXPECT_TRUE(drill);
    for (int i = 0; drill && i < drill->GetFeatureCount(); ++i) {
      auto* pSlot = dynamic_cast<IDrlSlot*>(drill->GetFeature(i));
      if (pSlot == nullptr) continue;
      POINT a, b;
      pSlot->GetBegin(&a);
      pSlot->GetEnd(&b);
      ends.emplace_back(a.x, a.y);
      ends.emplace_back(b.x, b.y);
    }
    return ends;
  };
  const Points centred = slots({0, 0});
  ASSERT_EQ(centred.size(), 4u);
  for (const End& end : kEnds) {
    SCOPED_TRACE(end.pszName);
    const POINT c = {end.nX == 0  ? 0
                     : end.nX < 0 ? kMin + 1
                                  : kMax - 1,
                     end.nY == 0  ? 0
                     : end.nY < 0 ? kMin + 1
                                  : kMax - 1};
    Points expected;
    for (const auto& [x, y] : centred) {
      const POINT pt = MovedPoint(c, x, y);
      expected.emplace_back(pt.x, pt.y);
    }
    EXPECT_EQ(slots(c), expected);
  }
}

}  // namespace
