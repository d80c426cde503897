#!/bin/sh
# The program pipeline loads no console library: its shared libraries (as ldd lists them) hold no
# ncurses, no terminfo and no ALSA, which only the dialogues' screen, terminal and speaker need.
# Usage: linked_libraries_test.sh PIPELINE
program=${1:?usage: linked_libraries_test.sh PIPELINE}
libraries=$(ldd "$program") || {
  echo "linked libraries: ldd cannot read $program"
  exit 1
}
console=$(printf '%s\n' "$libraries" | grep -E 'libncurses|libtinfo|libasound')
if [ -n "$console" ]; then
  echo "linked libraries: $program loads console libraries:"
  printf '%s\n' "$console"
  exit 1
fi
echo "linked libraries: $program loads no ncurses, terminfo or ALSA"
