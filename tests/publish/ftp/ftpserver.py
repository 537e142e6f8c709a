# A loopback FTP server for the tests and the benchmark: serves argv[1] to user "user" with password
# "secret" on 127.0.0.1 and a free port, which it prints first. argv[2], when given, caps the data rate in
# bytes per second; argv[3] "endless" makes every listing go on for ever.
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_user("user", "secret", sys.argv[1], perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = authorizer
if len(sys.argv) > 3 and sys.argv[3] == "endless":

    def endless_list(self, path):
        def lines():
            while True:
                yield b"drwxr-xr-x 1 user group 0 Jan 01 00:00 folder\r\n" * 256

        self.push_dtp_data(BufferedIteratorProducer(lines()), isproducer=True, cmd="LIST")
        return path

    handler.ftp_LIST = endless_list
if len(sys.argv) > 2 and int(sys.argv[2]) > 0:
    throttled = ThrottledDTPHandler
    throttled.read_limit = int(sys.argv[2])
    throttled.write_limit = int(sys.argv[2])
    handler.dtp_handler = throttled
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
