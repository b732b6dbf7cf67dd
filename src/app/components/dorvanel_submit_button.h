#pragma once

// The sign-in screens still name the progress button by its former name.
#include "app/components/progress_button.h"

namespace pdv::app {
using DorvanelSubmitButton = ProgressButton;
} // namespace pdv::app
