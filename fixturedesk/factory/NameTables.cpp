// The 273 command names the module factory knows, in its four tables. A row whose command
// class has not joined the system yet carries no maker: the name is recognised and yields no
// module, and the host leaves the command disabled.
#include "factory/NameTables.h"

#include <strakel/FunctionE_AddMillPoly.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_AddMillZBrushRemark.h>
#include <strakel/FunctionE_CreatePolyMillPath.h>
#include <strakel/FunctionE_InflateMillPoly.h>
#include <strakel/FunctionE_MergeMillPoly.h>
#include <strakel/FunctionE_ModifyMill.h>
#include <strakel/FunctionE_MoveScreen.h>
#include <strakel/FunctionE_SelectArea.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <strakel/FunctionE_ZoomInOut.h>
#include <testforge/OutputView.h>

#include <new>

namespace {

// Makes a module of a class with a plain constructor; null when memory runs out.
template <class T>
IFunctionModule* Make() {
  return new (std::nothrow) T();
}

// The mill-polygon rectangle and round tools: one class, told its type.
template <int nType>
IFunctionModule* MakeMillRect() {
  return new (std::nothrow) CFunctionE_AddMillPolyRect(nType);
}

// Display toggles.
constexpr ModuleRow kDisplayToggles[] = {
    {"D_ShowPart", nullptr},          {"D_ShowPartFoot", nullptr},
    {"D_ShowPartName", nullptr},      {"D_RegionLineTypeSolid", nullptr},
    {"D_RegionLineTypeDot", nullptr}, {"D_RegionLineTypeNo", nullptr},
    {"D_BrowseUnTestNet", nullptr},   {"D_ShowLine", nullptr},
    {"D_ShowPad", nullptr},           {"D_BrowseNetMode", nullptr},
    {"D_BrowseNetFirst", nullptr},    {"D_BrowseNetPrev", nullptr},
    {"D_BrowseNetNext", nullptr},     {"D_BrowseNetLast", nullptr},
    {"D_BrowseNetTo", nullptr},       {"D_ShowBrowseBk", nullptr},
    {"D_ZoomHome", nullptr},          {"D_ShowUnitGraphic", nullptr},
    {"D_WidthStyleOn", nullptr},      {"D_WidthStyleOutline", nullptr},
    {"D_WidthStyleOff", nullptr},     {"D_WidthStyle", nullptr},
    {"D_ViewTopSide", nullptr},       {"D_ViewBotSide", nullptr},
};

// Edit tools.
constexpr ModuleRow kEditTools[] = {
    // Probe tools.
    {"E_ChangeProbeNo", nullptr},
    {"E_MoveProbe", nullptr},
    {"E_AddOtherProbe", nullptr},
    {"E_DeleteProbe", nullptr},
    {"E_ChangeBakSign", nullptr},
    {"E_ChangeDeleteSign", nullptr},
    {"E_OffsetFeature", nullptr},
    // Wiring map tools.
    {"E_AddMapLine", nullptr},
    {"E_InsertMapLine", nullptr},
    {"E_DeleteMapLine", nullptr},
    {"E_DeleteMapPt", nullptr},
    {"E_ExchangeMapLine", nullptr},
    {"E_HideMapLine", nullptr},
    {"E_TidyStepText", nullptr},
    {"E_DeleteStepText", nullptr},
    {"E_MoveStepText", nullptr},
    {"E_ChangeSizeStepText", nullptr},
    {"E_AddTextInMap", nullptr},
    {"E_DeleteFeatureInMap", nullptr},
    {"E_AddLineInMap", nullptr},
    {"E_AddRectInMap", nullptr},
    {"E_AddMapPtRemark", nullptr},
    {"E_CopyFeatureInMap", nullptr},
    {"E_CopyMap", nullptr},
    {"E_MirrorFeatureInMap", nullptr},
    // Component tools.
    {"E_StudyPart", nullptr},
    {"E_StudyPartRect", nullptr},
    {"E_AddFoot", nullptr},
    {"E_DeleteFoot", nullptr},
    {"E_ChangePartNameInRect", nullptr},
    // Editing-library tools.
    {"E_ZoomArea", Make<CFunctionE_ZoomArea>},
    {"E_ZoomInOut", Make<CFunctionE_ZoomInOut>},
    {"E_MoveScreen", Make<CFunctionE_MoveScreen>},
    {"E_Ruler", nullptr},
    {"E_SetUserOrigin", nullptr},
    {"E_SelectNet", nullptr},
    {"E_SelectNetBrowse", nullptr},
    {"E_RotateFeature", nullptr},
    {"E_PadToLine", nullptr},
    {"E_TextToLine", nullptr},
    {"E_ManualConvertLinePad", nullptr},
    {"E_ModifyMill", Make<CFunctionE_ModifyMill>},
    {"E_MergeMillPoly", Make<CFunctionE_MergeMillPoly>},
    {"E_StepRepeat", nullptr},
    {"E_UnitOrder", nullptr},
    {"E_AddLine", nullptr},
    {"E_AddPad", nullptr},
    {"E_AddSurface", nullptr},
    {"E_AddPanel", nullptr},
    {"E_ArcToLine", nullptr},
    {"E_ChangeDrlSize", nullptr},
    {"E_AddRect", nullptr},
    {"E_CreatePolyMillPath", Make<CFunctionE_CreatePolyMillPath>},
    {"E_InflateMillPoly", Make<CFunctionE_InflateMillPoly>},
    {"E_AddMillPoly", Make<CFunctionE_AddMillPoly>},
    {"E_AddMillZBrushRemark", Make<CFunctionE_AddMillZBrushRemark>},
    {"E_ChangeDCode", nullptr},
    {"E_AddCircle", nullptr},
    {"E_Add2LineArc", nullptr},
    {"E_AddDist", nullptr},
    {"E_AddText", nullptr},
    {"E_SelectFeature", Make<CFunctionE_SelectArea>},
    {"E_ModifySurface", nullptr},
    {"E_DeleteNode", nullptr},
    {"E_AddMillPolyRect", MakeMillRect<CFunctionE_AddMillPolyRect::TYPE_RECT>},
    {"E_AddMillPolyRound", MakeMillRect<CFunctionE_AddMillPolyRect::TYPE_ROUND>},
    {"E_ChangeFeatureNet", nullptr},
    // Test-point and ICT tools.
    {"E_AddTest", nullptr},
    {"E_AddAssistantTest", nullptr},
    {"E_AddSecondTest", nullptr},
    {"E_AddBakTest", nullptr},
    {"E_DeleteTest", nullptr},
    {"E_ChangeTestType", nullptr},
    {"E_ScanChar", nullptr},
    {"E_Query", nullptr},
    {"E_CopyFeature", nullptr},
    {"E_DeleteFeature", nullptr},
    {"E_LayerContraposition", nullptr},
    // Recognised; no module offers it.
    {"E_AddArc", nullptr},
};

// Inputs and outputs.
constexpr ModuleRow kInputOutput[] = {
    // Tester programs.
    {"OutputTest_Jet", nullptr},
    {"OutputTest_TR", nullptr},
    {"OutputTest_Teradyne", nullptr},
    {"OutputTest_HP", nullptr},
    {"OutputTest_Spectrum", nullptr},
    {"OutputTest_Genrad", nullptr},
    {"OutputTest_Okano", nullptr},
    {"OutputTest_Takaya", nullptr},
    {"OutputTest_TESCON", nullptr},
    {"OutputTest_Src", nullptr},
    {"OutputTest_SanXing", nullptr},
    {"OutputTest_HIOKI", nullptr},
    {"OutputTest_AgilentI1000", nullptr},
    {"OutputTest_WILLTECH", nullptr},
    {"OutputFlyingTest_Takaya", nullptr},
    {"OutputFlyingTest_Seica", nullptr},
    {"OutputFlyingTest_Teradyne", nullptr},
    {"OutputIctTestBasic", nullptr},
    // Reports and documents.
    {"OutputMap", nullptr},
    {"OutputView", CreateFunction_OutputView},
    {"OutputMapPtInfo", nullptr},
    {"OutputNarMap", nullptr},
    {"OutputPartOutline", nullptr},
    {"OutputAssistHoleCheck", nullptr},
    {"OutputRelatePartNail", nullptr},
    {"OutputBalanceTestReport", nullptr},
    {"OutputDocInfo", nullptr},
    {"OutputCadXY", nullptr},
    {"OutputPressBarReport", nullptr},
    {"OutputPadReport", nullptr},
    {"OutputIDF", nullptr},
    {"OutputIPC356D", nullptr},
    {"OutputTestabilityReport", nullptr},
    {"OutputFab", nullptr},
    // CAM output.
    {"OutputGerber", nullptr},
    {"OutputDrl", nullptr},
    {"OutputMill", nullptr},
    {"OutputPanelInfo", nullptr},
    // ICT imports and outputs of this library.
    {"InputGerber", nullptr},
    {"InputOdb", nullptr},
    {"OutputDXF", nullptr},
    {"InputIPC356", nullptr},
    {"InputPads", nullptr},
    {"InputCadence", nullptr},
    {"InputMentor", nullptr},
    {"InputFAB", nullptr},
    {"InputCAD", nullptr},
    {"InputGenCAD", nullptr},
    {"InputCadif", nullptr},
    {"InputProtel", nullptr},
    {"InputCR5000", nullptr},
    {"InputPcadAccel", nullptr},
    {"InputPcadPdif", nullptr},
    {"InputUnidat", nullptr},
    {"InputTest", nullptr},
    {"InputTestAsPcb", nullptr},
    {"InputTPName", nullptr},
    {"InputCadXY", nullptr},
    {"InputBom", nullptr},
    {"InputSpecialBom", nullptr},
    {"InputDocInfo", nullptr},
};

// Everything else.
constexpr ModuleRow kGeneral[] = {
    // Wiring map.
    {"AutoMap", nullptr},
    {"MapReport", nullptr},
    {"MapRegionSetting", nullptr},
    {"DeleteAllMapLine", nullptr},
    {"SpecialNetMapNo", nullptr},
    {"TidyAllStepText", nullptr},
    {"MapNoMap", nullptr},
    {"CustomStepText", nullptr},
    {"BackupMapLayer", nullptr},
    {"StepTextOverlapCheck", nullptr},
    // Components.
    {"PartNameFrom", nullptr},
    {"ClearAllPartNames", nullptr},
    {"DeleteAllParts", nullptr},
    {"PartClassSetting", nullptr},
    {"ModifyPart", nullptr},
    {"EditDecal", nullptr},
    {"CreateDecal", nullptr},
    {"PartClassImport", nullptr},
    {"PartClassExport", nullptr},
    {"UpdatePartClassByName", nullptr},
    {"AutoSetPackage", nullptr},
    {"ChangeFocusPartDecal", nullptr},
    {"CreatePartOutlineMill", nullptr},
    {"CheckPartStudy", nullptr},
    {"PackageDB", nullptr},
    {"StudyPartAuto", nullptr},
    {"CreateFootDrl", nullptr},
    {"ScanEdge", nullptr},
    {"SensorSetting", nullptr},
    {"CheckMillProbeSpacing", nullptr},
    {"PartOutlineMillOverlap", nullptr},
    {"PartHeight", nullptr},
    // Probes and fixture.
    {"ProbeDB", nullptr},
    {"CreateDrlFromProbe", nullptr},
    {"ProbeReport", nullptr},
    {"MiscMapShapeAndColor", nullptr},
    {"AutoAddBalancePin", nullptr},
    {"CollisionCheck", nullptr},
    {"AdjustFixAround", nullptr},
    {"ListDiffXYPress", nullptr},
    {"PressReport", nullptr},
    {"AutoAddTwistedPairHoles", nullptr},
    {"SetFixAroundNext", nullptr},
    {"PressBarPartSetting", nullptr},
    // Reports and documents.
    {"OffsetTestPt", nullptr},
    {"RemoveRedundantPads", nullptr},
    // Foreign fixture files.
    {"NormalTestConvert", nullptr},
    {"ConvertHPFixtureToNails", nullptr},
    {"ConvertHPWireToAT6", nullptr},
    {"ConvertHPWireToGround", nullptr},
    {"ConvertHPWireToWire", nullptr},
    {"ConvertGRFixtureToNails", nullptr},
    {"ConvertGRSpnToDrl", nullptr},
    // Board analysis and layer commands.
    {"MillPathCheck", nullptr},
    {"CheckMillSpace", nullptr},
    {"AutoConvertLinePad", nullptr},
    {"LayerSetting", nullptr},
    {"SortNet", nullptr},
    {"LayerDefaultColorSetting", nullptr},
    {"AddLayer", nullptr},
    {"DeleteLayers", nullptr},
    {"GoToXY", nullptr},
    {"UnitOrderByXY", nullptr},
    {"EditLogicLayer", nullptr},
    {"FindNext", nullptr},
    {"RoulOutlineFailReason", nullptr},
    {"MillZDraw", nullptr},
    {"DeleteSmallMillVoid", nullptr},
    {"DrlCollisionCheck", nullptr},
    {"ShowSide", nullptr},
    {"DrlDefaultColorSetting", nullptr},
    {"AdjustPadCenter", nullptr},
    {"DeleteAllUnit", nullptr},
    {"ConvertToDrlLayer", nullptr},
    {"ConvertToGraphicLayer", nullptr},
    {"UnitMIL", nullptr},
    {"UnitMM", nullptr},
    {"UnitINCH", nullptr},
    {"AbsXY", nullptr},
    {"UserXY", nullptr},
    {"PolyLineToMill", nullptr},
    {"BrowseFeature", nullptr},
    // Test points, checks and settings of this library.
    {"SelectTestPt", nullptr},
    {"AssignProbe", nullptr},
    {"AddTestPts", nullptr},
    {"ClearAllTestPts", nullptr},
    {"ReferTest", nullptr},
    {"TestPtReport", nullptr},
    {"DrcCheck", nullptr},
    {"Editable", nullptr},
    {"EditableInProbe", nullptr},
    {"EditableInMap", nullptr},
    {"EditableInView", nullptr},
    {"DisjoinJumperNet", nullptr},
    {"FindGraphic", nullptr},
    {"EnvionmentSetting", nullptr},
    {"NetInfoSetting", nullptr},
    {"DrawInput", nullptr},
    {"DrawOutput", nullptr},
    {"XMirrorLayer", nullptr},
    {"YMirrorLayer", nullptr},
    {"Rotate90Layer", nullptr},
    {"Rotate180Layer", nullptr},
    {"Rotate270Layer", nullptr},
    {"MirrorLayers", nullptr},
    {"RotateLayers", nullptr},
    {"AnalyzeNet", nullptr},
    {"CreatePanelResult", nullptr},
    {"SelectedFeatureToOutput", nullptr},
};

}  // namespace

std::span<const ModuleRow> DisplayToggleTable() {
  return kDisplayToggles;
}
std::span<const ModuleRow> EditToolTable() {
  return kEditTools;
}
std::span<const ModuleRow> InputOutputTable() {
  return kInputOutput;
}
std::span<const ModuleRow> GeneralTable() {
  return kGeneral;
}
