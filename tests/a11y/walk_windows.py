#!/usr/bin/python3
"""The real program as a screen reader sees it, through the AT-SPI bus on a private desktop:
the options dialog's controls, Play pressed through its action, the table window, the About
box opened and closed the same way, and Exit ending the program with status 0.

    walk_windows.py PATH-TO-SKELLOW

Prints each window's tree as it was found. Exits 0 when everything was as expected.
"""

import os
import subprocess
import sys
import time

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

# Generous: under the sanitizers the program starts several times slower.
WAIT = 60.0

OPTIONS = {
    # name: (role, description or None when not checked, checked)
    "Card Size": ("panel", None, False),
    "Small": ("radio button", None, False),
    "Medium": ("radio button", None, False),
    "Normal": ("radio button", None, True),
    "Card size preview: Ace of Spades, normal size": ("image", None, False),
    "Back Design": ("panel", None, False),
    # Named by its frame, which a screen reader says as the focus comes into it.
    "": ("slider", "1 of 4", False),
    "Back design 1 of 4": ("image", None, False),
    "Card Order": ("panel", None, False),
    "Natural": ("radio button", None, True),
    "Shuffled": ("radio button", None, False),
    "By rank then suit, ascending": ("radio button", None, False),
    "By rank then suit, descending": ("radio button", None, False),
    "By suit then rank, ascending": ("radio button", None, False),
    "By suit then rank, descending": ("radio button", None, False),
    "Face Direction": ("panel", None, False),
    "Face Up": ("radio button", None, True),
    "Face Down": ("radio button", None, False),
    "Card Layout": ("panel", None, False),
    "Spread": ("radio button", None, True),
    "In Pile": ("radio button", None, False),
    "Deck Type": ("panel", None, False),
    "Standard": ("radio button", "Standard 52-card deck", True),
    "Standard with Jokers": ("radio button", "Standard 52-card deck plus two jokers", False),
    "36-card deck": ("radio button", None, False),
    "32-card deck": ("radio button", None, False),
    "24-card deck": ("radio button", None, False),
    "Double": ("radio button", None, False),
    "Pinochle": ("radio button", "Two 24-card decks", False),
    "Big Pinochle": ("radio button", "Two 32-card decks", False),
    "Standard 52-card deck": ("label", None, False),
    "Exit": ("push button", None, False),
    "Play": ("push button", None, False),
}

TABLE = {
    "Card table": "canvas",
    "Current Card:": "label",
    "About": "push button",
    "Help": "push button",
    "Exit": "push button",
}

ABOUT = {
    "Skellow icon": "image",
    "Skellow": "label",
    "Skellow version 0.0.1": "label",
    "Provided as is.": "label",
    "OK": "push button",
}


class Failure(Exception):
    pass


def wait_for(what, find, program, seconds=WAIT):
    """Polls `find` until it returns something, the program ends or time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception as error:  # the tree changes under us while windows come and go
            found = None
            last_error = error
        else:
            last_error = None
        if found:
            return found
        if program.poll() is not None:
            display = os.environ.get("DISPLAY", "")
            raise Failure(f"{what}: the program ended with status {program.returncode} "
                          f"(X display {display} answers: {desktop.x_server_answers(display)})")
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not there after {seconds} s ({last_error})")
        time.sleep(0.1)


def nodes(accessible, depth=0):
    """The accessible and everything below it, with depths."""
    yield depth, accessible
    for child in accessible:
        if child is not None:
            yield from nodes(child, depth + 1)


def print_tree(title, root):
    print(f"--- {title}")
    for depth, node in nodes(root):
        description = f"  [{node.description}]" if node.description else ""
        print(f"{'  ' * depth}{node.getRoleName()}: {node.name!r}{description}")


def by_name(root):
    """Every node under the root by name; later ones of the same name are kept too."""
    found = {}
    for _, node in nodes(root):
        found.setdefault(node.name, []).append(node)
    return found


def press(node):
    """Does the node's press action, as a screen reader's user would."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{node.name!r} has no Press action, only {names}")
    action.doAction(names.index("Press"))


def showing(pyatspi, node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application(pyatspi, program):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Skellow":
                return app
        return None
    return wait_for("the program on the AT-SPI desktop", find, program)


def window(pyatspi, app, title, program):
    def find():
        for top in app:
            if top is not None and top.name == title and showing(pyatspi, top):
                return top
        return None
    return wait_for(f"the window {title!r}", find, program)


def expect_roles(errors, window_title, root, expected):
    found = by_name(root)
    for name, role in expected.items():
        roles = [node.getRoleName() for node in found.get(name, [])]
        if role not in roles:
            errors.append(f"{window_title}: {name!r} should be a {role}, found {roles}")


def check_options(pyatspi, errors, options):
    found = by_name(options)
    expect_roles(errors, "options", options, {name: want[0] for name, want in OPTIONS.items()})
    for name, (role, description, checked) in OPTIONS.items():
        for node in found.get(name, []):
            if node.getRoleName() != role:
                continue
            if description is not None and node.description != description:
                errors.append(f"options: {name!r} described {node.description!r}, "
                              f"not {description!r}")
            if role == "radio button":
                on = node.getState().contains(pyatspi.STATE_CHECKED)
                if on != checked:
                    errors.append(f"options: {name!r} checked is {on}, should be {checked}")


def check_places(pyatspi, errors, card_table):
    """The table's cards and piles are its children, in reading order: the two top corners,
    then the deck rank by rank. None of them is focused: the focus rests on an object of its
    own that stands for the place the keyboard pointer rests on, made anew each time something
    is said there, which a screen reader finding the child under the mouse at a press does not
    take for the one it has."""
    places = [child for child in card_table if child is not None]
    names = [place.name for place in places]
    if len(names) != 56 or names[:3] != ["Pile (empty)", "Pile (empty)", "Two of Diamonds"]:
        errors.append(f"table: the card table's children are {names}")
    if any(place.getRoleName() != "list item" for place in places):
        errors.append("table: a place is not a list item")
    focused = [place.name for place in places if place.getState().contains(pyatspi.STATE_FOCUSED)]
    if focused:
        errors.append(f"table: the places {focused} are focused")


def walk(program_path):
    import pyatspi

    errors = []
    with desktop.private_desktop() as env:
        program = desktop.spawn([program_path], [], env=env)
        try:
            app = application(pyatspi, program)
            options = window(pyatspi, app, "Skellow Options", program)
            print_tree("Skellow Options", options)
            check_options(pyatspi, errors, options)

            press(by_name(options)["Play"][0])
            table = window(pyatspi, app, "Skellow", program)
            print_tree("Skellow", table)
            # The main window, though a dialog in Qt's terms.
            if table.getRoleName() != "frame":
                errors.append(f"table: the window is a {table.getRoleName()}, not a frame")
            expect_roles(errors, "table", table, TABLE)
            card_table = by_name(table)["Card table"][0]
            if "keys" not in card_table.description or "man skellow" not in card_table.description:
                errors.append(f"table: the card table's description {card_table.description!r}"
                              " does not say where the keys are listed")
            check_places(pyatspi, errors, card_table)
            if any(top.name == "Skellow Options" and showing(pyatspi, top) for top in app):
                errors.append("the options dialog still shows after Play")

            press(by_name(table)["About"][0])
            about = window(pyatspi, app, "About Skellow", program)
            print_tree("About Skellow", about)
            expect_roles(errors, "About", about, ABOUT)
            press(by_name(about)["OK"][0])
            wait_for("the About box closed",
                     lambda: not any(top.name == "About Skellow" and showing(pyatspi, top)
                                     for top in app), program)

            press(by_name(table)["Exit"][0])
            try:
                status = program.wait(WAIT)
            except subprocess.TimeoutExpired:
                raise Failure(f"the program did not end within {WAIT} s of Exit")
            if status != 0:
                errors.append(f"the program ended with status {status}, not 0")
        finally:
            desktop.kill_group(program)
    return errors


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    status = desktop.run_under_private_bus([os.path.abspath(__file__), *argv], 4 * WAIT)
    if status is not None:
        return status
    try:
        errors = walk(os.path.abspath(argv[0]))
    except Failure as failure:
        errors = [str(failure)]
    for error in errors:
        print("FAIL:", error, file=sys.stderr)
    print("atspi walk:", "failed" if errors else "passed")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
