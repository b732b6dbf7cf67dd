#pragma once

// The register's sale dialogs still use the kit under its former name.
#include "app/components/dialog_parts.h"

namespace pdv::app {
namespace cash_ui = kit;
} // namespace pdv::app
