#!/usr/bin/env python3
"""Hands a virtual machine screen dumps of its own display, taken by QEMU (scripts/host-vm.sh --screen).

Usage: vm-screen-relay.py PORT_SOCKET QMP_SOCKET DUMP_FILE

PORT_SOCKET is the host end of a virtio serial port of the machine, QMP_SOCKET QEMU's machine protocol;
QEMU listens on both. For each line the machine writes to its port, QEMU writes what the virtual GPU
scans out to DUMP_FILE (PPM), and the relay answers on the port with the file's length in decimal on a
line of its own and then the file; "0" when QEMU could not dump. Ends when QEMU closes the sockets.
"""
import json
import os
import socket
import sys
import time

# QEMU makes its sockets as it starts: a relay started beside it waits this long for them.
SOCKET_WAIT_SECONDS = 30
SOCKET_POLL_SECONDS = 0.05


def connect(path):
    deadline = time.monotonic() + SOCKET_WAIT_SECONDS
    while True:
        try:
            connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            connection.connect(path)
            return connection
        except OSError:
            connection.close()
            if time.monotonic() > deadline:
                raise
            time.sleep(SOCKET_POLL_SECONDS)


class Qmp:
    def __init__(self, path):
        self.lines = connect(path).makefile("rw", encoding="utf-8", newline="\n")
        self.receive()  # the greeting
        self.execute("qmp_capabilities")

    def receive(self):
        line = self.lines.readline()
        if not line:
            raise EOFError("QEMU closed its machine protocol")
        return json.loads(line)

    def execute(self, command, **arguments):
        self.lines.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self.lines.flush()
        while True:
            answer = self.receive()
            if "return" in answer:
                return True
            if "error" in answer:
                return False
            # anything else is an event, which the relay has no use for


def main():
    port_path, qmp_path, dump_path = sys.argv[1:4]
    port = connect(port_path).makefile("rwb")
    qmp = Qmp(qmp_path)
    for _request in iter(port.readline, b""):
        dumped = qmp.execute("screendump", filename=dump_path)
        picture = b""
        if dumped:
            with open(dump_path, "rb") as dump:
                picture = dump.read()
            os.remove(dump_path)
        port.write(b"%d\n" % len(picture) + picture)
        port.flush()


if __name__ == "__main__":
    try:
        main()
    except (EOFError, ConnectionError):
        pass
