#pragma once

// The sale screen still opens the register's dialogs under their former names.
#include "app/views/register/open_register_dialog.h"

namespace pdv::app {
using OpenCashModal = OpenRegisterDialog;
} // namespace pdv::app
