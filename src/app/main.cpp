/*
 * Passes the process arguments to RunProgram and returns its result as the exit code.
 */
#include "app/programbody.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
