"""The interactive installation's start and end reports: runs
install_sequence_test.exe under Wine (its own prefix) with the reports sent to
a capture server on 127.0.0.1, then reads what arrived."""
import os
import re
import subprocess
import tempfile
import threading
import unittest

import report_records
from report_records import decode_record

ARGS = None
CaptureServer = None


class InstallReports(unittest.TestCase):
    def test_sequence_reports_start_and_end(self):
        server = CaptureServer()
        folder = tempfile.mkdtemp(prefix="install_sequence_")
        done = os.path.join(folder, "reports_done")
        env = dict(os.environ, LUMORA_WINE_OWN_PREFIX="1", LUMORA_REPORT_PORT=str(server.port),
                   LUMORA_REPORTS_DONE="Z:" + done.replace("/", "\\"))

        def release_when_reported():
            server.wait_for(4, 240)
            open(done, "w").close()

        waiter = threading.Thread(target=release_when_reported, daemon=True)
        waiter.start()
        try:
            proc = subprocess.run([ARGS.wine_run, ARGS.program], env=env, capture_output=True,
                                  timeout=280)
        finally:
            open(done, "w").close()
            server.close()
        output = proc.stdout.decode("utf-8", "replace")
        self.assertEqual(proc.returncode, 0, output + proc.stderr.decode("utf-8", "replace"))

        requests = server.requests
        self.assertEqual(len(requests), 4)
        for request in requests:
            self.assertEqual(request.method, "POST")
            self.assertEqual(request.path, "/api/data-collect")
        records = [decode_record(r.body) for r in requests]
        # The failed installation runs first, then the successful one.
        kinds = [("start_install" if "start_install" in r else "end_install") for r in records]
        self.assertEqual(kinds, ["start_install", "end_install"] * 2)
        self.assertNotIn("success: true", records[1])
        self.assertIn('description: "unzip file error"', records[1])
        self.assertIn("success: true", records[3])
        self.assertNotIn("description", records[3])
        for record in records:
            self.assertIn('device_name: "windows"', record)
            self.assertIn('client_version: "1.15.1.44"', record)
            self.assertRegex(record, r'mac: "([0-9A-F]{2}-){5}[0-9A-F]{2}"')
            self.assertRegex(record, r'os: "[^"]+"')


if __name__ == "__main__":
    report_records.main(globals())
