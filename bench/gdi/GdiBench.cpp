// Scenes drawn on a 4000 x 4000 32-bit canvas by our engine and by Qt's raster QPainter with
// anti-aliasing off: round-ended lines of widths 1-20, thin lines, filled polygons of 4-64
// vertices, ellipses, short texts, axis-aligned fills and a full-canvas copy; each whole (/100)
// and its first hundredth (/1, for a quick run). Run by hand.
//   BM_CrossingStar_Gdi/<points>  one polygon of 4,000 to 64,000 points on a circle 2,000 pixels
//                                 wide, each joined to the one nearly opposite, so that every edge
//                                 crosses nearly every other: the order of a row's crossings
//                                 changes wholly from row to row. Four times the points should
//                                 cost about four times, not sixteen.
#include <gdi/Gdi.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

namespace {

// Times the same drawing work through a CDC on a DIB section and through QPainter on a QImage of
// equal size. TheScenes builds the random items once, on first use, from a fixed seed, and Share
// cuts the leading part that a benchmark's argument asks for, so both engines of a pair draw the
// same items in the same order. Pens, fill rules and extents are matched pair by pair, so a change
// on one side needs its counterpart on the other.
constexpr int kSize = 4000;

struct Line { int x0, y0, x1, y1, w; COLORREF c; };
struct Shape { std::vector<POINT> pts; COLORREF c; };
// r and b lie just past the box, so its width is r - l. The texts use only l, t and c and leave r
// and b at 0.
struct Box { int l, t, r, b; COLORREF c; };

struct Scenes {
  std::vector<Line> lines, thin;
  std::vector<Shape> polygons;
  std::vector<Box> ellipses, fills, texts;
  Scenes() {
    std::mt19937 rng(42);
    auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    auto col = [&] { return RGB(uni(0, 255), uni(0, 255), uni(0, 255)); };
    for (int i = 0; i < 200000; ++i) {
      const int x = uni(0, kSize - 1), y = uni(0, kSize - 1);
      lines.push_back({x, y, x + uni(-150, 150), y + uni(-150, 150), uni(1, 20), col()});
      thin.push_back({x, y, x + uni(-150, 150), y + uni(-150, 150), 1, col()});
    }
    for (int i = 0; i < 50000; ++i) {
      const int cx = uni(0, kSize - 1), cy = uni(0, kSize - 1), n = uni(4, 64), r = uni(5, 60);
      Shape s{{}, col()};
      for (int k = 0; k < n; ++k) {
        // Odd corners lie at the full radius and even ones at half of it, which makes a star: r =
        // 40 gives 20, 40, 20, 40 and so on.
        const double a = 2 * M_PI * k / n, rr = r * (0.5 + 0.5 * (k % 2));
        s.pts.push_back(POINT{LONG(cx + rr * std::cos(a)), LONG(cy + rr * std::sin(a))});
      }
      polygons.push_back(std::move(s));
      const int ex = uni(0, kSize - 1), ey = uni(0, kSize - 1);
      ellipses.push_back({ex, ey, ex + uni(4, 100), ey + uni(4, 100), col()});
      const int fx = uni(0, kSize - 1), fy = uni(0, kSize - 1);
      fills.push_back({fx, fy, fx + uni(4, 120), fy + uni(4, 120), col()});
    }
    for (int i = 0; i < 20000; ++i) texts.push_back({uni(0, kSize - 100), uni(0, kSize - 20), 0, 0, col()});
  }
};

const Scenes& TheScenes() {
  static Scenes s;
  return s;
}

/// The first state.range(0) per cent of the items.
template <typename T>
std::span<const T> Share(const benchmark::State& state, const std::vector<T>& items) {
  // Multiplying first keeps small shares: 50,000 * 1 / 100 = 500. The argument must lie in 0 to
  // 100, because first() may not take more than the span holds.
  return std::span<const T>(items).first(items.size() * static_cast<size_t>(state.range(0)) / 100);
}

/// The rows of the canvas a copy takes, as a share of them.
int ShareOfRows(const benchmark::State& state) {
  return kSize * static_cast<int>(state.range(0)) / 100;
}

struct GdiCanvas {
  HBITMAP bmp = nullptr;
  CDC dc;
  GdiCanvas() {
    BITMAPINFO bmi{};
    // The negative height makes the bitmap top-down, with row 0 first in memory as in a QImage.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc.AttachSurface(bmp);
  }
  ~GdiCanvas() {
    dc.DeleteDC();
    DeleteObject(bmp);
  }
};

QColor Q(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void GdiLines(benchmark::State& state, std::span<const Line> lines) {
  GdiCanvas cv;
  for (auto _ : state) {
    for (const Line& l : lines) {
      CPen pen(PS_SOLID, l.w, l.c);
      CPen* old = cv.dc.SelectObject(&pen);
      cv.dc.MoveTo(l.x0, l.y0);
      cv.dc.LineTo(l.x1, l.y1);
      // The old pen goes back before this one is destroyed at the end of the loop body, or the DC
      // would keep a deleted pen.
      cv.dc.SelectObject(old);
    }
  }
}

void QtLines(benchmark::State& state, std::span<const Line> lines) {
  QImage img(kSize, kSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Line& l : lines) {
      // Round caps match the ends that GDI gives a wide PS_SOLID pen. The pen is made anew for
      // each line, as on the GDI side.
      p.setPen(QPen(Q(l.c), l.w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(l.x0, l.y0, l.x1, l.y1);
    }
  }
}

void BM_WideLines_Gdi(benchmark::State& s) { GdiLines(s, Share(s, TheScenes().lines)); }
void BM_WideLines_Qt(benchmark::State& s) { QtLines(s, Share(s, TheScenes().lines)); }
void BM_ThinLines_Gdi(benchmark::State& s) { GdiLines(s, Share(s, TheScenes().thin)); }
void BM_ThinLines_Qt(benchmark::State& s) { QtLines(s, Share(s, TheScenes().thin)); }

void BM_Polygons_Gdi(benchmark::State& state) {
  GdiCanvas cv;
  cv.dc.SelectStockObject(NULL_PEN);
  for (auto _ : state)
    for (const Shape& s : Share(state, TheScenes().polygons)) {
      CBrush br(s.c);
      CBrush* old = cv.dc.SelectObject(&br);
      cv.dc.Polygon(s.pts.data(), int(s.pts.size()));
      cv.dc.SelectObject(old);
    }
}

void BM_CrossingStar_Gdi(benchmark::State& state) {
  const int nPoints = static_cast<int>(state.range(0));
  // Just under half the circle: 1,999 for 4,000 points. The path visits every point once only if
  // step and count share no factor, as with multiples of 4; 4,002 points would give a step of
  // 2,000 and two rounds over the same 2,001 points.
  const int nStep = (nPoints - 1) / 2;
  std::vector<POINT> pts;
  for (int k = 0; k < nPoints; ++k) {
    // At 64,000 points the product reaches 63,999 * 31,999 = 2,047,904,001, close to the int
    // limit, so larger counts need the long long. The remainder keeps the angle below one full
    // turn.
    const double a = 2 * M_PI * static_cast<double>(static_cast<long long>(k) * nStep % nPoints) / nPoints;
    pts.push_back(POINT{LONG(kSize / 2 + 1000 * std::cos(a)), LONG(kSize / 2 + 1000 * std::sin(a))});
  }
  GdiCanvas cv;
  cv.dc.SelectStockObject(NULL_PEN);
  CBrush br(RGB(40, 90, 200));
  CBrush* old = cv.dc.SelectObject(&br);
  for (auto _ : state) cv.dc.Polygon(pts.data(), nPoints);
  cv.dc.SelectObject(old);
}

void BM_Polygons_Qt(benchmark::State& state) {
  QImage img(kSize, kSize, QImage::Format_RGB32);
  const std::span<const Shape> shapes = Share(state, TheScenes().polygons);
  // Converted before the timing starts, because the GDI side passes its POINT arrays as they are.
  // polys[i] takes its colour from shapes[i].
  std::vector<QPolygon> polys;
  for (const Shape& s : shapes) {
    QPolygon q;
    for (const POINT& p : s.pts) q << QPoint(p.x, p.y);
    polys.push_back(q);
  }
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < polys.size(); ++i) {
      p.setBrush(Q(shapes[i].c));
      p.drawPolygon(polys[i], Qt::OddEvenFill);
    }
  }
}

void BM_Ellipses_Gdi(benchmark::State& state) {
  GdiCanvas cv;
  for (auto _ : state)
    for (const Box& b : Share(state, TheScenes().ellipses)) {
      CBrush br(b.c);
      CBrush* old = cv.dc.SelectObject(&br);
      // No pen is selected, so the DC's initial pen draws the outline; in GDI that is a thin black
      // one, which the Qt version sets explicitly.
      cv.dc.Ellipse(b.l, b.t, b.r, b.b);
      cv.dc.SelectObject(old);
    }
}

void BM_Ellipses_Qt(benchmark::State& state) {
  QImage img(kSize, kSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    for (const Box& b : Share(state, TheScenes().ellipses)) {
      p.setBrush(Q(b.c));
      // Ellipse leaves out the right and bottom edges, while a one-pixel Qt outline reaches one
      // pixel past the width. For l = 10 and r = 30 the width passed is 19, and both cover columns
      // 10 to 29.
      p.drawEllipse(QRect(b.l, b.t, b.r - b.l - 1, b.b - b.t - 1));
    }
  }
}

void BM_Fills_Gdi(benchmark::State& state) {
  GdiCanvas cv;
  for (auto _ : state)
    for (const Box& b : Share(state, TheScenes().fills)) cv.dc.FillSolidRect(b.l, b.t, b.r - b.l, b.b - b.t, b.c);
}

void BM_Fills_Qt(benchmark::State& state) {
  QImage img(kSize, kSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&img);
    for (const Box& b : Share(state, TheScenes().fills)) p.fillRect(QRect(b.l, b.t, b.r - b.l, b.b - b.t), Q(b.c));
  }
}

void BM_Texts_Gdi(benchmark::State& state) {
  GdiCanvas cv;
  CFont font;
  // A negative height asks for the character size without internal leading, here 12 pixels, which
  // corresponds to setPixelSize(12) in Qt.
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  cv.dc.SelectObject(&font);
  cv.dc.SetBkMode(TRANSPARENT);
  for (auto _ : state)
    for (const Box& b : Share(state, TheScenes().texts)) {
      cv.dc.SetTextColor(b.c);
      cv.dc.TextOut(b.l, b.t, "Net 1234", 8);
    }
}

void BM_Texts_Qt(benchmark::State& state) {
  QImage img(kSize, kSize, QImage::Format_RGB32);
  QFont font("Liberation Sans");
  font.setPixelSize(12);
  font.setStyleStrategy(QFont::NoAntialias);
  for (auto _ : state) {
    QPainter p(&img);
    p.setFont(font);
    for (const Box& b : Share(state, TheScenes().texts)) {
      p.setPen(Q(b.c));
      // TextOut puts the top of the text at y, drawText the baseline. The 11 is about the ascent
      // of this 12-pixel font, so both land on nearly the same rows.
      p.drawText(b.l, b.t + 11, QStringLiteral("Net 1234"));
    }
  }
}

void BM_BitBlt_Gdi(benchmark::State& state) {
  GdiCanvas a, b;
  for (auto _ : state) a.dc.BitBlt(0, 0, kSize, ShareOfRows(state), &b.dc, 0, 0, SRCCOPY);
}

void BM_BitBlt_Qt(benchmark::State& state) {
  // The source is only as tall as the share, 40 rows for an argument of 1, so drawing it whole
  // copies as much as the BitBlt above.
  QImage a(kSize, kSize, QImage::Format_RGB32), b(kSize, ShareOfRows(state), QImage::Format_RGB32);
  b.fill(Qt::red);
  for (auto _ : state) {
    QPainter p(&a);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, b);
  }
}

}  // namespace

BENCHMARK(BM_WideLines_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideLines_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinLines_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinLines_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polygons_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
// The argument is a number of points here, not a percentage; keep it a multiple of 4 for the step.
BENCHMARK(BM_CrossingStar_Gdi)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polygons_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ellipses_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ellipses_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fills_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fills_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitBlt_Gdi)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitBlt_Qt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The 0 keeps a value the user has already set. This must precede QGuiApplication, which picks
  // its platform plugin when constructed; offscreen needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
