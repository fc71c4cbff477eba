#!/usr/bin/python3
"""Reads what the Detail window's Copy put on the clipboard into LibreOffice Calc, as a paste
would, and checks that Calc takes every cell below the header row as a number.

The clipboard's HTML table is opened with Calc's HTML reader (the filter a paste of HTML
uses) and its text with the text reader (tab-separated, as a paste of text is split), in a
LibreOffice of its own: headless, a fresh profile whose locale setting is LANG, reached
through the Python bridge. The X clipboard itself is not pasted: the headless LibreOffice
has no X clipboard, so the flavours come as files.

Usage: /usr/bin/python3 spreadsheet_reads.py LANG HTML_FILE TEXT_FILE ROWS FIRST_ROW
  LANG       the locale setting: en-US, de-DE
  ROWS       the rows expected below the header row
  FIRST_ROW  the values of the first of them, comma-separated ("1,200000,-1264.14")
Exit status 0 when both readers give numbers everywhere and the first row's values.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.connection import NoConnectException

# The languages of the text reader's options, by locale setting.
LANGUAGE_IDS = {"en-US": 1033, "de-DE": 1031}


def write_profile(folder, lang):
    """A user profile whose locale setting and default document language are `lang`, with
    the first-start questions answered."""
    user = os.path.join(folder, "user")
    os.makedirs(user)
    items = [
        ("/org.openoffice.Setup/L10N", "ooSetupSystemLocale", lang),
        ("/org.openoffice.Office.Linguistic/General", "DefaultLocale", lang),
        ("/org.openoffice.Setup/Office", "ooSetupInstCompleted", "true"),
        ("/org.openoffice.Office.Common/Misc", "FirstRun", "false"),
    ]
    with open(os.path.join(user, "registrymodifications.xcu"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
                  'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
                  'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n')
        for path, name, value in items:
            out.write(f'<item oor:path="{path}"><prop oor:name="{name}" oor:op="fuse">'
                      f'<value>{value}</value></prop></item>\n')
        out.write("</oor:items>\n")


def start_office(profile, pipe):
    """soffice, headless, answering on `pipe`: waits until it answers (a second or two)."""
    # Its runtime files (dconf's, which it reads its settings from) go with the profile.
    runtime = os.path.join(profile, "runtime")
    os.makedirs(runtime, mode=0o700)
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
         f"-env:UserInstallation=file://{profile}", f"--accept=pipe,name={pipe};urp;StarOffice.ComponentContext"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
        start_new_session=True)  # soffice is a script that starts soffice.bin: the group ends both
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    started = time.monotonic()
    while True:
        try:
            return office, resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except NoConnectException:
            if office.poll() is not None:
                sys.exit(f"soffice ended with status {office.returncode} before it answered")
            if time.monotonic() - started > 120:
                sys.exit("soffice did not answer within 120 s")
            time.sleep(0.05)


def prop(name, value):
    item = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    item.Name, item.Value = name, value
    return item


def check_sheet(what, document, rows, first_row):
    """The problems of the sheet's cells: a cell below the header that is not a number, a
    count of rows that is not `rows`, a first row that is not `first_row`."""
    sheet = document.Sheets.getByIndex(0)
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    used_rows, used_columns = cursor.RangeAddress.EndRow + 1, cursor.RangeAddress.EndColumn + 1
    problems = []
    if used_rows != rows + 1:
        problems.append(f"{what}: {used_rows} rows, expected the header and {rows}")
    if used_columns != len(first_row):
        problems.append(f"{what}: {used_columns} columns, expected {len(first_row)}")
    for row in range(1, used_rows):
        for column in range(used_columns):
            cell = sheet.getCellByPosition(column, row)
            if cell.Type.value != "VALUE":
                problems.append(f"{what}: row {row + 1}, column {column + 1}: {cell.String!r} is not a number")
                if len(problems) > 10:
                    return problems
    for column, expected in enumerate(first_row):
        cell = sheet.getCellByPosition(column, 1)
        if cell.Type.value == "VALUE" and abs(cell.Value - expected) > 1e-9 * max(1.0, abs(expected)):
            problems.append(f"{what}: the first row's column {column + 1} is {cell.Value}, expected {expected}")
    return problems


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
    lang, html, text, rows, first_row = sys.argv[1:6]
    rows = int(rows)
    first_row = [float(value) for value in first_row.split(",")]
    folder = tempfile.mkdtemp(prefix="calverdon-calc-")
    office = None
    try:
        write_profile(folder, lang)
        office, context = start_office(folder, f"calverdon{os.getpid()}")
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        problems = []
        readers = [
            ("the HTML table", html, [prop("FilterName", "calc_HTML_WebQuery")]),
            # Tab-separated, no text delimiter, UTF-8, from line 1, in the locale's language:
            # the text import a paste of text offers, answered with its defaults.
            ("the text", text, [prop("FilterName", "Text - txt - csv (StarCalc)"),
                                prop("FilterOptions", f"9,,76,1,,{LANGUAGE_IDS[lang]}")]),
        ]
        for what, path, options in readers:
            document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                    tuple([prop("Hidden", True), *options]))
            if document is None:
                problems.append(f"{what}: LibreOffice did not open it")
                continue
            problems += check_sheet(what, document, rows, first_row)
            document.close(True)
        try:
            desktop.terminate()
        except Exception:  # the bridge goes with the office
            pass
        office.wait(timeout=30)
        for problem in problems:
            print(f"{lang}: {problem}")
        return 1 if problems else 0
    finally:
        if office is not None:
            try:
                os.killpg(office.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
