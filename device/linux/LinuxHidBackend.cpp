// Discovery on the system's hidraw nodes: /sys and /dev.

#include "HidBackend.h"
#include "LinuxHidEnumerator.h"
#include "LinuxHidListing.h"

std::unique_ptr<HidEnumerator> OpenHidEnumerator() {
    return std::make_unique<LinuxHidEnumerator>(HidrawRoots{}, SystemHidrawCalls());
}

HidInterfaceListing ListHidInterfaces() { return DescribeHidrawNodes(HidrawRoots{}, SystemHidrawCalls()); }
