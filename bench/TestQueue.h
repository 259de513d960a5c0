#pragma once
// The CUPS test queue that scripts/test-printers.sh starts (FRPRINT_TEST_QUEUE, writing one
// PDF per job into FRPRINT_TEST_PDF_DIR), for the benchmarks that print.

#include <benchmark/benchmark.h>
#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "document/TfrPrinter.h"

namespace fr::bench {

inline std::string queueName() {
    const char* queue = std::getenv("FRPRINT_TEST_QUEUE");
    return queue ? queue : "";
}

// Makes the queue the current printer; false when there is none.
inline bool selectQueue() {
    const int index = queueName().empty() ? -1 : ReportPrinter->Printers().indexOf(queueName());
    if (index < 0) return false;
    ReportPrinter->SelectPrinterByIndex(index);
    return true;
}

// selectQueue, or the run skipped.
inline bool useQueue(benchmark::State& state) {
    if (selectQueue()) return true;
    state.SkipWithError("no CUPS test queue (start scripts/test-printers.sh)");
    return false;
}

// How long a wait for the queue may last: a scheduler that went away must not hang a run.
inline constexpr std::chrono::minutes kQueueWaitLimit{10};

// Waits until the newest job titled title has left the queue: its id, or 0 when it failed or
// the wait ran out.
inline int waitForJob(const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + kQueueWaitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queueName().c_str(), 0, CUPS_WHICHJOBS_ALL);
        int newest = -1;
        for (int i = 0; i < n; ++i) {
            if (jobs[i].title && title == jobs[i].title &&
                (newest < 0 || jobs[i].id > jobs[newest].id))
                newest = i;
        }
        const ipp_jstate_t state = newest >= 0 ? jobs[newest].state : IPP_JSTATE_PENDING;
        const int id = newest >= 0 ? jobs[newest].id : 0;
        cupsFreeJobs(n, jobs);
        if (state == IPP_JSTATE_COMPLETED) return id;
        if (state >= IPP_JSTATE_CANCELED) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// Waits until the queue has no job left to work on, or the wait ran out.
inline void waitUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + kQueueWaitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queueName().c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(n, jobs);
        if (n <= 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Cancels every job of the queue that is not done yet.
inline void cancelJobs() {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queueName().c_str(), CUPS_JOBID_ALL, 0);
}

// The PDF the queue wrote for job id (cups-pdf names it TITLE-job_ID.pdf); empty when none.
inline std::string pdfOfJob(int id) {
    const char* folder = std::getenv("FRPRINT_TEST_PDF_DIR");
    if (!folder || !std::filesystem::is_directory(folder)) return {};
    const std::string suffix = "-job_" + std::to_string(id) + ".pdf";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.ends_with(suffix)) return entry.path().string();
    }
    return {};
}

}  // namespace fr::bench
