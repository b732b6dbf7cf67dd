/*
 * Looks up a built-in picture by exact path, returning null when no entry matches.
 */
#include "sandbox/artwork.h"

#include <algorithm>

namespace pdv::sandbox {

const Artwork* findArtwork(std::string_view path) {
    const auto& all = allArtwork();
    auto found = std::ranges::find(all, path, &Artwork::path);
    return found == all.end() ? nullptr : &*found;
}

} // namespace pdv::sandbox
