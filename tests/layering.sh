#!/usr/bin/env bash
# The layers of the suite as the sources hold them (the include roots of the targets make the build
# refuse most crossings; this names the rules in one place and checks them where the build cannot):
#   - the model (hydraulics/) includes no console, screen, backend, speaker, terminal or record-file
#     header, and no data file reader or writer: only the number layer and the data types;
#   - the data types (datafiles/types/) include only the number layer;
#   - no program reads or writes a data file except through datafiles/: no program source includes
#     the record files or names their reader and writer (a program's own picture goes through the
#     whole-file writer, records/whole_file.h, as the data files do).
# Usage: layering.sh SOURCE_DIR
set -u
root=${1:?usage: layering.sh SOURCE_DIR}
cd "$root" || exit 1
failed=0
# forbid WHAT FILES... -- PATTERN: no line of the files matches the pattern.
forbid() {
  local what=$1 pattern=$2
  shift 2
  local hits
  hits=$(grep -nE -- "$pattern" "$@" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "layering: $what"
    echo "$hits"
    failed=1
  fi
}
sources() { find "$@" -name '*.cpp' -o -name '*.h' | grep -v '_test\.cpp$' | grep -v '_bench\.cpp$'; }

model=$(sources hydraulics)
forbid "the model includes a console, file or terminal header" \
  '#include "(screen|records|terminal|speaker|testsupport)/|#include "datafiles/[a-z_]*_file\.h"' $model
types=$(sources datafiles/types)
forbid "the data types include more than the number layer" \
  '#include "(screen|records|terminal|speaker|hydraulics)/' $types
programs=$(sources segdata segcurve joincurve netcurve curveplot pipeline 2>/dev/null)
forbid "a program reads or writes a record file itself" \
  '#include "records/record_file\.h"|FieldReader|RecordWriter' $programs

[ "$failed" = 0 ] && echo "layering: the model, the data types and the programs keep to their layers"
exit "$failed"
