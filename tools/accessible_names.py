"""Prints what a screen reader finds in the running Valembra: the role and name
(and description, where there is one) of its tables, page tabs, buttons,
labels and text fields, read over the desktop's accessibility bus (AT-SPI)."""

import pyatspi

SHOWN = {"table", "page tab", "page tab list", "push button", "label", "text", "dialog", "frame"}


def walk(node, depth):
    try:
        role, name, description = node.getRoleName(), node.name, node.description
        count = node.childCount
    except Exception:  # a node that went away while we read it
        return
    if role in SHOWN and (name or role not in ("frame", "label")):
        print("  " * min(depth, 8) + f"{role}: {name!r}" + (f" [{description!r}]" if description else ""))
    for index in range(min(count, 200)):
        child = node.getChildAtIndex(index)
        if child is not None and child.getRoleName() != "table cell":
            walk(child, depth + 1)


for application in pyatspi.Registry.getDesktop(0):
    if application is not None and "valembra" in (application.name or "").lower():
        walk(application, 0)
