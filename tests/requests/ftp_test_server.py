"""A local FTP server for the Orvanta link's tests, on 127.0.0.1.

Usage: ftp_test_server.py <served folder> <control folder> <user> <password>

Listens on a port the system chooses and writes it into <control folder>/port. pyftpdlib does not
glob, so NLST globs its pattern and answers 450 when nothing matches. Files in the control folder
change that: "listing" is sent as the NLST answer as it is, "nlst-fails" makes NLST answer 550, and
RETR of a name listed in "retr-fails" answers 550.
"""
import glob
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

served, control, user, password = sys.argv[1:5]


def control_file(name):
    return os.path.join(control, name)


class TestHandler(FTPHandler):
    def ftp_NLST(self, path):
        if os.path.exists(control_file("nlst-fails")):
            self.respond("550 Listing refused.")
            return None
        given = control_file("listing")
        if os.path.exists(given):
            with open(given, "rb") as listing:
                self.push_dtp_data(listing.read(), cmd="NLST")
            return path
        pattern = os.path.join(glob.escape(os.path.dirname(path)), os.path.basename(path))
        matches = sorted(glob.glob(pattern))
        if not matches:
            self.respond("450 No files found.")
            return None
        lines = [self.fs.fs2ftp(match) for match in matches]
        self.push_dtp_data(("\r\n".join(lines) + "\r\n").encode("utf8"), cmd="NLST")
        return path

    def ftp_RETR(self, file):
        failing = control_file("retr-fails")
        if os.path.exists(failing):
            with open(failing, encoding="utf8") as names:
                if os.path.basename(file) in names.read().splitlines():
                    self.respond("550 Not allowed.")
                    return None
        return super().ftp_RETR(file)


def main():
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, served, perm="elradfmw")
    TestHandler.authorizer = authorizer
    TestHandler.permit_foreign_addresses = False
    server = FTPServer(("127.0.0.1", 0), TestHandler)
    port = server.socket.getsockname()[1]
    with open(control_file("port.tmp"), "w") as out:
        out.write(str(port))
    os.replace(control_file("port.tmp"), control_file("port"))

    server.serve_forever()


main()
