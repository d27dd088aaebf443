"""The reader as a screen reader meets it on the desktop's accessibility bus (AT-SPI):
the book read line by line with its colours, a line far beyond the page read and
brought into view when the reading position is put there, the search dialog and its labelled edit, the numbered
finds, and the reading position at the top of the page that Show Line brings, three
rows above the find.

    screen_reader.py PHRASE FIND_LINE

Run against a reader that is starting on a book in which PHRASE is found once, in a
line holding FIND_LINE. Keys are typed with xdotool, as the user types them. Exits 1
with the reason on the first thing that is not as a screen reader needs it.
"""
import subprocess
import sys
import time

import pyatspi

MAIN_TITLE = "The Orvane"
SEARCH_TITLE = "Lines found Containing the Search words"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read: ask again
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("waited in vain for " + what)


def descendants(root, depth=12):
    if root is None or depth == 0:
        return
    for child in root:
        if child is None:
            continue
        yield child
        yield from descendants(child, depth - 1)


def reader_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and "quorvel" in app.name.lower():
            return app
    return None


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def lines_of(document):
    text = document.queryText()
    return text.getText(0, -1).split("\n")


def colour_at(document, offset):
    attributes, _, _ = document.queryText().getAttributeRun(offset, False)
    for attribute in attributes:
        name, _, value = attribute.partition(":")
        if name == "fg-color":
            return value.replace(" ", "")
    return None


def blue_pixels(x, y, width, height):
    """How many pixels of the screen's rectangle are blue, as a title's letters are."""
    shot = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                           "-depth", "8", "txt:-"], check=True, capture_output=True, text=True).stdout
    count = 0
    for line in shot.splitlines()[1:]:
        # "0,0: (192,192,192)  #C0C0C0  silver"
        red, green, blue = (int(value) for value in line.split("(")[1].split(")")[0].split(",")[:3])
        count += blue >= 160 and red <= 96 and green <= 96
    return count


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "activate"):
            action.doAction(i)
            return
    fail(node.name + " has no press action")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def main():
    phrase, find_line = sys.argv[1], sys.argv[2]
    app = wait_for("the reader on the accessibility bus", reader_app)
    document = wait_for(
        "the view as a document with the book's page",
        lambda: (lambda d: d if d is not None and "Psalm 1" in lines_of(d) else None)(
            find(app, pyatspi.ROLE_DOCUMENT_FRAME, MAIN_TITLE)))
    states = document.getState()
    if not states.contains(pyatspi.STATE_FOCUSABLE) or states.contains(pyatspi.STATE_EDITABLE):
        fail("the view is not a focusable read-only document")
    lines = lines_of(document)
    title = lines.index("Psalm 1")
    if lines[title - 1] != "":
        fail("no blank line above the heading: %r" % lines[:title + 2])
    offset = sum(len(line) + 1 for line in lines[:title])
    if colour_at(document, offset) != "0,0,255":
        fail("the title is not blue: " + str(colour_at(document, offset)))
    if colour_at(document, offset + len("Psalm 1") + 1) != "0,0,0":
        fail("the verse below the title is not black")
    text = document.queryText()
    x, y, width, height = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
    if width <= 0 or height <= 0 or text.getOffsetAtPoint(x + width // 2, y + height // 2,
                                                          pyatspi.DESKTOP_COORDS) != offset:
        fail("the title's first letter is not found where it is drawn: %r" % ((x, y, width, height),))
    print("ok: the page, %d lines, the title in blue below a blank line: %r" % (len(lines), lines[title:title + 2]))
    if blue_pixels(x, y, width, height) == 0:
        fail("no blue where the title's first letter is said to be: %r" % ((x, y, width, height),))
    print("ok: its first letter at %d,%d (%dx%d) on the screen, drawn in blue there, and found there"
          % (x, y, width, height))

    # The book goes on past the page: a heading far below it is read, has no place on
    # the screen until it is asked for, and then comes into view at the top.
    far = lines.index("Psalm 50")
    far_offset = sum(len(line) + 1 for line in lines[:far])
    if text.getCharacterExtents(far_offset, pyatspi.DESKTOP_COORDS)[2] > 0:
        fail("a heading far below the page has a place on the screen")
    if colour_at(document, far_offset) != "0,0,255":
        fail("the heading far below the page is not blue")
    # Qt's AT-SPI bridge serves no ScrollSubstringTo; a screen reader that puts the
    # reading position there (as Orca does when a Say All stops) brings it into view.
    text.setCaretOffset(far_offset)
    far_x, far_y, far_width, _ = wait_for(
        "the heading far below the page to come into view",
        lambda: (lambda e: e if e[2] > 0 else None)(text.getCharacterExtents(far_offset, pyatspi.DESKTOP_COORDS)))
    if blue_pixels(far_x, far_y, far_width, height) == 0:
        fail("no blue where the heading brought into view is said to be")
    if text.caretOffset != far_offset:
        fail("the reading position did not stay where it was put: %d" % text.caretOffset)
    print("ok: 'Psalm 50', line %d of the book, read off the page and brought into view at %d,%d"
          % (far, far_x, far_y))

    press(wait_for("the Find button", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Find")))
    dialog = wait_for("the search dialog as a dialog", lambda: find(app, pyatspi.ROLE_DIALOG, SEARCH_TITLE))
    edit = wait_for("the dialog's edit", lambda: find(dialog, pyatspi.ROLE_TEXT))
    labels = [target.name
              for relation in edit.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    if labels != ["Text to find"] or edit.name != "Text to find":
        fail("the edit is not labelled by 'Text to find': %r, %r" % (edit.name, labels))
    print("ok: the dialog '%s', its edit labelled '%s'" % (dialog.name, labels[0]))

    wait_for("the edit to have the focus", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "type", "--delay", "30", phrase], check=True)
    keys("Return")
    listing = wait_for("the numbered finds", lambda: find(dialog, pyatspi.ROLE_LIST))
    entries = wait_for("the finds in the list", lambda: [entry.name for entry in listing if entry is not None][:3])
    if not entries[1].startswith("1.) Found In:") or find_line not in entries[2]:
        fail("the finds do not read as numbered entries: %r" % entries)
    print("ok: the finds: %r" % entries)

    # Tab to the list, the numbered entry below its spacer, on to Show Line, Enter.
    keys("Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Tab", "Tab", "Return")
    wait_for("the search dialog to close", lambda: find(app, pyatspi.ROLE_DIALOG, SEARCH_TITLE) is None)
    wait_for("the focus back on the view", lambda: document.getState().contains(pyatspi.STATE_FOCUSED))
    text = document.queryText()
    # Reading goes on from the top of the page that Show Line brought, three rows above
    # the find.
    caret = text.caretOffset
    rows = text.getText(caret, -1).split("\n")[:4]
    if len(rows) < 4 or find_line not in rows[3]:
        fail("the find is not three rows below the reading position: %r" % rows)
    match_offset = caret + sum(len(row) + 1 for row in rows[:3]) + rows[3].find(phrase)
    if colour_at(document, match_offset) != "255,0,0":
        fail("the phrase is not red at the find")
    print("ok: after Show Line the view has the focus and reads from the top of its page: %r" % rows)

main()
