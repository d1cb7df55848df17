// The transcript replayer and the fake import object of the import tests.
#include "ImportTranscript.h"

#include <boardkeep/IPad.h>
#include <common/QvRef.h>

#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Turns the words of one transcript line into one call on the sink. The three maps remember what
// earlier lines made under a name, so a pad, part or custom D-code must be made before a line
// refers to it. PlayTranscript makes a new player for each transcript, so names do not carry over
// from one to the next.
class CPlayer {
public:
  explicit CPlayer(IBoardImportSink* pSink) : m_pSink(pSink) {}

  /// FALSE when the line cannot be read.
  bool Line(const Words& w);

private:
  // A missing word reads as 0, so trailing numbers may be left off a line. A word that does not
  // start with a number makes std::stoi throw instead of giving FALSE. Names are taken directly by
  // index and have to be present.
  int Int(const Words& w, size_t i) const { return i < w.size() ? std::stoi(w[i]) : 0; }
  POINT Pt(const Words& w, size_t i) const { return POINT{Int(w, i), Int(w, i + 1)}; }
  // Reads pairs up to the end of the line and drops an odd last number: "0 0 100 0 100 100 7"
  // gives three points.
  std::vector<POINT> Points(const Words& w, size_t i) const {
    std::vector<POINT> points;
    for (; i + 1 < w.size(); i += 2) points.push_back(Pt(w, i));
    return points;
  }
  // An unknown name gives null, which most callers hand on to the sink, so a misspelt pad is not
  // reported here.
  IPad* Pad(const std::string& sName) const {
    const auto found = m_pads.find(sName);
    return found != m_pads.end() ? found->second : nullptr;
  }
  IPart* Part(const std::string& sName) const {
    const auto found = m_parts.find(sName);
    return found != m_parts.end() ? found->second : nullptr;
  }
  // Names set by "endcustom" come first; any other word is read as the number of a D-code, so "10"
  // gives 10.
  int DCode(const std::string& sName) const {
    const auto found = m_dcodes.find(sName);
    return found != m_dcodes.end() ? found->second : std::stoi(sName);
  }
  void AddPart(const Words& w, size_t nFirstPin, POINT* pPos, int nAngle, int nHeight);
  void Package(const Words& w);

  IBoardImportSink* m_pSink;
  std::map<std::string, IPad*> m_pads;
  std::map<std::string, IPart*> m_parts;
  std::map<std::string, int> m_dcodes;
};

// Builds parallel arrays of pads, layers and pin names from the words starting at nFirstPin.
// "a:0:A1" gives pad a, layer 0 and pin name A1, while "a:0" gives an empty pin name. A null pPos
// means that the line named no position.
void CPlayer::AddPart(const Words& w, size_t nFirstPin, POINT* pPos, int nAngle, int nHeight) {
  std::vector<IFeature*> pins;
  std::vector<int> layers;
  CStringArray names;
  for (size_t i = nFirstPin; i < w.size(); ++i) {
    const size_t nColon = w[i].find(':');
    const size_t nSecond = w[i].find(':', nColon + 1);
    pins.push_back(Pad(w[i].substr(0, nColon)));
    // Without a second colon nSecond is npos and the length becomes a huge number, which substr
    // cuts at the end of the word; "a:0" thus still gives "0".
    layers.push_back(std::stoi(w[i].substr(nColon + 1, nSecond - nColon - 1)));
    names.Add(nSecond == std::string::npos ? "" : w[i].substr(nSecond + 1).c_str());
  }
  // A later part of the same name replaces this one in the lookup, though both have gone to the
  // sink.
  m_parts[w[1]] = m_pSink->AddPart(w[1].c_str(), pPos, pins.data(), layers.data(), nullptr, &names,
                                   static_cast<int>(pins.size()), nAngle, nHeight);
}

// Makes one package and assigns its number to the parts listed from the fifth word on.
void CPlayer::Package(const Words& w) {
  const int nPackage = m_pSink->CreatePackageShape(w[1].c_str(), Int(w, 2), Int(w, 3));
  for (size_t i = 4; i < w.size(); ++i) m_pSink->SetPartPackage(Part(w[i]), nPackage);
}

bool CPlayer::Line(const Words& w) {
  const std::string& v = w[0];
  IBoardImportSink* s = m_pSink;
  std::string sRest;
  // The words are joined again with single blanks, so runs of blanks in a path or message shrink
  // to one.
  for (size_t i = 1; i < w.size(); ++i) sRest += (i > 1 ? " " : "") + w[i];
  // The table is built anew for each line and its lambdas refer to the locals of this call. Points
  // are copied into locals because the sink takes their addresses.
  const std::map<std::string, std::function<void()>> calls = {
      {"source", [&] { s->SetSourcePath(sRest.c_str()); }},
      {"job", [&] { s->SetJobName(sRest.c_str()); }},
      {"message", [&] { s->ReportMessage(sRest.c_str(), nullptr); }},
      {"layer", [&] { s->SetLayer(Int(w, 1), w[2].c_str(), Int(w, 3), FALSE, 0, 0); }},
      {"drilllayer", [&] { s->SetLayer(Int(w, 1), w[2].c_str(), Int(w, 3), TRUE, Int(w, 4), Int(w, 5)); }},
      {"line",
       [&] {
         POINT a = Pt(w, 4), b = Pt(w, 6);
         s->AddLine(&a, &b, Int(w, 3), Int(w, 1), Int(w, 2));
       }},
      {"arc",
       [&] {
         POINT c = Pt(w, 4);
         s->AddArc(&c, Int(w, 6), static_cast<float>(Int(w, 7)), static_cast<float>(Int(w, 8)), Int(w, 3), Int(w, 1),
                   Int(w, 2));
       }},
      {"pad",
       [&] {
         POINT p = Pt(w, 5);
         m_pads[w[1]] = s->AddPadCircle(&p, Int(w, 4), Int(w, 2), Int(w, 3));
       }},
      {"square",
       [&] {
         POINT p = Pt(w, 5);
         m_pads[w[1]] = s->AddPadSquare(&p, Int(w, 4), 0.0, Int(w, 2), Int(w, 3));
       }},
      {"hole",
       [&] {
         // The line gives no position, so the hole takes the centre of its pad, or the origin when
         // the pad is unknown.
         IPad* pPad = Pad(w[1]);
         POINT c = {0, 0};
         if (pPad != nullptr) pPad->GetCenter(&c);
         s->SetPadHole(0, pPad, &c, Int(w, 2), Int(w, 3));
       }},
      {"mask", [&] { s->SetPadMaskOpening(Int(w, 2), Pad(w[1]), nullptr); }},
      {"drill",
       [&] {
         POINT p = Pt(w, 4);
         s->AddDrlHole(&p, Int(w, 3), Int(w, 1), Int(w, 2));
       }},
      {"surface",
       [&] {
         std::vector<POINT> pts = Points(w, 3);
         s->AddSurface(pts.data(), static_cast<int>(pts.size()), 0, Int(w, 1), Int(w, 2));
       }},
      {"void",
       [&] {
         std::vector<POINT> pts = Points(w, 2);
         s->AddSurfaceHole(pts.data(), static_cast<int>(pts.size()), Int(w, 1));
       }},
      {"net", [&] { s->SetNetName(Int(w, 1), w[2].c_str()); }},
      {"netcount", [&] { s->SetNetCount(Int(w, 1)); }},
      {"part", [&] { AddPart(w, 4, nullptr, Int(w, 2), Int(w, 3)); }},
      {"partat",
       [&] {
         POINT at = Pt(w, 2);
         AddPart(w, 5, &at, Int(w, 4), 0);
       }},
      {"shape", [&] { s->BeginPartShape(); }},
      {"shapeline",
       [&] {
         POINT a = Pt(w, 3), b = Pt(w, 5);
         s->AddPartShapeLine(&a, &b, Int(w, 2), Int(w, 1));
       }},
      {"place", [&] { s->PlacePartShape(Part(w[1]), Int(w, 2), Int(w, 3)); }},
      {"package", [&] { Package(w); }},
      {"custom", [&] { s->BeginCustomPad(Int(w, 1)); }},
      {"ccircle",
       [&] {
         POINT c = Pt(w, 2);
         s->AddCustomCircle(&c, Int(w, 1), 1);
       }},
      {"crect",
       [&] {
         POINT c = Pt(w, 3);
         s->AddCustomRect(&c, Int(w, 1), Int(w, 2), 0.0f, 1);
       }},
      {"endcustom", [&] { m_dcodes[w[1]] = s->EndCustomPad(); }},
      {"dpad",
       [&] {
         POINT p = Pt(w, 7);
         m_pads[w[1]] = s->AddPadDCode(&p, static_cast<float>(Int(w, 5)), Int(w, 6), DCode(w[4]), Int(w, 2), Int(w, 3));
       }},
  };
  const auto call = calls.find(v);
  if (call == calls.end()) return false;
  call->second();
  return true;
}

}  // namespace

BOOL PlayTranscript(const std::string& sTranscript, IBoardImportSink* pSink) {
  CPlayer player(pSink);
  std::istringstream lines(sTranscript);
  std::string sLine;
  while (std::getline(lines, sLine)) {
    // Without a '#' find gives npos and the whole line stays. A name or path therefore cannot
    // contain '#'.
    sLine = sLine.substr(0, sLine.find('#'));
    std::istringstream words(sLine);
    Words w;
    for (std::string sWord; words >> sWord;) w.push_back(sWord);
    // Blank and comment lines must be skipped here because Line reads the first word unchecked.
    if (w.empty()) continue;
    if (w[0] == "stop" || !player.Line(w)) return FALSE;
  }
  return TRUE;
}

CTranscriptBoardfeed::CTranscriptBoardfeed(std::string sTranscript, int nLibraryCode, BOOL bResult)
    : m_sTranscript(std::move(sTranscript)), m_nLibraryCode(nLibraryCode), m_bResult(bResult) {}

LONG CTranscriptBoardfeed::Release() {
  // The new count is kept in a local because the member is gone after the delete. Counting starts
  // at 1, so the creator owns the first reference.
  const LONG nRefs = --m_nRefs;
  if (nRefs == 0) delete this;
  return nRefs;
}

BOOL CTranscriptBoardfeed::Play(IBoardImportSink* pSink) {
  if (pSink == nullptr) return FALSE;
  // With m_bResult FALSE the import fails after the whole transcript has run, unlike "stop", which
  // ends the replay early.
  return PlayTranscript(m_sTranscript, pSink) && m_bResult;
}

BOOL CTranscriptBoardfeed::ImportAuto(IBoardImportSink* pSink, int* pFormat) {
  // Written before the replay, so the caller learns the format even when the reading fails.
  if (pFormat != nullptr) *pFormat = m_nLibraryCode;
  return Play(pSink);
}

BOOL CTranscriptBoardfeed::SortPinNames(CStringArray* pNames, int* pNumbers) {
  // Sorting is left to the library's real import object, which is made for this call and released
  // on return.
  CQvRef<IBoardfeed> real(CreateIBoardfeed());
  return real ? real->SortPinNames(pNames, pNumbers) : FALSE;
}
