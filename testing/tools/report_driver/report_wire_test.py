"""What the report library puts on the wire: the driver runs under Wine and
sends reports to a capture server on 127.0.0.1."""
import argparse
import hashlib
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from capture_server import CaptureServer  # noqa: E402

ARGS = None
LOG_MAGIC = 0xFF00EE22


def signing_key():
    with open(ARGS.cache, encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("LUMORA_REPORT_KEY:"):
                return line.split("=", 1)[1].strip()
    raise RuntimeError("no report key in the CMake cache")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def read_log(path):
    """The text lines of a log record file."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    lines, at = [], 0
    while at + 32 <= len(data):
        magic, _, kind, key = struct.unpack_from("<IIII", data, at)
        (size,) = struct.unpack_from("<I", data, at + 28)
        if magic != LOG_MAGIC or at + 32 + size > len(data):
            break
        payload = bytearray(data[at + 32:at + 32 + size])
        for i in range(0, size, 4):
            if i + 4 < size:
                word = struct.unpack_from("<I", payload, i)[0] ^ key
                struct.pack_into("<I", payload, i, word)
        if kind == 0:
            lines.append(payload.decode("latin-1").rstrip("\r\n"))
        at += 32 + size
    return lines


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def decode(message, body):
    out = subprocess.run([ARGS.protoc, "-I", ARGS.proto_dir, "--decode", message,
                          "record.proto", "comreport.proto"],
                         input=body, capture_output=True, timeout=60)
    if out.returncode != 0:
        raise AssertionError(out.stderr.decode())
    return out.stdout.decode()


class Driver:
    """One run of report_driver.exe over a script; `done` lets it exit."""

    def __init__(self, folder, lines):
        self.folder = folder
        self.done = os.path.join(folder, "done")
        self.log = os.path.join(folder, "driver.log")
        script = os.path.join(folder, "script.txt")
        body = ["log " + windows_path(self.log)] + lines + ["await %s 120" % windows_path(self.done)]
        with open(script, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(body) + "\n")
        env = {k: v for k, v in os.environ.items() if "proxy" not in k.lower()}
        self.proc = subprocess.Popen([ARGS.wine_run, ARGS.driver, windows_path(script)],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=env)

    def finish(self, timeout=120):
        open(self.done, "w").close()
        try:
            out, err = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, err = self.proc.communicate()
        self.elapsed = [int(l.split()[1]) for l in out.decode().splitlines() if l.startswith("elapsed ")]
        return self.proc.returncode, err.decode(errors="replace")

    def wait_log(self, predicate, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate(read_log(self.log)):
                return True
            time.sleep(0.1)
        return False


class WireTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="report-wire-")
        self.server = None
        self.driver = None

    def tearDown(self):
        if self.driver and self.driver.proc.poll() is None:
            self.driver.finish(timeout=30)
        if self.server:
            self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def run_driver(self, lines):
        self.driver = Driver(self.folder, lines)
        return self.driver

    def finish(self):
        code, err = self.driver.finish()
        self.assertEqual(code, 0, err)
        return read_log(self.driver.log)

    def assert_request_form(self, request, ts):
        self.assertEqual(request.method, "POST")
        self.assertFalse(request.chunked)
        self.assertEqual(request.values("Transfer-Encoding"), [])
        self.assertEqual(request.values("Expect"), [])
        self.assertEqual(request.values("Content-Length"), [str(len(request.body))])
        sign = hashlib.sha1((signing_key() + str(ts)).encode()).hexdigest()
        ours = [l for l in request.header_lines
                if l.split(":")[0].lower() in ("content-type", "xts", "xsign", "content-length")]
        self.assertEqual(ours, ["Content-Type: text/plain", "xts:%d" % ts, "xsign:" + sign,
                                "Content-Length:%d" % len(request.body)])

    def test_format(self):
        self.server = CaptureServer()
        big = "x" * (1200 * 1024)
        big_json = os.path.join(self.folder, "big.json")
        with open(big_json, "w") as f:
            json.dump({"content": json.dumps({"blob": big})}, f)
        self.run_driver([
            "field 100 http://127.0.0.1",
            "field 101 %d" % self.server.port,
            "field 100 ",
            "field 101 ",
            "field 3 PC-1",
            "field 4 Windows 10",
            "field 6 1.15.1.44",
            "field 13 00-11-22-33-44-55",
            "field 14 dev-9",
            "field 1 42abc",
            "send 1590628502 2 ",
            'send 1590628503 3 {"status":1,"desc":""}',
            'send -5 3 {"status":0,"desc":"unzip file error"}',
            'send 1590628504 1000 {"type": 5, "content": "abc"}',
            'send 1590628505 1001 {"content": "{\\"k\\": 1}"}',
            # The query is read when a report is posted.
            "await %s 60" % windows_path(os.path.join(self.folder, "posted")),
            "field 1 a b&c/\u00e9",
            'send 7 1001 {"content": "{}"}',
            "sendfile 8 1001 " + windows_path(big_json),
        ])
        posted = self.server.wait_for(5, 60)
        open(os.path.join(self.folder, "posted"), "w").close()
        ok = posted and self.server.wait_for(7, 90)
        log = self.finish()
        self.assertTrue(ok, "requests: %d, log: %s" % (len(self.server.requests), log))
        r = self.server.requests
        self.assertEqual(len(r), 7)
        for request, ts in zip(r, [1590628502, 1590628503, -5, 1590628504, 1590628505, 7, 8]):
            self.assert_request_form(request, ts)
            self.assertEqual(request.values("Host"), ["127.0.0.1:%d" % self.server.port])
        self.assertEqual([x.path for x in r], ["/api/data-collect"] * 3 + ["/api/data-report"] +
                         ["/api/data-action"] * 3)
        self.assertEqual([x.query for x in r[:4]], [""] * 4)
        self.assertEqual(r[4].query, "?uid=42abc&category=100&codec=raw")
        self.assertEqual(r[5].query, "?uid=a%20b%26c%2F%C3%A9&category=100&codec=raw")

        header = ('header {\n  uid: 42\n  device_name: "PC-1"\n  os: "Windows 10"\n'
                  '  client_version: "1.15.1.44"\n  ts: %d\n  classroom_id: 0\n'
                  '  mac: "00-11-22-33-44-55"\n  device_id: "dev-9"\n  version: 2\n}\n')
        record = "com.lumora.data.Record"
        self.assertEqual(decode(record, r[0].body), header % 1590628502 + "start_install {\n}\n")
        self.assertEqual(decode(record, r[1].body),
                         header % 1590628503 + "end_install {\n  success: true\n}\n")
        self.assertEqual(decode(record, r[2].body),
                         header % -5 + 'end_install {\n  description: "unzip file error"\n}\n')
        self.assertEqual(decode("com.lumora.comdata.ReportProtos", r[3].body),
                         'version: 2\nheader {\n  uid: 42\n  device_name: "PC-1"\n'
                         '  os: "Windows 10"\n  client_version: "1.15.1.44"\n  ts: 1590628504\n'
                         '  mac: "00-11-22-33-44-55"\n  classroom_id: 0\n}\n'
                         'body {\n  type: 5\n  content: "abc"\n}\n')

        action = r[4].body.decode()
        self.assertTrue(action.endswith("}]\n") and " " not in action.replace("Windows 10", ""))
        [item] = json.loads(action)
        self.assertEqual(item["k"], 1)
        self.assertEqual(item["ts"], 1590628505)
        self.assertEqual(item["deviceName"], "PC-1")
        self.assertEqual(item["platform"], "")
        self.assertEqual(len(item), 17)
        self.assertEqual(list(item), sorted(item))
        self.assertEqual(json.loads(r[6].body)[0]["blob"], big)

        sends = [l for l in log if "send log" in l]
        self.assertEqual(len(sends), 7)
        self.assertTrue(sends[0].endswith("]send log emCmd=2    type:emStartInstall"), sends[0])
        self.assertTrue(sends[3].endswith("]send log emCmd=1000 type:emSendCommonData"), sends[3])
        self.assertFalse([l for l in log if "curl_recv:" in l])
        self.assertFalse([l for l in log if signing_key() in l])

    def test_nothing(self):
        self.server = CaptureServer()
        self.run_driver([
            "field 101 %d" % self.server.port,
            "send 1 15 {}", "send 2 34 {}", "send 3 150 {}", "send 4 999 {}", "send 5 22 {}",
            'send 6 1000 {"type": "x", "content": "abc"}',
            'send 7 1001 {"content": "[1]"}',
            'send 8 1001 {"content": "not json"}',
            "send 9 1001 {}",
            "send 10 1001 not json",
            "send 11 2 ",
            'send 12 1001 {"content": "{}"}',
        ])
        ok = self.server.wait_for(2, 60)
        time.sleep(1.5)
        log = self.finish()
        self.assertTrue(ok)
        self.assertEqual([x.values("xts") for x in self.server.requests], [["11"], ["12"]])
        # No uid set yet: the query carries uid 0.
        self.assertEqual(self.server.requests[1].query, "?uid=0&category=100&codec=raw")
        errors = [l.split("]", 2)[2] for l in log if "Json parse error:" in l]
        self.assertEqual(errors, ['Json parse error:{"type": "x", "content": "abc"}',
                                  'Json parse error:{"content": "[1]"}'])
        self.assertEqual(len([l for l in log if "send log" in l]), 2)

    def test_queue(self):
        self.server = CaptureServer(stall_first=True)
        marked = os.path.join(self.folder, "queued")
        self.run_driver([
            "field 101 %d" % self.server.port,
            "send 1 2 ",
            "await %s 60" % windows_path(os.path.join(self.folder, "first")),
            "sendn 101 2 2 ",
            "mark " + windows_path(marked),
        ])
        self.assertTrue(self.server.first_seen.wait(60))
        open(os.path.join(self.folder, "first"), "w").close()
        deadline = time.monotonic() + 60
        while not os.path.exists(marked) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertTrue(os.path.exists(marked))
        self.server.release.set()
        ok = self.server.wait_for(101, 90)
        time.sleep(1.5)
        self.finish()
        self.assertTrue(ok, len(self.server.requests))
        self.assertEqual([int(x.values("xts")[0]) for x in self.server.requests],
                         [1] + list(range(3, 103)))
        # 101 sends while the server holds the first request.
        self.assertLess(self.driver.elapsed[1], 5000)

    def test_unreachable(self):
        port = free_port()
        self.run_driver(["field 101 %d" % port, "sendn 3 1 2 "])
        failed = lambda log: len([l for l in log if "curl_easy_perform() failed:" in l]) >= 3
        ok = self.driver.wait_log(failed, 60)
        time.sleep(1.5)
        log = self.finish()
        self.assertTrue(ok, log)
        self.assertEqual(len([l for l in log if "curl_easy_perform() failed:" in l]), 3)
        self.assertEqual(len([l for l in log if "send log emCmd=2" in l]), 3)
        self.assertLess(self.driver.elapsed[0], 2000)

    def test_answers(self):
        big = b"y" * (300 * 1024)
        answers = {0: (500, b"server exploded"), 1: (200, big)}
        self.server = CaptureServer(answer=lambda i: answers.get(i, (200, b"")))
        self.run_driver(["field 101 %d" % self.server.port, "send 1 2 ", "send 2 3 {}", "send 3 4 "])
        ok = self.server.wait_for(3, 60)
        time.sleep(1.5)
        log = self.finish()
        self.assertTrue(ok)
        self.assertEqual([x.values("xts") for x in self.server.requests], [["1"], ["2"], ["3"]])
        received = [l.split("]", 2)[2] for l in log if "curl_recv:" in l]
        self.assertEqual(len(received), 2)
        self.assertEqual(received[0], "curl_recv:server exploded")
        self.assertTrue(received[1].startswith("curl_recv:yyyy"))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("--driver", "--wine-run", "--cache", "--protoc", "--proto-dir"):
        parser.add_argument(name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
