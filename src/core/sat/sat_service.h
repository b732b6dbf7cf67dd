#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/models/company.h"
#include "core/sat/native_library.h"
#include "core/sat/sat_reply.h"
#include "core/sat/session_number.h"

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

struct Sale;

// Where to look for the device library: the library folder setting when not empty, otherwise
// data/assets/dlls under the working directory.
struct SatLibraryLocation {
    std::string workingDirectory;
    std::string libraryDir;
};

using NativeLibraryLoader =
    std::function<std::expected<std::shared_ptr<NativeLibrary>, std::string>(const std::string&)>;

// The bridge to the SAT device library of one model. Calls are blocking: the caller waits for the
// device. The activation code is never logged.
class SatService {
public:
    // Loads the library of the model for the company. Fails with "O arquivo <path> não foi
    // encontrado" when the file cannot be loaded, or when the model name is not a plain name (then
    // without touching the file system).
    static std::expected<SatService, std::string>
    open(std::string satModel, Company company, SatEnvironment environment, RandomSource& random,
         const SatLibraryLocation& location, NativeLibraryLoader loader = openNativeLibrary);

    // Sends the sale document (EnviarDadosVenda) under a new session number and gives the reply
    // map. Fails when the function is missing, or the reply is null, not UTF-8 or holds another
    // number of fields than its code has (readSatReply).
    std::expected<SatReply, std::string> sendSaleData(std::string_view activationCode,
                                                      std::string_view saleDocument);

    // Cancels the last sale (CancelarUltimaVenda) named by the sale's access key, with the
    // activation code of the company the bridge was opened for. The reply map gains "xml", the
    // decoded cancel CF-e, when "arquivoCFeBase64" is longer than 10 characters.
    std::expected<SatReply, std::string> CancelarUltimaVenda(const Sale& sale);
    std::expected<SatReply, std::string> CancelarUltimaVenda(std::string_view accessKey);

    int sessionNumber() const { return sessionNumber_; }
    const std::string& satModel() const { return satModel_; }
    const std::string& libraryPath() const { return libraryPath_; }
    const Company& company() const { return company_; }

private:
    SatService(std::string satModel, std::string libraryPath,
               std::shared_ptr<NativeLibrary> library, Company company, SatEnvironment environment,
               RandomSource& random);

    std::expected<SatReply, std::string> readReply(const char* reply) const;

    std::string satModel_;
    std::string libraryPath_;
    std::shared_ptr<NativeLibrary> library_;
    Company company_;
    SatEnvironment environment_;
    RandomSource* random_;
    int sessionNumber_ = 0;
};

} // namespace pdv::core
