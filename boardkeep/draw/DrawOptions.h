// The display options of the drawing engine as plain records: the geometry options of one
// engine, its ICT options, and the state that every engine of the process shares. The
// "DrawSettings" record stores all three; the defaults here are the engine's start values.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

/// Geometry options of one engine (block A of the record, except the select-touch rule).
struct DRAW_GEO_OPTIONS {
  int nLineWidthStyle = 0;
  BOOL bPadVisible = TRUE;
  BOOL bLineVisible = TRUE;
  BOOL bPadEditable = TRUE;
  BOOL bLineEditable = TRUE;
  BOOL bShowBrowseBk = FALSE;
  COLORREF crHighlight = 0xFFFFFF;
  BOOL bDimColors = FALSE;
  BOOL bShowUnitGraphic = FALSE;
  int nDrillColorMode = 0;
  int nShowMillPath = 1;
  BOOL bDrawTransparent = TRUE;
  BOOL bInverseShow = FALSE;
  BOOL bColorPrint = TRUE;
  int nMillFillWidth = 500;
  int nMillFillSpacing = 2000;
  /// Read from a record and written back; nothing else uses it.
  int nReserved = 0;
  int nGridStep = 10000;
  CString sFontName = "Arial";
  /// Area selections take a feature only when all its points lie in the area (not stored).
  BOOL bSelectTouch = TRUE;
};

/// The probe test types of the type table: Test, EC, Press, Trans, SW, TJET.
constexpr int DRAW_TEST_TYPES = 6;
constexpr int DRAW_SECTIONS = 20;

/// ICT options of one engine (block B of the record). Flags are one byte each.
struct DRAW_ICT_OPTIONS {
  BYTE byProbeVisible = 0;
  BYTE byMapVisible = 0;
  BYTE byMapOnOtherLayers = 0;
  BYTE byComponentVisible = 1;
  BYTE byPartNameVisible = 1;
  BYTE byPartFootVisible = 1;
  BYTE byAssistLinkVisible = 1;
  BYTE bySecondMapLineVisible = 0;
  BYTE byNailTextDetail = 0;
  BYTE byGuidePinVisible = 1;
  BYTE byViewerMode = 0;
  BYTE byNailTextVisible = 1;
  BYTE byBackupNailVisible = 1;
  BYTE byFixtureHolesVisible = 0;
  BYTE byPartExtraVisible = 0;
  BYTE byMapSimpleMode = 0;
  BYTE byBackupTpSignVisible = 1;
  BYTE bySecondTpVisible = 1;
  BYTE byGridVisible = 0;
  BYTE byPressBarSpaceVisible = 0;
  BYTE byShowAllPartBrowseNet = 0;
  BYTE byShapeMarkedVisible = 1;
  BYTE bySecondNailDotted = 1;
  BYTE byNailFilled = 0;
  BYTE byProbeSpaceVisible = 0;
  /// Per test type: [0] nail shown, [1] map line shown.
  BYTE byProbeType[DRAW_TEST_TYPES][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
  /// Probe-number filter: on, lowest, highest.
  int nShowRange[3] = {0, 0, 100};
  /// Selectable: test probes, guide pins, assistant holes, map points, components, map lines,
  /// map texts.
  BYTE byEditable[7] = {1, 1, 1, 1, 1, 1, 1};
  COLORREF crReserved = 0x008000;
  COLORREF crRegionFrame = 0xFFCC00;
  COLORREF crMapLine[DRAW_TEST_TYPES] = {0x00FF00, 0x000080, 0x800080, 0x808000, 0x808080,
                                         0x008080};
  COLORREF crMapText = 0x0000FF;
  COLORREF crSection[DRAW_SECTIONS] = {
      0x0000FF, 0x5BADFF, 0x32CD32, 0x71B33C, 0xCCCC33, 0xC09E7D, 0x800080,
      0x7F7F7F, 0x00008B, 0x2068FF, 0x008B8B, 0x009300, 0x8E8E38, 0xFF0000,
      0xC07B7B, 0x666666, 0xCBC0FF, 0x00D7FF, 0x00FFFF, 0x00FF00};
  COLORREF crAssistTpText = 0x000080;
  COLORREF crTextLeader = 0x2068FF;
  COLORREF crBackupSign = 0x0000FF;
  COLORREF crUnmapped = 0x404040;
  COLORREF crPartBody = 0x404000;
  COLORREF crPartFrame = 0x00FF00;
  COLORREF crPartExtra = 0x00FFFF;
  COLORREF crPartName = 0x5BADFF;
  /// Kinds 0 first, 1 assistant, 2 second, 3 backup.
  COLORREF crTestPoint[4] = {0x00FFFF, 0x008080, 0xCBC0FF, 0xFFFFCC};
  /// First test points of probe size classes 2-8.
  COLORREF crSizeClass[7] = {0x00FFFF, 0x00FFFF, 0x00FFFF, 0x00FFFF,
                             0x00FFFF, 0x00FFFF, 0x00FFFF};
  COLORREF crAssistLink = 0x800000;
  COLORREF crSecondTpLine = 0x800040;
  /// Shown: SMD probes, hole probes, guide-pin probes, assistant pins.
  BYTE byProbeKind[4] = {1, 1, 1, 1};
  /// Shown: probe size classes 1-8.
  BYTE byProbeSize[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  /// Shown: press-bar, EC, SW, transition, other probes.
  BYTE byProbeClass[5] = {1, 1, 1, 1, 1};
  /// Board units: map line, text leader, nail shape, frame.
  int nLineWidth[4] = {0, 0, 500, 0};
  int nPressCheckGridStep = 50000;
  int nPressBarExtraSpaceVisible = 0;
  int nBackupSignSize = 1000;
  int nRegionInnerFrame = 1;
  int nMapTextColorSection = 1;
  int nSectionsEqual = 1;
  /// The common length, then sections 0-19.
  int nSectionLength[DRAW_SECTIONS + 1] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                           100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
  int nNailSectionColor = 0;
};

/// The state every engine of the process shares.
struct DRAW_SHARED_STATE {
  /// 0 off, 1 one net, 2 a set of nets.
  int nBrowseMode = 0;
  int nBrowseNet = 0;
  /// Byte i is non-zero when net i belongs to the browsed set.
  CByteArray browseSet;
  BOOL bSingleKeySelect = TRUE;
  /// Mill depth styles: ascending depths, fill style and colour per depth.
  CArray<int, int> millZ;
  CByteArray millFill;
  CArray<int, int> millColor;
  /// Drill colours: ascending snapped sizes, colour per size.
  CArray<int, int> drillSize;
  CArray<int, int> drillColor;
};
