#!/usr/bin/env bash
# The layers of the suite as the sources hold them (the include roots of the targets make the build
# refuse most crossings; this names the rules in one place and checks them where the build cannot):
#   - the model (hydraulics/) includes no console, screen, backend, speaker, terminal or record-file
#     header, and no data file reader or writer: only the number layer and the data types;
#   - the data types (datafiles/types/) include only the number layer;
#   - the handbook (handbook/) includes only the number layer and its own headers: no console,
#     file format, model or toml header;
#   - no program reads or writes a data file except through datafiles/: no program source includes
#     the record files or names their reader and writer (a program's own picture goes through the
#     whole-file writer, records/whole_file.h, as the data files do);
#   - the tests' headers live in tests/support: no header elsewhere is one (named after a test, or
#     including GoogleTest or the test support);
#   - no program folder includes another program's header (its tests neither);
#   - the calculation library (calculation/) includes no screen, terminal, speaker or record-file
#     header and no program's header;
#   - the four dialogues load and save their data files only through the calculation library:
#     none of their sources includes a data file's reader or writer;
#   - the sources of pipeline include no screen, terminal or speaker header (the program links
#     none of them, which its own test checks with ldd);
#   - the ending of a run (ending/) includes only the number layer.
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
# The sources without the headers that only tests include (those that include GoogleTest or the
# test support).
nonTestSources() {
  local f
  for f in $(sources "$@"); do
    grep -qE '#include (<gtest/|"testsupport/)' "$f" || echo "$f"
  done
}

model=$(sources hydraulics)
forbid "the model includes a console, file or terminal header" \
  '#include "(screen|records|terminal|speaker|testsupport)/|#include "datafiles/[a-z_]*_file\.h"' $model
types=$(sources datafiles/types)
forbid "the data types include more than the number layer" \
  '#include "(screen|records|terminal|speaker|hydraulics)/' $types
handbook=$(sources handbook)
forbid "the handbook includes more than the number layer" \
  '#include [<"](screen|records|terminal|speaker|hydraulics|datafiles|toml\+\+)/' $handbook
programs=$(sources segdata segcurve joincurve netcurve curveplot pipeline calculation 2>/dev/null)
forbid "a program reads or writes a record file itself" \
  '#include "records/record_file\.h"|FieldReader|RecordWriter' $programs
headers=$(find . -path ./tests -prune -o -path './build*' -prune -o -path ./fuzz -prune -o \
  -name '*.h' -print)
test_headers=$(printf '%s\n' $headers | grep -E '(^|/)[^/]*test[^/]*\.h$')
[ -z "$test_headers" ] || {
  echo "layering: a test header outside tests/support"
  echo "$test_headers"
  failed=1
}
forbid "a header outside tests/ includes GoogleTest or the test support" \
  '#include (<gtest/|"testsupport/)' $headers

programFolders="segdata segcurve joincurve netcurve curveplot pipeline"
for folder in $programFolders; do
  others=$(printf '%s\n' $programFolders | grep -vx "$folder" | paste -sd '|')
  forbid "$folder includes another program's header" \
    "#include \"(\\.\\./)*($others)/" $(find "$folder" -name '*.cpp' -o -name '*.h')
done

calculation=$(sources calculation)
forbid "the calculation library includes a screen, terminal, speaker, record-file or program header" \
  '#include "(screen|terminal|speaker|records|testsupport|segdata|segcurve|joincurve|netcurve|curveplot|pipeline)/|#include <(n?curses|ncursesw/|alsa/)' \
  $calculation
dialogues=$(nonTestSources segdata segcurve joincurve netcurve)
forbid "a dialogue loads or saves a data file itself, not through the calculation library" \
  '#include "datafiles/[a-z_]*_file\.h"' $dialogues
pipelineSources=$(sources pipeline 2>/dev/null)
forbid "pipeline includes a screen, terminal or speaker header" \
  '#include "(screen|terminal|speaker)/|#include <(n?curses|ncursesw/|alsa/)' $pipelineSources
ending=$(sources ending)
forbid "the ending of a run includes more than the number layer" \
  '#include "(screen|records|terminal|speaker|datafiles|hydraulics|calculation)/' $ending

[ "$failed" = 0 ] && echo "layering: the model, the data types, the handbook, the calculation, the ending of a run, the programs and the tests' headers keep to their layers"
exit "$failed"
