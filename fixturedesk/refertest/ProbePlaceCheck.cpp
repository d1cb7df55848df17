// The probe placement check of the reference test's assistant holes. The spacing rules, the
// press-bar exclusion list (a pair entry blocks through both of its components) and the pin
// margin are those of the probe commands' spacing checker; this check adds that a side the
// board lacks takes no probe.
#include "refertest/ProbePlaceCheck.h"

CProbePlaceCheck::CProbePlaceCheck(IGraphicData* pBoard, ICreateGraphicObj* pFactory, BOOL bSkipSinglePinTP,
                                   BOOL bSkipMechanical, int nPinMargin)
    : m_checker(pBoard, pFactory, bSkipSinglePinTP, bSkipMechanical, nPinMargin, FALSE) {}

BOOL CProbePlaceCheck::Check(int nKind, int nType, const POINT* pPoint, BOOL bRepeat, BOOL bTop) {
  if (pPoint == nullptr) return FALSE;
  if ((bTop ? m_checker.m_pTopProbes : m_checker.m_pBotProbes) == nullptr) return FALSE;
  return m_checker.CheckPosition(nKind, nType, pPoint, bRepeat, bTop, FALSE);
}
