// The four dialogues' steps on the answers of a description.
#include "steps.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <variant>

#include "calculation/joincurve.h"
#include "calculation/netcurve.h"
#include "calculation/segcurve.h"
#include "calculation/segdata.h"
#include "calculation/stops.h"
#include "held_signals.h"
#include "hydraulics/converging.h"
#include "hydraulics/diverging.h"
#include "hydraulics/parallel.h"
#include "hydraulics/pipeline_assembly.h"
#include "hydraulics/series.h"
#include "numbers/fault.h"
#include "sites.h"

namespace pipeline {

namespace {

// An answer stored into a real variable, as Console::inputReal stores it.
float real(const Number& n) { return numbers::toReal(n.value); }
// An answer stored into a 16-bit whole number, as Console::inputInt stores it.
std::int16_t whole(const Number& n) { return numbers::toInt(n.value); }

// A count that the description implies (pipes, resistances), typed as a plain integer.
std::string count(std::size_t n) { return std::to_string(n); }

// A head as a person reads it in a message: six significant digits ("18.1529", "0.00440138").
std::string plain(float value) {
  char buffer[32];
  // The longest result of "%.6g", such as "-1.17549e-38", has 12 characters, so 32 bytes hold any
  // float without cutting it.
  std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
  return buffer;
}

// The head bound of a parallel or diverging connection: the one the curves give, or, where the
// dialogue asks for it by hand, the description's bound (answered), else MissingAnswer.
float headBound(const Connection& connection, float Hmin, Answers& answers,
                std::vector<std::string>& notes) {
  // Hmin = 18.1529 is returned as it is and adds no answer, even where the connection has a bound.
  // A value as close to zero as 0.005 goes on to the description's bound.
  if (!hydraulics::needsManualBound(Hmin)) {
    // The unused bound goes into the notes and not into the answers: joincurve does not ask for
    // it, and one line too many would shift every later reply of a replay.
    if (connection.bound)
      notes.push_back("'bound' (line " + std::to_string(connection.bound->line) +
                      ") is not used: the curves give the head bound Hmin = " + plain(Hmin) +
                      ", which joincurve takes without asking");
    return Hmin;
  }
  if (!connection.bound)
    throw MissingAnswer{"the curves give the head bound Hmin = " + plain(Hmin) +
                        ", too close to zero for a grid (|Hmin| <= 0.01), so joincurve asks for "
                        "the bound by hand: give it as 'bound' in the connection"};
  answers.push_back(connection.bound->text);
  return real(*connection.bound);
}

}  // namespace

// With a null `answers` the same conversions run and can raise the same faults, but nothing is
// recorded.
datafiles::SegmentData typedSegmentData(const Segment& segment, Answers* answers) {
  const auto answer = [answers](const std::string& text) {
    if (answers != nullptr) answers->push_back(text);
  };
  datafiles::SegmentData data;
  // Both texts are recorded before either is converted, so a fault in converting the first still
  // leaves both in the list. The pressures below go the same way.
  answer(segment.z1.text);
  answer(segment.z2.text);
  data.Z1 = real(segment.z1);
  data.Z2 = real(segment.z2);
  answer(segment.p1.text);
  answer(segment.p2.text);
  data.P1 = real(segment.p1);
  data.P2 = real(segment.p2);
  // Converts in place, so it must run once, after both pressures are stored; a second call would
  // scale them again.
  calculation::pressuresInPascals(data);

  answer(count(segment.pipes.size()));
  data.Ntr = numbers::toInt(static_cast<long double>(segment.pipes.size()));
  // The data's arrays count from 1 and the description's from 0: pipe i = 1 is read from pipes[0]
  // and stored in L(1), d(1) and Delta(1).
  for (int i = 1; i <= data.Ntr; ++i) {
    const Pipe& pipe = segment.pipes[static_cast<std::size_t>(i - 1)];
    answer(pipe.length.text);
    answer(pipe.diameter.text);
    answer(pipe.roughness.text);
    data.L(i) = real(pipe.length);
    data.d(i) = real(pipe.diameter);
    data.Delta(i) = real(pipe.roughness);
  }
  // Runs once all pipes are stored. The resistances are not filled in yet, so their diameters are
  // converted one by one below.
  calculation::pipesInMetres(data);

  answer(count(segment.resistances.size()));
  data.M = calculation::resistancesAsked(
      numbers::toInt(static_cast<long double>(segment.resistances.size())));
  for (int j = 1; j <= data.M; ++j) {
    const Resistance& r = segment.resistances[static_cast<std::size_t>(j - 1)];
    answer(r.zeta.text);
    answer(r.diameter.text);
    data.zeta(j) = real(r.zeta);
    data.dz(j) = calculation::metres(real(r.diameter));
  }

  // The segment number is the last answer, so a stop over it comes after all the other data have
  // been taken.
  answer(segment.number.text);
  data.N = whole(segment.number);
  data.header = calculation::segmentHeader();
  return data;
}

void enterSegmentData(const Segment& segment, Folder& folder, Answers& answers,
                      std::vector<std::string>& notes) {
  const numbers::At at(site::kSegmentData);
  const datafiles::SegmentData data = typedSegmentData(segment, &answers);
  // The notes are gathered before the number is checked, so a segment that is then refused still
  // reports its negative coefficients.
  for (int j = 1; j <= data.M; ++j)
    if (auto note = calculation::lossCoefficientNote(data.zeta(j)))
      notes.push_back("resistance " + std::to_string(j) + ": " + std::move(*note));
  if (const auto stop = calculation::segmentNumberStop(data.N)) throw *stop;
  // Constructed after the checks and destroyed on leaving the function, also by a throw, so the
  // ending signals wait only while the file is being written.
  const HeldSignals held;
  calculation::saveSegmentData(data, folder);
}

void computeSegmentCurve(const Segment& segment, Folder& folder, Answers& answers,
                         std::vector<std::string>& notes) {
  const numbers::At at(site::kSegmentCurve);
  const Liquid& liquid = segment.liquid;
  calculation::LoadedSegment run;
  answers.push_back(liquid.density.text);
  answers.push_back(liquid.viscosity.text);
  answers.push_back(liquid.largestFlow.text);
  run.maxFlow = real(liquid.largestFlow);
  const float density = real(liquid.density);
  const float viscosity = real(liquid.viscosity);
  if (auto note = calculation::densityNote(density)) notes.push_back(std::move(*note));
  if (auto note = calculation::viscosityNote(viscosity)) notes.push_back(std::move(*note));
  if (auto note = calculation::largestFlowNote(run.maxFlow)) notes.push_back(std::move(*note));
  run.fluid = calculation::liquid(density, viscosity);

  answers.push_back(segment.number.text);
  answers.push_back(liquid.bundle.text);
  run.Notrez = whole(segment.number);
  run.bundle = whole(liquid.bundle);
  // Checks the number asked for before any file is read; the number stored inside the file can be
  // compared only after loading, below.
  if (const auto stop = calculation::noSegmentDataStop(run.Notrez)) throw *stop;

  // The segment as segcurve loads it: read back from its file, each value as the file holds it.
  run.data = calculation::loadSegment(run.Notrez, folder);
  if (const auto stop = calculation::otherSegmentStop(run.data.N, run.Notrez)) throw *stop;

  // The curve is computed before the signals are held, so a signal can still end the run during
  // the calculation.
  const datafiles::Curve curve = calculation::curveOfSegment(run);
  const HeldSignals held;
  calculation::saveSegmentCurve(curve, run.Notrez, folder);
  // The closing bare Enter is added only after the save; a save that throws leaves it out of the
  // list.
  answers.push_back("");
}

void combineConnection(const Connection& connection, Folder& folder, Answers& answers,
                       std::vector<std::string>& notes) {
  const numbers::At at(site::kConnection);
  const std::int16_t Nt = numbers::toInt(static_cast<long double>(connection.pipes.size()));
  answers.push_back(count(connection.pipes.size()));
  // Unused places stay 0: pipes 5 and 7 give {5, 7, 0, 0}. The size check keeps a longer list from
  // writing past the fourth place.
  std::array<std::int16_t, 4> Ntrub{};
  for (std::size_t k = 0; k < connection.pipes.size() && k < Ntrub.size(); ++k) {
    answers.push_back(connection.pipes[k].text);
    Ntrub[k] = whole(connection.pipes[k]);
  }

  // The pipes as joincurve loads them, one after another from their curve files; the last one
  // loaded decides Nint for all of them.
  hydraulics::Pipes pipes;
  const int loaded = calculation::pipesLoaded(Nt);
  for (int k = 1; k <= loaded; ++k) {
    const std::int16_t n = Ntrub[static_cast<std::size_t>(k - 1)];
    // Each number is checked just before its own file is read, so a failure to load pipe 1 ends
    // the step before a bad number of pipe 2 is noticed.
    if (const auto stop = calculation::pipeNumberStop(k, n)) throw *stop;
    pipes[static_cast<std::size_t>(k - 1)] = calculation::loadPipe(n, folder);
  }
  // With three pipes loaded this is pipes[2].Nint. At least one pipe must be loaded, or the index
  // would wrap round.
  const std::int16_t Nint = pipes[static_cast<std::size_t>(loaded - 1)].Nint;

  // A single pipe goes to the series pass-through without the menu of connection types.
  const std::int16_t Tsoed = Nt == 1 ? 0 : static_cast<std::int16_t>(connection.type);
  if (Nt != 1) answers.push_back(std::to_string(Tsoed));
  hydraulics::ConnectionOutcome outcome;
  // Stays 0 for series and converging connections, and is passed on as such if one of them stops.
  float bound = 0;
  switch (connection.type) {
    case ConnectionType::kSeries:
      outcome = hydraulics::connectSeries(pipes, Nt, Nint);
      break;
    case ConnectionType::kParallel:
      // headBound() may record an answer here, which puts the bound after the connection type and
      // before the save answers, in the order of the questions.
      bound = headBound(connection, hydraulics::parallelBound(pipes, Nt, Nint), answers, notes);
      outcome = hydraulics::connectParallel(pipes, Nt, Nint, bound);
      break;
    case ConnectionType::kDiverging:
      bound = headBound(connection, hydraulics::divergingBound(pipes, Nt, Nint), answers, notes);
      outcome = hydraulics::connectDiverging(pipes, Nt, Nint, bound);
      break;
    case ConnectionType::kConverging:
      outcome = hydraulics::connectConverging(pipes, Nt, Nint,
                                              hydraulics::convergingRange(pipes, Nt, Nint));
      break;
  }
  // The outcome holds either a stop or a curve. Testing for the stop first makes the std::get
  // below valid, and a stopped connection records no save answers.
  if (const auto* stop = std::get_if<hydraulics::ConnectionStop>(&outcome))
    throw calculation::connectionStop(*stop, bound);
  const datafiles::Curve& curve = std::get<datafiles::Curve>(outcome);
  for (std::string& note : calculation::seriesNotes(pipes, Nt, Nint, Tsoed, Ntrub))
    notes.push_back(std::move(note));
  if (auto note = calculation::parallelRiseNote(pipes, Tsoed)) notes.push_back(std::move(*note));

  const Save& save = connection.save;
  // Here each answer is converted before the next is recorded, so a fault in the status leaves the
  // number out of the list.
  answers.push_back(save.status.text);
  const std::int16_t status = whole(save.status);
  answers.push_back(save.number.text);
  const std::int16_t number = whole(save.number);
  // Status 0 saves a section, whose number is checked first; any other status saves a segment and
  // is itself passed to the save.
  if (status == 0) {
    if (const auto stop = calculation::sectionNumberStop(number)) throw *stop;
    const HeldSignals held;
    calculation::saveAsSection(curve, number, Tsoed, folder);
  } else {
    const HeldSignals held;
    calculation::saveAsSegment(curve, status, number, folder);
    // Comes after the save, so the note about the lost rise appears only when the segment was
    // written.
    if (auto note = calculation::lostRiseNote(pipes, Nt, Tsoed, number))
      notes.push_back(std::move(*note));
  }
  answers.push_back("");
}

LaidPipeline layPipeline(const Pipeline& pipeline, Folder& folder, Answers& answers,
                         std::vector<std::string>& notes) {
  const numbers::At at(site::kPipelineCurve);
  answers.push_back(pipeline.sections.text);
  // The type is only recorded for the replay; nothing below computes with it.
  answers.push_back(pipeline.type.text);
  answers.push_back(pipeline.za.text);
  answers.push_back(pipeline.zb.text);
  const std::int16_t Nuch = whole(pipeline.sections);
  const float Za = real(pipeline.za);
  const float Zb = real(pipeline.zb);

  // The sections as netcurve loads them; the last file read decides Nint.
  LaidPipeline laid;
  std::int16_t Nint = 0;
  const int loaded = calculation::sectionsLoaded(Nuch);
  for (int k = 1; k <= loaded; ++k) {
    // A reference into the result, so the loaded sections are returned along with the curve made
    // from them.
    datafiles::Curve& section = laid.sections[static_cast<std::size_t>(k - 1)];
    section = calculation::loadSection(k, folder);
    Nint = section.Nint;
  }
  // The count is checked after the loading, so a section that cannot be loaded ends the step
  // before an unacceptable count does.
  if (const auto stop = calculation::sectionCountStop(Nuch)) throw *stop;

  laid.curve = hydraulics::assemblePipeline(laid.sections, Nuch, Nint, Za, Zb);
  for (std::string& note : calculation::sectionsWithoutHeadLoss(laid.sections, Nuch, Nint))
    notes.push_back(std::move(note));
  // Needs the assembled curve as well as the sections. The rows are kept in the result for the
  // caller and also told as notes.
  laid.beyond = calculation::rowsBeyondSections(laid.sections, Nuch, Nint, laid.curve);
  for (const calculation::RowsBeyond& beyond : laid.beyond)
    notes.push_back(calculation::rowsBeyondNote(beyond, laid.curve, Nuch));
  const HeldSignals held;
  calculation::savePipelineCurve(laid.curve, Nuch, folder);
  answers.push_back("");
  return laid;
}

}  // namespace pipeline
