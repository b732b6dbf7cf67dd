#pragma once

#include "options.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace kavrin::fiscal_tool {

// One command of the tool: its name, its usage lines and what it runs. run gives the process exit
// code: 0 done, 1 the work failed (a clear message on err), 2 the command was misused.
struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const Options& options, std::ostream& out, std::ostream& err);
};

// Every command, in the order the help lists them.
const std::vector<Command>& commands();

} // namespace kavrin::fiscal_tool
