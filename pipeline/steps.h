// The steps of a calculation, one for each run of a dialogue that the description stands for:
// segdata and segcurve for a segment, joincurve for a connection, netcurve for the pipeline. Each
// step goes through the dialogue's steps in the dialogue's order, by the same functions of the
// calculation library (its checks, conversions, files and stops) and of the model, and lists the
// answers the dialogue takes as it goes, so that what a step did can be replayed by typing those
// answers. Each writes its file (into the folder's write batch, put in place when the calculation
// is done) with the signals that end a run held back (held_signals.h), and reads with them let
// through.
//
// A step ends as its dialogue ends: by returning after its file is written, by throwing
// ending::Stop for one of the dialogue's stops, or numbers::Fault for a fault of the fatal
// error report; and by throwing MissingAnswer where the dialogue would ask for something that
// the description does not give. The answers taken up to then stay in the list.
#pragma once

#include <string>
#include <vector>

#include "calculation/netcurve.h"
#include "datafiles/curve.h"
#include "datafiles/segment_data.h"
#include "description.h"
#include "folder.h"
#include "hydraulics/pipeline_assembly.h"

namespace pipeline {

// The answers of one dialogue run, one a line as typed ("" is a bare Enter).
using Answers = std::vector<std::string>;

// A question of the dialogue that the description gives no answer for.
struct MissingAnswer {
  std::string why;
};

// The segment data that segdata makes of the segment's answers, before it is written (lengths and
// diameters in m, pressures in Pa); each answer is appended to `answers` when it is given, in the
// order the dialogue asks. A fault comes where the dialogue's would.
datafiles::SegmentData typedSegmentData(const Segment& segment, Answers* answers = nullptr);

// segdata for the segment: writes "trub<N>.bas". `notes` receives what segdata notes on standard
// error (a loss coefficient below 0); the values that segcurve would refuse never get here, the
// description's reader refuses them.
void enterSegmentData(const Segment& segment, Folder& folder, Answers& answers,
                      std::vector<std::string>& notes);

// segcurve for the segment with its liquid: reads "trub<k>.bas" back, writes "HPOT<k>.BAS".
// `notes` receives what segcurve notes on standard error (a viscosity that no liquid has).
void computeSegmentCurve(const Segment& segment, Folder& folder, Answers& answers,
                         std::vector<std::string>& notes);

// joincurve for the connection: reads "HPOT<n>.BAS" of each pipe, writes "SOED<m>.BAS", or
// "HPOT<k>.BAS" ("APP.BAS") for a connection saved as a segment. `notes` receives what the user
// should know although the step went through (a bound given where the dialogue does not ask), and
// what joincurve notes: the rows of a series beyond an upstream pipe's curve, the rise that a
// connection saved as a segment does not keep.
void combineConnection(const Connection& connection, Folder& folder, Answers& answers,
                       std::vector<std::string>& notes);

// What netcurve made of the pipeline: its curve as written in "HPTSUM.BAS", the sections as it
// loaded them, and the rows of the curve beyond a section's curve (left 0).
struct LaidPipeline {
  datafiles::Curve curve;
  hydraulics::Sections sections;
  std::vector<calculation::RowsBeyond> beyond;
};

// netcurve for the pipeline: reads "SOED1.BAS" ... "SOED<sections>.BAS", writes "HPTSUM.BAS" and
// returns what it laid out. `notes` receives what netcurve notes on standard error (the rows
// beyond a section's curve).
LaidPipeline layPipeline(const Pipeline& pipeline, Folder& folder, Answers& answers,
                         std::vector<std::string>& notes);

}  // namespace pipeline
