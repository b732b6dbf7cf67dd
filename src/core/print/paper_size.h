#pragma once

#include "core/print/capability_profile.h"

namespace pdv::core::print {

enum class PaperSize { Mm58, Mm80 };

// The default capability profile for a paper width: 48 characters a line on 80 mm paper, 32 on
// 58 mm, in the normal font.
inline CapabilityProfile profileFor(PaperSize paper) {
    CapabilityProfile profile = defaultCapabilityProfile();
    if (paper == PaperSize::Mm58) {
        profile.paperWidthMm = 58;
        profile.charactersPerLine = 32;
    }
    return profile;
}

} // namespace pdv::core::print
