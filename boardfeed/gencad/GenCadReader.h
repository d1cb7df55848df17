// CGenCadReader: the GenCAD reader. It reads every section of the file into its records (the
// board outline and artwork, routes and mechanical holes go to the sink while they are read),
// then builds the board from them: layer table, pads and pad stacks, components, vias, test
// points, package shapes, layer names and nets.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/ArcPoints.h"
#include "framework/CadLineReader.h"
#include "framework/ImportNetTable.h"
#include "framework/NameIndexMap.h"
#include "gencad/GenCadRecords.h"
#include "gencad/NearPointIndex.h"

class IFeature;
class IPad;

class CGenCadReader : public CCadLineReader {
protected:
  const char* DesignKind() const override { return "GenCAD"; }

public:
  CGenCadReader();
  ~CGenCadReader() override;

  /// The whole read. FALSE for a file of another format (a message box says so) and after a stop.
  BOOL Parse() override;
  /// The base's line, trimmed at its right end too.
  BOOL ReadLine(CString& sLine, BOOL bRaw) override;

  /// The tokens of a line: blank separated, or quoted (the quotes removed); an open quote takes
  /// the rest of the line and is reported.
  int SplitTokens(const CString& sLine, CStringArray& tokens);
  /// SplitTokens with each token's first offset in the line; an open quote continues on the
  /// next lines, which are joined to sLine.
  int SplitTokensWithPos(CString& sLine, CStringArray& tokens, CArray<int>& starts, CArray<int>& ends);

  /// Board units of a file length (the scale of UNITS applied).
  LONG ToBoard(double dValue) const;
  double GetScale() const { return m_dScale; }

private:
  /// The current net, layer, width and plane mode while $ROUTES is read.
  struct RouteState {
    int nLayer = -1;
    int nNet = -1;
    LONG nWidth = 0;
    BOOL bPlane = FALSE;
    BOOL bVoid = FALSE;
  };
  /// The transform that places an artwork or a shape outline on the board.
  struct ArtworkPlacement {
    BOOL bMirror = FALSE;
    BOOL bTurned = FALSE;
    int nRotation = 0;
    POINT origin{0, 0};
    BOOL bMirrorY = FALSE;
  };
  /// The pads one pin or via got: the main pad and its layer, the outer pads by side.
  struct PadResult {
    IPad* pMain = nullptr;
    int nLayer = -1;
    IPad* pTop = nullptr;
    IPad* pBottom = nullptr;
  };
  /// What a pad stack's entries left for its holes and mask openings.
  struct StackPads {
    IPad* pFirstBottom = nullptr;
    int nFirstBottomLayer = -1;
    IPad* pTopMask = nullptr;
    IPad* pBottomMask = nullptr;
    const GENCAD_PAD* pTopDef = nullptr;
    const GENCAD_PAD* pBottomDef = nullptr;
  };

  // Reading: one routine per section, each after its header line up to its end line.
  void ReadSections();
  /// The next line of a section, split, with its first token; FALSE at the section's end line
  /// (compared whole) or the end of the file, which is then named as possibly cut.
  BOOL NextSectionLine(const char* pszEnd, CString& sLine, CStringArray& tokens, CString& sKeyword);
  void ReadHeader();
  void ReadUnits(const CString& sLine, CStringArray& tokens);
  void ReadBoard();
  void ReadBoardArtwork();
  void ReadPads();
  void ReadPadStacks();
  void ReadShapes();
  void AddShapeOutline(GENCAD_SHAPE& shape, const GENCAD_GEOMETRY& geometry);
  void ReadComponents();
  void ReadComponentLine(GENCAD_COMPONENT* pComponent, const CString& sLine, const CStringArray& tokens);
  /// A PLACE, LAYER or ROTATION line; FALSE (reported) when its count or a number is wrong, or
  /// the side is neither TOP nor BOTTOM.
  BOOL ReadPlacement(GENCAD_COMPONENT& component, const CString& sLine, const CStringArray& tokens);
  /// Keeps the component off the board, told once with the line and the component's name.
  void RefuseComponent(GENCAD_COMPONENT& component);
  /// The end of a component's lines: one whose position no PLACE line gave is refused, named
  /// with its COMPONENT line.
  void EndComponent(GENCAD_COMPONENT* pComponent);
  /// Charges the read budget for the component's placement of its shape, at its SHAPE line; a
  /// shape the file defines later is charged when its definition ends.
  void ChargeComponent(size_t nComponent);
  void ReadDevices();
  void ReadDeviceDescription(GENCAD_DEVICE* pDevice, const CString& sLine, const CStringArray& tokens);
  void ReadPinDescription(GENCAD_DEVICE* pDevice, const CString& sLine, const CStringArray& tokens);
  void ReadSignals();
  void AddNode(const CString& sComponent, const CString& sPin, int nNet);
  void ReadTracks();
  void ReadLayers();
  void ReadRoutes();
  void ReadRouteLine(RouteState& state, const CString& sLine, const CStringArray& tokens);
  void ReadVia(const CStringArray& tokens, int nNet);
  void ReadMech();
  void ReadArtworks();
  void AddArtworkElement(GENCAD_ARTWORK& artwork, const GENCAD_GEOMETRY& geometry, const CString& sTrack, BOOL bFilled);
  void ReadTestPins();
  void ReadTestPin(CString& sLine);

  // Checked numbers of a line: FALSE (and "Syntax error" naming the value) for a value whose board
  // units leave 32 bits or an integer beyond int.
  BOOL Length(const CString& sToken, LONG& nValue);
  BOOL Point(const CStringArray& tokens, int nFirst, POINT& pt);
  BOOL Integer(const CString& sToken, int& nValue);
  /// A number within the range of an int, decimals kept (an angle in degrees).
  BOOL Angle(const CString& sToken, double& dValue);
  BOOL RoundedInteger(const CString& sToken, int& nValue);
  BOOL Rect(const CStringArray& tokens, RECT& rect);
  BOOL Text(const CStringArray& tokens, GENCAD_TEXT& text);
  /// A LINE, ARC, CIRCLE, RECTANGLE or TEXT line of the right token count; reported otherwise.
  BOOL Geometry(const CString& sLine, const CStringArray& tokens, GENCAD_GEOMETRY& geometry);
  static BOOL IsGeometryKeyword(const CString& sKeyword);
  void SyntaxError(const CString& sSubject);
  /// ReportError of the kind without a position, the first time the subject comes.
  void ReportOnce(const CString& sSubject, int nKind, std::unordered_set<std::string>& reported);
  static CString DeviceName(const CString& sLine, const CStringArray& tokens);

  // Layers, outline, routes and artwork.
  int GetLayerId(const CString& sName, BOOL bRouting);
  CString GetLayerDefine(const CString& sName) const;
  LONG GetTrackWidth(const CString& sTrack);
  /// The width of a TRACK line; 100 and reported for a line of another token count.
  LONG TrackLineWidth(const CStringArray& tokens, const CString& sLine);
  LONG ElementWidth(const CString& sTrack);
  void BuildLayerTable();
  void EmitLayers();
  void OutlineLine(const CString& sLine, const CStringArray& tokens, BOOL bSend);
  void DrawGeometry(GENCAD_GEOMETRY& geometry, int nLayer, LONG nWidth, int nNet, BOOL bFilled);
  void DrawRouteGeometry(const RouteState& state, GENCAD_GEOMETRY& geometry);
  void DrawRect(const RECT& rect, LONG nWidth, int nLayer);
  void DrawText(const GENCAD_TEXT& text, POINT pos, int nRotation, int nLayer);
  POINT TransformArtworkPoint(POINT pt, const ArtworkPlacement& place) const;
  void DrawArtworkLines(const std::vector<GENCAD_LINE>& lines, int nLayer, const ArtworkPlacement& place);
  void DrawArtworkRects(const std::vector<GENCAD_RECT>& rects, int nLayer, const ArtworkPlacement& place);
  void DrawArtworkArcs(const std::vector<GENCAD_ARC>& arcs, int nLayer, const ArtworkPlacement& place);
  void DrawArtworkCircles(const std::vector<GENCAD_CIRCLE>& circles, int nLayer, const ArtworkPlacement& place);
  void DrawArtworkTexts(const std::vector<GENCAD_TEXT>& texts, int nLayer, const ArtworkPlacement& place);
  void DrawArtwork(const GENCAD_ARTWORK& artwork, const ArtworkPlacement& place);
  void PlaceMechArtwork(const CString& sLine, const CStringArray& tokens);
  void PlaneAddSegment(POINT start, POINT end, LONG nWidth, int nLayer, int nNet, BOOL bVoid);
  void PlaneAddArc(POINT centre, POINT start, POINT end, LONG nWidth, int nLayer, int nNet, BOOL bVoid);
  void FlushPlane();

  // Pads and pad stacks.
  IPad* EmitPad(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nLayer, int nNet);
  /// A piece of a custom pad: a primitive as it is (the polygon null), or a run of joined strokes
  /// as one polygon (the primitive null).
  using CustomPieceFn = std::function<void(const GENCAD_PAD_PRIMITIVE* pPrimitive, CPointArray* pPolygon)>;
  /// The pieces of a custom pad in their order, as the pad is built and as it is counted.
  static void WalkCustomPad(const std::vector<GENCAD_PAD_PRIMITIVE>& primitives, const CustomPieceFn& visit);
  /// The polygon of the strokes joined from nIndex on (nIndex then at the last); FALSE when they
  /// do not make one.
  static BOOL ChainPolygon(int& nIndex, const std::vector<GENCAD_PAD_PRIMITIVE>& primitives, CPointArray& points);
  PadResult EmitPadStack(const GENCAD_PADSTACK* pStack, POINT pos, int nRotation, BOOL bFlip, int nNet, BOOL bConnected,
                         int nTestSide);
  void EmitStackEntry(const CString& sLayer, const GENCAD_PAD* pPad, LONG nDrill, POINT pos, int nRotation, BOOL bFlip,
                      int nNet, PadResult& result, StackPads& stack);
  /// A copper entry's pad on the outer layer of that side (bTopLayer after the flip), with its
  /// hole; it becomes that side's pad when it is the first.
  IPad* EmitOuterEntry(const GENCAD_PAD* pPad, LONG nDrill, POINT pos, int nRotation, BOOL bFlip, int nNet,
                       BOOL bTopLayer, int& nLayer, PadResult& result, StackPads& stack);
  /// A solder-mask entry's pad on the mask layer of that side (bTopLayer after the flip).
  void EmitMaskEntry(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nNet, BOOL bTopLayer,
                     StackPads& stack);
  void TakeOuterPad(IPad* pPlaced, const GENCAD_PAD* pPad, BOOL bTopSlot, PadResult& result, StackPads& stack);
  void EmitStackMask(IPad* pPad, const GENCAD_PAD* pDef, IPad* pMask, BOOL bCopies, int nCopper, int nMaskLayer,
                     POINT pos, int nRotation, BOOL bFlip);
  int GetPadStackSide(const GENCAD_PADSTACK* pStack) const;
  PadResult EmitPadOnSide(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nNet, BOOL bWithMask);
  PadResult EmitPadOnLayers(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nNet,
                            const CString& sLayer, LONG nDrill, BOOL bWithMask);
  IPad* EmitPadWithMask(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nNet, int nLayer, LONG nDrill,
                        BOOL bWithMask);
  static void FlipAngle(int& nAngle);

  // Components, vias, test points and package shapes.
  void MatchTestPin(POINT pos, const CString& sNet, int nSide);
  int TakePendingTestPoint(POINT pos, int nNet);
  static BOOL HasMixedPinSides(const GENCAD_SHAPE* pShape);
  void ApplyPinDescriptions(CStringArray& names, const GENCAD_DEVICE* pDevice) const;
  void DrawComponentSilk(const GENCAD_COMPONENT& component, const GENCAD_SHAPE* pShape, int nRotation);
  void AddTestPointPart(IPad* pPad, int nLayer);
  void AddTestPointOnSide(const PadResult& pads, int nSide);
  void MergeTestPads();
  void EmitComponents();
  void EmitComponent(GENCAD_COMPONENT& component);
  /// The pads of one pin; a layer of -2 when the pin was ignored (and reported).
  PadResult EmitPin(const GENCAD_COMPONENT& component, const GENCAD_SHAPE_PIN& pin, POINT pos, int nRotation,
                    BOOL bPinTop, int nNet, BOOL bConnected);
  void AddComponentPart(const GENCAD_COMPONENT& component, GENCAD_SHAPE& shape, std::vector<IFeature*>& pins,
                        std::vector<int>& layers, CStringArray& names, int nRotation, BOOL bBothSides);
  void EmitVias();
  void EmitVia(GENCAD_VIA& via);
  void EmitPackageShapes();
  void EmitPackageShape(GENCAD_SHAPE& shape, BOOL bBottom);
  void EmitPendingTestPoints();
  void ReportComponentIgnored(const GENCAD_COMPONENT& component);

  // The read budget: what the build will make, counted the way the build makes it and charged
  // as the lines that ask for it are read, so that a design too large is refused at the line
  // where the budget runs out, before anything is built.
  /// What one copy of the pad brings: nothing (no primitive), a plain pad, or a custom shape
  /// with its pieces and the pad that places it.
  static uint64_t PadItems(GENCAD_PAD& pad);
  /// What one placement of the pad stack brings at most, with nInner inner layers.
  uint64_t StackItems(const GENCAD_PADSTACK& stack, size_t nInner);
  /// What one pin of a placed shape brings at most: its pads, its place in the part, its net.
  uint64_t PinItems(const GENCAD_SHAPE_PIN& pin, size_t nInner);
  uint64_t ArtworkItems(const CString& sName);
  /// What one placement of the shape brings (its part, pins and silkscreen), counted again only
  /// when a definition was read since the last count.
  uint64_t PlacementItems(GENCAD_SHAPE& shape);
  /// What a via's pads bring at most.
  uint64_t ViaItems(const GENCAD_VIA& via);
  /// The package shape of a placed shape on one side: its outline and the assembly artwork.
  uint64_t PackageItems(const GENCAD_SHAPE& shape);
  /// Charges the package shape of the component's side (as PlacementItems last counted it), the
  /// first time a part places the shape there or when it now brings more; FALSE once the budget
  /// is spent.
  BOOL ChargePackage(GENCAD_SHAPE& shape, const GENCAD_COMPONENT& component);
  /// Charges the placements of the shape read before the shape, as its definition ends.
  void ChargeEarlyPlacements(GENCAD_SHAPE& shape);
  /// Charges kRecordItems for a net the file names the first time, where the name is read.
  int NamedNet(const CString& sName);
  /// After the last line, with the layer table known: charges what the records read earlier than
  /// their definitions (pads, pad stacks, artworks, inner layers) now bring beyond their charge.
  /// FALSE once the budget is spent.
  BOOL ChargeTheRest();
  /// The inner routing layers named so far.
  size_t InnerLayerCount() const { return m_nInnerLayers; }

  GENCAD_SHAPE* FindShape(const CString& sName);
  GENCAD_PADSTACK* FindPadStack(CString sName);
  GENCAD_PAD* FindPad(CString sName);
  GENCAD_DEVICE* FindDevice(const CString& sName);
  GENCAD_ARTWORK* FindArtwork(const CString& sName);

  double m_dScale = 1.0;
  /// Grows with every section that may define something a placement uses (pads, stacks,
  /// shapes, artworks, layers), so that the count of a shape's placement is redone after it.
  uint64_t m_nDefinitionVersion = 1;
  /// The components read before the shape they place, by the shape's name.
  std::map<std::string, std::vector<size_t>> m_earlyPlacements;
  CImportNetTable m_nets;
  int m_nTestPoint = 1;
  std::vector<std::unique_ptr<GENCAD_PAD>> m_pads;
  std::vector<std::unique_ptr<GENCAD_PADSTACK>> m_padStacks;
  BOOL m_bHasPadStacks = FALSE;
  std::vector<std::unique_ptr<GENCAD_SHAPE>> m_shapes;
  std::vector<std::unique_ptr<GENCAD_COMPONENT>> m_components;
  std::vector<std::unique_ptr<GENCAD_DEVICE>> m_devices;
  std::vector<GENCAD_VIA> m_vias;
  std::vector<GENCAD_VIA> m_testPads;
  std::vector<std::unique_ptr<GENCAD_ARTWORK>> m_artworks;
  std::map<std::string, LONG> m_trackWidths;
  std::map<std::string, CString> m_layerDefines;
  CStringArray m_layerNames;
  CNameIndexMap m_layerIndex;
  std::vector<BYTE> m_routing;
  std::vector<GENCAD_TEST_POINT> m_pendingTestPoints;
  CNearPointIndex m_pendingIndex{20};
  CNearPointIndex m_viaIndex{200};

  // The first record of a name, for lookups that must give the file's first match.
  CNameIndexMap m_padIndex;
  CNameIndexMap m_padStackIndex;
  CNameIndexMap m_shapeIndex;
  CNameIndexMap m_componentIndex;
  CNameIndexMap m_deviceIndex;
  CNameIndexMap m_artworkIndex;

  // Names reported once per import, one set per message (hashed: a file may name thousands).
  using CReportedNames = std::unordered_set<std::string>;
  CReportedNames m_reportedPads;
  CReportedNames m_reportedPadStacks;
  CReportedNames m_reportedComponents;
  CReportedNames m_reportedPackages;
  CReportedNames m_reportedDevices;
  CReportedNames m_reportedArtworks;
  CReportedNames m_reportedLineTypes;

  // The plane polygon being collected in $ROUTES.
  CPointArray m_plane;
  LONG m_nPlaneWidth = 0;
  int m_nPlaneLayer = -1;
  int m_nPlaneNet = -1;
  BOOL m_bPlaneVoid = FALSE;

  // The fixed layer ids and the inner routing layers.
  int m_nTop = -1;
  int m_nBottom = -1;
  int m_nMaskTop = -1;
  int m_nMaskBottom = -1;
  int m_nSilkTop = -1;
  int m_nSilkBottom = -1;
  int m_nPasteTop = -1;
  int m_nPasteBottom = -1;
  std::vector<int> m_innerLayers;
  size_t m_nInnerLayers = 0;
};
