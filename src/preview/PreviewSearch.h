#pragma once
// The preview window's text search. Prepared pages keep no text of their own, so each page
// is drawn, one at a time, into a recording at one unit per report unit and its text
// records are scanned; the first hit at or after where the last search stopped makes its
// page current, is scrolled into view and is marked by inverting its rectangle on the page
// box. A page without a hit lets its objects go at once, so a search through a long report
// holds at most one built page besides those in view.
//
// A page that fails to draw is searched as far as it could be drawn (the objects read
// before the damage), the search goes on, and its error is raised once the search is done
// (a page is reported once per search the dialog starts).

#include <QString>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>

#include "platform/gdi/CanvasRecord.h"
#include "platform/gdi/Geometry.h"
#include "preview/SearchPattern.h"

namespace fr {

class Canvas;
class RecordingCanvas;
class TfrPreviewForm;

class PreviewSearch {
public:
    // The search of window, which owns it.
    explicit PreviewSearch(TfrPreviewForm& window) : window_(window) {}

    // The find command: the search dialog, then, after OK, FindNextText from the origin
    // chosen. Nothing while no report is shown or no pages are held.
    void FindBtnClick();
    // F3: with a search text, the next hit from where the last one was, or from the top of
    // the current page when another page has become current since.
    void FindNextKey();
    // The pages changed: the next search goes from the top of the current page.
    void Restart() {
        SearchPage = 0;
        SearchResume = 0;
    }
    // Scans from SearchPage and SearchResume; shows and marks the first hit. Painting is
    // enabled again on every way out. Raises the first error of a page that failed to draw.
    void FindNextText();
    // Runs ScanTextRecord over every record of metafile in order, from index 0, until it
    // returns 0; the record index reached (the hit's index + 1 after a hit).
    std::int32_t ScanPageText(const RecordingCanvas& metafile);
    // Tests record number index: nonzero to go on, 0 after a hit.
    int ScanTextRecord(const CanvasRecord& record, std::int32_t index);

    // --- State ------------------------------------------------------------------------
    // The text searched for; upper-cased by the code page's rules when not case sensitive.
    QString SearchText;
    std::uint8_t SearchCaseSensitive = 0;
    // 1 when the last page scan accepted a hit.
    std::uint8_t SearchFound = 0;
    // The last hit's bounds, in report units of its page.
    Rect HitRect;
    // 0-based page where the search goes on.
    std::int32_t SearchPage = 0;
    // Index of the record after the last hit on SearchPage; 0 from the page's start.
    std::int32_t SearchResume = 0;

private:
    // Draws page index into metafile; an error is kept in damage (the first of a search)
    // and what could be drawn is scanned.
    void drawPage(int index, RecordingCanvas& metafile, std::exception_ptr& damage);
    // False when the window went while pending events ran: nothing may be touched then.
    bool ShowHit(std::int32_t reached);
    void markHit(Canvas& canvas, Point at, std::int32_t width, std::int32_t height) const;

    TfrPreviewForm& window_;
    // The pattern of the search running.
    std::optional<SearchPattern> pattern_;
    // Pages whose error this search has raised already.
    std::set<int> reported_;
};

}  // namespace fr
