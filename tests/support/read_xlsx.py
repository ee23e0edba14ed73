#!/usr/bin/env python3
"""Prints a spreadsheet as a reader other than ours sees it (openpyxl).

For each sheet: a line "## NAME freeze=CELL filter=RANGE widths=A:12.5,B:...",
a line "### table NAME ref=RANGE filter=RANGE totals=ROWS columns=HEADING:FUNCTION,..."
for each table on it (FUNCTION the total row's, "label:TEXT" or empty),
then one line per row, cells separated by tabs, each typed:
  s:TEXT   n:NUMBER   d:YYYY-MM-DD HH:MM:SS   f:FORMULA=CACHED   (empty: no value)
followed by "!RRGGBB" when the cell has a solid fill.
"""
import datetime
import sys

import openpyxl


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(value)


def cell_text(cell, cached):
    value = cell.value
    if value is None:
        text = ""
    elif isinstance(value, str) and value.startswith("="):
        text = "f:" + value + "=" + ("" if cached is None else number(cached))
    elif isinstance(value, str):
        text = "s:" + value
    elif isinstance(value, datetime.datetime):
        text = "d:" + value.strftime("%Y-%m-%d %H:%M:%S")
    elif isinstance(value, (int, float)):
        text = "n:" + number(value)
    else:
        text = "?:" + str(value)
    fill = cell.fill
    if fill is not None and fill.fill_type == "solid":
        text += "!" + str(fill.fgColor.rgb)[-6:]
    return text


def main(path):
    sys.stdout.reconfigure(encoding="utf-8")
    book = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    print("# title=" + (book.properties.title or "") + " subject=" + (book.properties.subject or ""))
    for sheet in book.worksheets:
        cached = values[sheet.title]
        widths = ",".join(
            "%s:%g" % (letter, dim.width) for letter, dim in sorted(sheet.column_dimensions.items()) if dim.width)
        print("## %s freeze=%s filter=%s widths=%s" % (sheet.title, sheet.freeze_panes, sheet.auto_filter.ref, widths))
        for table in sheet.tables.values():
            columns = ",".join(
                "%s:%s" % (column.name, column.totalsRowFunction or
                           ("label:" + column.totalsRowLabel if column.totalsRowLabel else ""))
                for column in table.tableColumns)
            print("### table %s ref=%s filter=%s totals=%s columns=%s" % (
                table.name, table.ref, table.autoFilter.ref if table.autoFilter else None,
                table.totalsRowCount or 0, columns))
        for row in sheet.iter_rows():
            print("\t".join(cell_text(cell, cached[cell.coordinate].value) for cell in row).rstrip("\t"))


if __name__ == "__main__":
    main(sys.argv[1])
