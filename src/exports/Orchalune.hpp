#pragma once

#include "exports/ExportBatch.hpp"
#include "model/BoardFolder.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class Http;
class Runtime;

/// How an upload ended. Without an address or a key nothing is tried, which the operator is told
/// apart from a request that failed.
enum class UploadOutcome { Sent, NotSetUp, Failed };

/// Sends the results of calculations to the fruit-map service, one request per measurement.
class Orchalune {
public:
    Orchalune(Runtime& runtime, Http& http, BoardSettings board, const AppSettings& settings)
        : runtime_(runtime), http_(http), board_(std::move(board)), settings_(settings) {}

    /// Sent when the service has accepted every measurement. The first failure ends the upload and
    /// is logged.
    Task<UploadOutcome> Upload(ExportBatch batch);

private:
    [[nodiscard]] QByteArray Request(const ExportedMeasurement& measurement,
                                     const std::vector<CalculationRecord>& calculations,
                                     const QString& date) const;

    Runtime& runtime_;
    Http& http_;
    BoardSettings board_;
    const AppSettings& settings_;
};

}  // namespace Quorvalette
