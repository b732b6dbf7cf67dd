// The exported entry points of the emulated SAT device library (SAT_EMULADOR): the C interface
// of the SAT standard, over the emulator's plain functions. Everything that touches the process
// (environment, clock, state file, the reply buffer) is here.
#include "core/files/file_lock.h"
#include "core/files/whole_file.h"
#include "core/sat/sat_abi.h"
#include "emulator_clock.h"
#include "emulator_reply.h"
#include "emulator_settings.h"
#include "emulator_state.h"
#include "sale_cancellation.h"
#include "sale_emission.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#define KAVRIN_SATEMU_EXPORT extern "C" __declspec(dllexport)
#else
#define KAVRIN_SATEMU_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace kavrin::satemu {
namespace {

std::mutex deviceMutex;
std::string replyBuffer;   // the reply of the last call, valid until the next one
EmulatorState memoryState; // used when no state file is set

EmulatorClock readClock() {
    std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // KAVRIN_SATEMU_NOW (seconds since the epoch) sets the device clock: training scripts and
    // tests use it to step past the cancellation window.
    if (const char* fixed = std::getenv("KAVRIN_SATEMU_NOW"); fixed != nullptr && *fixed != '\0') {
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(fixed, &end, 10);
        if (errno == 0 && end != fixed && *end == '\0') {
            now = value;
        }
    }
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    EmulatorClock clock;
    clock.epochSeconds = now;
    clock.year = local.tm_year + 1900;
    clock.month = local.tm_mon + 1;
    clock.day = local.tm_mday;
    clock.hour = local.tm_hour;
    clock.minute = local.tm_min;
    clock.second = local.tm_sec;
    return clock;
}

int drawRandomCode() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 999999)(engine);
}

// The state file is small; anything larger is not the device's.
constexpr std::size_t maximumStateFileSize = 64 * 1024;

std::filesystem::path stateFilePath(const EmulatorSettings& settings) {
    return std::filesystem::u8path(settings.stateFile);
}

// The state of the device: from memory without a state file; from the file otherwise (a missing
// file is a new device, an unreadable text a fresh state).
EmulatorState loadState(const EmulatorSettings& settings) {
    if (settings.stateFile.empty()) {
        return memoryState;
    }
    auto text = pdv::core::readWholeFile(stateFilePath(settings), maximumStateFileSize);
    if (!text) {
        throw std::runtime_error(text.error());
    }
    return *text ? stateFromText(**text) : EmulatorState{};
}

void saveState(const EmulatorSettings& settings, const EmulatorState& state) {
    if (settings.stateFile.empty()) {
        memoryState = state;
        return;
    }
    if (auto saved = pdv::core::replaceFileDurably(stateFilePath(settings), stateToText(state));
        !saved) {
        throw std::runtime_error(saved.error());
    }
}

// Calls of other processes that share the state file wait for each other: without it, two
// processes would read the same last number and issue the same nCFe.
std::optional<pdv::core::FileLock> lockStateFile(const EmulatorSettings& settings) {
    if (settings.stateFile.empty()) {
        return std::nullopt;
    }
    std::filesystem::path lockFile = stateFilePath(settings);
    lockFile += ".lock";
    auto lock = pdv::core::FileLock::acquire(lockFile);
    if (!lock) {
        throw std::runtime_error(lock.error());
    }
    return std::move(*lock);
}

template <typename Operation>
const char* runDeviceCall(int sessionNumber, std::string_view busyCode,
                          std::string_view failureCode, Operation operation) {
    std::unique_lock lock(deviceMutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        // Another call is still running: the reply buffer belongs to it. Answer from a buffer of
        // this thread's own.
        thread_local std::string busyReply;
        busyReply = refusalReply(sessionNumber, busyCode, codes::noAlert,
                                 "SAT em processamento. Tente novamente.");
        return busyReply.c_str();
    }
    try {
        const EmulatorSettings settings = readSettings(std::getenv);
        const auto stateLock = lockStateFile(settings);
        EmulatorState state = loadState(settings);
        std::string reply = operation(settings, state, readClock());
        // What was issued is kept before it is answered: a state that cannot be kept answers a
        // failure, never a CF-e whose number the device would give again.
        saveState(settings, state);
        replyBuffer = std::move(reply);
    } catch (const std::exception& error) {
        replyBuffer = refusalReply(sessionNumber, failureCode, codes::noAlert,
                                   std::string("Erro desconhecido: ") + error.what());
    } catch (...) {
        replyBuffer =
            refusalReply(sessionNumber, failureCode, codes::noAlert, "Erro desconhecido.");
    }
    return replyBuffer.c_str();
}

std::string_view textOf(const char* text) {
    return text == nullptr ? std::string_view() : text;
}

} // namespace
} // namespace kavrin::satemu

using namespace kavrin::satemu;

KAVRIN_SATEMU_EXPORT const char* KAVRIN_SAT_CALL EnviarDadosVenda(int numeroSessao,
                                                                  const char* codigoDeAtivacao,
                                                                  const char* dadosVenda) {
    return runDeviceCall(
        numeroSessao, codes::saleBusy, codes::saleUnknownError,
        [&](const EmulatorSettings& settings, EmulatorState& state, const EmulatorClock& clock) {
            const DeviceCall call{numeroSessao, textOf(codigoDeAtivacao), clock, drawRandomCode()};
            return emitSale(settings, state, call, textOf(dadosVenda));
        });
}

KAVRIN_SATEMU_EXPORT const char* KAVRIN_SAT_CALL
CancelarUltimaVenda(int numeroSessao, const char* codigoDeAtivacao, const char* chave,
                    const char* dadosCancelamento) {
    return runDeviceCall(
        numeroSessao, codes::cancelBusy, codes::cancelUnknownError,
        [&](const EmulatorSettings& settings, EmulatorState& state, const EmulatorClock& clock) {
            const DeviceCall call{numeroSessao, textOf(codigoDeAtivacao), clock, drawRandomCode()};
            return cancelLastSale(settings, state, call, textOf(chave), textOf(dadosCancelamento));
        });
}
