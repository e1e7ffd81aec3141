"""Shared by the installer's report tests: the command line (the test program,
the Wine runner, protoc and the capture server's folder), the capture server
and the decoding of report bodies (record.proto Record)."""
import argparse
import subprocess
import sys
import unittest

ARGS = None


def decode_record(body):
    out = subprocess.run([ARGS.protoc, "-I", ARGS.proto_dir, "--decode",
                          "com.lumora.data.Record", "record.proto"],
                         input=body, capture_output=True, timeout=60)
    if out.returncode != 0:
        raise AssertionError(out.stderr.decode())
    return out.stdout.decode()


def main(test_globals):
    """Reads the command line, gives the test module ARGS and CaptureServer,
    and runs its tests."""
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("--program", "--wine-run", "--protoc", "--proto-dir", "--capture-dir"):
        parser.add_argument(name, required=True)
    ARGS, rest = parser.parse_known_args()
    sys.path.insert(0, ARGS.capture_dir)
    from capture_server import CaptureServer
    test_globals["ARGS"] = ARGS
    test_globals["CaptureServer"] = CaptureServer
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
