// CCadenceReader: the Allegro extract reader. A layout line ("A!...") names the columns of the
// data lines ("S!...") after it; the reader keeps components, nets, pad stacks, pins, vias and
// pin shapes in tables while it reads and draws the board graphics at once. After the last line
// it builds the board: waiting tracks, components with their pins and test points, vias,
// package outlines, nets and layer names.
#pragma once

#include "allegro/CadencePointIndex.h"
#include "allegro/CadenceRecords.h"
#include "allegro/CadenceValues.h"
#include "framework/CadLineReader.h"
#include "framework/ImportNetTable.h"
#include "framework/NameIndexMap.h"

#include <base/Array.h>
#include <base/String.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IPad;

class CCadenceReader : public CCadLineReader {
protected:
  const char* DesignKind() const override { return "Allegro"; }

public:
  /// Inner copper layers without a numbered slot take ids 40 to 79, then 90 up to this id.
  static constexpr int kLastLayerId = 299;

  CCadenceReader();
  ~CCadenceReader() override;

  BOOL IsComment(const CString& sLine) override;
  /// The whole import. FALSE for a first line that is no extract line and after a user stop.
  BOOL Parse() override;

private:
  enum SECTION {
    SECTION_NONE,
    SECTION_COMPONENTS,
    SECTION_NETS,
    SECTION_NETS_PROBE,
    SECTION_BOARD_GRAPHICS,
    SECTION_PAD_STACKS,
    SECTION_SYMBOL_GRAPHICS,
    SECTION_PINS,
    SECTION_VIAS,
    SECTION_PIN_SHAPES,
    SECTION_SKIPPED,
    SECTION_UNKNOWN,
  };

  /// The columns of the pin layout read (field numbers; -1 for none).
  struct PinColumns {
    int nMirror = -1;
    int nRotation = 0;
    int nName = 3;
    int nX = 4;
    int nY = 5;
    int nPadStack = 6;
    int nRefDes = 7;
    int nTestPoint = 8;
  };

  /// The polygon being put together from tagged segments.
  struct Polygon {
    int nTag = -1;
    int nSegment = 0;
    int nRing = 0;
    int nLayer = 0;
    std::string sKey;
    std::string sNet;
    std::string sRefDes;
    std::string sPin;
    std::string sSubclass;
    std::vector<std::vector<POINT>> rings;
  };

  /// One graphic record with its columns resolved.
  struct Graphic {
    bool bBoard = true;
    int nLayer = -1;
    int nKind = CADENCE_UNKNOWN;
    int nNet = -1;
    bool bUnnamedCopper = false;
    const CadenceFields* pFields = nullptr;
    int nBase = 3;
    const std::string& D(int k) const { return CadenceField(*pFields, static_cast<size_t>(nBase + 2 + k)); }
  };

  /// The pads a placed pad stack made.
  struct Placed {
    IPad* pSide = nullptr;
    int nSideLayer = -1;
    IPad* pTop = nullptr;
    int nTopLayer = -1;
    IPad* pBottom = nullptr;
    int nBottomLayer = -1;
  };

  // Reading (CadenceReader.cpp).
  /// Whether the first line opens an extract; a layout line is given back to be read again.
  bool CheckFirstLine(const CString& sLine);
  SECTION SectionOf(const CString& sLayout);
  void ReadSection(SECTION section);
  void ReadUnits();
  bool ReadRecord(SECTION section, const CadenceFields& fields);
  bool ReadComponent(const CadenceFields& fields);
  bool ReadNet(const CadenceFields& fields, bool bProbe);
  bool ReadPadStack(const CadenceFields& fields);
  bool ReadPin(const CadenceFields& fields);
  bool ReadVia(const CadenceFields& fields);
  /// Charges the read budget, at the pin or via line, for the pads and drill hole that placing
  /// the pad stack brings when the board is built.
  void ChargePadStack(const std::string& sPadStack);
  bool Length(const std::string& sText, LONG& nOut);
  bool Point(const std::string& sX, const std::string& sY, POINT& pt);
  bool Refuse(const std::string& sValue);
  void EndOfReading();

  // Lookups through their indexes.
  CadenceComponent* FindComponent(const std::string& sRefDes);
  int FindInstance(const std::string& sRefDes);
  CadenceCompNets& CompNets(const std::string& sRefDes);
  const CadenceCompNets* FindCompNets(const std::string& sRefDes) const;
  const CadencePadStack* FindPadStack(const std::string& sName) const;
  CadencePinShape* FindPinShape(const std::string& sRefDes, const std::string& sPin, const std::string& sLayer);
  CadencePinShape& PinShape(const std::string& sRefDes, const std::string& sPin, const std::string& sLayer);

  // Graphics, tracks and layers (CadenceGraphics.cpp).
  bool ReadGraphic(const CadenceFields& fields, bool bBoard);
  bool LayerOf(const std::string& sClass, const std::string& sSubclass, int& nLayer);
  int InnerLayer(const std::string& sName, bool bAdd);
  int KindOf(const std::string& sName) const;
  int UnnamedNet(const std::string& sTag);
  /// A tagged segment for the polygon; bHandled false when it is to be drawn on its own.
  bool AddToPolygon(const Graphic& g, const std::vector<std::string>& tag, bool bPinShape, bool& bHandled);
  static bool IsCollapsedArc(const Graphic& g, POINT a, POINT b);
  bool SegmentPoints(const Graphic& g, std::vector<POINT>& points, bool& bCollapsed);
  void FlushPolygon();
  void ReportFaultyPolygon(bool bHasPoint, POINT pt);
  bool EmitGraphic(const Graphic& g);
  bool EmitArc(const Graphic& g);
  bool EmitText(const Graphic& g);
  bool EmitSized(const Graphic& g);
  void DrawSized(int nKind, POINT c, LONG nW, LONG nH, LONG nWidth, int nLayer, int nNet);
  void AddLines(const std::vector<POINT>& corners, bool bClosed, LONG nWidth, int nLayer, int nNet);
  void RecordSymbolItem(const Graphic& g, CadenceItem item);
  /// The net of the run of waiting tracks that starts at nFirst, relabelling the run when a
  /// point of it meets a known net.
  int RunNet(size_t nFirst);
  CCadencePointIndex& IndexOf(int nLayer);
  void EmitTracks();
  void NameLayers();

  // Pad stacks and pin shapes (CadencePadStack.cpp).
  int PadLayerId(const std::string& sLayer, bool bMirror) const;
  Placed PlacePadStack(const CadencePadStack& stack, POINT pos, int nRot1, int nRot2, bool bMirror, int nNet,
                       const std::string& sRefDes, const std::string& sPin);
  IPad* PlacePad(const CadencePadStack& stack, const CadencePadLayer& entry, POINT pos, int nAngle, int nLayer,
                 int nNet, const std::string& sRefDes, const std::string& sPin);
  IPad* PlaceOctagon(const CadencePadLayer& entry, POINT pos, int nAngle, int nLayer, int nNet);
  IPad* PlaceCustom(const CadencePadStack& stack, const CadencePadLayer& entry, POINT pos, int nAngle, int nLayer,
                    int nNet, const std::string& sRefDes, const std::string& sPin);
  bool ReadPinShape(const CadenceFields& fields);
  void FlushPinShapePolygon();

  // Components, pins and vias (CadenceParts.cpp).
  void BuildComponents();
  void BuildComponent(CadenceComponent& comp);
  void NumberPins(CadenceInstance& inst);
  void CheckPadOrientation(const CadenceComponent& comp, CadenceInstance& inst);
  void AddTestPoint(IPad* pPad, int nLayer);
  void BuildVias();
  void BuildVia(const CadenceVia& via, int nNumber);
  void StepEvery(int& nCounter, int nStep);

  // Package outlines (CadenceOutlines.cpp).
  void RecordOutlineItem(const std::string& sSymbol, const std::string& sRefDes, const CadenceItem& item);
  void DecideOutlineSide(const CadenceComponent& comp);
  void RegisterPart(const CadenceComponent& comp, IPart* pPart);
  void BuildOutlines();
  /// The outlines by symbol and side, for the parts registered to them.
  void IndexOutlines();
  void EmitOutlineItem(const CadenceItem& item, POINT origin, int nShapeLayer);
  void EmitOutlineLines(std::vector<POINT> points, LONG nWidth, int nShapeLayer);
  void EmitOutlineOblong(const CadenceItem& item, POINT c, int nShapeLayer);

  double m_dScale = 100.0;
  CImportNetTable m_nets;
  std::array<std::string, 40> m_slots;
  CNameIndexMap m_innerIndex;
  std::vector<std::string> m_innerNames;
  CStringArray m_overfullLayers;

  std::vector<CadencePadStack> m_padStacks;
  std::unordered_map<std::string, int> m_padStackIndex;
  std::vector<CadenceComponent> m_components;
  std::unordered_map<std::string, int> m_componentIndex;
  /// The components left out, named as they were read, for want of a place.
  std::unordered_set<std::string> m_unplaced;
  std::vector<CadenceInstance> m_instances;
  std::unordered_map<std::string, int> m_instanceIndex;
  std::vector<CadenceCompNets> m_compNets;
  std::unordered_map<std::string, int> m_compNetsIndex;
  std::vector<CadenceVia> m_vias;
  std::vector<CadencePinShape> m_pinShapes;
  std::map<std::tuple<std::string, std::string, std::string>, int> m_pinShapeIndex;
  std::vector<CadenceOutline> m_outlines;
  std::map<std::pair<std::string, int>, int> m_outlineBySymbol;
  std::unordered_map<std::string, std::vector<int>> m_outlinesOfRefDes;
  std::map<std::pair<std::string, int>, std::vector<int>> m_outlinesForParts;
  std::vector<CadenceTrack> m_tracks;

  bool m_bComponentsRead = false;
  bool m_bPinsRead = false;
  bool m_bViasRead = false;
  bool m_bNetProbe = false;
  PinColumns m_pinColumns;
  int m_nViaTestColumn = 5;

  int m_nSectionTag = -1;
  int m_nSectionNet = -1;
  Polygon m_polygon;
  CCadencePointIndex m_topIndex;
  CCadencePointIndex m_otherIndex;

  std::string m_sRefusal;
  CStringArray m_missingPadStacks;
  CStringArray m_unknownShapes;
  CStringArray m_missingCustomPads;
  int m_nTestPoint = 1;
};
