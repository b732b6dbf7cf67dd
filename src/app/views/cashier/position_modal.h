#pragma once

// The sale screen still opens the register's dialogs under their former names.
#include "app/views/register/register_position_dialog.h"

namespace pdv::app {
using PositionModal = RegisterPositionDialog;
} // namespace pdv::app
