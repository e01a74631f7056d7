#pragma once
// The program's entry: the command-line switches the run script uses, then
// the start-up of the desk.

namespace cd::app {

int runProgram(int argc, char **argv);

} // namespace cd::app
