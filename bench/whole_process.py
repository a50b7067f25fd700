#!/usr/bin/env python3
# Whole-process figures of the largest document, for bench/run: each command
# is started REPETITIONS times and its median CPU time (user + system, from
# the system's own accounting) and peak resident memory are printed as
# "name,ms,peak_kB" lines.
#   whole_process.py PROGRAM DOCUMENT REPETITIONS [NAME ...]
# (with NAMEs, only those figures; "group" names the two group figures)
# Group: valembra --group --json of ten members' copies of the document, each
# with its own values, beside ten valembra --evaluate --json runs of it, one
# after the other.
# Asking: valembra --ask on the largest document with its notes open and on 8
# laptops by 6 criteria with their pairs and ranks open, beside the headless
# evaluation of the same files.
# Headless: valembra --evaluate (text and JSON) beside wc -l of the same file
# and beside score_numpy.py; valembra --evaluate --robustness (10,000 draws)
# beside robustness_numpy.py doing the same draws; valembra --convert of the document to .xlsx and
# of that workbook back to .vmb, beside gnumeric's ssconvert turning the same
# workbook into CSV; valembra --report of the document as PDF and ODT, beside
# the headless evaluation. Windows: valembra opening the document, and an empty
# start, each until it is idle (no CPU used for a quarter of a second), then
# stopped.
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
program, document, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
workbook = os.path.splitext(document)[0] + ".xlsx"
back = os.path.splitext(document)[0] + "-back.vmb"
table = os.path.splitext(document)[0] + ".csv"
report_pdf = os.path.splitext(document)[0] + "-rapport.pdf"
report_odt = os.path.splitext(document)[0] + "-rapport.odt"
# Written by bench/run beside the document: the same document with its notes
# left empty, and 8 laptops rated on 6 criteria, their pairs and ranks empty.
pairs_open = os.path.splitext(document)[0] + "-pairs-open.vmb"
laptops = os.path.splitext(document)[0] + "-8x6.vmb"
ticks = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def run(command, until_idle=False):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    if until_idle:
        last, still = -1, 0
        while still < 5:
            time.sleep(0.05)
            now = cpu_ticks(process.pid)
            still = still + 1 if now == last else 0
            last = now
        process.send_signal(signal.SIGKILL)
    _, status, usage = os.wait4(process.pid, 0)
    if not until_idle and status != 0:
        sys.exit(f"{command} failed")
    return (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss


commands = {
    "evaluate_text": ([program, "--evaluate", document], False),
    "evaluate_json": ([program, "--evaluate", document, "--json"], False),
    "wc_l": (["wc", "-l", document], False),
    "numpy_script": (["/usr/bin/python3", os.path.join(here, "score_numpy.py"), document], False),
    "robustness_text": ([program, "--evaluate", document, "--robustness"], False),
    "robustness_json": ([program, "--evaluate", document, "--robustness", "--json"], False),
    "ask_largest": ([program, "--ask", pairs_open, "--json"], False),
    "evaluate_pairs_open": ([program, "--evaluate", pairs_open], False),
    "ask_8x6": ([program, "--ask", laptops, "--json"], False),
    "evaluate_8x6": ([program, "--evaluate", laptops], False),
    "robustness_numpy": (["/usr/bin/python3", os.path.join(here, "robustness_numpy.py"), document], False),
    # In this order: the workbook the first writes is what the others read.
    "convert_to_xlsx": ([program, "--convert", document, workbook], False),
    "convert_from_xlsx": ([program, "--convert", workbook, back], False),
    "ssconvert_to_csv": ([shutil.which("ssconvert") or "ssconvert", workbook, table], False),
    "report_pdf": ([program, "--report", document, report_pdf], False),
    "report_odt": ([program, "--report", document, report_odt], False),
    "window_document": ([program, document], True),
    "window_empty": ([program], True),
}


def member_copies(count):
    """Ten members' copies: every value cell of the document moved by a
    member's own amount, so that no two members agree on a cell."""
    folder = os.path.splitext(document)[0] + "-group"
    os.makedirs(folder, exist_ok=True)
    with open(document, "rb") as original:
        lines = original.read().split(b"\r\n")
    copies = []
    for member in range(count):
        changed = []
        for line in lines:
            fields = line.split(b"\t")
            if line[:3] in (b"CTR", b"NTN", b"CMP", b"CLT"):
                fields = [fields[0]] + [
                    str((int(field) + member * (k + 3)) % 10 + 1).encode() if field.isdigit() else field
                    for k, field in enumerate(fields[1:])]
            changed.append(b"\t".join(fields))
        path = os.path.join(folder, f"membre{member + 1:02d}.vmb")
        with open(path, "wb") as copy:
            copy.write(b"\r\n".join(changed))
        copies.append(path)
    return folder, copies


medians = {}
only = sys.argv[4:]
if not only or "group" in only:
    folder, members = member_copies(10)
    runs = [run([program, "--group", *members, "--json"]) for _ in range(repetitions)]
    print(f"group_ten_json,{statistics.median(ms for ms, _ in runs):.2f},"
          f"{statistics.median(kb for _, kb in runs):.0f}")
    runs = [sum(run([program, "--evaluate", document, "--json"])[0] for _ in range(10))
            for _ in range(repetitions)]
    print(f"evaluate_ten_json,{statistics.median(runs):.2f},0")
    shutil.rmtree(folder)
for name, (command, until_idle) in commands.items():
    if only and name not in only:
        continue
    runs = [run(command, until_idle) for _ in range(repetitions)]
    medians[name] = statistics.median(ms for ms, _ in runs)
    print(f"{name},{medians[name]:.2f},{statistics.median(kb for _, kb in runs):.0f}")
    if name == "convert_from_xlsx":
        with open(document, "rb") as original, open(back, "rb") as returned:
            if original.read() != returned.read():
                sys.exit("the document did not come back from .xlsx to the byte")
# The report's PDF, in MiB, where the memory column would be.
if os.path.exists(report_pdf):
    print(f"report_pdf_size,0,{os.path.getsize(report_pdf) / 1024:.0f}")
# There and back: the figure to set beside ssconvert's.
if "convert_to_xlsx" in medians and "convert_from_xlsx" in medians:
    print(f"convert_round_trip,{medians['convert_to_xlsx'] + medians['convert_from_xlsx']:.2f},0")
for path in (workbook, back, table, report_pdf, report_odt):
    if os.path.exists(path):
        os.remove(path)
