// COutputHP3070: the HP 3070 writer. It describes the board in two files of fixed names, BOARD
// (options, pin map, devices by HP device type, connections, nodes and the pins of every device)
// and BOARD_XY (outline, tooling, probe positions of every node, component pins and device
// sides), optionally placing every step unit of a panel as a board of its own, and adds the
// net-name map. It names the component pins for the net-statistics service through its callback.
//
// Also the split of the user's options file: every line as read, or, for panels, the FIXED NODE
// OPTIONS block taken out so that each board can repeat it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/OutputIctNetList.h>
#include <testforge/TesterWriter.h>

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "TestforgeExport.h"

class ISurface;

/// The options file's lines, each ending in CR LF: the option text, and with bSplitFixedNode the
/// FIXED NODE OPTIONS block (from its trimmed, exact header line up to the next line that ends in
/// " OPTIONS") taken out of it into the second text.
struct HP_OPTION_TEXTS {
  std::string sOptions;
  std::string sFixedNode;
};
TESTFORGE_API HP_OPTION_TEXTS SplitHPBoardOptions(std::string_view text, bool bSplitFixedNode);
/// The same for the options file, read line by line: FALSE when it does not open, and FALSE with
/// sError naming the line when a line is past the line bound (out is then untouched).
TESTFORGE_API BOOL ReadHPBoardOptions(const CString& sPath, bool bSplitFixedNode, HP_OPTION_TEXTS& out,
                                      CString& sError);

/// A step unit's turn and mirrors in the form the tester places a board: both mirrors become a
/// half turn, one mirror with a turn becomes a turn of 0 or 90 with the mirrors that match it.
TESTFORGE_API void NormalizeHPPlacement(int& nAngle, BOOL& bMirrorX, BOOL& bMirrorY);

/// The HP device types of BOARD, in the order of their sections.
enum HP_DEVICE_TYPE {
  HP_JUMPER = 0,
  HP_PIN_LIBRARY = 1,
  HP_RESISTOR = 2,
  HP_CAPACITOR = 3,
  HP_INDUCTOR = 4,
  HP_POTENTIOMETER = 5,
  HP_DIODE = 6,
  HP_TRANSISTOR = 7,
  HP_FUSE = 8,
  HP_SWITCH = 9,
  HP_CONNECTOR = 10,
  HP_UNDEFINED = 11
};

class TESTFORGE_API COutputHP3070 : public COutputIctNetList, public IIctNetInfoCallBack {
public:
  /// nUnitIndex 1 writes tenths of a mil, any other value inches.
  COutputHP3070(int nUnitIndex, BOOL bAllUnits, BOOL bTransistorToPinLibrary, BOOL bSignSensor, BOOL bDiodeAC);
  explicit COutputHP3070(const HpWriterArgs& args);
  ~COutputHP3070() override;

  /// Writes BOARD, BOARD_XY and the net-name map; FALSE when the preparation fails or a file
  /// could not be saved (that file keeps its old content and is named in the output pane).
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  /// The list writers' value; a unit of exactly "o" is dropped.
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  /// The special characters become '_' as in ReplaceSpecialChars, except '#', which the tester takes.
  int FormatName(CString& sName, int nNet) override;
  /// User coordinates, then negated in x and y by the mirror of the board being written.
  void ToUserXY(POINT& pt) override;
  /// Leaves out the test-point parts.
  void FilterParts(CPartArray& parts) override;

  // The net-statistics callback.
  CString* GetFootName(CString* pName, IPart* pPart, int nPinValue, int nPin) override;
  /// Marks the parts this writer outputs (item data 1; every other part 0).
  void OnBeginFootNames() override;
  BOOL IsPartExcluded(IPart* pPart) override;

  /// The tester's name of a pin (empty when the net lists use the pin number).
  CString PinName(IPart* pPart, int nPin, int nPinValue);
  /// The pin name, or the pin number when it has none.
  CString PinLabel(IPart* pPart, int nPin);
  HP_DEVICE_TYPE DeviceType(IPart* pPart);
  /// The PN a device line shows when the part names none.
  static CString DefaultPN(int nClass);
  /// The options file of the setting folder; an empty path reads none.
  CString m_sOptionsPath;

  /// BOARD and BOARD_XY as texts.
  void ComposeBoard(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);
  void ComposeBoardXY(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);
  /// The OUTLINE block of a surface: point by point from the lowest, or its bounding corners
  /// past 100 points.
  void WriteOutline(COutputText& file, ISurface* pOutline);

  double m_dScale;
  int m_nDecimals;
  BOOL m_bAllUnits;
  BOOL m_bMirrorX = FALSE;
  BOOL m_bMirrorY = FALSE;
  BOOL m_bTransistorToPinLibrary;
  BOOL m_bSignSensor;
  BOOL m_bDiodeAC;
  CString m_sFixedNodeOptions;
  /// The local time of the date lines.
  std::function<std::tm()> m_clock;

private:
  struct BOARD_PLACE {
    BOOL bMirrorX;
    BOOL bMirrorY;
  };

  // BOARD.
  void WriteFileHead(COutputText& file);
  void WriteOptions(COutputText& file, IFunctionModuleInfo* pInfo);
  void WriteFixedNodeOptions(COutputText& file);
  void WriteBoardBody(COutputText& file, IIctNetInfo* pNetInfo);
  void WriteDevice(COutputText& file, IPart* pPart, HP_DEVICE_TYPE nType);
  void WriteConnections(COutputText& file, IIctNetInfo* pNetInfo);
  void WriteDevicePins(COutputText& file);
  CString SensorMark(IPart* pPart) const;
  BOOL IsZeroValue(IPart* pPart);
  void CollectSensorNames();

  // BOARD_XY.
  void WriteBoardXYBody(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);
  void WritePanelXY(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);
  BOOL FillPanelOutline(ISurface* pOutline);
  void WriteTooling(COutputText& file);
  void WriteNodes(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);
  void WriteOtherAlternates(COutputText& file, IFunctionModuleInfo* pInfo);
  void WriteDeviceSides(COutputText& file);
  CString Coordinate(LONG nValue) const;
  BOOL IsSideTurned() const { return (m_bMirrorX != FALSE) != (m_bMirrorY != FALSE); }
  BOOL IsOnBottom(IPart* pPart) const;

  /// The names of the parts that carry a sensor.
  std::unordered_set<std::string> m_sensorNames;
  /// Per net: at least two of its test pads are reliable (access other than 3).
  std::vector<BYTE> m_reliablePairs;
};
