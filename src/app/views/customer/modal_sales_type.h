#pragma once

// The sale screen still opens the customer picker under its former name.
#include "app/views/customers/customer_picker.h"

namespace pdv::app {
using ModalSalesType = CustomerPicker;
} // namespace pdv::app
