// CHersheyFont: one Hershey stroke font read from its ".jhf" text form, the public-domain source
// of the stroke fonts that ship in the setting folder.
#pragma once

#include <string>
#include <vector>

class CHersheyFont {
public:
  /// One ".jhf" coordinate pair; the pen-up mark " R" has m_bPenUp set.
  struct Vertex {
    int x = 0;
    int y = 0;
    bool m_bPenUp = false;
  };

  /// One glyph: its left and right bearings and the vertices in Hershey units (y grows down).
  struct Glyph {
    int m_nLeft = 0;
    int m_nRight = 0;
    std::vector<Vertex> m_vertices;
  };

  /// Reads the file; on failure returns false and fills `sError` with the line and the reason.
  bool Read(const std::string& sPath, std::string& sError);

  /// The glyphs in file order (the printable ASCII codes from 32 upward).
  const std::vector<Glyph>& GetGlyphs() const { return m_glyphs; }

private:
  std::vector<Glyph> m_glyphs;
};
