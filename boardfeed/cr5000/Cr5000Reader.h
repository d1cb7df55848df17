// CCr5000Reader: the CR5000 reader. It reads the footprint file and then the board file of one
// design into its model; the conductive layers and every board layout layer are sent while the
// board file is read, the nets, components, part bodies and layer types after both files.
#pragma once

#include "cr5000/Cr5000Records.h"
#include "framework/AtomValues.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"
#include "framework/NameIndexMap.h"
#include "framework/NodeIndexMap.h"

#include <base/Array.h>
#include <base/String.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class IPad;

class CCr5000Reader : public CCadReader {
protected:
  const char* DesignKind() const override { return "CR5000"; }

public:
  CCr5000Reader();
  ~CCr5000Reader() override;

  /// The lexer's line counter while a file is read, -1 between files.
  int GetLineNumber() override;

  /// The base name of the pair: the path without the extension of its last component.
  static CString PairBase(const CString& sPath);

protected:
  /// The pair of sPath (either file, or the base name): its footprint file, then its board file.
  /// False when a file of the pair does not exist (its box has been shown).
  bool DesignFiles(const CString& sPath, std::vector<CString>& files) override;
  /// Reads the pair of sPath; a reader may import one pair after another. FALSE when a file
  /// failed ("File format error." and its path are logged; the rest is still read and sent).
  BOOL ReadDesign(const CString& sPath) override;

private:
  struct ChildWalk;
  /// The keyword and atoms of a child list, one per nesting depth, kept so that their storage
  /// serves every child at that depth.
  struct ChildAtoms {
    CString sKey;
    CStringArray args;
  };

  void Reset();
  ChildAtoms& ChildAtomsAt(size_t nDepth);
  bool ReadFile(const CString& sPath, bool bFootprintFile);
  template <class F>
  bool WalkChildren(F&& fnChild);
  bool SkipChild();
  bool ParseHeader();
  bool ParseFtf();
  bool ParseFootprintContainer();
  bool ParsePads();
  bool ParsePadstacks();
  bool ParsePadstack(Cr5000Padstack& padstack);
  bool ParseFootprints();
  bool ParseFootprint(Cr5000Footprint& footprint);
  bool ParseLayouts(std::vector<Cr5000Layer>& layers);
  bool ParsePcf();
  bool ParseTechnology();
  bool ParseConductiveLayers();
  bool ParseLayerMapping();
  bool ParseFootprintLayers();
  bool ParseBoardContainer();
  bool ParseComponent();
  /// The read budget's charge for a placement of the footprint: the part, its pins with their
  /// pads, and its drawing.
  /// What placing the footprint builds at most: its part, each pin's pads (through the layout
  /// that gives the most, as the side picks one), holes and drawing.
  uint64_t PlacementItems(Cr5000Footprint& footprint);
  /// What MakePad, EmitPadstack and EmitPin send for a geometry, a padstack and a pin layout.
  static uint64_t GeometryPadItems(const Cr5000Geometry& g);
  uint64_t PadstackItems(const Cr5000Padstack& padstack) const;
  uint64_t LayoutItems(const Cr5000Layer& layout) const;
  /// The lines of the footprint's package shape, and the shape.
  uint64_t ShapeItems(const Cr5000Footprint& footprint) const;
  bool ParseNet(const CStringArray& args);
  bool ParseLayer(Cr5000Layer& layer);
  bool ParseLayerItem(Cr5000Layer& layer, const CString& sKey, const CStringArray& args);
  bool ParseItemGeometry(Cr5000Geometry& geometry);
  bool ParseNetItem(Cr5000NetItem& item);
  bool ParseTrackItem(Cr5000Layer& layer);
  bool ParseTrack(Cr5000Layer& layer);
  bool ParsePadstackItem(Cr5000PadstackItem& item);
  bool ParseGeometry(Cr5000Geometry& geometry);
  bool ParseShape(Cr5000Geometry& geometry, const CString& sKey, const CStringArray& args);
  bool ParseText(Cr5000Text& text);
  /// The points (and widths) from nFrom on replaced by those of a vertex list.
  bool ParseVertices(Cr5000Points& points, std::vector<LONG>* pWidths, size_t nFrom = 0);
  bool ParseArcVertex(const CStringArray& args, Cr5000Points& points, std::vector<LONG>* pWidths, LONG nWidth);
  static void CleanOutline(Cr5000Points& points);

  // Values.
  bool ScaleLength(const CString& sAtom, LONG& nValue);
  bool ReadPoint(const CStringArray& args, POINT& pos);
  bool ReadIntAngle(const CString& sAtom, int& nAngle);
  /// An angle in whole degrees: a decimal one is rounded.
  bool ReadRoundedAngle(const CString& sAtom, int& nAngle);
  bool ReadRealAngle(const CString& sAtom, double& dAngle);
  void ReportUnknownKeyword(const char* pszContext, const CString& sKey);

  // Tables.
  int LayerIndex(const CString& sName);
  int NetIndex(const CString& sName);
  /// The pins of the components read so far, as many as the file being read could name: room
  /// for the net table before it is read.
  size_t ExpectedPinCount();
  const Cr5000PadDef* FindPadDef(const CString& sName) const;
  const Cr5000Padstack* FindPadstack(std::string_view sName) const;
  int ItemNameId(const CString& sName) { return m_itemNames.Intern(sName.str()); }
  std::string_view ItemName(int nId) const { return nId < 0 ? std::string_view() : m_itemNames.Name(nId); }
  Cr5000Footprint* FindFootprint(std::string_view sName);
  CString MapLayerName(const CString& sName, bool bThrough, bool bBottom) const;
  CString FootprintLayerType(const CString& sName) const;
  bool IsSideAComponentArea(const Cr5000Layer& layer) const;

  // Pads, padstacks and holes.
  static void ApplyPlacement(POINT& p, const Cr5000Placement& place);
  IPad* MakePad(const Cr5000Geometry& g, POINT pos, int nNet, int nLayer, int nAngle, BOOL bMirror);
  IPad* MakeTwoPointPad(POINT pos, POINT a, POINT b, LONG nWidth, int nLayer, int nNet, int nAngle, BOOL bMirror,
                        bool bSquare);
  void AddSquareSegment(POINT a, POINT b, LONG nWidth);
  /// fnSubject names the padstack's place in a message, made only when one is written.
  IPad* EmitPadstack(const Cr5000Padstack& padstack, POINT pos, int nNet, int& nOuterLayer, int nAngle, BOOL bMirror,
                     const std::function<CString()>& fnSubject, bool bPinMask);
  LONG EmitHole(const Cr5000Geometry& g, int nNet, int nDrillLayer, POINT& centre, const Cr5000Placement* pPlace);

  // Emission.
  void SendConductiveLayers();
  void EmitBoardLayer(const Cr5000Layer& layer);
  void EmitBoardPad(const Cr5000PadItem& item, int nLayer);
  void EmitBoardPadstack(const Cr5000PadstackItem& item);
  void EmitGeometry(const Cr5000Geometry& g, int nNet, int nLayer, const Cr5000Placement* pPlace);
  void EmitTrackItem(const Cr5000Layer& layer, const Cr5000TrackItem& item, int nLayer, const Cr5000Placement* pPlace);
  void EmitTrack(const POINT* pPoints, const LONG* pWidths, size_t nCount, int nNet, int nLayer,
                 const Cr5000Placement* pPlace);
  void SendNets();
  void EmitComponents();
  void EmitComponent(const Cr5000Component& component);
  /// Whether the pin and the pads of its layouts land inside the coordinate range when placed.
  static bool PinInRange(const Cr5000Pin& pin, const Cr5000Placement& place);
  IPad* EmitPin(const Cr5000Component& component, const Cr5000Footprint& footprint, const Cr5000Pin& pin, int nNet,
                int& nOuterLayer, bool& bUsedThrough);
  const Cr5000Layer* SelectPinLayout(const Cr5000Pin& pin, BOOL bMirror) const;
  void EmitFootprintGraphics(const Cr5000Footprint& footprint, const Cr5000Placement& place, bool bUsedThrough);
  void EmitFPadstack(const Cr5000PadstackItem& item, const Cr5000Placement& place);
  void SendPartShapes();
  void SendLayers();

  CListLexer m_lexer;
  CListLexer* m_pLexer = nullptr;  ///< the lexer while a file is read
  std::vector<std::unique_ptr<ChildAtoms>> m_childAtoms;
  size_t m_nDepth = 0;
  Cr5000Layer m_boardLayer;  ///< the board layout layer being read, its storage serving the next
  size_t m_nFileBytes = 0;   ///< the size of the file being read
  double m_dScale;
  double m_dArcDivisor;
  int m_nTestPad = 1;
  std::vector<CString> m_layerNames;
  CNameIndexMap m_layerIndex;
  std::vector<bool> m_conductive;
  CNamePool m_nets;         ///< the net names, each under its net index
  CNodeIndexMap m_pinNets;  ///< "reference.pin" to the net index
  int m_nTop = -1;
  CString m_sTop;
  int m_nBottom = -1;
  CString m_sBottom;
  int m_nResistA = -1;
  int m_nResistB = -1;
  std::map<std::string, std::map<std::string, CString>> m_layerMaps;  ///< "a", "b", "a_thru", "b_thru"
  std::unordered_map<std::string, CString> m_footLayerTypes;
  bool m_bTechnologyRead = false;
  std::vector<Cr5000PadDef> m_padDefs;
  std::unordered_map<std::string, size_t> m_padDefIndex;
  std::vector<Cr5000Padstack> m_padstacks;
  CNameIndexMap m_padstackIndex;
  CNamePool m_itemNames;  ///< the names layer items and components refer to: padstacks, footprints, parts
  std::vector<Cr5000Footprint> m_footprints;
  CNameIndexMap m_footprintIndex;
  std::deque<Cr5000Component> m_components;  ///< never moved as it grows
  std::vector<CString> m_conductiveLayers;
  CStringArray m_reportedKeywords;
  CStringArray m_reportedFootprints;
  CStringArray m_reportedPads;
  CStringArray m_reportedPadstacks;
  CStringArray m_reportedNoHole;
};

// Walks the child lists of the list whose keyword and atoms were read: each goes to fnChild
// with its keyword and atoms, then its own child lists not consumed are skipped and its close
// bracket must follow. The caller leaves the list itself.
template <class F>
bool CCr5000Reader::WalkChildren(F&& fnChild) {
  ChildAtoms& child = ChildAtomsAt(m_nDepth);
  ++m_nDepth;
  bool bWalked = true;
  while (bWalked && m_pLexer->EnterList()) {
    if (!m_pLexer->ReadAtoms(child.sKey, child.args)) {
      // A list that opens with a list has no keyword and no atoms.
      child.sKey.Empty();
      child.args.SetSize(0);
    }
    bWalked =
        fnChild(std::as_const(child.sKey), std::as_const(child.args)) && m_pLexer->SkipLists() && m_pLexer->LeaveList();
  }
  --m_nDepth;
  return bWalked && !m_pLexer->HasFailed();
}
