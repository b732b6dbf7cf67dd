#pragma once

#include "app/components/badge_delegate.h"
