// The icon carrier's pictures, drawn from a few shapes at any size, and the icon files that
// hold them.
#include "icons/EmblemIcons.h"

#include <cmath>

namespace {

// Describes both pictures as functions from a point in the unit square to a colour, so every size
// is sampled from the same shapes. IconFile renders each listed size through IconPixels, has
// IconImage turn it into a bitmap with its mask, and joins the results behind a directory. Put16
// and Put32 write all numbers low byte first.
constexpr DWORD kBack = 0x00E8EEF4;
constexpr DWORD kFrame = 0x00204080;
constexpr DWORD kPage = 0x00FFFFFF;
constexpr DWORD kFold = 0x00C8D0D8;
constexpr DWORD kBoard = 0x00207840;
constexpr DWORD kCopper = 0x00E0B040;
constexpr DWORD kProbe = 0x00D02020;

// The viewer document: a page with a folded corner holding a board with pads and a probe.
DWORD DocumentPixel(double u, double v) {
  const double fold = 0.28;
  if (u < 0.14 || u > 0.86 || v < 0.04 || v > 0.96) return kBack;
  // The cut corner: the page ends at u = 0.58 on its top edge (v = 0.04) and reaches 0.86 at v =
  // 0.32. A strip 0.02 wide beyond that diagonal is frame, the rest background.
  if (u > 0.86 - fold + (v - 0.04)) return u - (0.86 - fold) < 0.02 + (v - 0.04) ? kFrame : kBack;
  // The points beyond the diagonal have already returned, so this square yields only the triangle
  // below it.
  if (u > 0.86 - fold && v < 0.04 + fold) return kFold;
  if (u < 0.17 || u > 0.83 || v < 0.07 || v > 0.93) return kFrame;
  if (u > 0.22 && u < 0.78 && v > 0.40 && v < 0.86) {
    // The board is divided into 4 by 4 cells (0.56 / 0.14 and 0.46 / 0.115); cu and cv run from 0
    // to 1 inside each, giving one pad per cell. The probe is tested first and so covers the pads.
    const double cu = std::fmod((u - 0.22) / 0.14, 1.0);
    const double cv = std::fmod((v - 0.40) / 0.115, 1.0);
    if (std::hypot(u - 0.64, v - 0.52) < 0.05) return kProbe;
    if (std::hypot(cu - 0.5, cv - 0.5) < 0.28) return kCopper;
    return kBoard;
  }
  return kPage;
}

// The program: a blue tile with a white V.
DWORD ProgramPixel(double u, double v) {
  // Distance from an inner square of half width 0.32; the limit of 0.14 rounds the corners and
  // puts the edges 0.46 from the centre.
  if (std::hypot(std::fmax(std::fabs(u - 0.5) - 0.32, 0.0), std::fmax(std::fabs(v - 0.5) - 0.32, 0.0)) > 0.14)
    return kBack;
  // Both lines meet at u = 0.5, v = 0.78. At v = 0.22 they are 0.56 * 0.45 = 0.252 away from the
  // middle.
  const double left = std::fabs((u - 0.5) + (v - 0.78) * 0.45);
  const double right = std::fabs((u - 0.5) - (v - 0.78) * 0.45);
  if (v > 0.22 && v < 0.80 && (left < 0.07 || right < 0.07)) return kPage;
  return kFrame;
}

void Put16(std::vector<BYTE>& out, unsigned n) {
  out.push_back(static_cast<BYTE>(n & 0xFF));
  out.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
}

void Put32(std::vector<BYTE>& out, unsigned n) {
  Put16(out, n & 0xFFFF);
  Put16(out, n >> 16);
}

// One image of an icon file: a device-independent bitmap of twice the height (colour rows
// bottom up, then the AND mask, all clear), each row padded to four bytes.
std::vector<BYTE> IconImage(const std::vector<DWORD>& pixels, int nSize, int nDepth) {
  std::vector<BYTE> out;
  Put32(out, 40);
  Put32(out, static_cast<unsigned>(nSize));
  Put32(out, static_cast<unsigned>(nSize * 2));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(nDepth));
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  const int nBytes = nDepth / 8;
  const int nStride = (nSize * nBytes + 3) & ~3;
  for (int y = nSize - 1; y >= 0; --y) {
    const size_t nStart = out.size();
    for (int x = 0; x < nSize; ++x) {
      const DWORD c = pixels[static_cast<size_t>(y * nSize + x)];
      out.insert(out.end(), {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16)});
      if (nBytes == 4) out.push_back(0xFF);
    }
    out.resize(nStart + static_cast<size_t>(nStride), 0);
  }
  // The mask has one bit per pixel in rows of whole 32-bit words: 48 pixels take 8 bytes.
  const int nMaskStride = ((nSize + 31) / 32) * 4;
  out.resize(out.size() + static_cast<size_t>(nMaskStride * nSize), 0);
  return out;
}

}  // namespace

std::vector<DWORD> IconPixels(UINT nGroup, int nSize) {
  std::vector<DWORD> pixels(static_cast<size_t>(nSize * nSize));
  for (int y = 0; y < nSize; ++y) {
    for (int x = 0; x < nSize; ++x) {
      // Samples at the pixel's centre: at 16 pixels u runs from 0.03125 to 0.96875.
      const double u = (x + 0.5) / nSize;
      const double v = (y + 0.5) / nSize;
      pixels[static_cast<size_t>(y * nSize + x)] =
          nGroup == IDI_VIEWER_DOCUMENT ? DocumentPixel(u, v) : ProgramPixel(u, v);
    }
  }
  return pixels;
}

std::vector<BYTE> IconFile(UINT nGroup) {
  constexpr int nCount = static_cast<int>(std::size(kIconSizes));
  std::vector<std::vector<BYTE>> images;
  for (int i = 0; i < nCount; ++i)
    images.push_back(IconImage(IconPixels(nGroup, kIconSizes[i]), kIconSizes[i], kIconDepths[i]));
  std::vector<BYTE> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, nCount);
  // The images follow the 6-byte header and five 16-byte entries, so the first starts at 86.
  unsigned nOffset = 6 + 16 * nCount;
  for (int i = 0; i < nCount; ++i) {
    out.push_back(static_cast<BYTE>(kIconSizes[i] & 0xFF));
    out.push_back(static_cast<BYTE>(kIconSizes[i] & 0xFF));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(kIconDepths[i]));
    Put32(out, static_cast<unsigned>(images[static_cast<size_t>(i)].size()));
    Put32(out, nOffset);
    nOffset += static_cast<unsigned>(images[static_cast<size_t>(i)].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}
