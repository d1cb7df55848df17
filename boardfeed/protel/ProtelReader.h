// CProtelReader: the Protel PCB 2.70/2.80 ASCII reader. Free tracks, arcs, fills and strings
// are drawn while the file is read; pads, vias and components are kept and sent after the last
// record, then the layer names and the nets.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CadLineReader.h"

class IPad;
class IPart;

struct PROTEL_TRACK {
  POINT from{0, 0};
  POINT to{0, 0};
  LONG nWidth = 0;
  int nLayer = 0;
  int nNet = -1;
  int nPolygon = -1;
};

struct PROTEL_ARC {
  POINT centre{0, 0};
  LONG nRadius = 0;
  float fStart = 0.0f;
  float fEnd = 0.0f;
  LONG nWidth = 0;
  int nLayer = 0;
  int nNet = -1;
  int nPolygon = -1;
};

struct PROTEL_FILL {
  RECT rect{0, 0, 0, 0};
  int nLayer = 0;
  int nNet = -1;
  int nPolygon = -1;
  int nAngle = 0;
};

struct PROTEL_STRING {
  POINT pos{0, 0};
  LONG nHeight = 0;
  int nAngle = 0;
  BOOL bMirror = FALSE;
  int nLayer = 0;
  LONG nWidth = 0;
  CString sText;
};

struct PROTEL_PAD {
  POINT pos{0, 0};
  /// Width and height of the top, middle and bottom pads, and their shapes.
  std::array<SIZE, 3> sizes{};
  std::array<int, 3> shapes{};
  LONG nHole = 0;
  int nLayer = 0;
  int nNet = -1;
  int nAngle = 0;
  LONG nMask = 0;
  CString sName;
};

struct PROTEL_VIA {
  POINT pos{0, 0};
  LONG nDiameter = 0;
  LONG nHole = 0;
  int nNet = -1;
  int nFrom = 1;
  int nTo = 16;
};

struct PROTEL_COMPONENT {
  CString sPattern;
  POINT pos{0, 0};
  BOOL bShowDesignator = FALSE;
  BOOL bShowComment = FALSE;
  int nAngle = 0;
  BOOL bTop = TRUE;
  std::vector<PROTEL_TRACK> tracks;
  std::vector<PROTEL_ARC> arcs;
  std::vector<PROTEL_FILL> fills;
  std::vector<PROTEL_STRING> strings;
  std::vector<PROTEL_PAD> pads;
};

/// A blank-separated token of a record line: its text, a view into the line it was split from,
/// and its value when it is an unsigned integer of 1 to 15 digits. Most tokens are such
/// integers, and their value is taken while the line is split.
struct PROTEL_TOKEN {
  std::string_view sText;
  int64_t nInteger = 0;
  bool bInteger = false;
};

/// The tokens of one record line. A record reads a few of its tokens by place: a split names
/// those places, keeps only their tokens and counts the others. The storage stays from line to
/// line: splitting a line allocates nothing once the longest line so far fitted.
class CProtelTokens {
public:
  /// Every place: all tokens are kept.
  static constexpr uint32_t kAll = ~uint32_t{0};

  /// The places of the tokens a record reads (each below 32), as a split takes them.
  static constexpr uint32_t Places(std::initializer_list<int> places) {
    uint32_t nPlaces = 0;
    for (const int nPlace : places) nPlaces |= uint32_t{1} << nPlace;
    return nPlaces;
  }

  /// The tokens of sLine in place of those held: those at the places set in nPlaces (bit i for
  /// token i; tokens past 31 only with kAll). A token at another place is only counted, and
  /// reading it gives what an earlier line left there. sLine is a trimmed line of the file's
  /// reading, or of a string: what follows it in memory is white space and then a line end or NUL.
  void Split(std::string_view sLine, uint32_t nPlaces);
  int GetCount() const { return m_nCount; }
  const PROTEL_TOKEN& operator[](int i) const { return m_tokens[static_cast<size_t>(i)]; }

private:
  std::vector<PROTEL_TOKEN> m_tokens;
  int m_nCount = 0;
};

class CProtelReader : public CCadLineReader {
protected:
  const char* DesignKind() const override { return "Protel"; }

public:
  /// Layer numbers the reader accepts: the ids of the host's layer table.
  static constexpr int kLayerCount = 300;

  CProtelReader();
  ~CProtelReader() override;

  /// The whole read. FALSE for a wrong first line (a message box says so) and after a stop.
  BOOL Parse() override;
  BOOL ReadLine(CString& sLine, BOOL bRaw) override;

  /// The corners of an octagonal pad of that size about the origin.
  static std::array<POINT, 8> OctagonCorners(LONG nWidth, LONG nHeight);

private:
  struct Polygon {
    int nNet = -1;
    BOOL bRead = FALSE;
  };
  struct Pin {
    IPad* pPad = nullptr;
    int nLayer = 0;
  };

  // Reading.
  BOOL ReadHeader();
  void ReadRecords();
  /// The next line, trimmed on both sides; FALSE at the end of the file.
  BOOL NextLine(CString& sLine);
  /// The same as a view into the file's buffer, valid until the next read.
  BOOL NextLine(std::string_view& sLine);
  /// The next line into sLine and all its tokens, views into sLine.
  BOOL NextTokens(CString& sLine, CProtelTokens& tokens);
  /// The next record line's tokens at nPlaces, views into the file's buffer valid until the
  /// next read.
  BOOL NextTokens(CProtelTokens& tokens, uint32_t nPlaces);
  BOOL ReadTrack(PROTEL_TRACK& track);
  BOOL ReadArc(PROTEL_ARC& arc);
  BOOL ReadFill(PROTEL_FILL& fill);
  BOOL ReadString(PROTEL_STRING& text);
  BOOL ReadPad(PROTEL_PAD& pad);
  BOOL ReadVia(PROTEL_VIA& via);
  BOOL ReadPolygon();
  BOOL ReadPolygonBody(Polygon& polygon);
  BOOL ReadNetDef();
  BOOL SkipBracketed(std::string_view sOpen, std::string_view sClose);
  BOOL ReadComponent();
  BOOL ReadComponentHeader(PROTEL_COMPONENT& component);
  /// The records up to ENDCOMP of a component on the top (bTop) or bottom.
  void ReadComponentRecords(PROTEL_COMPONENT& component, BOOL bTop);

  // Charging the read budget, as a record is read, for what it brings when it is sent after
  // the last record: what is sent then is paid from that charge.
  /// The items a pad brings at least: its pads and mask pads on its layer and, when drilled, on
  /// every copper layer used so far, its drill hole, and a net of its own when it has none.
  size_t PadItems(const PROTEL_PAD& pad, BOOL bTop) const;
  /// The pad and mask pad on one layer.
  size_t PadOnLayerItems(const PROTEL_PAD& pad, int nLayer) const;
  size_t ViaItems(const PROTEL_VIA& via) const;
  /// The part, the pins that surely become pins, and the drawing of a component read whole.
  size_t ComponentItems(const PROTEL_COMPONENT& component) const;
  /// Whether an unconnected pad, or one on a net named "NC", gets a net of its own.
  BOOL HasOwnNet(const PROTEL_PAD& pad) const;
  /// Whether a component has a multi-layer pad: only such pads are then its pins.
  static BOOL HasMultiLayerPad(const PROTEL_COMPONENT& component);
  /// Whether the component's string is drawn: the designator and comment only when shown.
  static BOOL IsStringShown(const PROTEL_COMPONENT& component, size_t nString);

  // Checked values of tokens: FALSE, and the value reported, when out of range.
  /// Reports the token's text as a syntax error; FALSE.
  BOOL Refuse(const PROTEL_TOKEN& token);
  BOOL Length(const PROTEL_TOKEN& token, LONG& nValue);
  BOOL Point(const CProtelTokens& tokens, int nFirst, POINT& pt);
  BOOL Integer(const PROTEL_TOKEN& token, int& nValue);
  BOOL Layer(const PROTEL_TOKEN& token, int& nLayer);
  BOOL Net(const PROTEL_TOKEN& token, int& nNet);
  BOOL Angle(const PROTEL_TOKEN& token, double& dAngle);
  BOOL WholeAngle(const PROTEL_TOKEN& token, int& nAngle);

  // Drawing.
  int NetOf(int nNet, int nPolygon, int nLayer) const;
  void MarkUsed(int nLayer);
  void DrawTrack(const PROTEL_TRACK& track);
  void DrawArc(const PROTEL_ARC& arc);
  void DrawFill(const PROTEL_FILL& fill);
  void DrawString(const PROTEL_STRING& text);

  // Sending after the reading.
  void SendAll();
  IPad* PadShape(POINT pos, SIZE size, int nShape, int nAngle, int nLayer, int nNet);
  IPad* PadOnLayer(const PROTEL_PAD& pad, int nLayer, int nNet);
  IPad* SendPad(const PROTEL_PAD& pad, BOOL bTop, BOOL bMultiOnly, int& nLayerOut);
  void SendVia(const PROTEL_VIA& via);
  int DrillLayer(int nFrom, int nTo);
  void SendComponent(PROTEL_COMPONENT& component);
  int MakePackage(PROTEL_COMPONENT& component, IPart* pPart);
  void SendLayers();

  int m_nVersion = 28;
  std::array<BOOL, 17> m_used{};
  // The long lists are deques: they grow without moving what they hold into fresh memory.
  std::deque<CString> m_netNames;
  int m_nFailedNetDefs = 0;
  std::vector<std::vector<Polygon>> m_polygons;
  std::deque<PROTEL_PAD> m_pads;
  std::deque<PROTEL_VIA> m_vias;
  std::deque<PROTEL_COMPONENT> m_components;
  std::map<std::string, int> m_packages;
  std::vector<std::pair<int, int>> m_spans;
  /// The records of the component being read.
  PROTEL_COMPONENT m_componentLists;
  /// The tokens of the record line being read, reused from record to record.
  CProtelTokens m_tokens;
};
