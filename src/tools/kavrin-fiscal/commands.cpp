/*
 * Gathers every command into one list, built on the first call and kept for the life of the
 * program. The list order is the order help prints them in.
 */
#include "command.h"

namespace kavrin::fiscal_tool {

Command cfeCommand();
Command cupomCommand();
Command sendCommand();
Command cancelCommand();
Command decodeCommand();
Command receiptCommand();
Command previewCommand();

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {cfeCommand(),    cupomCommand(),  sendCommand(),
                                             cancelCommand(), decodeCommand(), receiptCommand(),
                                             previewCommand()};
    return all;
}

} // namespace kavrin::fiscal_tool
