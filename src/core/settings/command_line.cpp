/*
 * Sorts the arguments into settings flags, unknown flags, flags lacking a value and positional
 * arguments in one left-to-right pass, checking names against settingNames().
 */
#include "core/settings/command_line.h"

#include <algorithm>

namespace pdv::core {

namespace {

bool isSettingName(std::string_view name) {
    const auto& names = settingNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const SettingName& s) { return s.name == name; });
}

bool looksLikeFlag(std::string_view argument) {
    return argument.size() > 2 && argument.starts_with("--");
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            out.positional.insert(out.positional.end(), arguments.begin() + long(i) + 1,
                                  arguments.end());
            break;
        }
        if (!looksLikeFlag(argument)) {
            out.positional.push_back(argument);
            continue;
        }
        // Only the text before the first "=" is the name, so "--name=a=b" gives the value "a=b";
        // an unknown name is kept whole in unknownFlags.
        const std::string_view body = std::string_view(argument).substr(2);
        const std::size_t equals = body.find('=');
        const std::string name(body.substr(0, equals));
        if (!isSettingName(name)) {
            out.unknownFlags.push_back(argument);
            continue;
        }
        if (equals != std::string_view::npos) {
            out.flags[name] = std::string(body.substr(equals + 1));
        } else if (i + 1 < arguments.size() && !looksLikeFlag(arguments[i + 1]) &&
                   arguments[i + 1] != "--") {
            out.flags[name] = arguments[++i];
        } else {
            out.missingValues.push_back(argument);
        }
    }
    return out;
}

} // namespace pdv::core
