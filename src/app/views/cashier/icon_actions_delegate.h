#pragma once

#include "app/components/icon_actions_delegate.h"
