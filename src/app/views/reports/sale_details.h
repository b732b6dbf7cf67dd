#pragma once

#include <cstdint>

class QObject;

namespace pdv::app {

struct AppContext;
class RequestGate;

// Opens the details of a sale from a list (the sales list, the entries list): asks the backend
// for the sale (`saleDetails`) and opens the sale-details dialog with it when it answers. Only the
// latest request of `gate` opens something; nothing opens once `owner` is gone. A failed request
// opens nothing and says so in a message bar.
void openSaleDetails(AppContext& context, RequestGate& gate, std::int64_t saleId);

} // namespace pdv::app
