// Fuzz target of a whole calculation of pipeline: a description that the reader accepts is run
// step by step, as the program runs it, with its files in a scratch folder (in memory where the
// system has /dev/shm). However the calculation ends, it ends in one of its ways (done, a stop, a
// fault of the fatal report, an answer missing) with the line that explains it, never a crash,
// undefined behaviour or an exception of its own; every file it wrote reads back through its
// reader (the pipeline's curve with the rows the calculation returned; the file holds each value
// to four decimals), and the folder holds no other file (no temporary file of the record writer
// is left).
//
// A description that varies (at most 20 variants) is swept too, in memory on one thread: every
// variant is a row, numbered in order, with a duty point or a reason why not, never both; one that
// meets the requirements has its duty point.
//
// Inputs that name a file under /proc are skipped (see pipeline_description_fuzz.cpp).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"
#include "datafiles/segment_file.h"
#include "description.h"
#include "folder.h"
#include "handbook/tables.h"
#include "numbers/fault.h"
#include "runner.h"
#include "sweep.h"

namespace {

namespace fs = std::filesystem;

const handbook::Tables& loadedTables() {
  static const handbook::Tables tables = [] {
    handbook::Tables t(HANDBOOK_TABLES);
    (void)t.roughness();
    (void)t.fittings();
    for (const std::string& name : t.catalogueNames()) (void)t.catalogue(name);
    return t;
  }();
  return tables;
}

// The scratch folder of the whole fuzzing process, emptied before every calculation and removed
// at its end.
class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "pipeline-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& emptied() {
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
    return path_;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

Scratch& scratch() {
  static Scratch folder;
  return folder;
}

// Reads a file the calculation wrote through the reader of its format; a fault of a reader on a
// file just written is a fault of the writer or the reader.
void expectReadable(const std::string& name, const std::string& path) {
  try {
    if (name.starts_with("trub")) {
      (void)datafiles::readSegmentFile(path);
    } else if (name.starts_with("SOED")) {
      (void)datafiles::readSectionFile(path);
    } else if (name == "APP.BAS") {
      (void)datafiles::readConnectionSegmentFile(path);
    } else if (name != datafiles::kPipelineFileName) {
      (void)datafiles::readCurveFile(path);  // a segment's curve, or a connection saved as one
    }
  } catch (const numbers::Fault&) {
    std::abort();
  }
}

}  // namespace

void sweepChecked(const pipeline::Description& description) {
  if (description.vary.empty()) return;
  const std::optional<std::uint64_t> count = pipeline::variantCount(description);
  if (!count || *count > 20) return;
  const auto made = pipeline::SweepPlan::make(description, std::nullopt);
  const auto* plan = std::get_if<pipeline::SweepPlan>(&made);
  if (plan == nullptr) return;
  const std::vector<pipeline::VariantRow> rows = pipeline::runSweep(*plan, 1);
  if (rows.size() != *count) std::abort();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const pipeline::VariantRow& r = rows[i];
    if (r.number != i + 1) std::abort();
    if (r.stop.empty() != r.duty.has_value()) std::abort();
    if (r.meets && !r.duty) std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find("/proc/") != std::string_view::npos) return 0;
  handbook::Tables tables = loadedTables();
  const pipeline::DescriptionResult read = pipeline::parseDescription(text, "fuzz.toml", tables);
  const auto* description = std::get_if<pipeline::Description>(&read);
  if (description == nullptr) return 0;

  pipeline::Folder folder(scratch().emptied());
  const pipeline::Outcome outcome = pipeline::runCalculation(*description, folder);
  switch (outcome.status) {
    case 0:
      if (!outcome.explanation.empty()) std::abort();
      if (description->pipeline.has_value() != outcome.pipeline.has_value()) std::abort();
      break;
    case pipeline::kStopped:
    case pipeline::kFatal:
    case pipeline::kAnswerMissing:
      if (outcome.explanation.empty()) std::abort();
      break;
    default:
      std::abort();
  }

  const std::set<std::string> written(folder.written().begin(), folder.written().end());
  for (const auto& entry : fs::directory_iterator(scratch().path())) {
    const std::string name = entry.path().filename().string();
    if (!written.contains(name)) std::abort();
    expectReadable(name, entry.path().string());
  }
  if (outcome.pipeline) {
    try {
      const datafiles::Curve back =
          datafiles::readPipelineFile(scratch().path() + "/" + datafiles::kPipelineFileName);
      if (back.Nint != outcome.pipeline->curve.Nint) std::abort();
    } catch (const numbers::Fault&) {
      std::abort();
    }
  }
  sweepChecked(*description);
  return 0;
}
