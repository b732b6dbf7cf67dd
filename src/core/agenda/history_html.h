#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// The backend's history fragment reduced to inert rich text: only text-styling and structure tags
// (p, br, b, strong, i, em, u, s, small, span, div, ul, ol, li, h1-h6, table, tr, td, th, hr)
// remain, every attribute is dropped, every other tag is removed with its text kept, and the
// contents of script, style, head, title, iframe, object, template and textarea are dropped
// entirely, as are comments. So nothing of it can load a picture or a remote resource, follow a
// link or run a script, whatever the renderer. A "<" that opens no tag is written as "&lt;".
std::string inertHistoryHtml(std::string_view html);

} // namespace pdv::core
