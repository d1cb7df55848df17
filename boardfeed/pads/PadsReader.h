// CPadsReader: the PADS ASCII reader. One pass over the file draws layers, texts, lines, routes
// and pours while their records are read and keeps the library records (vias, decals, part
// types, parts, attributes) in tables; after the last line the tables become parts, vias,
// test-point parts, package shapes and drill layers.
#pragma once

#include <climits>
#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/ArcPoints.h"
#include "framework/CadLineReader.h"
#include "framework/ImportNetTable.h"
#include "framework/NameIndexMap.h"
#include "pads/PadsRecords.h"

class IFeature;
class IPad;

/// The pins of one part as they are made: feature, layer and name of each.
struct PadsPinList {
  std::vector<IFeature*> features;
  std::vector<int> layers;
  CStringArray names;
};

/// What one import of a PADS file reads and keeps: units, flags, layer ids, the current route
/// and pour, nets and the library tables. The reader starts every import from a fresh one.
struct PadsReadState {
  // Units and flags of the header and the remark lines.
  double m_dScale = UNITS_PER_MIL;
  double m_dDivisor = 1.0;
  BOOL m_bBasic = FALSE;
  BOOL m_bOldLayout = FALSE;
  BOOL m_bFontLine = FALSE;
  BOOL m_bPartTypeLayout = FALSE;
  BOOL m_bShortSigpin = FALSE;
  /// The last decal ended before its declared parts were read.
  BOOL m_bDecalCut = FALSE;
  /// A value beyond the coordinate range on line m_nRangeLine, with the range: the refusal of
  /// that line names it in place of a syntax error.
  CString m_sRangeRefusal;
  int m_nRangeLine = 0;

  LONG m_nRefHeight = 0;
  LONG m_nRefWidth = 0;
  int m_nMaxLayer = 1;

  int m_nTop = -1;
  int m_nBottom = -1;
  int m_nSilkTop = -1;
  int m_nSilkBottom = -1;
  int m_nMaskTop = -1;
  int m_nMaskBottom = -1;
  int m_nLayerSlots = 0;
  std::map<int, std::vector<int>> m_planeNets;

  int m_nPourNet = -1;
  int m_nTestPoint = 1;

  // The current SIGNAL section.
  int m_nSignalNet = -1;
  BOOL m_bSignalBad = FALSE;
  POINT m_prevPoint{};
  LONG m_nPrevWidth = 0;
  int m_nPrevLayer = -1;
  BOOL m_bArcPending = FALSE;
  BOOL m_bArcClockwise = FALSE;
  POINT m_arcCentre{};

  CImportNetTable m_nets;
  CNameIndexMap m_pinNets;
  std::map<int64_t, int> m_drillSpans;
  std::vector<std::pair<int, int>> m_spanOrder;
  CStringArray m_reported;

  std::vector<PadsViaDef> m_viaDefs;
  std::vector<PadsPlacedVia> m_vias;
  std::vector<PadsDecal> m_decals;
  std::vector<PadsPartType> m_partTypes;
  std::vector<PadsPart> m_parts;
  std::vector<PadsAttribute> m_attributes;

  // Hashed lookups that give the first record of a name (or position) in file order.
  std::unordered_map<std::string, int> m_viaDefIndex;
  std::unordered_map<std::string, int> m_decalIndex;
  std::unordered_map<std::string, int> m_partTypeIndex;
  std::unordered_map<std::string, int> m_partIndex;
  std::unordered_map<int64_t, int> m_viaAtPosition;
  std::unordered_map<std::string, int> m_attributeIndex;  // kind and name -> first record with a value
  /// Grows with every section, which may define what a placement uses (decals, part types,
  /// layers), so that the count of a decal's placement is redone after it.
  uint64_t m_nDefinitionVersion = 1;
  /// The parts read before the decal they place, by the decal's name.
  std::map<std::string, std::vector<size_t>> m_earlyParts;
};

typedef std::vector<CString> CPadsTokens;

class CPadsReader : public CCadLineReader, private PadsReadState {
protected:
  const char* DesignKind() const override { return "PADS"; }

public:
  CPadsReader();
  ~CPadsReader() override;

  /// FALSE only when the file is not a PADS file ("File format error." with the line in
  /// parentheses is shown); TRUE also after bad records or a user stop.
  BOOL Parse() override;

  /// value / divisor times the scale (nUnit -1) or the sink's scale of the unit (0 inch, 1 mm,
  /// 2 mil), rounded; FALSE for a value that does not fit 32 bits, NaN or infinite.
  BOOL ToBoard(double dValue, int nUnit, LONG& nResult) const;

private:
  enum SECTION {
    SEC_NONE = -1,
    SEC_PCB,
    SEC_TEXT,
    SEC_LINES,
    SEC_VIA,
    SEC_PARTDECAL,
    SEC_PARTTYPE,
    SEC_PART,
    SEC_SIGNAL,
    SEC_POUR,
    SEC_MISC,
    SEC_TESTPOINT,
  };

  /// A text record's attributes as read from its first line.
  struct TextAttr {
    POINT pos{};
    int nAngle = 0;
    int nLayer = 0;
    LONG nHeight = 0;
    LONG nWidth = 0;
    BOOL bMirror = FALSE;
    int nHorz = 0;
    int nVert = 0;
  };

  // Header and section loop (PadsReader.cpp).
  BOOL CheckHeader(const CString& sLine);
  static SECTION SectionOf(const CString& sKeyword);
  void ReadSection(SECTION nSection, const CString& sRest);
  BOOL ReadRemarks(SECTION nSection, CString& sFirst);
  void ReadRecord(SECTION nSection, const CString& sLine);
  /// The next line of a record; an asterisk line is given back and ends it (FALSE).
  BOOL ReadRecordLine(CString& sLine);
  /// ReadRecordLine; at the end of the record a syntax error names its owner.
  BOOL ReadOwnedLine(CString& sLine, const CString& sOwner);
  void SkipReuseLine();

  // Values.
  /// A coordinate or size in board units; FALSE for a token that is no number and for one
  /// beyond the coordinate range, which the line's SyntaxError then names with the range.
  BOOL Coord(const CString& sToken, int nUnit, LONG& nResult);
  BOOL Point(const CString& sX, const CString& sY, int nUnit, POINT origin, POINT& pt);
  /// Board units per file unit: the header's unit (nUnit -1) or the unit given.
  double UnitScale(int nUnit) const;
  /// The largest value a coordinate of nUnit may take, as the file would write it, with the
  /// decimals one board unit needs; the value named is itself taken.
  CString CoordLimit(int nUnit) const;
  /// The integer the token holds as a whole, 0 for a field the line does not hold; kPadsNotInt,
  /// which no range check passes, for any other token.
  static int Int(const CString& sToken);
  static constexpr int kPadsNotInt = INT_MIN;
  static BOOL IsLayerNumber(int nLayer, int nLowest);
  static int ShapeOf(const CString& sWord);
  void SyntaxError(const CString& sSubject);

  // Records drawn during the pass.
  void ReadPcbLine(const CPadsTokens& tokens);
  BOOL ReadTextAttr(const CString& sLine, int nUnit, POINT origin, TextAttr& attr);
  BOOL ReadTextBody(CString& sText);
  BOOL ReadText(const CString& sLine, POINT origin, BOOL bDraw);
  BOOL ReadPoints(int64_t nCount, int nUnit, POINT origin, const CString& sItem, CPointArray& points);
  void ReadLinesItem(const CString& sLine);
  BOOL DrawLinesPiece(const CString& sItemType, const PadsPiece& piece, const CString& sItem);
  BOOL DrawOrdinaryPiece(const PadsPiece& piece, int nLayer, const CString& sSubject);
  void ReadSignalLine(const CString& sLine);
  BOOL IsPinPair(const CPadsTokens& tokens) const;
  void ReadRoutePoint(const CString& sLine, const CPadsTokens& tokens);
  void ReadPourItem(const CString& sLine);
  void ReadTestPointLine(const CString& sLine);

  // Library and layer sections (PadsLibrary.cpp).
  void ReadVia(const CString& sLine);
  /// A decal from its header line; after a decal that ended early, lines up to the next decal
  /// header are passed over instead, so that they cannot start a decal of their own.
  void ReadDecal(const CString& sLine);
  /// The decal of the header line; FALSE when it ended before its declared parts were read.
  BOOL ReadDecalParts(const CString& sLine);
  /// Passes over sFirst and the lines after it up to the next decal header, naming the decal cut.
  void SkipToNextDecal(const CString& sFirst);
  BOOL ReadDecalPieces(PadsDecal& decal, int64_t nCount, int nUnit);
  BOOL ReadDecalPiece(const CString& sHeader, PadsDecal& decal, int nUnit);
  BOOL IsExtraPieceHeader(const CString& sLine) const;
  BOOL ReadDecalLabels(const PadsDecal& decal, int64_t nCount);
  BOOL ReadTerminals(PadsDecal& decal, int64_t nCount, int nUnit);
  BOOL ReadPadStacks(PadsDecal& decal, int64_t nCount, int nUnit);
  /// Whether the line can only be a decal's first line.
  BOOL IsDecalHeader(const CString& sLine) const;
  /// The pad stacks a decal writes past its count, and the lines up to the next decal.
  void ReadExtraStacks(PadsDecal& decal, int nUnit);
  /// One further "PAD" block; FALSE when it is not well formed.
  BOOL ReadExtraStack(const CString& sHeader, PadsDecal& decal, int nUnit);
  BOOL ReadStackLine(const CString& sLine, int nUnit, PadsStack& stack);
  void ReadPartType(const CString& sLine);
  /// Reads nCount tokens from the following lines (kept in pTokens unless it is NULL).
  BOOL ReadTokens(int64_t nCount, const CString& sSubject, std::vector<CString>* pTokens);
  void ReadPart(const CString& sLine);
  BOOL ReadPartLabels(PadsPart& part, int64_t nCount);
  void ReadMiscLine(const CString& sLine);
  void ReadLayerData();
  void ReadLayerKey(PadsLayerDef& layer, const CString& sLine);
  void FinishLayerData(std::map<int, PadsLayerDef>& layers);
  int FindLayerByName(const std::map<int, PadsLayerDef>& layers, const CString& sName, const char* pszType) const;
  void ReadAttributeValues();
  /// The next line of a braced MISC block, right-trimmed: a line of a single "{" or "}" moves
  /// nDepth and sets nBrace to 1 or -1 (else 0). FALSE at the end of the file or at an asterisk
  /// line, which is given back.
  BOOL ReadBlockLine(CString& sLine, int& nDepth, int& nBrace);
  void SkipBlock();

  // After the pass (PadsBuild.cpp).
  void SetDefaultLayers();
  void BuildBoard();
  void BuildPart(PadsPart& part);
  /// The decal a part places, or -1; DecalIndexOf without a word, FindDecalOf naming the part
  /// it ignores.
  int DecalIndexOf(const PadsPart& part, const PadsPartType*& pType) const;
  int FindDecalOf(const PadsPart& part, const PadsPartType*& pType);
  /// Charges the read budget for the part's placement of its decal, as its record is read.
  void ChargePart(PadsPart& part);
  /// Keeps a part not charged yet for the decal it names, which is charged when it is defined.
  void NoteEarlyPart(size_t nPart);
  /// The index of a net the file names, kRecordItems charged where the name is new.
  int NamedNet(const CString& sName);

  // The read budget (PadsCharge.cpp): what the build will make, counted the way the build makes
  // it and charged as the lines that ask for it are read.
  /// The inner layers between the outer copper layers, as far as the file has named them.
  size_t InnerLayerCount() const;
  /// What the pads of one pin on this stack bring (BuildPin), with its drill hole.
  static uint64_t StackItems(const PadsStack& stack, size_t nInner);
  /// What one placement of the decal brings: its part, each pin's pads, place and net, and the
  /// silkscreen pieces; counted again only after a new section.
  uint64_t PlacementItems(PadsDecal& decal);
  /// What the decal's package shape brings, once for all its parts.
  static uint64_t PackageItems(const PadsDecal& decal);
  /// What a via's pads bring at most (BuildVia).
  uint64_t ViaItems(const PadsPlacedVia& via) const;
  /// Charges the parts read before the decal, as its definition ends.
  void ChargeEarlyParts(PadsDecal& decal);
  /// After the last line, with the layers known: charges what later definitions made the parts
  /// and vias bring beyond their charge. FALSE once the budget is spent.
  BOOL ChargeTheRest();
  CString PinNameOf(const PadsPart& part, const PadsDecal& decal, const PadsPartType* pType, int nTerminal) const;
  void BuildPin(const PadsPart& part, PadsDecal& decal, int nTerminal, const CString& sPin, PadsPinList& pins);
  IPad* AddStackPad(const PadsStackEntry& entry, POINT p, double dRotation, BOOL bMirror, int nLayer, int nNet,
                    LONG nDrill, bool bPlated);
  void AddTestPointPart(IPad* pPad, int nLayer);
  void SetPartInfo(IPart* pPart, const PadsPart& part, const CString& sDecal);
  void DrawPartSilk(const PadsPart& part, const PadsDecal& decal);
  void BuildVia(const PadsPlacedVia& via);
  IPad* AddViaPad(POINT pos, const PadsViaEntry& entry, int nLayer, int nNet, LONG nDrill, bool bThermal);
  int DrillLayerOfSpan(int nStart, int nEnd);
  void BuildPackageShapes();
  void SetDrillLayers();
  POINT PlacePoint(POINT offset, double dRotation, BOOL bMirror, POINT origin) const;
  /// The index of the terminal's pad stack, of the decal's default stack else; -1 when it has
  /// neither.
  static ptrdiff_t StackOf(const PadsDecal& decal, int nTerminal);
  /// Whether the terminal's pin and each pad of its stack land inside the coordinate range.
  static bool PinLandsInRange(const PadsPart& part, const PadsDecal& decal, int nTerminal);
  /// FALSE, with the part's line naming the first pin that lands beyond the coordinate range and
  /// the range, when one does.
  BOOL PinsInRange(const PadsPart& part, const PadsDecal& decal, const PadsPartType* pType);
};
