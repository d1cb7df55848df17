// CFabReader: the FABmaster FATF reader. It reads the file's ':'-headed sections into records
// (board outline, net names and layer names go to the sink at once) and, after the last line,
// builds the board from them: test points, layer graphics, components with their pads and drill
// holes, free pads, package shapes, the net count and the drill and outline layers.
#pragma once

#include <base/Array.h>
#include <base/String.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "fatf/FabRecords.h"
#include "fatf/FatfTokenizer.h"
#include "framework/CadLineReader.h"

class IPad;

class CFabReader : public CCadLineReader {
protected:
  const char* DesignKind() const override { return "FATF"; }

public:
  /// Pin numbers of packages, net pairs and test points lie in 1 to kMaxPin (0 is allowed
  /// where the pin is only looked up).
  static constexpr int kMaxPin = 10000;
  /// Layer numbers of LAYER_NAMES lie in 0 to kLayerCount - 1, their paired layers below kLayerCount.
  static constexpr int kLayerCount = 300;
  /// Net numbers of NETS, LAYERS, PADS and TEST_POINTS lie in 0 to kMaxNet.
  static constexpr int kMaxNet = 1000000;
  /// Numbers of layer sets, pad stacks, packages and fonts lie in 1 to kMaxTableNumber.
  static constexpr int kMaxTableNumber = 9999;

  CFabReader();
  ~CFabReader() override;

  /// A line beginning with ';' is a comment outside records.
  BOOL IsComment(const CString& sLine) override;
  /// Reads the file and builds the board; FALSE after a user stop, which builds nothing.
  BOOL Parse() override;

private:
  /// One placement of package or layer graphics: turned, mirrored in x, then moved.
  struct Placement {
    int nAngle = 0;
    BOOL bMirror = FALSE;
    POINT origin{};
  };
  /// The pads one pin or free pad made, each unset until made (a made pad may be NULL).
  struct PinPads {
    std::optional<IPad*> own;
    std::optional<IPad*> opposite;
    std::optional<IPad*> top;
    std::optional<IPad*> bottom;
    std::optional<IPad*> topMask;
    std::optional<IPad*> bottomMask;
    /// Layers on which the pin's own graphics made a pad.
    std::vector<int> drawnLayers;
  };
  /// What EmitPinPads needs of one pin.
  struct PinSite {
    POINT pad{};
    int nPadStack = -1;
    const std::vector<FabGraphics>* pGraphics = nullptr;
    POINT pin{};
    POINT local{};
    int nOwnLayer = -1;
    int nOppositeLayer = -1;
    int nNet = -1;
  };

  // Reading (sections and record rules).
  /// The rule that checks and stores one record of a section.
  using RecordRule = BOOL (CFabReader::*)(const CFatfList& items);
  /// The record rule of a known section other than UNITS (names are case-sensitive), or null.
  static RecordRule RuleOf(const CString& sName);
  void ReadSection(const CString& sName, RecordRule pfnRule);
  void ReadUnits(const CString& sValue);
  BOOL ReadBoardData(const CFatfList& items);
  BOOL ReadPart(const CFatfList& items);
  BOOL ReadNet(const CFatfList& items);
  BOOL ReadPadSymbol(const CFatfList& items);
  BOOL ReadLayerName(const CFatfList& items);
  void PairLayersAfterSection();
  BOOL ReadLayerSet(const CFatfList& items);
  BOOL ReadPadStack(const CFatfList& items);
  BOOL ReadLayerGraphics(const CFatfList& items);
  BOOL ReadFreePad(const CFatfList& items);
  BOOL ReadPackage(const CFatfList& items);
  BOOL ReadPins(const CFatfList& list, FabPackage& package);
  BOOL ReadPin(const CFatfList& list, FabPackage& package);
  BOOL ReadTriplets(const CFatfList& list, FabPackage& package);
  /// The points of a pin's PAD parameters after the pad stack number.
  BOOL ReadPadPoints(const CFatfList& params, FabPoints& points) const;
  /// Charges the read budget, at the part's line, for the pads, drill holes and body drawing
  /// that placing its package brings when the board is built.
  void ChargePart(const FabPart& part);
  /// What one placement of the package brings at least: the part, each pin's place in it and
  /// its net, the body drawing, each pin's own drawing, and the pads and drill hole of every
  /// pin that is made from its pad stack alone.
  size_t PlacedItems(const FabPackage& package) const;
  /// What the package shape of a placed package brings: its body's lines and circles, the shape.
  static size_t PackageShapeItems(const FabPackage& package);
  BOOL ReadFont(const CFatfList& items);
  BOOL ReadTestPoint(const CFatfList& items);
  BOOL ReadGraphics(const CFatfList& list, FabGraphics& graphics);
  BOOL ReadGraphicsItem(const CString& sKeyword, const CFatfList& params, FabGraphics& graphics);
  BOOL ReadPolygon(const CFatfList& params, FabPolygon& polygon);
  BOOL ReadText(const CFatfList& params, FabText& text);
  /// A file value in board units; FALSE when the text is no number or leaves 32 bits.
  BOOL ReadValue(const CString& sText, LONG& nValue) const;
  BOOL ReadValueAt(const CFatfList& list, int i, LONG& nValue) const;
  /// Exactly four text values x1, y1, x2, y2 as a normalised rectangle.
  BOOL ReadRect(const CFatfList& list, RECT& rect) const;
  /// Items from nStart on: lists of at least two text values (x, y); empty texts skipped.
  BOOL ReadPoints(const CFatfList& list, int nStart, int nEnd, FabPoints& points) const;
  /// The same as plain integer pairs; pairs read before a bad item stay in pairs.
  static BOOL ReadIntPairs(const CFatfList& list, std::vector<std::pair<int, int>>& pairs);

  // Drawing (graphics, pad symbols, pad stacks).
  int MirrorLayer(int nLayer) const;
  static int MirrorAngle(int nAngle);
  static POINT Place(POINT pt, const Placement& placement);
  static POINT Turn(POINT pt, int nAngle, BOOL bMirror);
  static POINT Centre(const RECT& rect);
  BOOL IsSpecialLayer(int nLayer) const;
  void EmitGraphics(const FabGraphics& graphics, int nNet, const Placement& placement);
  void EmitText(const FabText& text, int nLayer, const Placement& placement);
  void ReportFont(int nFont);
  std::optional<IPad*> EmitPadSymbol(POINT pos, int nLayer, const FabPadSymbol& symbol, int nNet, LONG nDrill,
                                     int nAngle, BOOL bMirror);
  IPad* EmitTrackPad(POINT pos, int nLayer, const FabTrack& track, POINT local, int nNet, int nAngle, BOOL bMirror);
  IPad* EmitPolygonPad(POINT pos, int nLayer, const FabPolygon& polygon, POINT local, int nNet, int nAngle,
                       BOOL bMirror);
  IPad* EmitPinGraphicsPad(POINT pos, int nLayer, const FabGraphics& graphics, POINT local, int nNet, int nAngle,
                           BOOL bMirror);
  void AddCustomTrack(const FabTrack& track, POINT local, int nAngle, BOOL bMirror);
  PinPads EmitPinPads(const PinSite& site, const Placement& placement, BOOL bMaskByPad);
  void EmitPadStack(const PinSite& site, const FabPadStack& stack, BOOL bMirror, int nAngle, PinPads& pads);
  void RecordPad(const PinSite& site, int nLayer, IPad* pPad, PinPads& pads) const;
  void OpenMasks(const PinPads& pads, BOOL bMaskByPad);

  // Building (after the last line).
  void Build();
  /// The parts by number, for the lookups of every net pin and test point.
  using PartIndex = std::unordered_map<int, FabPart*>;
  PartIndex IndexParts() const;
  void AttachTestPoints(const PartIndex& parts);
  void AssignPinNets(const PartIndex& parts);
  void BuildComponents();
  void BuildComponent(FabPart& part, FabPackage& package);
  void AddTestPointPart(IPad* pPad, int nLayer);
  void BuildFreePads();
  void BuildPackageShapes();
  CString SideName(const FabPart& part) const;

  double m_dScale = 100.0;
  FabTable<std::vector<int>> m_layerSets;
  FabTable<FabPadSymbol> m_padSymbols;
  FabTable<FabPadStack> m_padStacks;
  FabTable<FabPackage> m_packages;
  FabTable<FabPart> m_parts;
  std::map<int, LONG> m_fonts;
  std::vector<FabGraphics> m_layerGraphics;
  std::vector<FabFreePad> m_freePads;
  std::vector<FabNet> m_nets;
  /// The pins of every net, net after net.
  std::vector<std::pair<int, int>> m_netPins;
  std::vector<FabTestPoint> m_testPoints;
  /// The layer that takes this layer's place on a mirrored part, by layer number; 0 for none.
  std::vector<int> m_layerPairs;
  /// Unpaired "TOP" and "BOTTOM" layers of LAYER_NAMES with their categories.
  std::vector<std::pair<int, CString>> m_unpairedTop;
  std::vector<std::pair<int, CString>> m_unpairedBottom;
  int m_nHighestNet = -1;
  int m_nTopCopper = -1;
  int m_nBottomCopper = -1;
  int m_nTopMask = -1;
  int m_nBottomMask = -1;
  int m_nUnconnectedNet = -1;
  int m_nTestPointNumber = 1;
  std::unordered_set<std::string> m_reportedPackages;
  /// The lowest number of every package name read so far: the package a part of that name places.
  std::unordered_map<std::string, int> m_packageNumbers;
  /// The packages whose shape the read budget was charged for, by number.
  std::unordered_set<int> m_shapesCharged;
  std::vector<BYTE> m_fontsReported;
};
