#include "command.h"

namespace kavrin::fiscal_tool {

Command cfeCommand();
Command cupomCommand();
Command sendCommand();
Command cancelCommand();
Command decodeCommand();

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {cfeCommand(), cupomCommand(), sendCommand(),
                                             cancelCommand(), decodeCommand()};
    return all;
}

} // namespace kavrin::fiscal_tool
