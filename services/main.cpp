/*
 * Passes the process arguments to RunCommandLine and returns its exit code.
 */
#include "core/command_line.h"

int main(int argc, char** argv) {
    return services::RunCommandLine(argc, argv);
}
