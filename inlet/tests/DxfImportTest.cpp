// The DXF reader: entities and their drawings, one layer per DXF layer, blocks as pads,
// polyline closing and bulges, reported entity types and the identification.
#include "GerberTestFile.h"
#include "reader/DxfImport.h"
#include "testing/RecordingPara.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Pairs = std::vector<std::pair<int, std::string>>;

/// A DXF text of an ENTITIES section (and, when given, a BLOCKS section before it).
std::string Dxf(const Pairs& entities, const Pairs& blocks = {}) {
  std::string text;
  auto add = [&text](int nCode, const std::string& value) { text += std::to_string(nCode) + "\n" + value + "\n"; };
  // Without blocks the section is left out altogether, so such a text starts with ENTITIES and its
  // line numbers can be counted from there.
  if (!blocks.empty()) {
    add(0, "SECTION");
    add(2, "BLOCKS");
    for (const auto& [nCode, value] : blocks) add(nCode, value);
    add(0, "ENDSEC");
  }
  add(0, "SECTION");
  add(2, "ENTITIES");
  for (const auto& [nCode, value] : entities) add(nCode, value);
  add(0, "ENDSEC");
  add(0, "EOF");
  return text;
}

// Filled in place by ReadDxf. The para keeps the images made for the layers, so they can be looked
// at after the reader has been released.
struct DxfRead {
  int nResult = -1;
  CRecordingPara para;
};

/// Reads the text in mil, so a drawing value of 20 is 2000 board units.
void ReadDxf(const std::string& text, DxfRead& read, const char* pszName = "board.dxf") {
  // The name matters to the results: it begins the layer names and the messages.
  TempFile file(text, pszName);
  IImportDXF* pReader = CreateIImportDXF();
  read.nResult = pReader->Import(file.Path(), 2, &read.para);
  pReader->Release();
}

/// The image's calls without the progress text.
Lines Drawn(const CRecordingImage& image) {
  Lines calls;
  for (const std::string& call : image.m_calls) {
    // Matches "bar " only at the very start of a call, so a drawn text that contains it would stay
    // in the list.
    if (call.rfind("bar ", 0) != 0) calls.push_back(call);
  }
  return calls;
}

/// The layer names made, in order.
Lines LayerNames(const CRecordingPara& para) {
  Lines names;
  for (const std::string& call : para.m_calls) {
    // The name starts after the six characters that open a recorded call and runs to the next
    // space. Without a further space the length becomes huge and substr takes the rest of the
    // call. A layer name with a space in it would be cut short here.
    const size_t nSpace = call.find(' ', 6);
    names.push_back(call.substr(6, nSpace - 6));
  }
  return names;
}

// The POINT returns to TOP after BOT was begun, and must join the first image instead of making a
// third. The mixed-case extension is dropped from "Board.DxF". A full circle is recorded as an arc
// whose start and end are equal: centre 5,5 with radius 1 starts and ends at 600,500. The point is
// drawn as a circle of radius 2 with an aperture of its own, D11.
TEST(DxfImport, LayersInOrderOfFirstUse) {
  DxfRead read;
  ReadDxf(Dxf({{0, "LINE"},
               {8, "TOP"},
               {10, "0"},
               {20, "0"},
               {11, "10"},
               {21, "0"},
               {0, "CIRCLE"},
               {8, "BOT"},
               {10, "5"},
               {20, "5"},
               {40, "1"},
               {0, "POINT"},
               {8, "TOP"},
               {10, "1"},
               {20, "2"}}),
          read, "Board.DxF");
  ASSERT_EQ(read.nResult, 0);
  EXPECT_EQ(LayerNames(read.para), (Lines{"Board_TOP", "Board_BOT"}));
  // An ASSERT, because both images are indexed below.
  ASSERT_EQ(read.para.m_images.size(), 2u);
  EXPECT_EQ(Drawn(*read.para.m_images[0]), (Lines{"circle D10 100", "line 0,0 1000,0 D10 +", "circle D11 100",
                                                  "arc 100,200 300,200 300,200 D11 ccw +"}));
  EXPECT_EQ(Drawn(*read.para.m_images[1]), (Lines{"circle D10 100", "arc 500,500 600,500 600,500 D10 ccw +"}));
}

TEST(DxfImport, FileWithoutEntitiesMakesOneEmptyLayer) {
  DxfRead read;
  ReadDxf("0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n", read, "empty.dxf");
  ASSERT_EQ(read.para.m_images.size(), 1u);
  // With no DXF layer to add, the name is the whole file name, extension included.
  EXPECT_EQ(LayerNames(read.para), (Lines{"empty.dxf"}));
}

TEST(DxfImport, EntitiesAndPolylines) {
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle: from 0,0 to
  // 20,0 its centre is 10,0. Flag 129 is 128+1, so closing must be tested as a bit and not as the
  // value 1. The ARC's -90 and 450 become 270 and 90, a sweep of 180. In the last case only the
  // POINT draws; the polyline there has a single vertex.
  const struct {
    const char* sName;
    Pairs entities;
    Lines calls;
  } cases[] = {
      {"closed LWPOLYLINE, flag 1 and flag 129 (closed, linetype generation)",
       {{0, "LWPOLYLINE"}, {8, "L"}, {70, "129"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "0"}, {20, "10"}},
       {"circle D10 100", "line 0,0 1000,0 D10 +", "line 1000,0 0,1000 D10 +", "line 0,1000 0,0 D10 +"}},
      {"open LWPOLYLINE with a constant width",
       {{0, "LWPOLYLINE"}, {8, "L"}, {70, "0"}, {43, "2"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}},
       {"circle D10 200", "line 0,0 1000,0 D10 +"}},
      {"bulge 1 is a counterclockwise half circle, -1 a clockwise one",
       {{0, "LWPOLYLINE"},
        {8, "L"},
        {10, "0"},
        {20, "0"},
        {42, "1"},
        {10, "20"},
        {20, "0"},
        {42, "-1"},
        {10, "40"},
        {20, "0"}},
       {"circle D10 100", "arc 1000,0 0,0 2000,0 D10 ccw +", "arc 3000,0 2000,0 4000,0 D10 cw +"}},
      {"POLYLINE with flags 129 closes; its bulges go with the vertices",
       {{0, "POLYLINE"},
        {8, "L"},
        {70, "129"},
        {0, "VERTEX"},
        {10, "0"},
        {20, "0"},
        {42, "1"},
        {0, "VERTEX"},
        {10, "20"},
        {20, "0"},
        {0, "VERTEX"},
        {10, "20"},
        {20, "20"},
        {0, "SEQEND"}},
       {"circle D10 100", "arc 1000,0 0,0 2000,0 D10 ccw +", "line 2000,0 2000,2000 D10 +",
        "line 2000,2000 0,0 D10 +"}},
      {"ARC angles brought into 0 to 360",
       {{0, "ARC"}, {8, "L"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "-90"}, {51, "450"}},
       {"circle D10 100", "arc 0,0 r1000 270+180 D10 +"}},
      {"TEXT with its justification and default height",
       {{0, "TEXT"}, {8, "L"}, {1, "AB"}, {10, "1"}, {20, "1"}, {72, "2"}, {73, "3"}},
       {"text AB 100,100 h5000 +"}},
      {"entities without layer or with radius 0 draw nothing",
       {{0, "LINE"},
        {10, "0"},
        {20, "0"},
        {11, "1"},
        {21, "1"},
        {0, "ARC"},
        {8, "L"},
        {10, "0"},
        {20, "0"},
        {40, "0"},
        {0, "LWPOLYLINE"},
        {8, "L"},
        {10, "0"},
        {20, "0"},
        {0, "POINT"},
        {8, "L"},
        {10, "1"},
        {20, "1"}},
       {"circle D10 100", "arc 100,100 300,100 300,100 D10 ccw +"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    DxfRead read;
    ReadDxf(Dxf(c.entities), read);
    ASSERT_EQ(read.para.m_images.size(), 1u);
    EXPECT_EQ(Drawn(*read.para.m_images[0]), c.calls);
    // Also holds for the entities that draw nothing: they are passed over without a message.
    EXPECT_TRUE(read.para.m_images[0]->m_log.empty());
  }
}

TEST(DxfImport, InsertOfOneCircleBlockIsAPad) {
  // PAD has its circle on the block's base point, while OFF has it 1 to the side. Only the first
  // can become a pad, as a pad is placed by its centre.
  const Pairs blocks = {{0, "BLOCK"}, {2, "PAD"},    {8, "0"},  {10, "0"},     {20, "0"},    {0, "CIRCLE"}, {8, "0"},
                        {10, "0"},    {20, "0"},     {40, "5"}, {0, "ENDBLK"}, {0, "BLOCK"}, {2, "OFF"},    {10, "0"},
                        {20, "0"},    {0, "CIRCLE"}, {10, "1"}, {20, "0"},     {40, "5"},    {0, "ENDBLK"}};
  DxfRead read;
  ReadDxf(Dxf({{0, "INSERT"},
               {2, "PAD"},
               {8, "TOP"},
               {10, "10"},
               {20, "10"},
               {0, "INSERT"},
               {2, "PAD"},
               {8, "TOP"},
               {10, "20"},
               {20, "10"},
               {0, "INSERT"},
               {2, "OFF"},
               {8, "TOP"},
               {10, "1"},
               {20, "1"}},
              blocks),
          read);
  ASSERT_EQ(read.para.m_images.size(), 1u);
  // Radius 5 gives the diameter 1000, and both inserts of PAD share the one aperture D10. The
  // insert of OFF adds neither a pad nor an arc.
  EXPECT_EQ(Drawn(*read.para.m_images[0]), (Lines{"circle D10 1000", "pad 1000,1000 D10 +", "pad 2000,1000 D10 +"}));
}

// HATCH comes twice but is logged once, at its first line. The LINE with 1e30 is dropped whole,
// while the polyline keeps its segment: over a chord of 20, a bulge of 1e-12 would need a radius
// of about 20/(4*1e-12) = 5e12, so it is drawn straight.
TEST(DxfImport, ReportsUnknownTypesOnceAndBadNumbers) {
  DxfRead read;
  ReadDxf(Dxf({{0, "HATCH"},
               {8, "L"},
               {0, "SPLINE"},
               {0, "HATCH"},
               {0, "LINE"},
               {8, "L"},
               {10, "1e30"},
               {20, "0"},
               {0, "LWPOLYLINE"},
               {8, "L"},
               {10, "0"},
               {20, "0"},
               {42, "1e-12"},
               {10, "20"},
               {20, "0"}}),
          read);
  ASSERT_EQ(read.para.m_images.size(), 1u);
  EXPECT_EQ(Drawn(*read.para.m_images[0]), (Lines{"circle D10 100", "line 0,0 2000,0 D10 +"}));
  EXPECT_EQ(read.para.m_images[0]->m_log,
            (Lines{"board.dxf[6]: entities type err -- HATCH", "board.dxf[10]: entities type err -- SPLINE",
                   "board.dxf[18]: Number out of range: 1e30",
                   "board.dxf[36]: Bulge too flat, drawn as a straight segment"}));
}

// Lone CRs end lines as LFs do and a NUL byte is dropped; a line past the line bound stops the
// reading with its line, keeping what came before.
TEST(DxfImport, LineEndsNulBytesAndOverlongLines) {
  std::string sCr = Dxf({{0, "POINT"}, {8, "TOP"}, {10, "1"}, {20, "2"}});
  std::replace(sCr.begin(), sCr.end(), '\n', '\r');
  // The NUL goes directly before the layer name, so if it were kept, the name would no longer
  // compare equal to "board_TOP".
  sCr.insert(sCr.find("TOP"), 1, '\0');
  DxfRead cr;
  ReadDxf(sCr, cr);
  EXPECT_EQ(LayerNames(cr.para), (Lines{"board_TOP"}));
  EXPECT_TRUE(cr.para.m_images[0]->m_log.empty());
  const std::string sPoint = Dxf({{0, "POINT"}, {8, "TOP"}, {10, "1"}, {20, "2"}});
  const std::string sLong =
      sPoint.substr(0, sPoint.find("0\nENDSEC")) + "999\n" + std::string(2 << 20, 'x') + "\n0\nPOINT\n8\nBOT\n";
  // A line past the line bound refuses the file whole: the layer read before it is not made.
  DxfRead overlong;
  ReadDxf(sLong, overlong);
  EXPECT_EQ(overlong.nResult, 2);
  EXPECT_EQ(LayerNames(overlong.para), Lines{});
  // The message is looked for in the para's own log, as no layer was made whose image could hold
  // it.
  EXPECT_EQ(overlong.para.m_log, (Lines{"board.dxf[14]: Line of 1048576 bytes or more, reading stopped"}));
}

TEST(DxfImport, Identify) {
  // The first text is accepted although its codes are indented, its keyword is in lower case and
  // its lines end in CRLF. The others fail because a comment pair comes first, because the section
  // has no name, and because the text is Gerber.
  const struct {
    std::string sText;
    BOOL bDxf;
  } cases[] = {
      {"  0\r\nsection\r\n  2\r\nHEADER\r\n", TRUE},
      {"999\ncomment\n0\nSECTION\n2\nHEADER\n", FALSE},
      {"0\nSECTION\n", FALSE},
      {"G04*\n", FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sText);
    TempFile file(c.sText, "t.dxf");
    IImportDXF* pReader = CreateIImportDXF();
    EXPECT_EQ(pReader->Identify(file.Path(), nullptr), c.bDxf);
    pReader->Release();
  }
  IImportDXF* pReader = CreateIImportDXF();
  CRecordingPara para;
  EXPECT_EQ(pReader->Import("/nonexistent/t.dxf", 2, &para), 1);
  // A file that cannot be opened must leave no layer behind, not even the empty one that a file
  // without entities gets.
  EXPECT_TRUE(para.m_calls.empty());
  pReader->Release();
}

}  // namespace
