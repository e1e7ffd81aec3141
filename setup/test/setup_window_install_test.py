"""A whole installation by clicks in the setup window, with the start and end
reports captured: runs setup_window_install_test.exe under Wine (its own
prefix) with the installer's reports sent to a capture server on 127.0.0.1.
The sample client's launcher records its start in a folder named for the
whole Wine session, so that the desktop shell that starts it knows it too."""
import os
import subprocess
import tempfile
import unittest

import report_records
from report_records import decode_record

ARGS = None
CaptureServer = None


class WindowInstall(unittest.TestCase):
    def test_install_by_clicks_reports_start_and_end(self):
        server = CaptureServer()
        records = tempfile.TemporaryDirectory(prefix="setup_window_records")
        # Wine's drive Z: is the root of the host.
        env = dict(os.environ, LUMORA_WINE_OWN_PREFIX="1",
                   LUMORA_REPORT_PORT=str(server.port),
                   LUMORA_STUB_RECORD_DIR="Z:" + records.name.replace("/", "\\"))
        try:
            proc = subprocess.run([ARGS.wine_run, ARGS.program], env=env, capture_output=True,
                                  timeout=280)
            server.wait_for(2, 20)
        finally:
            server.close()
            records.cleanup()
        output = proc.stdout.decode("utf-8", "replace")
        self.assertEqual(proc.returncode, 0, output + proc.stderr.decode("utf-8", "replace"))

        self.assertEqual(len(server.requests), 2)
        for request in server.requests:
            self.assertEqual(request.path, "/api/data-collect")
        records = [decode_record(r.body) for r in server.requests]
        self.assertIn("start_install", records[0])
        self.assertIn("end_install", records[1])
        self.assertIn("success: true", records[1])
        for record in records:
            self.assertIn('client_version: "1.15.1.44"', record)


if __name__ == "__main__":
    report_records.main(globals())
