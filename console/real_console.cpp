/*
 * Runs the program on a local ScriptedBackend and returns runProgram's result.
 */
#include "console/real_console.h"

#include "console/scripted_backend.h"

namespace console {
int runWithRealConsole(Program program) {
  ScriptedBackend b;
  return runProgram(b, program);
}
}  // namespace console
