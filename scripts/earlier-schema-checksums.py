#!/usr/bin/env python3
"""Writes earlier_checksums.txt in every schema script folder: the SHA-1 of
every earlier committed text of each script (and of scripts no longer
shipped), so that a database made by an older commit is recognised. Run from
the repository root after a commit that changes a script's text."""
import hashlib
import os
import subprocess
from collections import defaultdict


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True).stdout


# The subfolders of a script folder: repeatable definitions are recorded as
# "routines/<file>", the data stage's scripts under their file name alone.
SUBFOLDERS = {"routines": "routines/", "data": ""}


def script_key(path):
    """(script folder, the name a database records) of a script file."""
    folder, name = os.path.split(path)
    parent, sub = os.path.split(folder)
    if sub in SUBFOLDERS:
        return parent, SUBFOLDERS[sub] + name
    return folder, name


def main():
    paths = set()
    for line in git("log", "--format=", "--name-only", "--", "schema").decode().splitlines():
        if line.endswith(".sql"):
            paths.add(line)
    current = {}
    for root, _, files in os.walk("schema"):
        for f in files:
            if f.endswith(".sql"):
                with open(os.path.join(root, f), "rb") as fh:
                    current[script_key(os.path.join(root, f))] = hashlib.sha1(fh.read()).hexdigest()
    out = defaultdict(set)
    for path in sorted(paths):
        key = script_key(path)
        folder, name = key
        if not os.path.isdir(folder):
            continue
        for commit in git("rev-list", "--full-history", "HEAD", "--", path).decode().split():
            try:
                blob = git("show", f"{commit}:{path}")
            except subprocess.CalledProcessError:
                continue
            sha = hashlib.sha1(blob).hexdigest()
            if sha != current.get(key):
                out[folder].add((name, sha))
    for root, _, _ in os.walk("schema"):
        if os.path.basename(root) in SUBFOLDERS:
            continue
        target = os.path.join(root, "earlier_checksums.txt")
        rows = sorted(out.get(root, ()))
        if rows:
            with open(target, "w") as fh:
                fh.write("".join(f"{sha}  {name}\n" for name, sha in rows))
        elif os.path.exists(target):
            os.remove(target)


if __name__ == "__main__":
    main()
