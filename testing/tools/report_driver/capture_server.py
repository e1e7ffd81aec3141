"""An HTTP server on 127.0.0.1 that records every raw request it receives.

It reads bodies sent with Content-Length or chunked, answers each request with
what `answer(index)` gives (status, body), and can hold back its answer to the
first request until released. Every wait is bounded.
"""
import socket
import threading
import time


class Request:
    def __init__(self, head, body, chunked):
        self.head = head  # the request line and header lines, as bytes
        self.body = body
        self.chunked = chunked
        lines = head.decode("latin-1").split("\r\n")
        self.method, self.target, self.version = lines[0].split(" ", 2)
        self.header_lines = lines[1:]
        self.headers = [tuple(p.strip() for p in l.split(":", 1)) for l in self.header_lines]

    @property
    def path(self):
        return self.target.split("?", 1)[0]

    @property
    def query(self):
        return self.target[len(self.path):]

    def values(self, name):
        return [v for n, v in self.headers if n.lower() == name.lower()]


class CaptureServer:
    MAX_HEAD = 64 * 1024
    IO_TIMEOUT = 60

    def __init__(self, answer=None, stall_first=False):
        self.answer = answer or (lambda index: (200, b""))
        self.stall_first = stall_first
        self.release = threading.Event()
        self.first_seen = threading.Event()
        self.requests = []
        self.errors = []
        self._cond = threading.Condition()
        self._closing = False
        self._sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._sock.bind(("127.0.0.1", 0))
        self._sock.listen(16)
        self._sock.settimeout(0.2)
        self.port = self._sock.getsockname()[1]
        self._threads = [threading.Thread(target=self._accept, daemon=True)]
        self._threads[0].start()

    def close(self):
        self._closing = True
        self.release.set()
        for t in list(self._threads):
            t.join(timeout=5)
        self._sock.close()

    def wait_for(self, count, timeout):
        deadline = time.monotonic() + timeout
        with self._cond:
            while len(self.requests) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._cond.wait(left)
        return True

    def _accept(self):
        while not self._closing:
            try:
                conn, _ = self._sock.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            t = threading.Thread(target=self._serve, args=(conn,), daemon=True)
            self._threads.append(t)
            t.start()

    def _serve(self, conn):
        conn.settimeout(0.2)
        reader = _Reader(conn, lambda: self._closing, self.IO_TIMEOUT)
        try:
            while not self._closing:
                head = reader.until(b"\r\n\r\n", self.MAX_HEAD)
                if head is None:
                    return
                request = self._read_body(reader, head[:-4])
                with self._cond:
                    index = len(self.requests)
                    self.requests.append(request)
                    self._cond.notify_all()
                if index == 0:
                    self.first_seen.set()
                    if self.stall_first:
                        self.release.wait(self.IO_TIMEOUT)
                status, body = self.answer(index)
                conn.sendall(b"HTTP/1.1 %d Test\r\nContent-Length: %d\r\n\r\n%s" % (status, len(body), body))
        except (OSError, ValueError) as e:
            self.errors.append(repr(e))
        finally:
            conn.close()

    def _read_body(self, reader, head):
        probe = Request(head, b"", False)
        if any("chunked" in v.lower() for v in probe.values("Transfer-Encoding")):
            body = b""
            while True:
                size_line = reader.until(b"\r\n", 1024)
                if size_line is None:
                    raise ValueError("connection ended inside a chunk size")
                size = int(size_line.split(b";")[0], 16)
                chunk = reader.exactly(size + 2)
                if size == 0:
                    break
                body += chunk[:-2]
            return Request(head, body, True)
        lengths = probe.values("Content-Length")
        size = int(lengths[0]) if lengths else 0
        return Request(head, reader.exactly(size), False)


class _Reader:
    def __init__(self, conn, closing, timeout):
        self.conn, self.closing, self.timeout = conn, closing, timeout
        self.buffer = b""

    def _more(self):
        deadline = time.monotonic() + self.timeout
        while not self.closing() and time.monotonic() < deadline:
            try:
                data = self.conn.recv(65536)
            except socket.timeout:
                continue
            if not data:
                return False
            self.buffer += data
            return True
        return False

    def until(self, marker, limit):
        while marker not in self.buffer:
            if len(self.buffer) > limit or not self._more():
                return None
        at = self.buffer.index(marker) + len(marker)
        out, self.buffer = self.buffer[:at], self.buffer[at:]
        return out

    def exactly(self, size):
        while len(self.buffer) < size:
            if not self._more():
                raise ValueError("connection ended inside a body")
        out, self.buffer = self.buffer[:size], self.buffer[size:]
        return out
