// Drawing apertures and macros on small canvases, checked pixel by pixel against the shapes'
// own point tests; clear primitives, thermals, outline mode, tiny shapes, the table's drawing
// call, and the raster comparison that lets a finished macro become a plain aperture.
#include <apertory/IDCodeManager.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gtest/gtest.h>
#include <common/QvRef.h>

#include <functional>
#include <memory>
#include <string>

#include "dcode/DCode.h"
#include "macro/DCodeMacro.h"

namespace {
constexpr int SIZE_PX = 64;
constexpr COLORREF WHITE = RGB(255, 255, 255);


// A 32-bit canvas of SIZE_PX square showing the board at 10 units per pixel about (0, 0), y up.
class Canvas {
public:
  explicit Canvas(DWORD dwBackground = 0) : m_pDib(CreateIDib()), m_pZoom(CreateZoom()) {
    m_pDib->Create(SIZE_PX, SIZE_PX, 32);
    m_pDib->Fill(dwBackground);
    SIZE client{SIZE_PX, SIZE_PX};
    m_pZoom->SetClientSize(&client);
    POINT centre{0, 0};
    m_pZoom->SetZoom(&centre, 0.1);
  }

  // Draws with a white one-pixel pen and a white brush (or no brush in outline mode).
  void Draw(const std::function<void(CDC*, const DCodeDrawContext*)>& draw, BOOL bOutline = FALSE,
            COLORREF cr = WHITE) {
    CDC* pDC = m_pDib->GetDC(0, FALSE);
    CPen pen(PS_SOLID, 1, cr);
    CBrush brush(cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = bOutline ? pDC->SelectStockObject(NULL_BRUSH) : nullptr;
    CBrush* pOldSolid = bOutline ? nullptr : pDC->SelectObject(&brush);
    DCodeDrawContext context;
    context.pZoom = m_pZoom.Get();
    context.bOutlineOnly = bOutline;
    context.crColor = cr;
    draw(pDC, &context);
    pDC->SelectObject(pOldPen);
    if (pOldBrush != nullptr) pDC->SelectObject(pOldBrush);
    if (pOldSolid != nullptr) pDC->SelectObject(pOldSolid);
    m_pDib->ReleaseDC();
  }

  void DrawDCode(const CDCode& d, int nAngle = 0, BOOL bMirrorX = FALSE, BOOL bMirrorY = FALSE) {
    const POINT origin{0, 0};
    Draw([&](CDC* pDC, const DCodeDrawContext* c) {
      d.Draw(pDC, &origin, c, nAngle, bMirrorX, bMirrorY);
    });
  }

  DWORD Pixel(int x, int y) {
    return reinterpret_cast<DWORD*>(m_pDib->GetBits(nullptr))[y * SIZE_PX + x] & 0xFFFFFF;
  }
  // The pixel showing a board point.
  DWORD At(LONG x, LONG y) {
    POINT p{x, y};
    m_pZoom->LPtoDP(&p);
    return Pixel(p.x, p.y);
  }
  int CountSet() {
    int n = 0;
    for (int y = 0; y < SIZE_PX; ++y)
      for (int x = 0; x < SIZE_PX; ++x) n += Pixel(x, y) != 0;
    return n;
  }

  // Pixels drawn differently from the reference's point test at the pixel's board point while
  // every pixel within three of it has the same point-test answer: the drawing is wrong there,
  // not merely rounded along an edge or at a sharp corner.
  int GrossMismatches(const CDCode& reference,
                      const std::function<bool(DWORD)>& inked = [](DWORD dw) { return dw != 0; }) {
    auto inside = [&](int x, int y) {
      POINT p{x, y};
      m_pZoom->DPtoLP(&p);
      return reference.HitTest(&p) == 0;
    };
    int n = 0;
    for (int y = 3; y < SIZE_PX - 3; ++y) {
      for (int x = 3; x < SIZE_PX - 3; ++x) {
        const bool bInside = inside(x, y);
        if (inked(Pixel(x, y)) == bInside) continue;
        bool bEdge = false;
        for (int dy = -3; dy <= 3 && !bEdge; ++dy)
          for (int dx = -3; dx <= 3 && !bEdge; ++dx) bEdge = inside(x + dx, y + dy) != bInside;
        if (!bEdge) ADD_FAILURE() << "pixel " << x << ", " << y << (bInside ? " missed" : " stray");
        n += !bEdge;
      }
    }
    return n;
  }

  IZoom* Zoom() { return m_pZoom.Get(); }

private:
  CQvRef<IDib> m_pDib;
  CQvRef<IZoom> m_pZoom;
};

std::unique_ptr<CDCode> Make(const std::function<void(CDCode&)>& set) {
  auto p = std::make_unique<CDCode>();
  set(*p);
  return p;
}

struct DrawCase {
  const char* pszName;
  std::function<void(CDCode&)> set;
  int nAngle;
  BOOL bMirrorX, bMirrorY;
};

const POINT kCanvasCentre{0, 0};
}  // namespace

// Every shape, turned and mirrored, covers what its own point test (of a copy turned and
// mirrored the same way) says it covers.
TEST(DCodeDraw, ShapesCoverWhatTheirPointTestHolds) {
  const POINT tri[3] = {{200, -150}, {0, 200}, {-200, -150}};
  const DrawCase cases[] = {
      {"round", [](CDCode& d) { d.SetRound(300); }, 0, FALSE, FALSE},
      {"rect", [](CDCode& d) { d.SetRect(400, 200, 0); }, 0, FALSE, FALSE},
      {"rect at 30", [](CDCode& d) { d.SetRect(400, 200, 30); }, 0, FALSE, FALSE},
      {"rect drawn at 90", [](CDCode& d) { d.SetRect(400, 200, 0); }, 90, FALSE, FALSE},
      {"rect at 30 mirrored", [](CDCode& d) { d.SetRect(400, 200, 30); }, 0, TRUE, FALSE},
      {"rect at 30 drawn at 45", [](CDCode& d) { d.SetRect(400, 200, 30); }, 45, FALSE, TRUE},
      {"oblong", [](CDCode& d) { d.SetOblong(400, 160, 0); }, 0, FALSE, FALSE},
      {"oblong at 30", [](CDCode& d) { d.SetOblong(400, 160, 30); }, 0, FALSE, FALSE},
      {"tall oblong at 60", [](CDCode& d) { d.SetOblong(160, 400, 60); }, 0, FALSE, FALSE},
      {"round rect", [](CDCode& d) { d.SetRoundRect(400, 240, 120, 0); }, 0, FALSE, FALSE},
      {"round rect at 30", [](CDCode& d) { d.SetRoundRect(400, 240, 120, 30); }, 0, FALSE, FALSE},
      {"donut", [](CDCode& d) { d.SetDonut(400, 200); }, 0, FALSE, FALSE},
      {"macro circle and rect",
       [](CDCode& d) {
         d.SetMacro("m");
         const POINT a{-100, 0}, b{150, 50};
         d.MacroAddCircle(&a, 200, 1);
         d.MacroAddRect(&b, 200, 100, 0, 1);
       },
       90, FALSE, FALSE},
      {"macro outline mirrored",
       [&](CDCode& d) {
         d.SetMacro("m");
         d.MacroAddPolygon(tri, 3, 1);
       },
       0, FALSE, TRUE},
      {"macro line and arc",
       [](CDCode& d) {
         d.SetMacro("m");
         const POINT a{-200, -200}, b{200, 100};
         d.MacroAddLine(&a, &b, 80, 1);
         d.MacroAddArc(&kCanvasCentre, 0, 360, 200, 60, 1);
       },
       180, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto d = Make(c.set);
    Canvas canvas;
    canvas.DrawDCode(*d, c.nAngle, c.bMirrorX, c.bMirrorY);
    // The drawing turns first, then mirrors.
    auto reference = Make(c.set);
    reference->Rotate(static_cast<float>(c.nAngle));
    if (c.bMirrorX || c.bMirrorY) reference->Mirror(c.bMirrorX, c.bMirrorY);
    EXPECT_GT(canvas.CountSet(), 100);
    EXPECT_EQ(canvas.GrossMismatches(*reference), 0);
  }
}

// A clear primitive cuts the macro's ink and leaves what lay beneath the aperture.
TEST(DCodeDraw, ClearPrimitiveCutsTheMacroOnly) {
  auto ring = Make([](CDCode& d) {
    d.SetMacro("ring");
    d.MacroAddCircle(&kCanvasCentre, 400, 1);
    d.MacroAddCircle(&kCanvasCentre, 200, 0);
  });
  const DWORD RED = 0xFF0000;
  for (COLORREF cr : {RGB(0, 255, 0), RGB(0, 0, 0)}) {
    Canvas canvas(RED);
    const POINT origin{0, 0};
    canvas.Draw([&](CDC* pDC, const DCodeDrawContext* c) { ring->Draw(pDC, &origin, c, 0, 0, 0); },
                FALSE, cr);
    EXPECT_EQ(canvas.At(0, 0), RED);
    EXPECT_EQ(canvas.At(150, 0), GetRValue(cr) == 0 && GetGValue(cr) == 0 ? 0u : 0x00FF00u);
    EXPECT_EQ(canvas.At(-150, 0), canvas.At(150, 0));
    EXPECT_EQ(canvas.At(300, 0), RED);
    auto donut = Make([](CDCode& d) { d.SetDonut(400, 200); });
    const DWORD dwInk = GetGValue(cr) != 0 ? 0x00FF00 : 0;
    EXPECT_EQ(canvas.GrossMismatches(*donut, [&](DWORD dw) { return dw == dwInk; }), 0);
  }
  // The point test still holds the centre: clear primitives do not cut holes there.
  EXPECT_EQ(ring->HitTest(&kCanvasCentre), 0);
}

TEST(DCodeDraw, ThermalLeavesItsGapsAndCentreOpen) {
  auto thermal = Make([](CDCode& d) {
    d.SetMacro("Thermal");
    d.MacroAddThermal(&kCanvasCentre, 500, 260, 80, 0, 1);
  });
  Canvas canvas;
  canvas.DrawDCode(*thermal);
  EXPECT_NE(canvas.At(135, 135), 0u) << "ring between the gaps";
  EXPECT_EQ(canvas.At(190, 0), 0u) << "gap along the angle";
  EXPECT_EQ(canvas.At(0, -190), 0u) << "gap across it";
  EXPECT_EQ(canvas.At(0, 0), 0u);
  EXPECT_EQ(canvas.At(300, 300), 0u);
}

TEST(DCodeDraw, OutlineModeDrawsOnlyTheEdges) {
  const std::function<void(CDCode&)> shapes[] = {
      [](CDCode& d) { d.SetRound(400); },
      [](CDCode& d) { d.SetRoundRect(400, 300, 100, 30); },
      [](CDCode& d) {
        d.SetMacro("m");
        const POINT a{-150, 0}, b{150, 0};
        d.MacroAddLine(&a, &b, 200, 1);
      },
  };
  for (const auto& set : shapes) {
    auto d = Make(set);
    Canvas filled, outline;
    filled.DrawDCode(*d);
    const POINT origin{0, 0};
    outline.Draw([&](CDC* pDC, const DCodeDrawContext* c) { d->Draw(pDC, &origin, c, 0, 0, 0); },
                 TRUE);
    EXPECT_EQ(outline.At(0, 0), 0u);
    EXPECT_GT(outline.CountSet(), 20);
    EXPECT_LT(outline.CountSet(), filled.CountSet() / 2);
  }
}

// Less than a pixel across: a round becomes one pixel, a thin rectangle one line of pixels.
TEST(DCodeDraw, ShapesBelowAPixelStayVisible) {
  auto dot = Make([](CDCode& d) { d.SetRound(4); });
  Canvas a;
  a.DrawDCode(*dot);
  EXPECT_EQ(a.CountSet(), 1);
  EXPECT_NE(a.At(0, 0), 0u);

  auto hair = Make([](CDCode& d) { d.SetRect(300, 4, 0); });
  Canvas b;
  b.DrawDCode(*hair);
  EXPECT_GE(b.CountSet(), 29);
  EXPECT_LE(b.CountSet(), 32);
  EXPECT_NE(b.At(-140, 0), 0u);
  EXPECT_NE(b.At(140, 0), 0u);
}

TEST(DCodeDraw, TableDrawsADefinedNumberAtItsPosition) {
  IDCodeManager* t = CreateIDCodeManager();
  const int n = t->AddRect(200, 100, 0, -1, 0);
  Canvas canvas;
  const POINT pos{150, -100};
  canvas.Draw([&](CDC* pDC, const DCodeDrawContext* c) {
    t->DrawDCode(pDC, &pos, n + 1, c, 0, FALSE, FALSE);
  });
  EXPECT_EQ(canvas.CountSet(), 0) << "an undefined number draws nothing";
  canvas.Draw([&](CDC* pDC, const DCodeDrawContext* c) {
    t->DrawDCode(pDC, &pos, n, c, 90, FALSE, FALSE);
  });
  EXPECT_NE(canvas.At(150, -100 + 80), 0u) << "turned a quarter: 200 high";
  EXPECT_EQ(canvas.At(150 + 80, -100), 0u) << "and 100 wide";
  EXPECT_EQ(canvas.At(0, 0), 0u);
  t->Release();
}

TEST(DCodeRaster, MacroMatchesTheApertureCoveringTheSameArea) {
  auto circle = Make([](CDCode& d) {
    d.SetMacro("c");
    d.MacroAddCircle(&kCanvasCentre, 1000, 1);
  });
  auto round = Make([](CDCode& d) { d.SetRound(1000); });
  auto bigger = Make([](CDCode& d) { d.SetRound(1200); });
  auto square = Make([](CDCode& d) { d.SetRect(1000, 1000, 0); });
  EXPECT_TRUE(circle->GetMacro()->IsSameByRaster(round.get()));
  EXPECT_FALSE(circle->GetMacro()->IsSameByRaster(bigger.get()));
  EXPECT_FALSE(circle->GetMacro()->IsSameByRaster(square.get()));
  // Within the tolerance the comparison goes by raster; without it, primitive by primitive.
  EXPECT_TRUE(circle->IsSame(round.get(), 50));
  EXPECT_FALSE(circle->IsSame(round.get(), 0));

  auto huge = Make([](CDCode& d) {
    d.SetMacro("huge");
    d.MacroAddCircle(&kCanvasCentre, 100000, 1);
  });
  auto hugeRound = Make([](CDCode& d) { d.SetRound(100000); });
  EXPECT_FALSE(huge->GetMacro()->IsSameByRaster(hugeRound.get())) << "over a million pixels";
}

// EndMacro with a tolerance stores a macro that is a plain shape in disguise as that shape.
TEST(DCodeRaster, EndMacroSwapsAPlainShapeInDisguise) {
  struct Case {
    const char* pszName;
    std::function<void(IDCodeManager*)> add;
    int nTolerance;
    int nShape;
  };
  const Case cases[] = {
      {"circle", [](IDCodeManager* t) { t->MacroAddCircle(&kCanvasCentre, 600, 1); }, 50, DCODE_ROUND},
      {"circle, no tolerance", [](IDCodeManager* t) { t->MacroAddCircle(&kCanvasCentre, 600, 1); }, 0,
       DCODE_MACRO},
      {"rect", [](IDCodeManager* t) { t->MacroAddRect(&kCanvasCentre, 800, 400, 0, 1); }, 50, DCODE_RECT},
      {"oblong", [](IDCodeManager* t) { t->MacroAddOblong(&kCanvasCentre, 800, 400, 0, 1); }, 50,
       DCODE_OBLONG},
      // A corner of 200 on 800 x 400 lies within the raster's seam of a plain rectangle.
      {"small corner", [](IDCodeManager* t) { t->MacroAddRoundRect(&kCanvasCentre, 800, 400, 200, 0, 1); },
       50, DCODE_RECT},
      {"round rect", [](IDCodeManager* t) { t->MacroAddRoundRect(&kCanvasCentre, 2000, 1200, 600, 0, 1); },
       50, DCODE_ROUNDRECT},
      {"two circles",
       [](IDCodeManager* t) {
         const POINT a{-300, 0}, b{300, 0};
         t->MacroAddCircle(&a, 400, 1);
         t->MacroAddCircle(&b, 400, 1);
       },
       50, DCODE_MACRO},
      {"ring",
       [](IDCodeManager* t) {
         t->MacroAddCircle(&kCanvasCentre, 800, 1);
         t->MacroAddCircle(&kCanvasCentre, 400, 0);
       },
       50, DCODE_MACRO},
      {"off centre",
       [](IDCodeManager* t) {
         const POINT p{200, 0};
         t->MacroAddCircle(&p, 600, 1);
       },
       50, DCODE_MACRO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    IDCodeManager* t = CreateIDCodeManager();
    t->BeginMacro("M");
    c.add(t);
    const int n = t->EndMacro(-1, c.nTolerance);
    ASSERT_EQ(n, 10);
    int nShape = -1;
    LONG w = 0, h = 0;
    t->GetDCodeInfo(n, &w, &h, &nShape, nullptr, nullptr, nullptr);
    EXPECT_EQ(nShape, c.nShape);
    t->Release();
  }
}
