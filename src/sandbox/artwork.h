#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace pdv::sandbox {

// The sandbox's own pictures (avatars, logo, products, card brands), built into the program.
struct Artwork {
    std::string_view path; // "/images/avatars/ana-souza.png"
    std::string_view type; // "image/png"
    std::span<const unsigned char> bytes;
};

const std::vector<Artwork>& allArtwork();
const Artwork* findArtwork(std::string_view path);

} // namespace pdv::sandbox
