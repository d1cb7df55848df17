// The image codes the plot readers give apertures, and the aperture that stands in for a
// missing one.
#pragma once

constexpr int kFirstImageCode = 10;
constexpr int kHighestImageCode = 99999;
/// The diameter of the circle defined for an aperture a file uses without defining it.
constexpr double kSubstituteMil = 5.0;
