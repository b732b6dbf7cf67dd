#pragma once

// The register's sale dialogs still use the busy dialog under its former name.
#include "app/components/busy_dialog.h"

namespace pdv::app {
using CashForm = BusyDialog;
} // namespace pdv::app
