#include "command.h"
#include "tool_support.h"

#include <iostream>
#include <string>
#include <vector>

using namespace kavrin::fiscal_tool;

namespace {

void printHelp(std::ostream& out) {
    out << "kavrin-fiscal: documentos fiscais e teste do SAT sem o PDV\n\nComandos:\n";
    for (const Command& command : commands()) {
        out << command.usage << "\n";
    }
    out << "\n" << commonOptionsHelp();
}

} // namespace

int main(int argc, char** argv) {
    // With no arguments, help goes to stderr and the exit is 2. When help is asked for, it goes to
    // stdout and the exit is 0.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        printHelp(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    for (const Command& command : commands()) {
        if (command.name == name) {
            // Only the arguments after the command name are parsed, so --help after a command
            // shows that command's usage alone.
            const Options options = parseOptions(std::vector<std::string>(argv + 2, argv + argc));
            if (options.flag("help")) {
                std::cout << "Uso:\n" << command.usage << "\n\n" << commonOptionsHelp();
                return 0;
            }
            // Any std::exception that escapes a command becomes an "Erro:" line and exit 1.
            try {
                return command.run(options, std::cout, std::cerr);
            } catch (const std::exception& error) {
                std::cerr << "Erro: " << error.what() << "\n";
                return 1;
            }
        }
    }
    // An unknown name is misuse: it exits 2 after printing the full help.
    std::cerr << "Comando desconhecido: " << name << "\n\n";
    printHelp(std::cerr);
    return 2;
}
