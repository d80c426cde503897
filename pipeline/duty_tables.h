// The tables of a duty run as a person reads them: each a title, columns with their units, rows of
// cells already written as they are printed (the same digits on standard output, in the CSV files
// and in the report), and sentences under it. One list of tables, three ways to show it
// (text_tables.h, csv_tables.h, html_report.h).
#pragma once

#include <string>
#include <vector>

#include "datafiles/curve.h"
#include "description.h"
#include "duty_run.h"

namespace pipeline {

struct TableColumn {
  std::string name;   // "Q", "velocity"
  std::string unit;   // "l/s", "" for none
  bool text = false;  // a column of words (left-aligned), else of numbers (right-aligned)

  // The column's head: "Q (l/s)", or the name alone.
  std::string head() const { return unit.empty() ? name : name + " (" + unit + ")"; }
};

struct Table {
  std::string id;     // the CSV file's name without ".csv": "operating_point"
  std::string title;  // "The operating point"
  std::vector<TableColumn> columns;
  std::vector<std::vector<std::string>> rows;  // each as many cells as columns
  std::vector<std::string> notes;              // sentences under the table
};

// The tables of the run, in the order they are shown: the pump, its points, the operating point,
// the pump's side, the largest flow rates chosen or to be raised (where there are), the segments,
// their pipes, the connections, the pipes of the connections, the nodes, the findings. The tables
// of the state are left out where there is no state (the notes of the operating point say why).
std::vector<Table> dutyTables(const Description& description, const DutyRun& run);

// The pipeline's curve as HPTSUM.BAS holds it (I, Q, Hpotr and, for two sections, Hrasp), for
// the CSV files and the report; standard output has it already.
Table pipelineCurveTable(const datafiles::Curve& curve);

// A number with `digits` decimals, "-0.0000" written "0.0000".
std::string decimals(double value, int digits);

}  // namespace pipeline
