#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrin::fiscal_tool {

// The arguments of one command: "--name value" or "--name=value" options (a lone "--name" at the
// end or before another option counts as the flag "true"), and the rest in order.
struct Options {
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> positional;

    std::optional<std::string> value(const std::string& name) const;
    bool flag(const std::string& name) const;
};

Options parseOptions(const std::vector<std::string>& arguments);

} // namespace kavrin::fiscal_tool
