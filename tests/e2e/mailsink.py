"""Stands in for sendmail in the order script tests: stores each message it is given on stdin as a numbered
file in the folder named on the command line, with the arguments it was called with in front.

  mailsink.py FOLDER [sendmail arguments ...]
"""
import os
import sys


def main():
    folder = sys.argv[1]
    message = sys.stdin.buffer.read()
    os.makedirs(folder, exist_ok=True)
    # O_EXCL picks the next free number even when two scripts send at once.
    n = len(os.listdir(folder)) + 1
    while True:
        try:
            fd = os.open(os.path.join(folder, "%04d.eml" % n), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
            break
        except FileExistsError:
            n += 1
    with os.fdopen(fd, "wb") as out:
        out.write(("X-Sendmail-Args: %s\n" % " ".join(sys.argv[2:])).encode("utf-8"))
        out.write(message)


if __name__ == "__main__":
    main()
