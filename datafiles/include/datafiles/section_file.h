// The section curve file "SOED1.BAS" ... "SOED15.BAS", the connection segment curve file
// ("HPOT1.BAS" ... "HPOT30.BAS", "APP.BAS" as joincurve writes them) and the pipeline curve file
// "HPTSUM.BAS".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/curve_file.h"

namespace datafiles {

// A section or pipeline curve: rows 1 ... Nint + 1 (points[0] is row 1).
struct SectionCurve {
  std::int16_t number = 0;  // section number m
  std::int16_t Tsoed = 0;   // connection type 0 ... 4
  std::int16_t Nint = 0;
  std::vector<CurvePoint> points;
};

// Section curve file: zoned m, Tsoed, Nint; "header"; rows through "#######.####";
// "Это хаpактеpистики соединения тpуб m=",m; "title".
// title is one of the four connection titles (CP866).
void writeSectionFile(const std::string& fileName, std::int16_t m, std::int16_t Tsoed,
                      std::int16_t Nint, const std::vector<CurvePoint>& rows,
                      const std::string& title);

// Connection segment curve file: "Характеристики соединения. Cтатус - ОТРЕЗОК",status; zoned Nint;
// "header"; rows through "######.####"; "Это характеристики участка сложного ветвления",k.
void writeConnectionSegmentFile(const std::string& fileName, std::int16_t status, std::int16_t Nint,
                                const std::vector<CurvePoint>& rows, std::int16_t k);

// Pipeline curve file: "Это кривая потребного напора сложного тpубопровода",Nuch; zoned Nint;
// "header"; rows through "#######.####"; zoned 0, 0.
void writePipelineFile(const std::string& fileName, std::int16_t Nuch, std::int16_t Nint,
                       const std::vector<CurvePoint>& rows);

// Reads a section curve file: three integers, one text, Nint + 1 rows of five numbers; the lines
// after the rows are not read. Missing file code 53, short file code 62.
SectionCurve readSectionFile(const std::string& fileName);

}  // namespace datafiles
