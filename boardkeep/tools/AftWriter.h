// CAftWriter: turns a Hershey font into the ".aft" stroke-font file the data model reads from
// the setting folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CHersheyFont;

class CAftWriter {
public:
  /// Font units per Hershey unit: glyphs keep their shape when scaled down to small heights.
  static constexpr int kScale = 100;
  /// The Hershey grid puts the baseline at y = 9 and the descender line at y = 16; glyphs are
  /// written with the descender line at 0, y growing up, as the ".aft" fonts stand.
  static constexpr int kDescenderLine = 16;
  /// Code of the first glyph of a ".jhf" file (the space); codes below it stay empty.
  static constexpr int kFirstCode = 32;

  /// Builds the file image of `font` under the name `sName`.
  void Build(const CHersheyFont& font, const std::string& sName);

  /// Writes the image to a temporary file beside `sPath` and renames it into place, so a failed
  /// run never leaves a half font. Returns false with a reason in `sError`.
  bool Save(const std::string& sPath, std::string& sError) const;

  /// The bytes built so far.
  const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }

private:
  void PutInt(std::int32_t n);
  void PutString(const std::string& s);

  std::vector<std::uint8_t> m_bytes;
};
