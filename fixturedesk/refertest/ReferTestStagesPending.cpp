// Placeholders of the comparison and check stages of the reference test, so that the command
// links while those stages are written; each does nothing and reports nothing.
#include <strakel/SearchPadByPos.h>

#include "refertest/Function_ReferTest.h"

// Passes its arguments through unchanged to the CFunction_CompareNet version, so the net
// comparison of pads behaves here just as it does there.
void CFunction_ReferTest::DoCompareNet_Pads(ITestLayer* pTestLayer, CSearchPadByPos& padIndex, CPtrArray& pads,
                                            CByteArray& sides, CStdNetArray& stdNets, BYTE nSide) {
  CFunction_CompareNet::DoCompareNet_Pads(pTestLayer, padIndex, pads, sides, stdNets, nSide);
}

// Takes the list of names but reads nothing from it; the board and the test layers stay as they
// were.
void CFunction_ReferTest::ReferAssistHoles(IFunctionModuleInfo*, const CStringArray&) {}
void CFunction_ReferTest::ReferAssistHoles_Side(IFunctionModuleInfo*, IIctPhysicLayer*, ITestLayer*,
                                                const CStringArray&) {}
// FALSE for every name, so no name counts as listed, even with an empty list.
BOOL CFunction_ReferTest::IsNameListed(const CString&, const CStringArray&) {
  return FALSE;
}
// Gives -1 whatever the database and the probe hold, so the result must not be used as an index.
int CFunction_ReferTest::FindAssistProbeType(IProbeDB*, ITestProbe*) {
  return -1;
}
// FALSE even when both arguments are the same layer.
BOOL CFunction_ReferTest::IsSameHolePattern(ILayer*, ILayer*) {
  return FALSE;
}

void CFunction_ReferTest::CompareTestPos(IFunctionModuleInfo*, BOOL) {}
void CFunction_ReferTest::CollectTestPtPads(IIctPhysicLayer*, CPtrArray&) {}
// The count is zero for any input, and the pad array is left as the caller passed it.
int CFunction_ReferTest::CompareTestPos_Side(IFunctionModuleInfo*, ITestLayer*, ITestLayer*, IIctPhysicLayer*,
                                             CPtrArray&) {
  return 0;
}
void CFunction_ReferTest::CollectRefItems(ITestLayer*, ITestLayer*, CPtrArray&) {}
void CFunction_ReferTest::CollectRefFeet(CPtrArray&, ITestLayer*, BOOL) {}
void CFunction_ReferTest::OutputRefOnly(CPtrArray&, CString, BOOL, ITestLayer*, ITestLayer*) {}
void CFunction_ReferTest::OutputBoardOnly(CPtrArray&, CString, IIctPhysicLayer*, BOOL) {}
void CFunction_ReferTest::OutputNetDiff(CPtrArray&, IFunctionModuleInfo*, ITestLayer*) {}
// Zero here means that nothing was compared, not that the nail numbers agree.
int CFunction_ReferTest::CompareNailNo(CPtrArray&, IMapManager*, ITestLayer*, ITestLayer*, IFunctionModuleInfo*) {
  return 0;
}
void CFunction_ReferTest::OutputNailNoDiff(CPtrArray&, IFunctionModuleInfo*, ITestLayer*) {}
void CFunction_ReferTest::CollectNailMap(CArray<int, int>&, CPtrArray&, IMapManager*, ITestLayer*, ITestLayer*) {}
void CFunction_ReferTest::OutputNailToNail(CArray<int, int>&) {}

void CFunction_ReferTest::CompareVia(IFunctionModuleInfo*) {}
// Returns TRUE, so a caller sees success although no via was looked at.
BOOL CFunction_ReferTest::CompareVia_Side(IFunctionModuleInfo*, IIctPhysicLayer*, ITestLayer*) {
  return TRUE;
}
void CFunction_ReferTest::OutputViaRefOnly(CPtrArray&, CString, ITestLayer*) {}
// FALSE for every pair, including a pad and a test pad with equal drills.
BOOL CFunction_ReferTest::IsSameDrill(IPad*, ITestPad*) {
  return FALSE;
}
// The text is empty for every point.
CString CFunction_ReferTest::FormatXY(const POINT&) {
  return CString();
}

void CFunction_ReferTest::CheckNailMaskOverlap(IFunctionModuleInfo*) {}
// Sets the layer reference to null, so the caller's pointer has a defined value after the call;
// the pad array is not touched.
void CFunction_ReferTest::CollectSideTestPtPads(CPtrArray&, BOOL, IPhysicLayer*& pLayer, ILayerList*) {
  pLayer = nullptr;
}
void CFunction_ReferTest::ReportMaskedTestPts(CPtrArray&, IPhysicLayer*, IOutputWnd*, IUnitInfo*) {}
void CFunction_ReferTest::ReportOverlappedTestPts(CPtrArray&, IPhysicLayer*, IOutputWnd*, IUnitInfo*) {}

void CFunction_ReferTest::CompareParts(IFunctionModuleInfo*) {}
// Null for every test part; a caller has to test the result before using it.
IPart* CFunction_ReferTest::FindBoardPart(ITestPart*, CPtrArray&, BOOL) {
  return nullptr;
}
// Returns -1, which is no pin index, for every position.
int CFunction_ReferTest::FindPinAt(IPart*, const POINT*, BOOL, int) {
  return -1;
}
void CFunction_ReferTest::OutputPartList(CPtrArray&, CPtrArray*, CArray<int, int>*, CString) {}
void CFunction_ReferTest::OutputPinCountDiff(CPtrArray&, CPtrArray&, IFunctionModuleInfo*) {}
void CFunction_ReferTest::OutputPartPosDiff(CPtrArray&, CPtrArray&, IFunctionModuleInfo*) {}
void CFunction_ReferTest::OutputBomDiff(CPtrArray&, CPtrArray&, IFunctionModuleInfo*) {}
