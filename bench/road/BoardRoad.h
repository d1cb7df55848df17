// The whole road of a generated PADS board, stage by stage, its files written into one folder:
// the road benchmark times it, and a test holds the files of a small board to their digests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

/// Runs one stage of the road by its name; FALSE when the stage reports a failure.
using RoadStage = std::function<bool(const char* pszName, const std::function<bool()>& stage)>;
/// Takes a line about the board (its size and file, the counts after the probe assignment).
using RoadNote = std::function<void(const std::string& sLine)>;

/// Writes a PADS board of nComponents components into the folder and takes it through the road;
/// TRUE when every stage succeeded.
bool RunBoardRoad(long nComponents, const std::filesystem::path& dir, const RoadStage& stage, const RoadNote& note);
