#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/models/company.h"
#include "core/sat/authorized_cfe_keeper.h"
#include "core/sat/sat_service.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pdv::core {

// One CF-e issue on the unit's SAT device, from the sale document to the authorised CF-e kept on
// disk. Blocking (the device call): the application runs it off the user-interface thread, with
// copies of everything it needs.
struct SatIssueRequest {
    std::int64_t saleId = 0;
    // The sale as the backend gave it and the backend's address: the identity a kept CF-e must
    // match to be this sale's (the id alone names another sale once the backend's data changed).
    Sale sale;
    std::string backend;
    Company company;      // the session's unit: model, activation code, id
    std::string document; // the CF-e sale document (CfeDocumentWriter::saleXml)
    SatEnvironment environment;
    SatLibraryLocation location;
    std::filesystem::path fiscalDir; // the application-data folder
    std::function<DateTime()> localNow;
    std::shared_ptr<RandomSource> random;
    NativeLibraryLoader loader = openNativeLibrary;
};

struct SatIssueResult {
    enum class Outcome {
        AlreadyPending, // this sale's CF-e is kept and not yet taken: never sent to the device
                        // again
        AlreadyTaken,   // this sale's CF-e is kept and the backend took it
        NotLoaded,  // the device library could not be loaded ("O arquivo ... não foi encontrado")
        CallFailed, // the call failed (missing function, unreadable reply)
        Answered,   // the device answered: see reply
    };
    Outcome outcome = Outcome::Answered;
    std::string failure; // NotLoaded, CallFailed
    SatReply reply;      // Answered
    // How long the device call took (the library's own time, for the log and the figures).
    std::chrono::microseconds deviceTime{0};
    // The authorised CF-e: issued now (Answered), or kept from before (AlreadyPending; for
    // AlreadyTaken only saleId and authorizationXml are filled).
    std::optional<AuthorizedCfe> cfe;
    // Answered with an issued CF-e that could not be read (its Base64 was kept beside the copies).
    std::optional<std::string> unreadable;
    // The authorised CF-e could not be kept on disk: it lives only in memory and in `cfe`.
    std::optional<std::string> keepFailure;
};

// Sends the sale document to the device, unless the folder already keeps a CF-e of this sale (of
// this sale's identity: unit, backend, id, creation time and total; a CF-e kept for another sale
// with the same id is never given, and the device is asked).
// An issued CF-e ("arquivoCFeBase64" longer than 100 characters) is read with getInfo and kept by
// the AuthorizedCfeKeeper (the authorised document and its pending mark) before anything else
// happens. (The copy of the document sent, "sale_<id>_cfe.xml", is the caller's, off the path
// to the receipt.)
SatIssueResult issueOnDevice(const SatIssueRequest& request);

} // namespace pdv::core
