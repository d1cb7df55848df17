// CMentorReader: the Boardstation neutral folder reader. A board comes as a folder of up to five
// text files (route, neutral, PF, comp and net file), told apart by their first lines. All files
// are read into the reader's records first; components, vias, package outlines, the board outline,
// the nets and the layers then go to the sink in that order.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/CadLineReader.h"
#include "framework/ImportNetTable.h"
#include "framework/PartPins.h"
#include "boardstation/MentorPins.h"

class IFeature;
class IPad;

/// One token of a line: a view into the line, quotes or outer brackets taken off.
struct CMentorToken {
  std::string_view sText;
  bool bBracketed = false;
};

/// The tokens of one line; their storage is kept from line to line.
class CMentorTokens {
public:
  size_t size() const { return m_nCount; }
  std::string_view operator[](size_t i) const { return m_items[i].sText; }
  bool IsBracketed(size_t i) const { return m_items[i].bBracketed; }
  void Clear() { m_nCount = 0; }
  void Add(std::string_view sText, bool bBracketed) {
    if (m_nCount == m_items.size()) m_items.resize(m_nCount * 2 + 16);
    m_items[m_nCount++] = {sText, bBracketed};
  }

private:
  std::vector<CMentorToken> m_items;
  size_t m_nCount = 0;
};

/// One argument of a PF command: a text, or a bracketed list of arguments.
struct CMentorPfArg {
  std::string_view sText;
  bool bList = false;
  std::vector<CMentorPfArg> items;
};

enum MENTOR_SHAPE_KIND { MSHAPE_CIRCLE, MSHAPE_POLYGON, MSHAPE_PATH, MSHAPE_ARC, MSHAPE_RECT };

/// What a pad-stack shape's layer name makes of it when the stack is placed.
enum MENTOR_PAD_ROLE {
  PROLE_NONE,
  PROLE_PAD,           ///< "PAD": the pin's own side
  PROLE_PAD_1,         ///< "PAD_1": the top
  PROLE_PAD_2,         ///< "PAD_2": the bottom
  PROLE_MASK,          ///< "SOLDER_MASK"
  PROLE_MASK_1,        ///< "SOLDER_MASK_1"
  PROLE_MASK_2,        ///< "SOLDER_MASK_2"
  PROLE_SIGNAL_LAYER,  ///< "SIGNAL_<n>": that layer
  PROLE_POWER_LAYER,   ///< "POWER_<n>": that layer
  PROLE_SIGNAL,        ///< "SIGNAL": every signal layer
  PROLE_POWER,         ///< "POWER": every power layer
};

struct CMentorShape {
  std::string sLayer;
  int nRole = PROLE_NONE;  ///< set for the shapes of pad stacks once the files are read
  int nKind = MSHAPE_CIRCLE;
  POINT centre{0, 0};  ///< circle centre; arc centre
  LONG nDiameter = 0;
  LONG nWidth = 0;            ///< circle line width, path and arc width
  std::vector<POINT> points;  ///< polygon and path points; arc start and end
  RECT rect{0, 0, 0, 0};
};

struct CMentorPadStack {
  std::string sName;
  std::vector<CMentorShape> shapes;
  LONG nDrill = 0;
};

struct CMentorGeomPin {
  std::string sName;
  POINT offset{0, 0};
  std::string sPadStack;
};

struct CMentorPadStack;

struct CMentorGeometry {
  std::string sName;
  std::vector<CMentorGeomPin> pins;
  /// The pad stack of each pin (nullptr for none), found at the first component placed.
  std::vector<const CMentorPadStack*> pinStacks;
  bool bPinStacksFound = false;
  std::unordered_map<std::string, size_t> lastPin;  ///< pin name -> last pin of that name
  std::vector<CMentorShape> shapes;
  std::vector<POINT> outline;
  bool bHasOutline = false;
  LONG nHeight = 0;
  std::string sDefaultPadStack;
  std::vector<std::pair<std::string, std::string>> overrides;  ///< pin name, pad-stack name
  /// The items of its shapes, and what each placement read so far has been charged for it.
  uint64_t nShapeItems = 0;
  uint64_t nChargedEach = 0;
  std::vector<void*> parts;  ///< IPart* of the components using it
  int nFirstAngle = 0;
  bool bFirstMirror = false;
};

struct CMentorComponent {
  std::string sName;
  POINT pos{0, 0};
  bool bTop = true;
  int nAngle = 0;
  std::string sValue;
  std::string sDescription;
  std::string sTolerance;
  std::string sGeometry;
  std::string sRefLoc;
};

struct CMentorVia {
  POINT pos{0, 0};
  int nNet = -1;
  std::string sPadStack;
  int nFrom = -1;
  int nTo = -1;
  int nTestSide = 0;
};

struct CMentorHole {
  POINT pos{0, 0};
  LONG nSize = 0;
};

class CMentorReader : public CCadLineReader {
protected:
  const char* DesignKind() const override { return "Board Station"; }

public:
  /// Ids the host's layer tables hold; layer numbers past the last are reported once.
  static constexpr int kLayerLimit = 300;
  /// Board units per "TN" file unit (a hundred-thousandth of a millimetre).
  static constexpr double kUnitsPerTn = UNITS_PER_MM * 1e-5;
  /// The characters of a file's first lines that classification reads, and of each line.
  static constexpr size_t kClassifyBytes = 65536;
  static constexpr size_t kClassifyLineChars = 1024;

  enum FILE_KIND { KIND_ROUTE, KIND_NEUTRAL, KIND_PF, KIND_COMP, KIND_NET, KIND_COUNT, KIND_NONE = -1 };

  CMentorReader();
  ~CMentorReader() override;

  /// The line of the file being read; none once the files are read.
  int GetLineNumber() override { return m_bReading ? CCadLineReader::GetLineNumber() : -1; }

  /// The kind of a file from the first bytes of it.
  static int ClassifyText(std::string_view sText);
  /// The kind a file's name gives it by its extension, whatever its case (".rte", ".neu", ".pf",
  /// ".cmp", ".net"), or KIND_NONE. A file so named that is of no known kind refuses the design.
  static int KindOfName(std::string_view sName);
  /// The kind of the file open in the line source, from its first lines as the source gives
  /// them (without NUL bytes and the byte order mark; a line cut to kClassifyLineChars characters, at most
  /// kClassifyBytes characters in all).
  static int ClassifyFile(CTextLineFile& file);
  /// Splits a line into tokens; bBrackets keeps "(...)" groups whole. FALSE when a quote stays
  /// open (bCloseOpen then ends that token at the next blank instead).
  static bool Tokenize(std::string_view sLine, bool bBrackets, bool bCloseOpen, CMentorTokens& tokens);
  /// A property "name,value" split at its one comma outside quotes, both trimmed and unquoted.
  static bool SplitProperty(std::string_view sText, std::string& sName, std::string& sValue);
  /// The centre of the circle through three points; false when they are collinear.
  static bool CircleCentre(const POINT& a, const POINT& b, const POINT& c, POINT& centre);
  static std::string Upper(std::string_view s);
  /// The arguments of a PF command's bracket text; FALSE for a list nested too deep.
  static bool ParsePfArgs(std::string_view sText, CMentorPfArg& args);

protected:
  /// Every regular file of the folder: each passes the door, so a line too long to read in any
  /// of them stops the import.
  bool DesignFiles(const CString& sFolder, std::vector<CString>& files) override;
  /// A file whose name gives it no kind of the design (a note, a log beside the design's files):
  /// one that holds nothing is passed over with the files of no known kind.
  bool MayHoldNothing(const CString& sPath) const override;
  /// Reads every file of the folder and builds the board; each file of no known kind is named.
  /// FALSE for a folder without a file of a known kind.
  BOOL ReadDesign(const CString& sFolder) override;

private:
  // The folder.
  /// The names of the folder's regular files, in byte order.
  static std::vector<std::string> FolderFiles(const CString& sFolder);
  /// The path of each kind's file into paths (empty for a kind the folder lacks), the others
  /// named as passed over. A line too long to read met while the files are told apart stops the
  /// import; so does a file of no known kind that its name makes one of the design's, refused
  /// by name.
  void FindFiles(const CString& sFolder, std::vector<std::string>& paths);
  /// Reads one file of the kind; a file the reading took nothing from refuses the design.
  void ReadFile(int nKind, const std::string& sPath);
  /// The records the files read so far have given.
  size_t RecordCount() const;
  BOOL ReadLineOf(std::string_view& sLine) { return ReadLineView(sLine, FALSE); }
  /// The line without white space at its end, and the lines a " -" at its end continues it with
  /// joined to it (a joined line lies in m_sJoined).
  void ReadJoinedLine(std::string_view& sLine);
  /// The line kept in m_sJoined, where the next line read is appended.
  void KeepJoined(std::string_view& sLine);

  // Numbers.
  bool ToInt(std::string_view s, int& n) const;
  bool ToReal(std::string_view s, double& d) const;
  bool Size(std::string_view s, LONG& n) const;
  /// A number of the file's units in board units; FALSE when it leaves 32 bits.
  bool ScaledSize(double d, LONG& n) const;
  bool Point(std::string_view x, std::string_view y, POINT& p) const;
  bool BoardPoint(std::string_view x, std::string_view y, POINT& p) const;
  int BoardAngle(double dAngle) const;
  void SyntaxError(std::string_view sLine);

  // Layers.
  int LayerIndex(std::string_view sName);
  void SetLayerName(int nLayer, std::string_view sName);
  void MarkUsed(int nLayer);
  void CheckLayerId(int nLayer);
  /// Names each layer that records use but no file named.
  void NameUsedLayers();
  void ResolveLayers();
  void SendLayers();

  // Route file.
  /// The last point of a track chain being read: the next point draws a track from it.
  struct ChainEnd {
    bool bSet = false;
    POINT pos{0, 0};
    LONG nWidth = 0;
    int nLayer = 0;
  };
  bool ReadRoute();
  void ReadRouteHeader();
  void ReadRouteRecord(std::string_view sLine, const CMentorTokens& tokens, int nNet);
  void ReadSegments(int nCount, int nNet);
  /// A SEG line of plain numbers valued in one pass over its characters: "SEG", x, y, a layer in
  /// range and a width starting with a digit, the rest of the line not looked at. FALSE for any
  /// other line, which is then split into tokens.
  bool ReadPlainSegment(std::string_view sLine, POINT& pos, int& nLayer, LONG& nWidth) const;
  void AddChainPoint(ChainEnd& last, POINT p, LONG nWidth, int nLayer, int nNet);
  void ReadArea(const CMentorTokens& tokens, std::string_view sLine);
  bool ReadVertices(int nCount, std::vector<POINT>* pPoints);
  void ReadTexts(int nCount);
  void AddVia(POINT pos, int nNet, std::string_view sPadStack, int nFrom, int nTo);

  // Neutral file.
  bool ReadNeutral();
  bool ReadNeutralRecord(const CMentorTokens& t);
  bool ReadBoard(const CMentorTokens& t);
  bool ReadComp(const CMentorTokens& t);
  bool ReadCompPin(const CMentorTokens& t);
  bool ReadProperties(const CMentorTokens& t, size_t nFirst, CMentorComponent& comp);
  /// One "name,value" property of a component; FALSE when it does not split in two.
  static bool ReadProperty(std::string_view sText, CMentorComponent& comp);
  bool ReadBoardPart(const CMentorTokens& t);
  bool ReadBoardAttr(const CMentorTokens& t);
  bool ReadNetVia(const CMentorTokens& t);
  bool ReadNetTest(const CMentorTokens& t);
  bool ReadGeomPin(const CMentorTokens& t);
  bool ReadGeomAttr(const CMentorTokens& t);
  bool ReadPadShape(const CMentorTokens& t);
  bool ReadPoints(const CMentorTokens& t, size_t nFirst, bool bBoard, std::vector<POINT>& points);
  bool ReadNeutralGeometry(const CMentorTokens& t);
  bool ReadNeutralPadStack(const CMentorTokens& t);
  CMentorGeometry* CurrentGeometry();
  CMentorPadStack* CurrentPadStack();
  void AddPadStack(std::string_view sName);
  void AddGeometry(std::string_view sName, bool bGeneric);
  void RenameNeutralShapes();

  // PF file.
  bool ReadPf();
  bool ReadPfCommand(const std::string& sName, const CMentorPfArg& args);
  bool ReadPfShape(const std::string& sName, const CMentorPfArg& args);
  bool ReadPfAttribute(const CMentorPfArg& args);
  bool PfPointList(const CMentorPfArg& arg, std::vector<POINT>& points) const;
  bool PfPair(const CMentorPfArg& arg, POINT& p) const;
  bool PfStroke(size_t nMinTerminals, std::vector<POINT>& points) const;
  void ApplyPadStackDefaults();

  // The read budget.
  /// Charges a placement of the named geometry (a generic part's for a board part) as its
  /// record is read, for what the geometry holds so far.
  void ChargePlaced(const std::string& sGeometry, bool bGeneric);
  /// Charges each placement read so far of the geometry being read for what it gained (a pin or
  /// a shape), as that line is read: a file may place a geometry before it gives it.
  void ChargeGrowth(CMentorGeometry& geometry);
  /// A shape of the geometry being read, charged as it is read.
  void AddGeometryShape(CMentorShape&& shape);

  // Comp and net files.
  bool ReadCompFile();
  bool ReadNetFile();

  // Emission.
  void EmitComponents();
  void EmitComponent(const CMentorComponent& comp);
  void EmitRefLoc(const CMentorComponent& comp);
  void EmitRefText(const CMentorComponent& comp, const std::vector<std::string_view>& fields, size_t nFirst,
                   double dScale, int nLayer);
  void EmitBoardParts();
  void EmitVias();
  void EmitPackages();
  void EmitBoardOutline();
  /// Places a pad stack; the last copper pad it made, with its top and bottom pads.
  IPad* PlacePadStack(const CMentorPadStack& stack, POINT pos, int nAngle, bool bMirror, int nNet, bool bVia, int nFrom,
                      int nTo, int nTestSide, IPad** ppTop, IPad** ppBottom);
  void BindMask(IPad* pPad, int nLayer, IPad* pMask, int nMaskLayer, bool bOpenAlone);
  IPad* DrawPad(const CMentorShape& shape, POINT pos, int nAngle, bool bMirror, int nLayer, int nNet);
  void DrawOutline(const CMentorShape& shape, POINT pos, int nAngle, bool bMirror, int nLayer, bool bBoardPart);
  void AddTestPoint(IPad* pTop, IPad* pBottom, int nTestSide);
  /// A shape's own point turned by the angle, mirrored in x when asked, moved to pos.
  POINT Place(POINT p, POINT pos, int nAngle, bool bMirror);
  std::vector<POINT> PlaceAll(const std::vector<POINT>& points, POINT pos, int nAngle, bool bMirror);
  int DrillLayerOf(int nFrom, int nTo);
  const CMentorPadStack* FindPadStack(const std::string& sName) const;
  const std::vector<const CMentorPadStack*>& PinStacks(CMentorGeometry& geometry);
  /// Gives the shapes of every pad stack their role.
  void SetPadRoles();
  CMentorGeometry* FindGeometry(std::vector<CMentorGeometry>& list,
                                const std::unordered_map<std::string, size_t>& index, const std::string& sName);
  void StartProgress(UINT nText, size_t nCount);
  void StepItem();

  CImportNetTable m_nets;
  double m_dScale = 1.0;
  std::vector<std::string> m_layerNames;
  std::vector<bool> m_layerUsed;
  std::unordered_map<std::string, int> m_layerIndex;
  // Records a file holds one per component or via sit in blocks that never move: a board's
  // worth is written once, not again at each growth.
  std::deque<CMentorVia> m_vias;
  std::unordered_map<uint64_t, size_t> m_viaAt;
  std::deque<CMentorComponent> m_components;
  std::vector<CMentorComponent> m_boardParts;
  std::vector<CMentorHole> m_holes;
  int m_nComp = -1;
  std::vector<CMentorPadStack> m_padStacks;
  std::unordered_map<std::string, size_t> m_padStackIndex;
  std::vector<CMentorGeometry> m_geometries;
  std::vector<CMentorGeometry> m_genericParts;
  std::unordered_map<std::string, size_t> m_geometryIndex;
  std::unordered_map<std::string, size_t> m_genericIndex;
  /// The components and board parts read so far that place each geometry and generic part.
  std::unordered_map<std::string, size_t> m_placed;
  std::unordered_map<std::string, size_t> m_placedGeneric;
  std::vector<POINT> m_boardOutline;
  int m_nMode = 0;
  int m_nPadStack = -1;
  int m_nGeometry = -1;
  bool m_bGenericGeometry = false;
  POINT m_start{0, 0};
  std::vector<POINT> m_terminals;
  std::vector<int> m_signalLayers;
  std::vector<int> m_powerLayers;
  double m_dOriginX = 0.0;
  double m_dOriginY = 0.0;
  int m_nRotation = 0;
  int m_nLowest = 1000;
  int m_nHighest = 0;
  int m_nTop = -1;
  int m_nBottom = -1;
  int m_nMaskTop = -1;
  int m_nMaskBottom = -1;
  int m_nSilkTop = -1;
  int m_nSilkBottom = -1;
  CMentorPinTable m_pins;
  /// The pins of the component being placed, their storage kept from part to part.
  CPartPins m_partPins;
  /// The "component-pin" name being looked up, its storage kept from pin to pin.
  std::string m_sPinName;
  /// The layers a pad stack being placed has given copper pads on.
  std::vector<int> m_givenLayers;
  std::vector<POINT> m_padPoints;
  /// The fields of the reference text being placed.
  std::vector<std::string_view> m_fields;
  /// The last angle points were turned by, with its cosine and sine: the pins and pads of a
  /// component share them.
  struct Turn {
    int nAngle = 0;
    double dCos = 1.0;
    double dSin = 0.0;
  } m_turn;
  std::vector<std::pair<int, int>> m_spans;
  std::map<std::pair<int, int>, int> m_spanIndex;  ///< span -> its drill layer id
  bool m_bNoPf = false;
  bool m_bNeutralUnits = true;
  bool m_bHasNeutral = false;
  bool m_bReading = false;
  int m_nCurrentNet = -1;
  CStringArray m_reported;
  int m_nTestPoint = 1;
  std::set<int> m_reportedLayers;
  CMentorTokens m_tokens;
  /// A line joined from several lines of a file.
  std::string m_sJoined;
  size_t m_nItemStep = 0;
  size_t m_nItemCount = 0;
};
