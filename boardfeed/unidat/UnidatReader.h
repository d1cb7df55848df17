// CUnidatReader: the Unidat reader. A first pass collects the board and panel names so that one
// of each can be chosen; the second pass keeps the records of the chosen blocks; the building
// step then sends the board, and the panel moved into the board's frame, to the sink.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <string_view>
#include <vector>

#include "framework/CadLineReader.h"
#include "framework/ImportNetTable.h"
#include "unidat/UnidatRecords.h"

class IPad;

class CUnidatReader : public CCadLineReader {
protected:
  const char* DesignKind() const override { return "Unidat"; }

public:
  CUnidatReader();
  ~CUnidatReader() override;

  /// The whole read. FALSE when a choice of board or panel is cancelled, and after a user stop.
  BOOL Parse() override;

  /// Board units of a file length; FALSE (and a syntax error naming the field) when they leave
  /// 32 bits.
  BOOL ToBoard(const CString& sField, LONG& nValue);
  /// Appends the fields of sText split at any of the delimiters; returns the array's count.
  static int SplitFields(const CString& sText, CStringArray& fields, LPCSTR pszDelimiters);
  /// The same, the fields written from index nFirst on in place of what was there (the array
  /// ends after them); returns the array's count.
  static int SplitFieldsFrom(const CString& sText, CStringArray& fields, INT_PTR nFirst, LPCSTR pszDelimiters);
  /// The same as views into sText, in place of what fields held.
  static int SplitFieldViews(std::string_view sText, std::vector<std::string_view>& fields, LPCSTR pszDelimiters);
  /// The reader's index of a layer name (appended when new); bSignal marks it as copper.
  int GetLayerIndex(const CString& sName, BOOL bSignal);
  /// The chosen one of several names; FALSE when the user cancels the choice.
  BOOL SelectName(CStringArray& names, CString& sChosen);

private:
  // Reading the file.
  void CollectBlockNames(CStringArray& boards, CStringArray& panels);
  void ReadBlocks();
  void ReadInfo();
  void ReadBlock(const CStringArray& header, const CString& sLine, BOOL bPanel);
  void ReadSection(const CString& sName, UNIDAT_BLOCK_DATA& data, BOOL bPanel);
  /// The next line of a section; FALSE (the line given back) at a line that begins "%%".
  BOOL NextSectionLine(CString& sLine);
  /// The same as a view into the file's buffer, valid until the next read.
  BOOL NextSectionLine(std::string_view& sLine);
  /// The fields of a record line in place of what fields held, or FALSE with the line reported
  /// when it has fewer than nMin.
  BOOL RecordFields(const CString& sLine, int nMin, CStringArray& fields);
  void ReadComponents(UNIDAT_BLOCK_DATA& data);
  void ReadComponentPins(UNIDAT_BLOCK_DATA& data);
  /// Charges the read budget for the pads of a pin whose component is not ignored.
  void ChargePin(const UNIDAT_PIN& pin, const UNIDAT_BLOCK_DATA& data);
  void ReadVias(UNIDAT_BLOCK_DATA& data);
  void ReadFiducials(UNIDAT_BLOCK_DATA& data);
  void ReadNeedles(UNIDAT_BLOCK_DATA& data);
  void ReadDrillings(UNIDAT_BLOCK_DATA& data);
  void ReadPanelStructure(UNIDAT_BLOCK_DATA& data);
  void ReadPads(UNIDAT_BLOCK_DATA& data);
  void ReadPackages(UNIDAT_BLOCK_DATA& data);
  void ReadNetGraphics(UNIDAT_BLOCK_DATA& data, BOOL bNets);
  void ReadOutlines(UNIDAT_BLOCK_DATA& data);
  BOOL PadSide(const CStringArray& fields, int nShape, int& nShapeName, int& nAngle);
  BOOL Point(const CString& sX, const CString& sY, POINT& pt);
  BOOL Integer(const CString& sField, int& nValue);
  BOOL Angle(const CString& sField, int& nValue);
  // The same for fields held as views: plain numbers read directly, others as above.
  BOOL ToBoard(std::string_view sField, LONG& nValue);
  BOOL Point(std::string_view sX, std::string_view sY, POINT& pt);
  BOOL Integer(std::string_view sField, int& nValue);
  BOOL Angle(std::string_view sField, int& nValue);

  // Graphic items.
  void ReadGraphicBlock(UNIDAT_GRAPHIC_BLOCK& block);
  BOOL ReadPrimitive(const CString& sLine, LONG& nWidth, CString& sLayer, UNIDAT_GRAPHIC_BLOCK& block);
  BOOL ReadText(const CString& sArgs, const CString& sLayer, UNIDAT_GRAPHIC_BLOCK& block);
  BOOL ReadArcFields(std::string_view sArgs, UNIDAT_ARC& arc);
  BOOL ReadCircleFields(std::string_view sArgs, UNIDAT_CIRCLE& circle);
  void ReadPolygon(UNIDAT_POLYGON& polygon);
  BOOL ReadPolygonLine(const CString& sLine, UNIDAT_POLYGON& polygon);
  /// The points of a "(x,y)(x,y)..." list; a backslash at the end continues it on the next line.
  BOOL ReadPointList(std::string_view sArgs, std::vector<POINT>& points);
  BOOL ReadPoints(std::string_view sList, std::vector<POINT>& points);
  static BOOL ParseTextAlign(const CString& sCode, BYTE& nHorz, BYTE& nVert);

  // Sending graphics.
  POINT PlacePoint(POINT pt, const UNIDAT_PLACE* pPlace) const;
  static CString PlaceLayer(const CString& sLayer, const UNIDAT_PLACE* pPlace);
  void DrawBlock(const UNIDAT_GRAPHIC_BLOCK& block, int nNet, const UNIDAT_PLACE* pPlace);
  void DrawPolygons(const UNIDAT_GRAPHIC_BLOCK& block, int nNet, const UNIDAT_PLACE* pPlace);
  void DrawArc(const UNIDAT_ARC& arc, int nNet, const UNIDAT_PLACE* pPlace);
  void DrawText(const UNIDAT_TEXT& text, const UNIDAT_PLACE* pPlace);
  /// The pad of shape nIndex of the block's pad shapes; sShape names it in the message when
  /// there is none (nIndex < 0).
  IPad* EmitPadShape(int nIndex, const CString& sShape, POINT pos, int nLayer, int nNet, int nAngle,
                     const UNIDAT_BLOCK_DATA& data);
  IPad* EmitCustomPad(const UNIDAT_GRAPHIC_BLOCK& block, POINT pos, int nLayer, int nNet, int nAngle);
  /// Whether a pin's pad lands in the coordinate range once its round shapes move it by their
  /// centres' offsets, turned with the pad (a panel's components carry no pins).
  bool PadLandsInRange(const UNIDAT_PAD_INSTANCE& pad, const UNIDAT_BLOCK_DATA& data) const;
  bool ShapeLandsInRange(int nShape, POINT pos, int nAngle, const UNIDAT_BLOCK_DATA& data) const;

  // Charging the read budget, as a record is read, for what it brings when the board is built
  // after the last line: what is sent then is paid from that charge.
  /// What placing the pad instance brings at least: the pads of its shapes read so far (with
  /// their mask copies when bWithMask), its drill hole, and a net of its own when it names none.
  size_t PadInstanceItems(const UNIDAT_PAD_INSTANCE& pad, BOOL bWithMask, const UNIDAT_BLOCK_DATA& data) const;
  /// The items of the pad shape of that name, or 0 when none is read yet.
  size_t PadShapeItems(int nShape, const UNIDAT_BLOCK_DATA& data) const;
  /// The drawing of the component's package read so far, as every placement draws it.
  size_t PackageItems(const UNIDAT_COMPONENT& component, const UNIDAT_BLOCK_DATA& data) const;
  /// What a graphic block brings where it is drawn (a package's outline, its shape).
  static size_t BlockItems(const UNIDAT_GRAPHIC_BLOCK& block);
  /// Charges kRecordItems for the net a pad instance names, the first time that name comes.
  void ChargeNamedNet(int nName);
  LONG DrillShapeSize(int nIndex, const UNIDAT_BLOCK_DATA& data) const;
  /// The net index of a name of the name pool, remembered per name id (the empty name adds a
  /// new unnamed net every time).
  int NetOfName(int nName);
  void DrawShapeBlock(const UNIDAT_GRAPHIC_BLOCK& block);
  void ApplyPanelPlacement(POINT& pt) const;
  int PanelAngle(int nAngle) const;

  // Building the board.
  void EmitBoard();
  void EmitBlockData(UNIDAT_BLOCK_DATA& data, BOOL bPanel);
  IPad* EmitPadInstance(const UNIDAT_PAD_INSTANCE& pad, BOOL bTop, int& nLayerOut, BOOL bWithMask,
                        const UNIDAT_BLOCK_DATA& data);
  /// The mask layer of the top or bottom pads ("Resist-A", "Resist-B").
  int MaskLayer(BOOL bTop);
  IPad* EmitSidePad(int nShape, POINT pos, int nAngle, int nLayer, BOOL bTop, int nNet, BOOL bWithMask,
                    const UNIDAT_BLOCK_DATA& data);
  void OrderPins(UNIDAT_BLOCK_DATA& data);
  void EmitComponents(UNIDAT_BLOCK_DATA& data);
  void EmitComponent(UNIDAT_COMPONENT& component, UNIDAT_BLOCK_DATA& data);
  void EmitVias(const UNIDAT_BLOCK_DATA& data);
  void EmitDrillings(const UNIDAT_BLOCK_DATA& data);
  void EmitNeedles(UNIDAT_BLOCK_DATA& data);
  void EmitPackageShapes(UNIDAT_BLOCK_DATA& data);
  void EmitOutline(const UNIDAT_BLOCK_DATA& data, int nDrillLayer);
  void SetPanelPlacement();
  void CopyBoardOutlineToPanel();
  void EmitLayers();

  double m_dScale = 100.0;
  CString m_sPanelName;
  CString m_sBoardName;
  CString m_sDelimiters = "|";
  CString m_sTopLayer = "1";
  CString m_sBottomLayer = "2";
  int m_nTopLayer = 1;
  int m_nBottomLayer = 2;
  CStringArray m_layerNames;
  CUnidatFirstIndex m_layerIndex;
  std::vector<BYTE> m_signal;
  BOOL m_bLayerLimitReported = FALSE;
  int m_maskLayers[2] = {-1, -1};
  UNIDAT_BLOCK_DATA m_board;
  UNIDAT_BLOCK_DATA m_panel;
  CImportNetTable m_nets;
  LONG m_nDefaultHole = 394;
  std::vector<POINT> m_undrilled;
  POINT m_panelOffset{0, 0};
  int m_nPanelAngle = 0;
  BOOL m_bPanelActive = FALSE;
  CStringArray m_reportedPads;
  CUnidatNamePool m_names;
  std::vector<int> m_netOfName;
  /// The net names already charged to the read budget, by name id.
  std::vector<BYTE> m_netCharged;
  // Field arrays reused from line to line: records, graphic item arguments, point list pieces
  // and a point's coordinates; a point list continued over several lines.
  CStringArray m_fields;
  CStringArray m_itemFields;
  std::vector<std::string_view> m_fieldViews;
  std::vector<std::string_view> m_itemViews;
  std::vector<std::string_view> m_pieces;
  std::vector<std::string_view> m_xy;
  CString m_sContinued;
  /// The points of a polygon on their way to the sink.
  std::vector<POINT> m_points;
};
