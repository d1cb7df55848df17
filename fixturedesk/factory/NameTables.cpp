// The 275 command names the module factory knows, in its four tables. A row whose command
// class has not joined the system yet carries no maker: the name is recognised and yields no
// module, and the host leaves the command disabled.
#include "factory/NameTables.h"

#include "command/Function_IctEditable.h"
#include "cadimport/Function_InputPcb.h"
#include "bomimport/Function_InputBom.h"
#include "bomimport/Function_InputSpecialBom.h"
#include "cadimport/IctImageInputPara.h"
#include "testimport/Function_IctInputIPC356.h"
#include "testimport/Function_InputCadXY.h"
#include "testimport/Function_InputTPName.h"
#include "testimport/Function_InputDocInfo.h"
#include "testimport/Function_InputTest.h"
#include "testimport/Function_InputTestAsPcb.h"
#include "refertest/Function_ReferTest.h"
#include "command/IctLayerTurn.h"
#include "command/IctVariants.h"
#include "edit/IctEditTools.h"
#include "find/Function_FindGraphic.h"
#include "jumper/DisjoinJumperNet.h"
#include "scan/ScanChar.h"
#include "sheet/EnvironmentSetting.h"
#include "sheet/NetInfoSetting.h"

#include <fabscribe/Function_OutputFab.h>
#include <fixturedesk/DrawInOut.h>
#include <fixturedesk/DrcCheck.h>
#include <fixturedesk/IctQuery.h>
#include <fixturedesk/AssignProbe.h>
#include <fixturedesk/SelectTestPt.h>
#include <fixturedesk/TestPtEdit.h>
#include <fixturedesk/TestPtReport.h>
#include <decalwork/ClassCommands.h>
#include <decalwork/ComponentCommands.h>
#include <decalwork/OutlineCommands.h>
#include <decalwork/MillCommands.h>
#include <decalwork/PackageCommands.h>
#include <decalwork/NameCommands.h>
#include <decalwork/PinTools.h>
#include <decalwork/StudyCommands.h>
#include <decalwork/StudyTools.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <nailsmith/AutoAddTwistedPairHoles.h>
#include <nailsmith/CollisionCheck.h>
#include <nailsmith/CreateDrlFromProbe.h>
#include <nailsmith/FixAround.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/MapShapeAndColor.h>
#include <nailsmith/ProbeEditTools.h>
#include <nailsmith/PressBarPartSetting.h>
#include <nailsmith/PressReports.h>
#include <nailsmith/ProbeDB.h>
#include <nailsmith/ProbeReport.h>
#include <strakel/BrowseNet.h>
#include <strakel/ConvertLayerObjType.h>
#include <strakel/DisplayToggles.h>
#include <strakel/FunctionE_Add2LineArc.h>
#include <strakel/FunctionE_AddCircle.h>
#include <strakel/FunctionE_AddDist.h>
#include <strakel/FunctionE_AddLine.h>
#include <strakel/FunctionE_AddMillPoly.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_AddMillZBrushRemark.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/FunctionE_AddPad.h>
#include <strakel/FunctionE_AddRect.h>
#include <strakel/FunctionE_AddSurface.h>
#include <strakel/FunctionE_AddText.h>
#include <strakel/FunctionE_ArcToLine.h>
#include <strakel/FunctionE_ChangeDCode.h>
#include <strakel/FunctionE_ChangeDrlSize.h>
#include <strakel/FunctionE_CreatePolyMillPath.h>
#include <strakel/FunctionE_DeleteFeature.h>
#include <strakel/FunctionE_InflateMillPoly.h>
#include <strakel/FunctionE_ManualConvertLinePad.h>
#include <strakel/FunctionE_MergeMillPoly.h>
#include <strakel/FunctionE_ModifyMill.h>
#include <strakel/FunctionE_ModifySurface.h>
#include <strakel/FunctionE_MoveScreen.h>
#include <strakel/FunctionE_PadToLine.h>
#include <strakel/FunctionE_RotateFeature.h>
#include <strakel/FunctionE_Ruler.h>
#include <strakel/FunctionE_SelectArea.h>
#include <strakel/FunctionE_SelectNet.h>
#include <strakel/FunctionE_StepRepeat.h>
#include <strakel/FunctionE_UnitOrder.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <strakel/FunctionE_ZoomInOut.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_CheckNetSpace.h>
#include <strakel/Function_CheckSoldermask.h>
#include <strakel/Function_AutoConvertLinePad.h>
#include <strakel/Function_OutputDXF.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/Function_OutputMill.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <strakel/Function_SelectedFeatureToOutput.h>
#include <strakel/LayerCommands.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/MillZDraw.h>
#include <strakel/Function_DeleteSmallMillVoid.h>
#include <strakel/Function_DrlCollisionCheck.h>
#include <strakel/Function_MillPathCheck.h>
#include <strakel/Function_PolyLineToMillPoly.h>
#include <strakel/Function_RoulOutlineFailReason.h>
#include <strakel/NavigateCommands.h>
#include <strakel/UnitOrderByXY.h>
#include <strakel/Function_SortNet.h>
#include <strakel/SmallLayerCommands.h>
#include <testforge/OffsetTestPt.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputIctTestBasic.h>
#include <testforge/OutputMap.h>
#include <testforge/OutputView.h>
#include <testforge/BoardReports.h>
#include <testforge/OutputCadXY.h>
#include <testforge/OutputDocInfo.h>
#include <testforge/OutputIctIPC356D.h>
#include <testforge/OutputIDF.h>
#include <testforge/IctRemoveRedundantPads.h>
#include <testforge/TestabilityReport.h>
#include <testforge/OutputPartOutline.h>
#include <testforge/OutputNarMap.h>
#include <wirebridge/Function_ConvertGRSpnToDrl.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToGround.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>
#include <wirebridge/Function_NormalTestConvert.h>
#include <wireweave/AddMapPtRemark.h>
#include <wireweave/AutoMap.h>
#include <wireweave/CopyMap.h>
#include <wireweave/MapDrawTools.h>
#include <wireweave/MapLineTools.h>
#include <wireweave/MapRegionSetting.h>
#include <wireweave/MapViewTools.h>
#include <wireweave/TipCommands.h>
#include <wireweave/TipTools.h>
#include <wireweave/MapMaintenance.h>
#include <wireweave/MapNoMap.h>
#include <wireweave/MapReport.h>
#include <wireweave/SpecialNetMapNo.h>

#include <new>
#include <utility>

namespace {

// Makes a module of a class with a plain constructor; null when memory runs out.
template <class T>
IFunctionModule* Make() {
  // Each class in a table gives its own argument-free function, whose address is the row's maker.
  // T must be a complete type that converts to IFunctionModule, so its header has to be included
  // above. The nothrow form turns a failed allocation into null, which CreateIctFunctionModule
  // tests before it calls SetID; an exception thrown by the constructor itself would still pass
  // through. The new object is returned as a bare pointer and nothing here keeps hold of it.
  return new (std::nothrow) T();
}

// Makes a module of a class constructed with one constant argument.
template <class T, auto Arg>
IFunctionModule* MakeWith() {
  // A row's maker is called without arguments, so the constant has to be part of the function
  // itself: the values 0 and 1 for CFunctionD_OptionWidthStyle give two separate functions.
  // Because Arg is declared auto it keeps the type written in the table, so 0u reaches the
  // constructor as unsigned and 0 as int. The value must be a compile-time constant. What counts
  // is the number, not the row's position: InputCAD passes 9 although it stands between the rows
  // for 3 and 4.
  return new (std::nothrow) T(Arg);
}

// Makes the region line-type toggle of the type through its export.
template <UINT nType>
IFunctionModule* MakeRegionLineType() {
  // The export needs a line type, while a row's maker takes no argument, so this wrapper fixes the
  // type at compile time; exports without parameters stand in the tables directly. The three rows
  // that use it pass 0u for D_RegionLineTypeSolid, 1u for D_RegionLineTypeDot and 2u for
  // D_RegionLineTypeNo. The object is created inside the export, and its result is passed on
  // unchanged, null included.
  return CreateFunctionD_OptionRegionLineType(nType);
}

// Makes the feature browser with the ICT query tool, which shows each feature it reaches.
IFunctionModule* MakeBrowseFeature() {
  // Neither template fits this class, because its constructor argument is an object that must be
  // made at run time. The tool is held as its base type CFunctionE_Query, which is how the browser
  // receives the ICT variant without knowing of it. Each call makes a tool of its own; it is not
  // shared with the module that the E_Query row creates from the same class.
  CQvRef<CFunctionE_Query> query(new (std::nothrow) CFunctionE_IctQuery());
  // A browser without a query tool is never built. Null goes back to the factory, which then skips
  // SetID and returns null to its caller, just as when the browser itself cannot be allocated.
  if (!query) return nullptr;
  // The tool is handed over to the browser here, so the local reference must not be used after
  // this line. If this allocation fails, the constructor does not run and nothing is moved: the
  // tool is still held by the local reference when the function returns, and not by a loose
  // pointer.
  return new (std::nothrow) CFunction_BrowseFeature(std::move(query));
}

// Display toggles.
constexpr ModuleRow kDisplayToggles[] = {
    {"D_ShowPart", CreateFunctionD_ShowPart},
    {"D_ShowPartFoot", CreateFunctionD_ShowPartFoot},
    {"D_ShowPartName", CreateFunctionD_ShowPartName},
    {"D_RegionLineTypeSolid", MakeRegionLineType<0u>},
    {"D_RegionLineTypeDot", MakeRegionLineType<1u>},
    {"D_RegionLineTypeNo", MakeRegionLineType<2u>},
    {"D_BrowseUnTestNet", Make<CFunctionD_BrowseUnTestNet>},
    {"D_ShowLine", Make<CFunctionD_ShowLine>},
    {"D_ShowPad", Make<CFunctionD_ShowPad>},
    {"D_BrowseNetMode", Make<CFunctionD_BrowseNetMode>},
    {"D_BrowseNetFirst", Make<CFunctionD_BrowseNetFirst>},
    {"D_BrowseNetPrev", Make<CFunctionD_BrowseNetPrev>},
    {"D_BrowseNetNext", Make<CFunctionD_BrowseNetNext>},
    {"D_BrowseNetLast", Make<CFunctionD_BrowseNetLast>},
    {"D_BrowseNetTo", Make<CFunctionD_BrowseNetTo>},
    {"D_ShowBrowseBk", Make<CFunctionD_ShowBrowseBk>},
    {"D_ZoomHome", Make<CFunctionD_ZoomHome>},
    {"D_ShowUnitGraphic", Make<CFunctionD_ShowUnitGraphic>},
    {"D_WidthStyleOn", MakeWith<CFunctionD_OptionWidthStyle, 0>},
    {"D_WidthStyleOutline", MakeWith<CFunctionD_OptionWidthStyle, 1>},
    {"D_WidthStyleOff", MakeWith<CFunctionD_OptionWidthStyle, 2>},
    {"D_WidthStyle", MakeWith<CFunctionD_OptionWidthStyle, -1>},
    {"D_ViewTopSide", MakeWith<CFunctionD_ViewSides, 0u>},
    {"D_ViewBotSide", MakeWith<CFunctionD_ViewSides, 1u>},
};

// Edit tools.
constexpr ModuleRow kEditTools[] = {
    // Probe tools.
    {"E_ChangeProbeNo", CreateFunctionE_ChangeProbeNo},
    {"E_MoveProbe", CreateFunctionE_MoveProbe},
    {"E_AddOtherProbe", CreateFunctionE_AddOtherProbe},
    {"E_DeleteProbe", CreateFunctionE_DeleteProbe},
    {"E_ChangeBakSign", CreateFunctionE_ChangeBakSign},
    {"E_ChangeDeleteSign", CreateFunctionE_ChangeDeleteSign},
    {"E_OffsetFeature", CreateFunctionE_IctOffsetFeature},
    // Wiring map tools.
    {"E_AddMapLine", CreateFunctionE_AddMapLine},
    {"E_InsertMapLine", CreateFunctionE_InsertMapLine},
    {"E_DeleteMapLine", CreateFunctionE_DeleteMapLine},
    {"E_DeleteMapPt", CreateFunctionE_DeleteMapPt},
    {"E_ExchangeMapLine", CreateFunctionE_ExchangeMapLine},
    {"E_HideMapLine", CreateFunctionE_HideMapLine},
    {"E_TidyStepText", CreateFunctionE_TidyStepText},
    {"E_DeleteStepText", CreateFunctionE_DeleteStepText},
    {"E_MoveStepText", CreateFunctionE_MoveStepText},
    {"E_ChangeSizeStepText", CreateFunctionE_ChangeSizeStepText},
    {"E_AddTextInMap", CreateFunctionE_AddTextInMap},
    {"E_DeleteFeatureInMap", CreateFunctionE_DeleteFeatureInMap},
    {"E_AddLineInMap", CreateFunctionE_AddLineInMap},
    {"E_AddRectInMap", CreateFunctionE_AddRectInMap},
    {"E_AddMapPtRemark", CreateFunctionE_AddMapPtRemark},
    {"E_CopyFeatureInMap", CreateFunctionE_CopyFeatureInMap},
    {"E_CopyMap", CreateFunctionE_CopyMap},
    {"E_MirrorFeatureInMap", CreateFunctionE_MirrorFeatureInMap},
    // Component tools.
    {"E_StudyPart", CreateFunctionE_StudyPart},
    {"E_StudyPartRect", CreateFunctionE_StudyPartRect},
    {"E_AddFoot", CreateFunctionE_AddFoot},
    {"E_DeleteFoot", CreateFunctionE_DeleteFoot},
    {"E_ChangePartNameInRect", CreateFunctionE_ChangePartNameInRect},
    // Editing-library tools.
    {"E_ZoomArea", Make<CFunctionE_ZoomArea>},
    {"E_ZoomInOut", Make<CFunctionE_ZoomInOut>},
    {"E_MoveScreen", Make<CFunctionE_MoveScreen>},
    {"E_Ruler", Make<CFunctionE_Ruler>},
    {"E_SetUserOrigin", Make<CFunctionE_SetUserOrigin>},
    {"E_SelectNet", Make<CFunctionE_SelectNet>},
    {"E_SelectNetBrowse", Make<CFunctionE_SelectNetBrowse>},
    {"E_RotateFeature", Make<CFunctionE_RotateFeature>},
    {"E_PadToLine", Make<CFunctionE_PadToLine>},
    {"E_TextToLine", Make<CFunctionE_TextToLine>},
    {"E_ManualConvertLinePad", Make<CFunctionE_ManualConvertLinePad>},
    {"E_ModifyMill", Make<CFunctionE_ModifyMill>},
    {"E_MergeMillPoly", Make<CFunctionE_MergeMillPoly>},
    {"E_StepRepeat", Make<CFunctionE_StepRepeat>},
    {"E_UnitOrder", Make<CFunctionE_UnitOrder>},
    {"E_AddLine", Make<CFunctionE_AddLine>},
    {"E_AddPad", Make<CFunctionE_AddPad>},
    {"E_AddSurface", Make<CFunctionE_AddSurface>},
    {"E_AddPanel", Make<CFunctionE_AddPanel>},
    {"E_ArcToLine", Make<CFunctionE_ArcToLine>},
    {"E_ChangeDrlSize", Make<CFunctionE_ChangeDrlSize>},
    {"E_AddRect", Make<CFunctionE_AddRect>},
    {"E_CreatePolyMillPath", Make<CFunctionE_CreatePolyMillPath>},
    {"E_InflateMillPoly", Make<CFunctionE_InflateMillPoly>},
    {"E_AddMillPoly", Make<CFunctionE_AddMillPoly>},
    {"E_AddMillZBrushRemark", Make<CFunctionE_AddMillZBrushRemark>},
    {"E_ChangeDCode", Make<CFunctionE_ChangeDCode>},
    {"E_AddCircle", Make<CFunctionE_AddCircle>},
    {"E_Add2LineArc", Make<CFunctionE_Add2LineArc>},
    {"E_AddDist", Make<CFunctionE_AddDist>},
    {"E_AddText", Make<CFunctionE_AddText>},
    {"E_SelectFeature", Make<CFunctionE_SelectArea>},
    {"E_ModifySurface", MakeWith<CFunctionE_ModifySurface, 0>},
    {"E_DeleteNode", MakeWith<CFunctionE_ModifySurface, 1>},
    {"E_AddMillPolyRect", MakeWith<CFunctionE_AddMillPolyRect, CFunctionE_AddMillPolyRect::TYPE_RECT>},
    {"E_AddMillPolyRound", MakeWith<CFunctionE_AddMillPolyRect, CFunctionE_AddMillPolyRect::TYPE_ROUND>},
    {"E_ChangeFeatureNet", Make<CFunctionE_ChangeNet>},
    // Test-point and ICT tools.
    {"E_AddTest", MakeWith<CFunctionE_AddTest, TP_KIND_FIRST>},
    {"E_AddAssistantTest", MakeWith<CFunctionE_AddTest, TP_KIND_ASSISTANT>},
    {"E_AddSecondTest", MakeWith<CFunctionE_AddTest, TP_KIND_SECOND>},
    {"E_AddBakTest", MakeWith<CFunctionE_AddTest, TP_KIND_BACKUP>},
    {"E_DeleteTest", Make<CFunctionE_DeleteTest>},
    {"E_ChangeTestType", Make<CFunctionE_ChangeTestType>},
    {"E_ScanChar", Make<CFunctionE_ScanChar>},
    {"E_Query", Make<CFunctionE_IctQuery>},
    {"E_CopyFeature", Make<CFunctionE_IctCopyFeature>},
    {"E_DeleteFeature", Make<CFunctionE_IctDeleteFeature>},
    {"E_LayerContraposition", Make<CFunctionE_IctLayerContraposition>},
    // Recognised; no module offers it.
    {"E_AddArc", nullptr},
};

// Inputs and outputs.
constexpr ModuleRow kInputOutput[] = {
    // Tester programs.
    {"OutputTest_Jet", CreateFunction_OutputJet},
    {"OutputTest_TR", CreateFunction_OutputTR},
    {"OutputTest_Teradyne", CreateFunction_OutputTeradyne},
    {"OutputTest_HP", CreateFunction_OutputHP},
    {"OutputTest_Spectrum", CreateFunction_OutputSpectrum},
    {"OutputTest_Genrad", CreateFunction_OutputGenrad},
    {"OutputTest_Okano", CreateFunction_OutputOkano},
    {"OutputTest_Takaya", CreateFunction_OutputTakaya},
    {"OutputTest_TESCON", CreateFunction_OutputTescon},
    {"OutputTest_Src", CreateFunction_OutputSrc},
    {"OutputTest_SanXing", CreateFunction_OutputSanXing},
    {"OutputTest_HIOKI", CreateFunction_OutputHIOKI},
    {"OutputTest_AgilentI1000", CreateFunction_OutputAgilentI1000},
    {"OutputTest_WILLTECH", CreateFunction_OutputWILLTECH},
    {"OutputFlyingTest_Takaya", CreateFunction_OutputFlyingTakaya},
    {"OutputFlyingTest_Seica", CreateFunction_OutputFlyingSeica},
    {"OutputFlyingTest_Teradyne", CreateFunction_OutputFlyingTeradyne},
    {"OutputIctTestBasic", CreateFunction_OutputIctTestBasic},
    // Reports and documents.
    {"OutputMap", CreateFunction_OutputMap},
    {"OutputView", CreateFunction_OutputView},
    {"OutputMapPtInfo", CreateFunction_OutputMapPtInfo},
    {"OutputNarMap", CreateFunction_OutputNarMap},
    {"OutputPartOutline", CreateFunction_OutputPartOutline},
    {"OutputAssistHoleCheck", CreateFunction_OutputAssistHoleCheck},
    {"OutputRelatePartNail", CreateFunction_OutputRelatePartNail},
    {"OutputBalanceTestReport", CreateFunction_OutputBalanceTestReport},
    {"OutputDocInfo", CreateFunction_OutputDocInfo},
    {"OutputCadXY", CreateFunction_OutputCadXY},
    {"OutputPressBarReport", CreateFunction_OutputPressBarReport},
    {"OutputPadReport", CreateFunction_OutputPadReport},
    {"OutputIDF", CreateFunction_OutputIDF},
    {"OutputIPC356D", CreateFunction_OutputIctIPC356D},
    {"OutputTestabilityReport", CreateFunction_TestabilityReport},
    {"OutputFab", CreateFunction_OutputFab},
    // CAM output.
    {"OutputGerber", Make<CFunction_OutputGerber>},
    {"OutputDrl", Make<CFunction_OutputDrl>},
    {"OutputMill", Make<CFunction_OutputMill>},
    {"OutputPanelInfo", Make<CFunction_OutputPanelInfo>},
    // ICT imports and outputs of this library.
    {"InputGerber", MakeWith<CFunction_IctImageInput, 0u>},
    {"InputOdb", MakeWith<CFunction_IctImageInput, 1u>},
    {"OutputDXF", Make<CFunction_IctOutputDXF>},
    {"InputIPC356", Make<CFunction_IctInputIPC356>},
    {"InputPads", MakeWith<CFunction_InputPcb, 0>},
    {"InputCadence", MakeWith<CFunction_InputPcb, 1>},
    {"InputMentor", MakeWith<CFunction_InputPcb, 2>},
    {"InputFAB", MakeWith<CFunction_InputPcb, 3>},
    {"InputCAD", MakeWith<CFunction_InputPcb, 9>},
    {"InputGenCAD", MakeWith<CFunction_InputPcb, 4>},
    {"InputCadif", MakeWith<CFunction_InputPcb, 5>},
    {"InputProtel", MakeWith<CFunction_InputPcb, 6>},
    {"InputCR5000", MakeWith<CFunction_InputPcb, 7>},
    {"InputPcadAccel", MakeWith<CFunction_InputPcb, 8>},
    {"InputPcadPdif", MakeWith<CFunction_InputPcb, 10>},
    {"InputUnidat", MakeWith<CFunction_InputPcb, 11>},
    {"InputTest", Make<CFunction_InputTest>},
    {"InputTestAsPcb", Make<CFunction_InputTestAsPcb>},
    {"InputTPName", Make<CFunction_InputTPName>},
    {"InputCadXY", Make<CFunction_InputCadXY>},
    {"InputBom", Make<CFunction_InputBom>},
    {"InputSpecialBom", Make<CFunction_InputSpecialBom>},
    {"InputDocInfo", Make<CFunction_InputDocInfo>},
};

// Everything else.
constexpr ModuleRow kGeneral[] = {
    // Wiring map.
    {"AutoMap", CreateFunction_AutoMap},
    {"MapReport", CreateFunction_MapReport},
    {"MapRegionSetting", CreateFunction_MapRegionSetting},
    {"DeleteAllMapLine", CreateFunction_DeleteAllMapLine},
    {"SpecialNetMapNo", CreateFunction_SpecialNetMapNo},
    {"TidyAllStepText", CreateFunction_TidyAllStepText},
    {"MapNoMap", CreateFunction_MapNoMap},
    {"CustomStepText", CreateFunction_CustomStepText},
    {"BackupMapLayer", CreateFunction_BackupMapLayer},
    {"StepTextOverlapCheck", CreateFunction_StepTextOverlapCheck},
    // Components.
    {"PartNameFrom", CreateFunction_PartNameFrom},
    {"ClearAllPartNames", CreateFunction_ClearAllPartNames},
    {"DeleteAllParts", CreateFunction_DeleteAllParts},
    {"PartClassSetting", CreateFunction_PartClassSetting},
    {"ModifyPart", CreateFunction_ModifyPart},
    {"EditDecal", CreateFunction_EditDecal},
    {"CreateDecal", CreateFunction_CreateDecal},
    {"PartClassImport", CreateFunction_PartClassImport},
    {"PartClassExport", CreateFunction_PartClassExport},
    {"UpdatePartClassByName", CreateFunction_UpdatePartClassByName},
    {"AutoSetPackage", CreateFunction_AutoSetPackage},
    {"ChangeFocusPartDecal", CreateFunction_ChangeFocusPartDecal},
    {"CreatePartOutlineMill", CreateFunction_CreatePartOutlineMill},
    {"CheckPartStudy", CreateFunction_CheckPartStudy},
    {"PackageDB", CreateFunction_PackageDB},
    {"StudyPartAuto", CreateFunction_StudyPartAuto},
    {"CreateFootDrl", CreateFunction_CreateFootDrl},
    {"ScanEdge", CreateFunction_ScanEdge},
    {"SensorSetting", CreateFunction_SensorSetting},
    {"CheckMillProbeSpacing", CreateFunction_CheckMillProbeSpacing},
    {"PartOutlineMillOverlap", CreateFunction_PartOutlineMillOverlap},
    {"PartHeight", CreateFunction_PartFrameAndHeight},
    // Probes and fixture.
    {"ProbeDB", CreateFunction_ProbeDB},
    {"CreateDrlFromProbe", CreateFunction_CreateDrlFromProbe},
    {"ProbeReport", CreateFunction_ProbeReport},
    {"MiscMapShapeAndColor", CreateFunction_MiscMapShapeAndColor},
    {"AutoAddBalancePin", CreateFunction_AutoAddBalancePin},
    {"CollisionCheck", CreateFunction_CollisionCheck},
    {"AdjustFixAround", CreateFunction_AdjustFixAround},
    {"ListDiffXYPress", CreateFunction_ListDiffXYPress},
    {"PressReport", CreateFunction_PressReport},
    {"AutoAddTwistedPairHoles", CreateFunction_AutoAddTwistedPairHoles},
    {"SetFixAroundNext", CreateFunction_SetFixAroundNext},
    {"PressBarPartSetting", CreateFunction_PressBarPartSetting},
    // Reports and documents.
    {"OffsetTestPt", CreateFunction_OffsetTestPt},
    {"RemoveRedundantPads", CreateFunction_IctRemoveRedundantPads},
    // Foreign fixture files.
    {"NormalTestConvert", CreateFunction_NormalTestConvert},
    {"ConvertHPFixtureToNails", CreateFunction_HPFixtureToNails},
    {"ConvertHPWireToAT6", CreateFunction_HPWireToAT6},
    {"ConvertHPWireToGround", CreateFunction_HPWireToGround},
    {"ConvertHPWireToWire", CreateFunction_HPWireToWire},
    {"ConvertGRFixtureToNails", CreateFunction_GRFixtureToNails},
    {"ConvertGRSpnToDrl", CreateFunction_GRSpnToDrl},
    // Board analysis and layer commands.
    {"MillPathCheck", Make<CFunction_MillPathCheck>},
    {"CheckMillSpace", Make<CFunction_CheckMillSpace>},
    {"AutoConvertLinePad", Make<CFunction_AutoConvertLinePad>},
    {"LayerSetting", Make<CFunction_LayerSetting>},
    {"SortNet", Make<CFunction_SortNet>},
    {"LayerDefaultColorSetting", Make<CFunction_LayerDefaultColorSetting>},
    {"AddLayer", Make<CFunction_AddLayer>},
    {"DeleteLayers", Make<CFunction_DeleteLayers>},
    {"GoToXY", Make<CFunction_GoToXY>},
    {"UnitOrderByXY", Make<CFunction_UnitOrderByXY>},
    {"EditLogicLayer", Make<CFunction_EditLogicLayer>},
    {"FindNext", Make<CFunction_FindNext>},
    {"RoulOutlineFailReason", Make<CFunction_RoulOutlineFailReason>},
    {"MillZDraw", Make<CFunction_MillZDraw>},
    {"DeleteSmallMillVoid", Make<CFunction_DeleteSmallMillVoid>},
    {"DrlCollisionCheck", Make<CFunction_DrlCollisionCheck>},
    {"ShowSide", Make<CFunction_ShowSide>},
    {"DrlDefaultColorSetting", Make<CFunction_DrlDefaultColorSetting>},
    {"AdjustPadCenter", Make<CFunction_AdjustPadCenter>},
    {"DeleteAllUnit", Make<CFunction_DeleteAllUnit>},
    {"ConvertToDrlLayer", MakeWith<CFunction_ConvertLayerObjType, true>},
    {"ConvertToGraphicLayer", MakeWith<CFunction_ConvertLayerObjType, false>},
    {"UnitMIL", MakeWith<CFunction_Unit, 0u>},
    {"UnitMM", MakeWith<CFunction_Unit, 1u>},
    {"UnitINCH", MakeWith<CFunction_Unit, 2u>},
    {"AbsXY", MakeWith<CFunction_AbsUserXY, 0u>},
    {"UserXY", MakeWith<CFunction_AbsUserXY, 1u>},
    {"PolyLineToMill", Make<CFunction_PolyLineToMillPoly>},
    {"BrowseFeature", MakeBrowseFeature},
    // Test points, checks and settings of this library.
    {"SelectTestPt", Make<CFunction_SelectTestPt>},
    {"AssignProbe", Make<CFunction_AssignProbe>},
    {"AddTestPts", Make<CFunction_AddTestPts>},
    {"ClearAllTestPts", Make<CFunction_ClearAllTestPts>},
    {"ReferTest", Make<CFunction_ReferTest>},
    {"TestPtReport", Make<CFunction_TestPtReport>},
    {"DrcCheck", Make<CFunction_DrcCheck>},
    {"Editable", MakeWith<CFunction_IctEditable, 0>},
    {"EditableInProbe", MakeWith<CFunction_IctEditable, 1>},
    {"EditableInMap", MakeWith<CFunction_IctEditable, 2>},
    {"EditableInView", MakeWith<CFunction_IctEditable, 3>},
    {"DisjoinJumperNet", Make<CFunction_DisjoinJumperNet>},
    {"FindGraphic", Make<CFunction_FindGraphic>},
    {"EnvionmentSetting", Make<CFunction_EnvironmentSetting>},
    {"NetInfoSetting", Make<CFunction_NetInfoSetting>},
    {"DrawInput", MakeWith<CFunction_DrawInOut, 0>},
    {"DrawOutput", MakeWith<CFunction_DrawInOut, 1>},
    {"XMirrorLayer", MakeWith<CFunction_IctMirrorLayer, 0u>},
    {"YMirrorLayer", MakeWith<CFunction_IctMirrorLayer, 1u>},
    {"Rotate90Layer", MakeWith<CFunction_IctRotateLayer, 90>},
    {"Rotate180Layer", MakeWith<CFunction_IctRotateLayer, 180>},
    {"Rotate270Layer", MakeWith<CFunction_IctRotateLayer, 270>},
    {"MirrorLayers", Make<CFunction_IctMirrorLayers>},
    {"RotateLayers", Make<CFunction_IctRotateLayers>},
    {"AnalyzeNet", Make<CFunction_IctAnalyzeNet>},
    {"CreatePanelResult", Make<CFunction_IctCreatePanelResult>},
    {"SelectedFeatureToOutput", Make<CFunction_IctSelectedFeatureToOutput>},
    // The raster board checks.
    {"CheckNetSpace", Make<CFunction_CheckNetSpace>},
    {"CheckSoldermask", Make<CFunction_CheckSoldermask>},
};

}  // namespace

// TableFor sends every name that starts with "D_" here and nowhere else, so a toggle entered in
// another table would not be found. Several rows share one class and differ only in the constant:
// the width style rows pass 0, 1 and 2 for on, outline and off, and -1 for plain D_WidthStyle,
// while the two side rows pass 0u and 1u. For example, "D_ViewBotSide" matches the last row and
// yields a CFunctionD_ViewSides built with 1u.
std::span<const ModuleRow> DisplayToggleTable() {
  // The span is only a view: no row is copied, and it stays valid as long as the program runs
  // because the array has static storage. Its length comes from the array type, so adding or
  // removing a row needs no count to be changed here; the same holds for the other three tables.
  return kDisplayToggles;
}
// Serves the names that start with "E_". The name is the contract with the caller, not the class
// behind it: E_SelectFeature makes CFunctionE_SelectArea, and E_DeleteNode makes
// CFunctionE_ModifySurface with 1 where E_ModifySurface passes 0. The rows for copy, delete and
// layer contraposition must keep the classes from edit/IctEditTools.h; with the base classes
// instead, test parts would lose their foot-by-foot handling, the part pane its refresh and
// deleted map points their shift.
std::span<const ModuleRow> EditToolTable() {
  // The E_AddArc row holds a null maker. The factory tests for that before calling it, ends its
  // search at the matching row and returns null. A caller of the factory cannot tell this from an
  // unknown name, since both give null; the difference shows only in the table. To put such a
  // command to work, give its row a maker; the lookup itself needs no change.
  return kEditTools;
}
// Serves the names that start with "Input" or "Output", with case respected: "inputBom" would be
// sent to GeneralTable and not be found. The prefix has to be at the very start, which is why
// DrawInput and DrawOutput stand in the general table. As an example, "InputCR5000" fails the "D_"
// and "E_" tests, matches on its first five characters, and its row builds CFunction_InputPcb with
// 7.
std::span<const ModuleRow> InputOutputTable() {
  // Some names here begin with another whole name, such as InputTest and InputTestAsPcb. They
  // cannot be confused whatever their order, because the factory compares lengths before bytes: 9
  // characters against 14. If the same name were entered twice, the first row would win and the
  // second would never be reached.
  return kInputOutput;
}
// The fallback for names that match no prefix. The underscore counts in the prefix test, so
// DrcCheck, DrawInput, Editable and EditDecal belong here although they begin with D or E. A new
// command must be named with this in mind: one called "Output..." in this table would be looked up
// in InputOutputTable and not found. An empty name also arrives here, matches no row and gives
// null.
std::span<const ModuleRow> GeneralTable() {
  // Keys are compared byte for byte, so a request must spell them as the table does: the key is
  // EnvionmentSetting, while the class it makes is CFunction_EnvironmentSetting. Changing a key on
  // one side alone makes the lookup return null. Related commands again share a class through
  // their constant: "Rotate270Layer" builds CFunction_IctRotateLayer with 270, and the four
  // Editable rows pass 0 to 3 to CFunction_IctEditable.
  return kGeneral;
}
