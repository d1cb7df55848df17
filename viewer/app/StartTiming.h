// The start-up timing of the viewer: when the environment variable VEXA_VIEWER_TIMING is set,
// the first complete picture of a loaded board writes one line to standard error with the
// milliseconds of each stage of the start:
//   viewer-timing: start=<ms> frame=<ms> read=<ms> prepare=<ms> paint=<ms> total=<ms> cpu=<ms>
// start: from the program's load to InitInstance; frame: the frame, view and panes until the
// document's reading begins; read: the header and the board; prepare: empty layers dropped and
// map targets checked; paint: until the first complete picture; cpu: the processor time of all
// the program's threads until then.
#pragma once

namespace StartTiming {

enum Stage { INIT_INSTANCE, READ_BEGIN, READ_END, PREPARED };

/// Notes the moment a stage is reached.
void Mark(Stage stage);
/// Called after each complete picture: the first one after a prepared board writes the line.
void PictureDone();

}  // namespace StartTiming
