#pragma once

// The sign-in screens still name the labelled text field by its former name.
#include "app/components/labelled_text_field.h"

namespace pdv::app {
using DorvanelTextFormField = LabelledTextField;
} // namespace pdv::app
