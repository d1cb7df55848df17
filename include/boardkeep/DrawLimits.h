// The largest lengths of the drawing engine's settings, in board units: a pen wider than an inch
// covers the view at any zoom, and a grid step of a hundred inches is beyond any board.
#pragma once

constexpr int DRAW_MAX_LINE_WIDTH = 100000;
constexpr int DRAW_MAX_GRID_STEP = 10000000;
constexpr int DRAW_MAX_SIGN_SIZE = 100000;
