/*
 * Lets tests print to real CUPS queues and look at the result. findTestQueues reads the queue
 * names from the environment and checks that the scheduler knows them; after a test has printed,
 * waitForPdf or waitForJobs polls the scheduler by job title until the jobs end and finds the PDF
 * each one left. pdfPageSizes and renderPdfPage then examine such a file through the external
 * programs pdfinfo and pdftoppm. Failures are mostly reported through an error text beside an
 * empty result.
 */
#include "support/TestPrinters.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <thread>

namespace fr::test {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool cupsRequired() {
    return environment("FRPRINT_REQUIRE_CUPS") == "1";
}

std::optional<TestQueues> findTestQueues(std::string& missing) {
    // The values go in by position, so their order must follow the fields of TestQueues.
    TestQueues queues{environment("FRPRINT_TEST_QUEUE"), environment("FRPRINT_TEST_TRAY_QUEUE"),
                      environment("FRPRINT_TEST_MARGIN_QUEUE"), environment("FRPRINT_TEST_PDF_DIR"),
                      environment("FRPRINT_TEST_CUPS_LOG")};
    const std::string server = environment("CUPS_SERVER");
    // The access log is not required here; without it cupsRequestCount returns -1.
    if (queues.queue.empty() || queues.trayQueue.empty() || queues.marginQueue.empty() ||
        queues.pdfDir.empty() || server.empty()) {
        missing =
            "No test printers: CUPS_SERVER and FRPRINT_TEST_QUEUE are not set. Run "
            "scripts/test.sh, or source scripts/test-printers.sh and call "
            "start_test_printers before ctest.";
        return std::nullopt;
    }
    for (const std::string& name : {queues.queue, queues.trayQueue, queues.marginQueue}) {
        // Asks the scheduler itself, so a queue that is set in the environment but not running is
        // noticed before a test prints to it. The first one that is absent ends the search.
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
        if (!dest) {
            missing = "The test queue " + name + " is not on the scheduler at " + server + ": " +
                      cupsLastErrorString() + ". Start it with start_test_printers.";
            return std::nullopt;
        }
        cupsFreeDests(1, dest);
    }
    return queues;
}

// Counts the lines of the scheduler's access log, one per request, so the difference between two
// calls tells how many requests came in between. -1 means that the log could not be opened, as
// opposed to 0 for an empty one.
int cupsRequestCount(const TestQueues& queues) {
    QFile log(QString::fromStdString(queues.accessLog));
    if (!log.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(log.readAll().count('\n'));
}

namespace {

struct Job {
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The jobs titled title on queue, oldest first.
std::vector<Job> jobsTitled(const std::string& queue, const std::string& title) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and the last argument includes finished ones. On an
    // error the count is -1: the loop does not run, and the result looks the same as having no
    // jobs.
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> found;
    for (int i = 0; i < n; ++i) {
        // A job may have no title, and comparing a string with null is not allowed. Id and state
        // are copied because the array is freed below.
        if (jobs[i].title && title == jobs[i].title) found.push_back({jobs[i].id, jobs[i].state});
    }
    cupsFreeJobs(n, jobs);
    // The scheduler hands out rising ids, so id order is age order and newestJob can take the
    // last.
    std::sort(found.begin(), found.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return found;
}

// count, when given, is written even if there is no job, which jobCount depends on for its 0.
std::optional<Job> newestJob(const std::string& queue, const std::string& title, int* count) {
    std::vector<Job> jobs = jobsTitled(queue, title);
    if (count) *count = static_cast<int>(jobs.size());
    if (jobs.empty()) return std::nullopt;
    return jobs.back();
}

// cups-pdf names each file TITLE-job_ID.pdf; empty when the job left none.
std::string pdfOfJob(const TestQueues& queues, int id) {
    // The dash and the extension enclose the number, so job 1 does not match a file ending in
    // -job_11.pdf.
    const QString suffix = QString("-job_%1.pdf").arg(id);
    for (const QString& name : QDir(QString::fromStdString(queues.pdfDir)).entryList(QDir::Files)) {
        if (name.endsWith(suffix)) return queues.pdfDir + "/" + name.toStdString();
    }
    return {};
}

}  // namespace

int jobCount(const std::string& queue, const std::string& title) {
    int count = 0;
    newestJob(queue, title, &count);
    return count;
}

// Asks the scheduler for the job's attributes and returns the named one as text, or an empty
// string when the request fails or the attribute is absent.
std::string jobAttribute(int jobId, const std::string& attribute) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // cupsDoRequest frees the request, so the response alone is left to delete. The job-uri merely
    // identifies the job; the connection is the default one, whatever host the URI names.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string value;
    if (ipp_attribute_t* found = ippFindAttribute(response, attribute.c_str(), IPP_TAG_ZERO)) {
        char text[1024];
        // Longer values are cut to fit the buffer with its closing null.
        ippAttributeString(found, text, sizeof text);
        value = text;
    }
    ippDelete(response);
    return value;
}

std::string jobAttribute(const std::string& queue, const std::string& title,
                         const std::string& attribute) {
    std::optional<Job> job = newestJob(queue, title, nullptr);
    if (!job) return {};
    return jobAttribute(job->id, attribute);
}

std::string waitForPdf(const TestQueues& queues, const std::string& queue, const std::string& title,
                       std::chrono::seconds timeout, std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::optional<Job> job = newestJob(queue, title, nullptr);
        // Must come before the next test: IPP numbers completed (9) above canceled (7) and aborted
        // (8), so the >= below would take a completed job for a failed one.
        if (job && job->state == IPP_JSTATE_COMPLETED) {
            std::string pdf = pdfOfJob(queues, job->id);
            if (pdf.empty()) {
                error = "Job " + std::to_string(job->id) + " (" + title +
                        ") completed but left no PDF in " + queues.pdfDir;
            }
            return pdf;
        }
        if (job && job->state >= IPP_JSTATE_CANCELED) {
            error = "Job " + std::to_string(job->id) + " (" + title + ") ended in state " +
                    std::to_string(static_cast<int>(job->state)) +
                    "; see the scheduler's error_log next to its access log";
            return {};
        }
        // Checked after the job's state, so even a timeout of 0 looks at the queue once.
        if (std::chrono::steady_clock::now() > deadline) {
            error = "No finished job titled " + title + " on " + queue + " within " +
                    std::to_string(timeout.count()) + " seconds";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::vector<FinishedJob> waitForJobs(const TestQueues& queues, const std::string& queue,
                                     const std::string& title, std::chrono::seconds timeout,
                                     std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::vector<Job> jobs = jobsTitled(queue, title);
        // Stays true when no job has the title: the result is then empty at once with error
        // untouched. The jobs must therefore have been sent before the call.
        bool finished = true;
        for (const Job& job : jobs) {
            // One canceled or aborted job ends the wait for all of them; completed is excluded by
            // name because its number is higher too.
            if (job.state != IPP_JSTATE_COMPLETED && job.state >= IPP_JSTATE_CANCELED) {
                error = "Job " + std::to_string(job.id) + " (" + title + ") ended in state " +
                        std::to_string(static_cast<int>(job.state));
                return {};
            }
            finished = finished && job.state == IPP_JSTATE_COMPLETED;
        }
        if (finished) {
            std::vector<FinishedJob> done;
            for (const Job& job : jobs) {
                // The results keep the order of jobsTitled, oldest first. A single job without a
                // PDF discards the whole list.
                done.push_back({job.id, pdfOfJob(queues, job.id)});
                if (done.back().pdf.empty()) {
                    error = "Job " + std::to_string(job.id) + " (" + title +
                            ") completed but left no PDF in " + queues.pdfDir;
                    return {};
                }
            }
            return done;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            error = "The jobs titled " + title + " on " + queue + " did not finish within " +
                    std::to_string(timeout.count()) + " seconds";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::vector<QSizeF> pdfPageSizes(const std::string& path, std::string& error) {
    QProcess pdfinfo;
    // A page range makes pdfinfo print a size line for each page instead of one for the document;
    // the high end stands for the last page.
    pdfinfo.start("pdfinfo", {"-f", "1", "-l", "100000", QString::fromStdString(path)});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) {
        error = "pdfinfo failed on " + path + ": " + pdfinfo.readAllStandardError().toStdString();
        return {};
    }
    std::vector<QSizeF> sizes;
    // The line "Page    1 size: 595.28 x 841.89 pts (A4)" yields the size 595.28 by 841.89, in
    // points. The multiline option lets ^ match at each line of the output.
    static const QRegularExpression pageLine(R"(^Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)",
                                             QRegularExpression::MultilineOption);
    auto matches = pageLine.globalMatch(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    while (matches.hasNext()) {
        auto match = matches.next();
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    if (sizes.empty()) error = "pdfinfo lists no pages in " + path;
    return sizes;
}

// Pages count from 1. A null image means that pdftoppm failed, took longer than 30 seconds or left
// no readable file.
QImage renderPdfPage(const std::string& path, int page, int dpi, bool smoothVectors) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath("page");
    QProcess pdftoppm;
    // With -singlefile the output is named exactly prefix.png, without a page number, which is the
    // name loaded below.
    pdftoppm.start("pdftoppm",
                   {"-r", QString::number(dpi), "-aaVector", smoothVectors ? "yes" : "no", "-f",
                    QString::number(page), "-l", QString::number(page), "-png", "-singlefile",
                    QString::fromStdString(path), prefix});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
    // The image is read into memory before the temporary folder is removed on return.
    return QImage(prefix + ".png");
}

}  // namespace fr::test
