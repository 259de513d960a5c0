#!/usr/bin/python3
"""The grouped list of bench_report_build laid out by ReportLab's canvas API into a PDF.

Reads the first RECORDS rows of the table items from the SQLite file DATABASE, and draws the
same list in the same geometry: a page header, a header and a footer with the sum of amount
for each group, one drawString a cell of the five columns, page breaks where the room ends
and "Page N of M" at the bottom, M as a form drawn once at the end. Prints the page count and
the seconds from after the imports until the PDF is written.

    reportlab_list.py DATABASE RECORDS OUT.pdf
"""
import sqlite3
import sys
import time

from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas

# Points per report unit, and the list's geometry in report units.
UNIT = 72 / 91.6256157635468
MARGIN = 36
PAGE_HEADER, GROUP_HEADER, DETAIL, GROUP_FOOTER, PAGE_FOOTER = 30, 24, 20, 24, 20
TEXT_OFFSET = 2
BASELINE = 12
# left, width, right-aligned
COLUMNS = [(36, 60, True), (104, 180, False), (292, 250, False), (550, 50, True),
           (608, 92, True)]


def main():
    database, records, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    start = time.perf_counter()
    width, height = A4
    page_bottom = round(height / UNIT) - MARGIN
    limit = page_bottom - PAGE_FOOTER
    pdf = canvas.Canvas(out, pagesize=A4)
    state = {"y": 0, "page": 0}

    def text(left, top, value, right=False, width_units=0):
        x = left * UNIT
        y = height - (top + TEXT_OFFSET + BASELINE) * UNIT
        if right:
            pdf.drawRightString(x + width_units * UNIT, y, value)
        else:
            pdf.drawString(x, y, value)

    def new_page():
        state["page"] += 1
        pdf.setFont("Helvetica", 10)
        state["y"] = MARGIN
        text(36, state["y"], "Orders by group")
        state["y"] += PAGE_HEADER

    def finish_page():
        top = page_bottom - PAGE_FOOTER
        label = "Page %d of " % state["page"]
        text(450, top, label)
        pdf.saveState()
        pdf.translate(450 * UNIT + pdf.stringWidth(label, "Helvetica", 10),
                      height - (top + TEXT_OFFSET + BASELINE) * UNIT)
        pdf.doForm("total")
        pdf.restoreState()
        pdf.showPage()

    def fit(band):
        if state["y"] + band > limit:
            finish_page()
            new_page()

    def group_footer(total):
        fit(GROUP_FOOTER)
        text(450, state["y"], "Total %s" % repr(total))
        state["y"] += GROUP_FOOTER

    connection = sqlite3.connect(database)
    rows = connection.execute(
        "SELECT id, grp, customer, item, qty, amount FROM items WHERE id <= ? ORDER BY id",
        (records,))
    new_page()
    group, total = None, 0.0
    for row in rows:
        if row[1] != group:
            if group is not None:
                group_footer(total)
            group, total = row[1], 0.0
            fit(GROUP_HEADER)
            text(36, state["y"], "Group %d" % row[1])
            state["y"] += GROUP_HEADER
        total += row[5]
        fit(DETAIL)
        cells = (str(row[0]), row[2], row[3], str(row[4]), repr(row[5]))
        for (left, width_units, right), cell in zip(COLUMNS, cells):
            text(left, state["y"], cell, right, width_units)
        state["y"] += DETAIL
    if group is not None:
        group_footer(total)
    finish_page()
    pdf.beginForm("total")
    pdf.setFont("Helvetica", 10)
    pdf.drawString(0, 0, str(state["page"]))
    pdf.endForm()
    pdf.save()
    connection.close()
    print(state["page"], time.perf_counter() - start)


if __name__ == "__main__":
    main()
