// CPdifReader: the PDIF reader. It walks the file's braced lists once; net names and the
// drawings of nets and annotations reach the sink while the file is read, and the components,
// package shapes, vias and layer types after the walk.
#pragma once

#include "framework/AtomValues.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"
#include "framework/NameIndexMap.h"
#include "pdif/PdifRecords.h"

#include <base/Array.h>
#include <base/String.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class IPad;

class CPdifReader : public CCadReader {
protected:
  const char* DesignKind() const override { return "PDIF"; }

public:
  static constexpr int kPadstackCount = 1000;

  CPdifReader();

  /// The lexer's line counter; while the build is charged, the line of the record charged.
  int GetLineNumber() override;

  /// Quotes the rest of a "{PAD_DEF" line so that a pad name with blanks is one atom.
  static void QuotePadDefLine(CString& sLine, void* pContext);
  /// The layer a name has seen from the other side of the board.
  static CString MirrorLayerName(const CString& sName);
  /// Horizontal x 4 + vertical of a two-letter justification ("rt" 10); 0 for any other atom.
  static int JustifyCode(const CString& sAtom);

private:
  /// Reads the design at sPath; a reader may import one design after another. FALSE when the file cannot be opened
  /// ("Fail to open file!" has been shown) and after a format error ("File format error." and the path are logged,
  /// and what was read is still sent).
  BOOL ReadDesign(const CString& sPath) override;
  struct DrawState;
  /// The keyword and atoms of a child list, one per nesting depth, kept so that their storage
  /// serves every child at that depth.
  struct ChildAtoms {
    CString sKey;
    CStringArray args;
  };

  void Reset();
  ChildAtoms& ChildAtomsAt(size_t nDepth);
  // The walk of the file.
  template <class F>
  bool WalkChildren(F&& fnChild);
  bool ParseTop();
  bool ParseComponent();
  bool ParseEnvironment();
  bool ParseDetail();
  bool ParseNetDef();
  bool ParsePadStack();
  bool ParsePadDef(const CStringArray& args);
  bool ParseSubcomp();
  bool ParseCompDef(const CStringArray& args);
  bool ParsePinDef(CPdifCompDef& def);
  bool ParsePin(CPdifCompDef& def, const CStringArray& args);
  bool ParseInstance(const CStringArray& args);
  /// Charges the read budget, at the instance's first line, for what its placement builds.
  void ChargeInstance(CPdifInstance& instance);
  /// Charges the read budget, at the via's line, for its pads when its padstack is known.
  void ChargeVia(PdifVia& via);
  bool ParseInstanceAttributes(CPdifInstance& instance);
  /// The place, rotation or side of an instance; one that is missing or unreadable refuses it.
  void ParsePlacementItem(CPdifInstance& instance, const CString& sItem, const CStringArray& values);
  bool ParseConnections(CPdifInstance& instance, const CStringArray& args);
  bool ParsePicture(PdifDrawing& drawing, CString& sLayer, std::deque<PdifVia>* pVias, int nNet);
  int InstanceTextId(const CString& sText) { return m_instanceTexts.Intern(sText.str()); }
  std::string_view InstanceText(int nId) const { return nId < 0 ? std::string_view() : m_instanceTexts.Name(nId); }
  bool ParsePictureItem(DrawState& state, const CString& sKey, const CStringArray& args, bool bList);
  bool ParsePoly(DrawState& state);
  CPdifLayerGraphics* CurrentRecord(DrawState& state);
  void ReportKeyword(const char* pszContext, const CString& sKey);

  // Values.
  bool ToBoardUnits(const CString& sAtom, LONG& nValue);
  bool ReadPoints(const CStringArray& args, int nFirst, PdifPoints& points);

  // Nets and layers.
  /// A new net: looked up by its name as read, handed to the sink as the file spells it.
  int AddNet(const CString& sName, const CString& sAsWritten);
  int FindNet(std::string_view sName);
  int GetLayerIndex(const CString& sName, BOOL bMarkCopper);
  void SetLayers();

  // Sending drawings.
  POINT Place(POINT p, const PdifPlacement* pPlace) const;
  void EmitPicture(const PdifDrawing& drawing, BOOL bMarkCopper, int nNet, BOOL bMirrorNames,
                   const PdifPlacement* pPlace);
  void EmitLayerGraphics(const CPdifLayerGraphics& record, int nLayer, int nNet, const PdifPlacement* pPlace);
  /// The items EmitLayerGraphics sends for the record; its lines and rings alone.
  static uint64_t LayerGraphicsItems(const CPdifLayerGraphics& record);
  static uint64_t PolylineItems(const CPdifLayerGraphics& record);
  void EmitClosedRing(const PdifPoints& ring, int nLayer, int nNet, const PdifPlacement* pPlace);
  void EmitRectSides(const RECT& rect, LONG nWidth, int nLayer, int nNet, const PdifPlacement* pPlace);
  void EmitText(const PdifText& text, int nLayer, const PdifPlacement* pPlace);

  // What the build after the walk sends to the sink, in read-budget items.
  struct PadsCost {
    uint64_t nItems = 0;
    bool bPin = false;  ///< a pad on an outer copper layer: the pin of a part
  };
  static uint64_t LayerPadItems(const CPdifLayerGraphics& record);
  PadsCost PinPadsCost(const PdifDrawing& records, bool bHole) const;
  /// The padstack's pads where a pin or via places it; bAsRead works on a copy of its layers put
  /// from the component side, as the build will see them.
  PadsCost PadstackCost(int nPadstack, bool bAsRead) const;
  /// What one placement of the definition builds (pads, holes, part and drawing) and how many
  /// pins its part gets.
  uint64_t InstanceItems(const CPdifCompDef& def, bool bAsRead, size_t* pPins = nullptr) const;
  /// InstanceItems of a copy of the definition prepared as the build will prepare it.
  uint64_t ReadInstanceItems(CPdifCompDef& def);
  size_t InnerCopperCount() const;
  /// Charges what the build sends beyond what the records were charged as the file was read (a
  /// definition or padstack given after its use, a copper layer named later, the package
  /// shapes), each at its record's line; false once the budget is spent.
  bool ChargeBuild();

  // After the walk: pads, instances, package shapes and vias.
  void FinishImport();
  static void NormalizePadLayers(PdifDrawing& drawing);
  void ExtractPinPads(CPdifCompDef& def);
  static LONG LayerExtent(const CPdifLayerGraphics& record);
  static LONG HoleSize(const PdifDrawing& layers);
  static CString PadstackSubject(int nPadstack);
  const CPdifPadstack* FindPadstack(int nNumber) const;
  IPad* CreatePinPads(POINT pos, int nPadstack, const PdifPlacement* pPlace, int nNet, const PdifDrawing* pOwn,
                      int* pOutLayer);
  IPad* CreateLayerPad(POINT pos, const CPdifLayerGraphics& record, int nLayer, const PdifPlacement* pPlace, int nNet);
  IPad* CreateCustomPad(POINT pos, const CPdifLayerGraphics& record, int nLayer, const PdifPlacement* pPlace, int nNet);
  void EmitInstance(const CPdifInstance& instance);
  void SplitConnections(const CPdifInstance& instance);
  int InstanceNet(const CPdifInstance& instance, const CPdifPin& pin, size_t nPin);
  void EmitPackageShapes();
  /// Whether a definition's drawing on the layer goes into its package shape.
  static bool IsShapeLayer(const CString& sLayer);
  /// The lines EmitShapeGraphics sends for the record.
  static uint64_t ShapeGraphicsItems(const CPdifLayerGraphics& record);
  void EmitShapeGraphics(const CPdifLayerGraphics& record);
  void EmitShapeRing(const PdifPoints& ring, LONG nWidth);
  void EmitVias();

  CListLexer m_lexer;
  std::vector<std::unique_ptr<ChildAtoms>> m_childAtoms;
  size_t m_nDepth = 0;
  double m_dUnitFactor = 100.0;
  LONG m_nWidth = 100;
  int m_nNetCount = 0;
  CNameIndexMap m_netIndex;
  std::vector<CString> m_layerNames;
  std::vector<bool> m_copper;
  CNameIndexMap m_layerIndex;
  int m_nComp = -1;
  int m_nSolder = -1;
  int m_nMaskTop = -1;
  int m_nMaskBottom = -1;
  int m_nDrill = -1;
  uint64_t m_nStamp = 0;  ///< counts the changes of padstacks and copper layers
  int m_nChargeLine = 0;  ///< the line of the record charged after the walk; 0 outside
  std::vector<CPdifPadstack> m_padstacks;
  std::vector<CPdifCompDef> m_defs;
  std::unordered_map<std::string, size_t> m_defIndex;
  std::deque<CPdifInstance> m_instances;  ///< never moved as it grows
  CNamePool m_instanceTexts;              ///< definition names, values and descriptions of instances
  std::string m_connectionText;           ///< the connections of every instance
  std::vector<std::pair<std::string_view, std::string_view>> m_connections;  ///< of the instance being sent
  CString m_sNetName;          ///< a net name looked up, its storage kept from lookup to lookup
  std::deque<PdifVia> m_vias;  ///< never moved as it grows
  CStringArray m_reportedUnits;
  CStringArray m_reportedKeywords;
  CStringArray m_reportedPadstacks;
  CStringArray m_reportedDefs;
};
