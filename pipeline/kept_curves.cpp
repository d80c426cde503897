// The curves as the calculation's files keep them.
#include "kept_curves.h"

#include "datafiles/stored_curve.h"

namespace pipeline {

// The three overrides differ only in the kind of file they name, and that kind selects the
// rounding.
datafiles::Curve FileKeeping::segment(const datafiles::Curve& curve) const {
  return datafiles::storedCurve(curve, datafiles::CurveFileKind::kSegmentCurve);
}

// The caller's flag decides, as a section and a connection segment are kept in different kinds of
// file.
datafiles::Curve FileKeeping::connection(const datafiles::Curve& curve, bool asSection) const {
  return datafiles::storedCurve(curve, asSection ? datafiles::CurveFileKind::kSection
                                                 : datafiles::CurveFileKind::kConnectionSegment);
}

datafiles::Curve FileKeeping::pipeline(const datafiles::Curve& curve) const {
  return datafiles::storedCurve(curve, datafiles::CurveFileKind::kPipeline);
}

// The keeping holds no data, so a local one serves; it lives until networkCurves returns, whose
// outcome is passed on unchanged.
hydraulics::NetworkCurvesOutcome keptCurves(const hydraulics::Network& network,
                                            std::span<const datafiles::Curve> segmentCurves) {
  const FileKeeping keeping;
  return hydraulics::networkCurves(network, segmentCurves, &keeping);
}

}  // namespace pipeline
