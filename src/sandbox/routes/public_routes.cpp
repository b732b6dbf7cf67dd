// Paths outside the backend proper: the postal-code stand-in, the update feed and the pictures.
#include "sandbox/appcast.h"
#include "sandbox/artwork.h"
#include "sandbox/postal_codes.h"
#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// matches[1] is the text between /ws/ and /json. A Malformed answer gets an HTML 400 page, and
// every other outcome answers 200 with the body the lookup built.
void postalCode(Call& call) {
    PostalAnswer answer = lookUpPostalCode(call.req.matches[1].str());
    if (answer.outcome == PostalLookup::Malformed) {
        call.text(400, "<h1>Bad Request</h1>", "text/html; charset=utf-8");
        return;
    }
    call.json(200, answer.body);
}

// A non-empty feedVersion option replaces the running version, so the feed can offer a version
// other than the one serving it.
std::string offeredVersion(const Call& call) {
    return call.state.options.feedVersion.empty() ? sandboxVersion()
                                                  : call.state.options.feedVersion;
}

void appcast(Call& call) {
    call.text(200, appcastXml(call.state.baseUrl, offeredVersion(call)),
              "application/rss+xml; charset=utf-8");
}

void releaseNotes(Call& call) {
    call.text(200, releaseNotesHtml(call.req.matches[1].str()), "text/html; charset=utf-8");
}

// The artwork is found by the full request path, and an unknown path gets an empty 404. Found
// bytes are sent with the artwork's type and may be cached for an hour.
void image(Call& call) {
    const Artwork* artwork = findArtwork(call.req.path);
    if (!artwork) {
        call.text(404, "", "text/plain");
        return;
    }
    call.res.status = 200;
    call.res.set_content(reinterpret_cast<const char*>(artwork->bytes.data()),
                         artwork->bytes.size(), std::string(artwork->type).c_str());
    call.res.set_header("Cache-Control", "public, max-age=3600");
}

void about(Call& call) {
    call.json(200, Json{{"name", "pdv-sandbox"}, {"version", sandboxVersion()}});
}

} // namespace

void addPublicRoutes(Router& router) {
    router.get(R"(/ws/([^/]*)/json/?)", Access::Public, postalCode);
    router.get("/kavrin/PDV/appcast.xml", Access::Public, appcast);
    // The notes name may hold only letters, digits, dots and hyphens before .html.
    router.get(R"(/kavrin/PDV/notes/([0-9A-Za-z.\-]+)\.html)", Access::Public, releaseNotes);
    // Any path below /images/ reaches image, which decides whether it exists.
    router.get(R"(/images/.+)", Access::Public, image);
    router.get("/", Access::Public, about);
}

} // namespace pdv::sandbox
