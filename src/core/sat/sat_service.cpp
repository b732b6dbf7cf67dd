/*
 * Wraps one loaded SAT device library. open() checks the model name, builds the library path and
 * loads it through the injected loader before building the service, which keeps the library,
 * company, fiscal environment and random source for later calls. sendSaleData and
 * CancelarUltimaVenda each look up their exported function by name and cast it to its ABI type.
 * Each then calls it with a freshly drawn session number and passes the returned C string through
 * readReply, which rejects null and non-UTF-8 text before parsing it into a reply map.
 */
#include "core/sat/sat_service.h"

#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/log.h"
#include "core/sat/sat_abi.h"
#include "core/sat/sat_library_path.h"
#include "core/text/utf8.h"

namespace pdv::core {

std::expected<SatService, std::string> SatService::open(std::string satModel, Company company,
                                                        SatEnvironment environment,
                                                        RandomSource& random,
                                                        const SatLibraryLocation& location,
                                                        NativeLibraryLoader loader) {
    const std::string path =
        satLibraryPath(satModel, location.workingDirectory, location.libraryDir);
    const std::string notFound = "O arquivo " + path + " não foi encontrado";
    // The path is built before this check, so a refused name gives the same "not found" error as a
    // failed load, and the loader is never reached for it.
    if (!isSafeSatModel(satModel)) {
        logLine("sat", "Modelo de SAT recusado: o nome só pode ter letras, dígitos, - e _");
        return std::unexpected(notFound);
    }
    auto library = loader(path);
    if (!library) {
        logLine("sat", "Falha ao carregar " + path + ": " + library.error());
        return std::unexpected(notFound);
    }
    return SatService(std::move(satModel), path, std::move(*library), std::move(company),
                      std::move(environment), random);
}

SatService::SatService(std::string satModel, std::string libraryPath,
                       std::shared_ptr<NativeLibrary> library, Company company,
                       SatEnvironment environment, RandomSource& random)
    : satModel_(std::move(satModel)), libraryPath_(std::move(libraryPath)),
      library_(std::move(library)), company_(std::move(company)),
      environment_(std::move(environment)), random_(&random),
      sessionNumber_(drawSessionNumber(random)) {}

std::expected<SatReply, std::string> SatService::readReply(const char* reply) const {
    if (reply == nullptr) {
        return std::unexpected(std::string("O SAT não devolveu resposta"));
    }
    const std::string_view text(reply);
    if (!isValidUtf8(text)) {
        return std::unexpected(std::string("A resposta do SAT não é um texto UTF-8 válido"));
    }
    auto map = readSatReply(text);
    if (!map) {
        logLine("sat", map.error());
    }
    return map;
}

std::expected<SatReply, std::string> SatService::sendSaleData(std::string_view activationCode,
                                                              std::string_view saleDocument) {
    // The number is drawn before the symbol lookup, so even a call that fails for a missing
    // function changes sessionNumber().
    sessionNumber_ = drawSessionNumber(*random_);
    const auto symbol = library_->symbol("EnviarDadosVenda");
    if (!symbol) {
        return std::unexpected(symbol.error());
    }
    const auto function = reinterpret_cast<EnviarDadosVendaFunction>(*symbol);
    // Owned copies give the NUL-terminated strings the C call needs, since a string_view need not
    // end in one.
    const std::string code(activationCode);
    const std::string document(saleDocument);
    return readReply(function(sessionNumber_, code.c_str(), document.c_str()));
}

std::expected<SatReply, std::string> SatService::CancelarUltimaVenda(std::string_view accessKey) {
    const auto symbol = library_->symbol("CancelarUltimaVenda");
    if (!symbol) {
        return std::unexpected(symbol.error());
    }
    // Cancelling draws its number into a local, so sessionNumber() keeps the one from the last
    // sale, or from opening.
    const int session = drawSessionNumber(*random_);
    const std::string code = company_.satActivationCode.value_or("");
    // The device receives the access key prefixed with "CFe", while the cancel document is built
    // from the bare key.
    const std::string key = "CFe" + std::string(accessKey);
    const std::string document = CfeDocumentWriter::cancelXml(accessKey, company_, environment_);
    const auto function = reinterpret_cast<CancelarUltimaVendaFunction>(*symbol);
    const char* raw = function(session, code.c_str(), key.c_str(), document.c_str());
    auto reply = readReply(raw);
    if (!reply) {
        return reply;
    }
    // The raw text is logged only after readReply has accepted it, so a null pointer never reaches
    // this string.
    logLine("sat", "Resposta do cancelamento: " + std::string(raw));
    // Without a long enough archive field the reply is returned as parsed; a field that does not
    // decode turns the whole call into an error even though the device answered.
    const auto archive = replyField(*reply, "arquivoCFeBase64");
    if (archive && archive->size() > 10) {
        auto bytes = base64Decode(*archive);
        if (!bytes) {
            return std::unexpected("CF-e de cancelamento devolvido pelo SAT ilegível: " +
                                   bytes.error());
        }
        (*reply)["xml"] = deviceBytesToUtf8(*bytes);
    }
    return reply;
}

} // namespace pdv::core
