/*
 * Turns the process arguments into options and passes them to Run for the exit status; malformed
 * ones end with status 2.
 */
#include "app/CommandLine.h"
#include "app/Program.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "twinexit: " << error << "\n" << app::UsageText();
        return 2;
    }
    return app::Run(*options);
}
