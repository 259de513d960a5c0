#pragma once
// The private CUPS queues that scripts/test-printers.sh starts, for tests that print through
// a real scheduler. A test that needs them and cannot get them fails where CUPS is required
// (FRPRINT_REQUIRE_CUPS=1, as scripts/test.sh sets it) and is skipped with the reason
// elsewhere; it never passes without them.

#include <gtest/gtest.h>

#include <QImage>
#include <QSizeF>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace fr::test {

struct TestQueues {
    std::string queue;  // cups-pdf without margins or trays; the scheduler's default
    // cups-pdf with 18-point margins, trays auto, top, bottom, manual, and the options
    // duplex, colour mode and print quality
    std::string trayQueue;
    // cups-pdf with margins of 18, 72, 54 and 36 points (left, top, right, bottom)
    std::string marginQueue;
    std::string pdfDir;     // where the queues write one PDF per job
    std::string accessLog;  // the scheduler's access log: one line per request
};

// The queues, or nothing with the reason in missing.
std::optional<TestQueues> findTestQueues(std::string& missing);
bool cupsRequired();

// Requests the scheduler has served so far.
int cupsRequestCount(const TestQueues& queues);

// The PDF of the newest job titled title on queue, once the scheduler has finished it,
// waiting at most timeout; empty, with the reason in error, when there is none.
std::string waitForPdf(const TestQueues& queues, const std::string& queue, const std::string& title,
                       std::chrono::seconds timeout, std::string& error);
// Every job titled title on queue, oldest first, with its PDF, once all have finished
// (waiting at most timeout); empty, with the reason in error, when one failed, left no PDF
// or did not finish. Jobs are on the scheduler as soon as they are handed over, so right
// after a print this is all of its jobs.
struct FinishedJob {
    int id = 0;
    std::string pdf;
};
std::vector<FinishedJob> waitForJobs(const TestQueues& queues, const std::string& queue,
                                     const std::string& title, std::chrono::seconds timeout,
                                     std::string& error);
// Jobs titled title on queue, in any state.
int jobCount(const std::string& queue, const std::string& title);
// An attribute of the newest job titled title on queue, or of job jobId, as text; empty
// when it has none.
std::string jobAttribute(const std::string& queue, const std::string& title,
                         const std::string& attribute);
std::string jobAttribute(int jobId, const std::string& attribute);

// The size of every page of a PDF in points (pdfinfo); empty, with the reason in error,
// when it cannot be read.
std::vector<QSizeF> pdfPageSizes(const std::string& path, std::string& error);
// One page (from 1) of a PDF rendered at dpi (pdftoppm), lines and shapes antialiased unless
// smoothVectors is false; a null image when it fails.
QImage renderPdfPage(const std::string& path, int page, int dpi = 72, bool smoothVectors = true);

}  // namespace fr::test

// Declares `const fr::test::TestQueues& queues` or ends the test: failed where CUPS is
// required, skipped elsewhere, with the reason either way.
#define FR_REQUIRE_TEST_QUEUES(queues)                             \
    std::string queues##Missing;                                   \
    const std::optional<::fr::test::TestQueues> queues##Found =    \
        ::fr::test::findTestQueues(queues##Missing);               \
    if (!queues##Found) {                                          \
        if (::fr::test::cupsRequired()) FAIL() << queues##Missing; \
        GTEST_SKIP() << queues##Missing;                           \
    }                                                              \
    const ::fr::test::TestQueues& queues = *queues##Found
