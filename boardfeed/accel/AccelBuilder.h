// CAccelBuilder: turns the records of an ACCEL design into calls of the host's import sink:
// layers by name, pads and vias with their holes and mask copies, custom pad shapes, components
// with numbered pins and netlist nets, free and pattern graphics, copper pours, and at the end
// the nets and one part-body shape per pattern.
#pragma once

#include "accel/AccelDesign.h"

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CCadReader;
class IBoardImportSink;
class IPad;

class CAccelBuilder {
public:
  CAccelBuilder(CCadReader& reader, AccelDesign& design);
  CAccelBuilder(const CAccelBuilder&) = delete;
  CAccelBuilder& operator=(const CAccelBuilder&) = delete;

  /// Forgets the special layers, the solder swell and the names reported, for a new import.
  void Start(IBoardImportSink* pSink);
  /// A "layerDef": names and types the layer and remembers the outer, mask and silk layers.
  void DeclareLayer(const CString& sName, int nLayer, bool bSignal);
  /// The design's solder swell; mask copies grow by twice it in width and height.
  void SetSolderSwell(LONG nSwell);
  /// A design "multiLayer": free pads, free vias, then components.
  void BuildMultilayer(const AccelMultilayer& section);
  /// Charges the read budget, as the placement is read, for what PlaceComponent builds of it:
  /// the part, its pins with their pads, holes and mask copies, the nets of pins on no netlist
  /// net, and the pattern's graphics. The placement keeps the netlist nets of its pins.
  void ChargePlacement(AccelPlacement& placement);
  /// A "layerContents" section, free (no placement) or of a placed pattern.
  void BuildContents(const AccelLayerContents& contents, const AccelPlacement* pPlacement);
  /// After the file: the nets, the part-body shapes and the drill layer's name.
  void Finish();

private:
  /// A pad that can be a component pin, with the layer it is reported on.
  struct Pin {
    IPad* pPad = nullptr;
    int nLayer = -1;
  };

  Pin PlacePad(const AccelPadInstance& pad, bool bVia, int nNet, const AccelPlacement* pPlacement);
  void AddHoleAndMask(const AccelShape& shape, IPad* pPad, int nLayer, POINT pos, LONG nHole, int nAngle, bool bFlip);
  IPad* EmitShape(const AccelShape& shape, POINT pos, int nLayer, int nNet, int nAngle, bool bFlip, LONG nGrow);
  IPad* EmitCustom(const AccelShape& shape, POINT pos, int nLayer, int nNet, int nAngle, bool bFlip);
  void PlaceComponent(const AccelPlacement& placement);
  /// What a placement of the pattern surely builds but for its pins' own nets (the pattern
  /// keeps it from its first placement on).
  uint64_t PlacementItems(AccelPattern& pattern) const;
  /// The pads a style surely gives where it is placed; bPin tells whether one is a pin.
  uint64_t StyleItems(const AccelPadStyle& style, bool& bPin) const;
  /// The netlist net of a placed pattern's pin, or -1: the pad then takes a net of its own.
  int PinNet(const AccelPlacement& placement, const AccelCompDef* pDef, const CString& sPin) const;
  const AccelCompDef* FindCompDef(const AccelPlacement& placement, CString& sValue);
  AccelPattern* FindPattern(const CString& sName);
  bool AddSurface(const std::vector<POINT>& outline, int nLayer, int nNet, const AccelPlacement* pPlacement);
  void BuildPartShape(const AccelPattern& pattern);
  POINT Transform(POINT pt, const AccelPlacement* pPlacement) const;
  std::vector<POINT> TransformAll(const std::vector<POINT>& points, const AccelPlacement* pPlacement) const;
  int MirrorLayer(int nLayer) const;
  CString SideName(const AccelPlacement& placement) const;

  CCadReader& m_reader;
  AccelDesign& m_design;
  IBoardImportSink* m_pSink = nullptr;
  int m_nTop = -1;
  int m_nBottom = -1;
  int m_nTopSilk = -1;
  int m_nBottomSilk = -1;
  int m_nTopMask = -1;
  int m_nBottomMask = -1;
  /// Twice the design's solder swell.
  LONG m_nGrow = 0;
  CStringArray m_undefinedPadStyles;
  CStringArray m_undefinedViaStyles;
  CStringArray m_undefinedPatterns;
  CStringArray m_undefinedInstances;
  CStringArray m_undefinedDefs;
};
