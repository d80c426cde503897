// The segment data file: header record, counts record, pipe records, resistance records and the
// end-conditions record, written and read in one fixed order of fields.
#include "datafiles/segment_file.h"

#include "naming.h"
#include "numbers/numform.h"
#include "records/record_file.h"
#include "sites.h"

namespace datafiles {

namespace {
constexpr char kPipePattern[] = "######.######";  // lengths, diameters, roughnesses, coefficients
constexpr char kEndsPattern[] = "#########.###";  // elevations and pressures

// A real written through a pattern and read back as the field reader reads it.
float stored(const char* pattern, float value) {
  return numbers::toReal(numbers::parseNumber(numbers::formatFieldForFile(pattern, value)));
}
}  // namespace

std::string segmentFileName(int n) { return "trub" + std::to_string(n) + ".bas"; }

void writeSegmentFile(const std::string& fileName, const SegmentData& data,
                      console::WriteBatch* batch) {
  const numbers::At at(site::kSegmentWrite);
  naming(fileName, [&] {
    console::RecordWriter out(fileName, batch);
    out.delimited(data.header, data.N);
    out.zoned({static_cast<long double>(data.M), static_cast<long double>(data.Ntr),
               static_cast<long double>(data.Nref)});
    for (int i = 1; i <= data.Ntr; ++i)
      out.formatted(kPipePattern, {data.L(i), data.d(i), data.Delta(i)});
    for (int j = 1; j <= data.M; ++j) out.formatted(kPipePattern, {data.zeta(j), data.dz(j)});
    out.formatted(kEndsPattern, {data.Z1, data.Z2, data.P1, data.P2});
    out.close();
  });
}

// Each table element is selected (and its index checked) before its field is taken, so that a file
// announcing an 11th pipe stops with code 9 at that pipe even when its data has run out.
SegmentData readSegmentFile(const std::string& fileName, SegmentReadObserver* observer,
                            const console::WriteBatch* batch) {
  SegmentReadObserver silent;
  SegmentReadObserver& tell = observer != nullptr ? *observer : silent;
  return naming(fileName, [&] {
    numbers::At at(site::kSegmentOpen);
    console::FieldReader in(fileName, batch);
    SegmentData data;
    {
      const numbers::At group(site::kSegmentHeader);
      data.header = in.text();
      data.N = in.integer();
    }
    tell.header(data);
    {
      const numbers::At group(site::kSegmentCounts);
      data.M = in.integer();
      data.Ntr = in.integer();
      data.Nref = in.integer();
    }
    tell.counts(data);
    for (int i = 1; i <= data.Ntr; ++i) {
      {
        const numbers::At group(site::kSegmentPipes);
        float& L = data.L(i);
        L = in.real();
        float& d = data.d(i);
        d = in.real();
        float& Delta = data.Delta(i);
        Delta = in.real();
      }
      tell.pipe(data, i);
    }
    tell.pipesDone(data);
    for (int j = 1; j <= data.M; ++j) {
      {
        const numbers::At group(site::kSegmentResistances);
        float& zeta = data.zeta(j);
        zeta = in.real();
        float& dz = data.dz(j);
        dz = in.real();
      }
      tell.resistance(data, j);
    }
    tell.resistancesDone(data);
    {
      const numbers::At group(site::kSegmentEnds);
      data.Z1 = in.real();
      data.Z2 = in.real();
      data.P1 = in.real();
      data.P2 = in.real();
    }
    tell.ends(data);
    return data;
  });
}

float storedPipeValue(float value) { return stored(kPipePattern, value); }

SegmentData storedSegment(const SegmentData& data) {
  SegmentData s;
  s.header = data.header;
  s.N = data.N;
  s.M = data.M;
  s.Ntr = data.Ntr;
  s.Nref = data.Nref;
  for (int i = 1; i <= data.Ntr; ++i) {
    const numbers::At group(site::kSegmentPipes);
    s.L(i) = stored(kPipePattern, data.L(i));
    s.d(i) = stored(kPipePattern, data.d(i));
    s.Delta(i) = stored(kPipePattern, data.Delta(i));
  }
  for (int j = 1; j <= data.M; ++j) {
    const numbers::At group(site::kSegmentResistances);
    s.zeta(j) = stored(kPipePattern, data.zeta(j));
    s.dz(j) = stored(kPipePattern, data.dz(j));
  }
  const numbers::At group(site::kSegmentEnds);
  s.Z1 = stored(kEndsPattern, data.Z1);
  s.Z2 = stored(kEndsPattern, data.Z2);
  s.P1 = stored(kEndsPattern, data.P1);
  s.P2 = stored(kEndsPattern, data.P2);
  return s;
}

}  // namespace datafiles
