/*
 * Splits command-line arguments into named values and positional arguments. A flag is just a name
 * that has some stored value.
 */
#include "options.h"

namespace kavrin::fiscal_tool {

std::optional<std::string> Options::value(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool Options::flag(const std::string& name) const {
    return values.contains(name);
}

// Takes three forms: --name=value; --name value when the next argument does not start with --; and
// a bare --name, stored as "true". A repeated name keeps the later value. "--" and "-" are
// positional. Example: "--out r.prn --print x" gives out=r.prn, print=x, no positionals.
Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() > 2 && argument.starts_with("--")) {
            const auto equals = argument.find('=');
            if (equals != std::string::npos) {
                options.values[argument.substr(2, equals - 2)] = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                options.values[argument.substr(2)] = arguments[++i];
            } else {
                options.values[argument.substr(2)] = "true";
            }
        } else {
            options.positional.push_back(argument);
        }
    }
    return options;
}

} // namespace kavrin::fiscal_tool
