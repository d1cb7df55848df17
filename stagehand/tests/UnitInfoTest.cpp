// The display unit: scales, decimals, value texts and user coordinates.
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UnitInfo.h>

#include <gtest/gtest.h>

namespace {

// Passed as a unit it selects the one last set; passed as a decimal count it selects the unit's
// own default.
constexpr UINT kCurrent = static_cast<UINT>(-1);

class UnitInfoTest : public ::testing::Test {
protected:
  CSystemManager m_manager{GetICreateGraphicObj()};
  // Initialised from m_manager, which therefore has to be declared first.
  IUnitInfo* m_pUnit = m_manager.GetUnitInfo();
};

TEST_F(UnitInfoTest, ScalesDecimalsAndMultipliers) {
  struct Case {
    UINT nUnit;
    double dScale;
    UINT nDecimal;
    UINT nMultiplier;
  };
  // The scale is the number of board units in one display unit, so a millimetre is 100000 / 25.4.
  // The unknown unit 7 gets scale 1 and the decimals and multiplier of UNIT_MIL.
  const Case cases[] = {{UNIT_INCH, 100000.0, 3, 1000000},
                        {UNIT_MM, 3937.0078740157, 3, 1000},
                        {UNIT_MIL, 100.0, 2, 100},
                        {7, 1.0, 2, 100}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(m_pUnit->GetUnitScale(c.nUnit), c.dScale) << c.nUnit;
    UINT nMultiplier = 0;
    EXPECT_EQ(m_pUnit->GetUnitDecimal(&nMultiplier, c.nUnit), c.nDecimal) << c.nUnit;
    EXPECT_EQ(nMultiplier, c.nMultiplier) << c.nUnit;
  }
  m_pUnit->SetUnit(UNIT_INCH);
  EXPECT_DOUBLE_EQ(m_pUnit->GetUnitScale(kCurrent), 100000.0);
  // 1.5 * 3937.0078740157 is 5905.51, so the result is rounded, not cut off to 5905.
  EXPECT_EQ(m_pUnit->ValueFromUnit(1.5, UNIT_MM), 5906);
  EXPECT_EQ(m_pUnit->ValueFromUnit(-0.25, kCurrent), -25000);
}

TEST_F(UnitInfoTest, ValueTextsKeepThePointWhenTrimmed) {
  struct Case {
    long nValue;
    UINT nUnit;
    UINT nDecimal;
    BOOL bUnitName;
    BOOL bTrimZero;
    const char* pszText;
  };
  // The value is divided by the unit's scale: 254000 / 3937.0078740157 gives 64.516. Trimming
  // removes the zeros but leaves the point, so "1.000" becomes "1."; with no decimals there is no
  // point and the zero of "10" must stay. Unit 7 has no name to append, and the last row relies on
  // a new manager starting in UNIT_MIL.
  const Case cases[] = {
      {254000, UNIT_MM, kCurrent, TRUE, TRUE, "64.516mm"},
      {100000, UNIT_INCH, kCurrent, FALSE, TRUE, "1."},
      {150000, UNIT_INCH, kCurrent, FALSE, TRUE, "1.5"},
      {125000, UNIT_INCH, kCurrent, FALSE, TRUE, "1.25"},
      {100000, UNIT_INCH, kCurrent, FALSE, FALSE, "1.000"},
      {5, UNIT_MIL, kCurrent, FALSE, FALSE, "0.05"},
      {-250, UNIT_MIL, kCurrent, TRUE, FALSE, "-2.50mil"},
      {1000, UNIT_MIL, 0, FALSE, TRUE, "10"},
      {300, 7, kCurrent, TRUE, FALSE, "300.00"},
      {100, kCurrent, 1, TRUE, FALSE, "1.0mil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m_pUnit->ValueToString(c.nValue, c.nUnit, c.nDecimal, c.bUnitName, c.bTrimZero), c.pszText) << c.pszText;
  }
}

TEST_F(UnitInfoTest, UserCoordinatesFollowTheViewMode) {
  CRecordingGraphicWnd view;
  m_manager.SetGraphicWnd(&view);
  m_manager.GetGraphicData()->SetOrigin(POINT{100, -50});
  // The point stays as it is until the view's user mode is on. Then the origin is subtracted, 1000
  // - 100 = 900 and 1000 - (-50) = 1050, and the way back adds it again.
  POINT pt{1000, 1000};
  m_pUnit->AbsToUserXY(&pt);
  EXPECT_EQ(pt.x, 1000);
  view.SetAbsUserXY(1);
  m_pUnit->AbsToUserXY(&pt);
  EXPECT_EQ(pt.x, 900);
  EXPECT_EQ(pt.y, 1050);
  m_pUnit->UserToAbsXY(&pt);
  EXPECT_EQ(pt.x, 1000);
  EXPECT_EQ(pt.y, 1000);
}

TEST_F(UnitInfoTest, UnitChangeTellsTheUnitWindow) {
  struct CUnitWnd : IUnitInfoWnd {
    int m_nUpdates = 0;
    void UpdateUnitStr() override { ++m_nUpdates; }
  } unitWnd;
  // Registering the window must not update it: the single update counted below belongs to SetUnit.
  m_pUnit->SetUnitInfoWnd(&unitWnd);
  m_pUnit->SetUnit(UNIT_MM);
  EXPECT_EQ(unitWnd.m_nUpdates, 1);
  EXPECT_EQ(m_pUnit->GetUnit(), UNIT_MM);
}

}  // namespace
