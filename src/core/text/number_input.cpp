#include "core/text/number_input.h"

#include "core/text/number_text.h"

namespace pdv::core {

TextEditValue
CustomNumberTextInputFormatter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                 const TextEditValue& newValue) const {
    std::string text = digitsOnly(newValue.text);
    const auto places = std::size_t(decimals_);
    if (text.size() >= places) {
        text.insert(text.size() - places, 1, ',');
    }
    const std::size_t caret = text.size();
    return {std::move(text), caret};
}

} // namespace pdv::core
