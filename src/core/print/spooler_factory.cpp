/*
 * Chooses a spooler back end by its exact lowercase kind name. A kind this build was compiled
 * without yields a Portuguese error text for the operator instead of falling back to another back
 * end.
 */
#include "core/files/utf8_path.h"
#include "core/print/spooler.h"
#include "core/print/spooler_backends.h"

namespace pdv::core::print {

std::string_view defaultSpoolerKind() {
#ifdef _WIN32
    return "windows";
#else
    return "cups";
#endif
}

std::expected<std::unique_ptr<Spooler>, std::string> makeSpooler(std::string_view kind,
                                                                 std::string_view folder) {
    if (kind == "directory") {
        // A directory kind with an empty folder fails here rather than in the back end.
        if (folder.empty()) {
            return std::unexpected(std::string("O spooler de diretório precisa de uma pasta."));
        }
        return makeDirectorySpooler(utf8Path(folder));
    }
    if (kind == "windows") {
#ifdef _WIN32
        return makeWindowsSpooler();
#else
        return std::unexpected(std::string("O spooler do Windows só existe no Windows."));
#endif
    }
    if (kind == "cups") {
#ifdef KAVRIN_HAVE_CUPS
        return makeCupsSpooler();
#else
        return std::unexpected(std::string("Esta versão foi compilada sem CUPS."));
#endif
    }
    return std::unexpected("Tipo de spooler desconhecido: \"" + std::string(kind) +
                           "\" (use windows, cups ou directory).");
}

} // namespace pdv::core::print
