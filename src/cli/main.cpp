/*
 * Passes the command line to qv::cli::run, whose result becomes the exit status.
 */
#include "cli/Cli.h"

int main(int argc, char** argv) {
    return qv::cli::run(argc, argv);
}
