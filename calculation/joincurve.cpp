// The pipes of a connection, the title of its type and the files it is saved in.
#include "calculation/joincurve.h"

#include "calculation/stops.h"
#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/section_file.h"
#include "numbers/cp866.h"

namespace calculation {

int pipesLoaded(std::int16_t Nt) { return Nt >= 1 && Nt <= 3 ? Nt : kMostPipes; }

datafiles::Curve loadPipe(std::int16_t n, const DataFolder& folder) {
  return datafiles::readCurveFile(folder.reading(datafiles::curveFileName(n)), nullptr,
                                  folder.batch());
}

std::string connectionTitle(std::int16_t Tsoed) {
  switch (Tsoed) {
    case 0:
    case 1:
      return numbers::cp866("ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА");
    case 2:
      return numbers::cp866("ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ");
    case 3:
      return numbers::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ");
    case 4:
      return numbers::cp866("PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ");
  }
  return "";
}

void saveAsSection(datafiles::Curve curve, std::int16_t m, std::int16_t Tsoed, DataFolder& folder) {
  curve.number = m;
  curve.Tsoed = Tsoed;
  curve.title = connectionTitle(Tsoed);
  datafiles::writeSectionFile(folder.writing(datafiles::sectionFileName(m)), curve, folder.batch());
}

bool isNewSegmentNumber(std::int16_t k) { return k <= kLastSegment; }

void saveAsSegment(datafiles::Curve curve, std::int16_t status, std::int16_t k,
                   DataFolder& folder) {
  curve.number = status;
  curve.segment = k;
  datafiles::writeConnectionSegmentFile(folder.writing(datafiles::connectionSegmentFileName(k)),
                                        curve, folder.batch());
}

}  // namespace calculation
