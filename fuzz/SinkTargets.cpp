// The CAD import sink driven by bytes: each call takes one byte for the operation and further
// bytes for its arguments. Layer ids lean towards the prepared range but reach past both ends,
// pads and parts handed back are kept and passed on to later calls (or null, or -1 for "no
// part"), and counts, sizes and angles take any value. After the calls the package steps of the
// finishing run over what was built. The contract: nothing crashes, and every part the sink
// handed out is still in the board's part list.
#include "SinkTargets.h"

#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "cadimport/BoardImportSink.h"
#include "cadimport/ImportFinish.h"

namespace vxfuzz {

namespace {

/// A host with the board and the model's factory, and no panes.
class CSinkHost : public CRecordingHost {
public:
  explicit CSinkHost(IGraphicData* pData) : m_pData(pData) {}
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

private:
  // Borrowed: the reference held in RunImportSink keeps the board alive longer than the host.
  IGraphicData* m_pData;
};

// A forward reader over the input that never fails: past the end each byte reads as 0. A call
// begun near the end therefore still gets all its arguments, with Int giving -2000, Layer 0 and
// Angle -1800.
class CBytes {
public:
  CBytes(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
  bool More() const { return m_nPos < m_nSize; }
  BYTE Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
  /// Small values mostly; a lead byte of 0xFF reads a whole 32-bit value.
  int Int() {
    const BYTE b = Byte();
    // Lead bytes 0 to 254 give -2000 to 10700 in steps of 50; 40 gives 0.
    if (b != 0xFF) return static_cast<int>(b) * 50 - 2000;
    int n = 0;
    // The high byte comes first, and the shift is done unsigned so that a set top bit is no
    // problem: 0x80 and three zero bytes give the smallest int.
    for (int i = 0; i < 4; ++i) n = static_cast<int>((static_cast<unsigned>(n) << 8) | Byte());
    return n;
  }
  /// Ids 0 to 9 mostly, sometimes -1, 299, 300 or a whole value.
  int Layer() {
    // For example 27 gives 7, 235 gives -1, 240 gives 299 and 241 gives 300. From 248 on, Int
    // reads a lead byte of its own, so the result is a whole value only if that byte is 0xFF.
    const BYTE b = Byte();
    if (b < 230) return b % 10;
    if (b < 240) return -1;
    if (b < 248) return 299 + (b & 1);
    return Int();
  }
  float Angle() {
    const BYTE b = Byte();
    // The two special bytes test angles that ordinary arithmetic handles badly: NaN compares false
    // with everything, and 3.0e38 overflows a float when doubled. The other bytes give multiples
    // of 15, with 120 giving 0.
    if (b == 0xFE) return std::numeric_limits<float>::quiet_NaN();
    if (b == 0xFD) return 3.0e38f;
    return static_cast<float>(static_cast<int>(b) * 15 - 1800);
  }
  // Braced initialisers are evaluated from left to right, so x is read before y.
  POINT Point() { return POINT{Int(), Int()}; }
  std::vector<POINT> Points() {
    // Gives 0 to 11 points. With none, data() may be null and goes to the sink with a count of 0.
    std::vector<POINT> points(Byte() % 12);
    for (POINT& pt : points) pt = Point();
    return points;
  }

private:
  const BYTE* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
};

// Turns bytes into sink calls and feeds the sink's own results back to it. The sink and the reader
// are held by reference and must outlive the driver; the kept pads and parts are plain pointers
// that it does not own.
class CDriver {
public:
  CDriver(CBoardImportSink& sink, CBytes& in) : m_sink(sink), m_in(in) {}

  void Call();
  const std::vector<IPart*>& Parts() const { return m_parts; }

private:
  IPad* PadArg() {
    const BYTE b = m_in.Byte();
    // With three pads kept, byte 3 picks index 0 and byte 4 index 1. Until a pad is kept, the
    // result is null whatever the byte.
    return b == 0 || m_pads.empty() ? nullptr : m_pads[b % m_pads.size()];
  }
  /// A kept part or null; with bNone also the readers' -1 for "no part".
  IPart* PartArg(bool bNone) {
    const BYTE b = m_in.Byte();
    // This marker is not an address and must never be dereferenced. It is tested before the list,
    // so byte 1 gives it even when parts are kept.
    if (bNone && b == 1) return reinterpret_cast<IPart*>(-1);
    return b == 0 || m_parts.empty() ? nullptr : m_parts[b % m_parts.size()];
  }
  void Keep(IPad* pPad) {
    if (pPad != nullptr) m_pads.push_back(pPad);
  }
  void AddPart();

  CBoardImportSink& m_sink;
  CBytes& m_in;
  std::vector<IPad*> m_pads;
  std::vector<IPart*> m_parts;
  std::vector<POINT> m_scratch;
};

void CDriver::AddPart() {
  // Gives -1 to 4. A count of -1 or 0 reads no pins, but is still passed to the sink as it is,
  // with empty arrays.
  const int nCount = static_cast<int>(m_in.Byte() % 6) - 1;
  std::vector<IFeature*> pins;
  std::vector<int> layers;
  std::vector<int> numbers;
  CStringArray names;
  for (int i = 0; i < std::max(nCount, 0); ++i) {
    pins.push_back(PadArg());
    layers.push_back(m_in.Layer());
    numbers.push_back(m_in.Int());
    // A name is added only for some pins, so the name list may be shorter than the pin count.
    if (m_in.Byte() & 1) names.Add("P");
  }
  POINT pos = m_in.Point();
  // Bits 2, 4, 8 and 16 replace the name, position, numbers and pin names by null; bit 1 keeps the
  // position but marks it unset, and bit 32 swaps the name. Null wins over the swap: 34 passes no
  // name.
  const BYTE nMode = m_in.Byte();
  if (nMode & 1) pos = {BOARD_UNSET, BOARD_UNSET};
  const char* pszName = nMode & 32 ? "VX_TP" : "U";
  IPart* pPart = m_sink.AddPart(nMode & 2 ? nullptr : pszName, nMode & 4 ? nullptr : &pos, pins.data(), layers.data(),
                                nMode & 8 ? nullptr : numbers.data(), nMode & 16 ? nullptr : &names, nCount, m_in.Int(),
                                m_in.Int());
  // Kept both as an argument for later calls and for the check of the part list at the end.
  if (pPart != nullptr) m_parts.push_back(pPart);
}

// The three points are read before the operation byte, whether the operation uses them or not. A
// call thus takes at least seven bytes, and its operation is the seventh unless a coordinate
// spends extra bytes on a whole value.
void CDriver::Call() {
  POINT a = m_in.Point();
  POINT b = m_in.Point();
  POINT c = m_in.Point();
  // Values 0 to 32 have cases of their own; 33 falls to the default.
  switch (m_in.Byte() % 34) {
    case 0: m_sink.AddLine(&a, &b, m_in.Int(), m_in.Layer(), m_in.Int()); break;
    case 1: m_sink.AddArc3(&a, &b, &c, m_in.Byte() & 1, m_in.Int(), m_in.Layer(), m_in.Int()); break;
    case 2: m_sink.AddArc(&a, m_in.Int(), m_in.Angle(), m_in.Angle(), m_in.Int(), m_in.Layer(), m_in.Int()); break;
    case 3: Keep(m_sink.AddPadCircle(&a, m_in.Int(), m_in.Layer(), m_in.Int())); break;
    case 4: Keep(m_sink.AddPadSquare(&a, m_in.Int(), m_in.Angle(), m_in.Layer(), m_in.Int())); break;
    case 5: Keep(m_sink.AddPadRect(&a, m_in.Int(), m_in.Int(), m_in.Angle(), m_in.Layer(), m_in.Int())); break;
    case 6: Keep(m_sink.AddPadOblong(&a, m_in.Int(), m_in.Int(), m_in.Angle(), m_in.Layer(), m_in.Int())); break;
    case 7: Keep(m_sink.AddPadDonut(&a, m_in.Int(), m_in.Int(), m_in.Layer(), m_in.Int())); break;
    case 8:
      Keep(m_sink.AddPadDCode(&a, m_in.Angle(), m_in.Byte() & 1, m_in.Byte() % 20, m_in.Layer(), m_in.Int()));
      break;
    case 9: m_sink.AddPadThermal(&a, m_in.Int(), m_in.Int(), m_in.Int(), m_in.Angle(), m_in.Layer(), m_in.Int()); break;
    case 10: m_sink.AddDrlHole(&a, m_in.Int(), m_in.Layer(), m_in.Int()); break;
    case 11: m_sink.AddDrlSlot(&a, &b, m_in.Int(), m_in.Layer(), m_in.Int()); break;
    case 12: m_sink.AddDrlCircle(&a, m_in.Int(), m_in.Int(), m_in.Layer(), m_in.Int()); break;
    case 13:
      // The points are read in a statement of their own, so the vector is complete before its data
      // and size are taken for the call.
      m_scratch = m_in.Points();
      m_sink.AddSurface(m_scratch.data(), static_cast<int>(m_scratch.size()), m_in.Int(), m_in.Layer(), m_in.Int());
      break;
    case 14:
      m_scratch = m_in.Points();
      m_sink.AddSurfaceHole(m_scratch.data(), static_cast<int>(m_scratch.size()), m_in.Layer());
      break;
    case 15: {
      // The corners are not sorted, so the box may be empty or inverted.
      RECT box = {a.x, a.y, b.x, b.y};
      m_sink.AddTextBox(m_in.Byte() & 1 ? nullptr : "Ab", &box, m_in.Int(), m_in.Byte() & 1, m_in.Layer());
      break;
    }
    case 16:
      m_sink.AddText("T1", &a, m_in.Int(), m_in.Int(), m_in.Int(), m_in.Byte() & 1, m_in.Byte() % 4 - 1,
                     m_in.Byte() % 4 - 1, m_in.Layer());
      break;
    case 17: AddPart(); break;
    case 18: m_sink.SetPartPackage(PartArg(false), m_in.Int()); break;
    // The custom pad calls are separate operations, so shapes may reach the sink with no pad
    // begun, and a pad may be ended twice or never.
    case 19: m_sink.BeginCustomPad(m_in.Layer()); break;
    case 20: m_sink.AddCustomCircle(&a, m_in.Int(), m_in.Byte() & 1); break;
    case 21: m_sink.AddCustomRect(&a, m_in.Int(), m_in.Int(), m_in.Angle(), m_in.Byte() & 1); break;
    case 22: m_sink.AddCustomLine(&a, &b, m_in.Int(), m_in.Byte() & 1); break;
    case 23: m_sink.AddCustomArc3(&a, &b, &c, 0, m_in.Int(), m_in.Byte() & 1); break;
    case 24: m_sink.AddCustomArc(&a, m_in.Int(), m_in.Angle(), m_in.Angle(), m_in.Int(), m_in.Byte() & 1); break;
    case 25:
      m_scratch = m_in.Points();
      m_sink.AddCustomPolygon(m_scratch.data(), static_cast<int>(m_scratch.size()), m_in.Byte() & 1);
      break;
    case 26: m_sink.EndCustomPad(); break;
    case 27: {
      // One byte sets three arguments: the top bit drops the name, the next is the flag, and the
      // whole byte modulo 14 is the type. So 0x80 means no name and type 2.
      const BYTE nType = m_in.Byte();
      m_sink.SetLayer(m_in.Layer(), nType & 0x80 ? nullptr : "L", nType % 14, nType & 0x40, m_in.Int(), m_in.Int());
      break;
    }
    case 28: m_sink.SetNetName(m_in.Int(), "N"); break;
    case 29: m_sink.SetPadHole(m_in.Layer(), PadArg(), &a, m_in.Int(), m_in.Byte() & 1); break;
    case 30: {
      RECT opening = {a.x, a.y, b.x, b.y};
      const BYTE nMode = m_in.Byte();
      IPad* pPad = PadArg();
      if (nMode & 1) {
        m_sink.SetPadMaskFeature(m_in.Layer(), pPad, m_in.Layer(), PadArg());
      } else {
        m_sink.SetPadMaskOpening(m_in.Layer(), pPad, nMode & 2 ? nullptr : &opening);
      }
      break;
    }
    case 31: m_sink.SetPartInfo(PartArg(false), "v", nullptr, "+", "-"); break;
    case 32: {
      // One byte can begin a shape and add several pieces in the same call: 0x31 begins one and
      // adds a line on layer 0. Without 0x10 the pieces arrive with no new shape begun. The layer
      // runs from -1 to 2.
      const BYTE nShape = m_in.Byte();
      const int nLayer = static_cast<int>(nShape % 4) - 1;
      if (nShape & 0x10) m_sink.BeginPartShape();
      if (nShape & 0x20) m_sink.AddPartShapeLine(&a, &b, m_in.Int(), nLayer);
      if (nShape & 0x40) m_sink.AddPartShapeArc(&a, &b, &c, nShape & 1, m_in.Int(), nLayer);
      if (nShape & 0x80) m_sink.AddPartShapeArcSweep(&a, m_in.Int(), m_in.Angle(), m_in.Angle(), m_in.Int(), nLayer);
      break;
    }
    default: {
      // The one place where the -1 marker can reach the sink.
      IPart* pPart = PartArg(true);
      const int nAngle = m_in.Int();
      const BOOL bMirror = m_in.Byte() & 1;
      m_sink.PlacePartShape(pPart, nAngle, bMirror);
      m_sink.CreatePackageShape(m_in.Byte() & 1 ? nullptr : "PKG", nAngle, bMirror);
      break;
    }
  }
}

}  // namespace

LoadResult RunImportSink(const BYTE* pData, size_t nSize) {
  CQvRef<IGraphicData> data(GetICreateGraphicObj()->CreateGraphicData());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(data.Get());
  // The cast of a null pointer is null too, so this also covers a factory that returned nothing.
  if (pRoot == nullptr) return LoadResult::ContractBroken;
  CSinkHost host(pRoot);
  CBoardImportSink sink;
  // The sink is prepared before the driver makes its first call, and released only after the
  // package steps.
  sink.PrepareImport(&host);
  CBytes in(pData, nSize);
  CDriver driver(sink, in);
  // The cap of 400 calls bounds the work spent on a long input.
  for (int nCalls = 0; in.More() && nCalls < 400; ++nCalls) driver.Call();
  IPartManager* pParts = pRoot->GetPartManager();
  for (IPart* pPart : driver.Parts()) {
    // Looks the part up by its pointer, before the package steps walk the same list.
    if (pParts->FindPartIndex(pPart) < 0) return LoadResult::ContractBroken;
  }
  importfinish::CentrePackages(pParts, pRoot->GetDecalTable(), GetICreateGraphicObj());
  importfinish::PackageTestPoints(pParts, pRoot->GetDecalTable(), GetICreateGraphicObj());
  sink.ReleaseImport();
  // Refused here means that no part was handed out, even if pads or lines were added.
  return driver.Parts().empty() ? LoadResult::Refused : LoadResult::Loaded;
}

}  // namespace vxfuzz
