/*
 * Decides whether a customer search is sent, by counting the characters typed, and which of three
 * contents the list area shows.
 */
#include "core/customers/customer_search.h"

#include "core/text/utf8.h"

namespace pdv::core {

bool sendsCustomerSearch(std::string_view text, std::size_t minimum) {
    return utf8Length(text) >= minimum;
}

CustomerSearchContent customerSearchContent(std::string_view text, std::size_t resultCount) {
    if (text.empty())
        return CustomerSearchContent::Hint;
    return resultCount == 0 ? CustomerSearchContent::NoResults : CustomerSearchContent::Results;
}

} // namespace pdv::core
