// The Linux backend's discovery and listing over a fake sysfs tree, with the opens scripted: which node
// is the frame, which are opened and closed, and what a listing tells of each.
#include "Discovery.h"
#include "FakeSysfs.h"
#include "FrameReportDescriptor.h"
#include "HidrawCallPrinting.h"
#include "HidrawNodes.h"
#include "InterfaceVerdicts.h"
#include "LinuxHidEnumerator.h"
#include "LinuxHidListing.h"
#include "ListReport.h"
#include "ScriptedHidrawCalls.h"
#include "Utf8.h"

#include <cerrno>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// Discovery accepts this vendor and the next one as the frame's, but not the keyboard's. Both
// frame vendors share one product id here, so the tests tell them apart by vendor.
constexpr uint16_t kFrameVendor = 0x1FF7;
constexpr uint16_t kOtherFrameVendor = 0x4623;
constexpr uint16_t kKeyboardVendor = 0x046D;
constexpr uint16_t kProduct = 0x0C30;

// The frame's descriptor with its vendor collection moved into the touch screen's: no top-level
// vendor collection.
std::vector<uint8_t> NestedVendorDescriptor() {
    // Moves one End Collection byte, so the length and the balance of the collections stay the
    // same. Without its own end the touch screen's collection stays open, the vendor collection
    // opens and closes inside it, and the byte added at the end closes the touch screen's.
    std::vector<uint8_t> bytes = FrameReportDescriptor();
    const size_t touchEnd = bytes.size() - 24;  // the touch screen's End Collection, before the vendor collection
    // Stops the test if the frame's descriptor changes its layout, as the fixed offset of 24 would
    // then remove some other byte.
    REQUIRE(bytes[touchEnd] == 0xC0);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(touchEnd));
    bytes.push_back(0xC0);
    return bytes;
}

// A tree of nodes of every kind, in a listing order that differs from their names' order.
struct System {
    FakeSysfs sysfs;
    ScriptedHidrawCalls calls;

    // Each node but hidraw10 and hidraw11 has one reason not to be taken: hidraw1 has its vendor
    // collection nested, hidraw2 has the frame's descriptor but a keyboard's vendor, and hidraw3
    // cannot be opened. By name hidraw10 would sort before hidraw2, by number after hidraw3.
    System() {
        sysfs.AddNode(10, FakeSysfs::Uevent(kOtherFrameVendor, kProduct, "Frame B"), FrameReportDescriptor());
        sysfs.AddNode(2, FakeSysfs::Uevent(kKeyboardVendor, 0xC31C, "Keyboard"), FrameReportDescriptor());
        sysfs.AddNode(1, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame A"), NestedVendorDescriptor());
        sysfs.AddNode(3, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame C"), FrameReportDescriptor());
        sysfs.AddNode(11, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame D"), FrameReportDescriptor());
        // One entry with the right prefix but no number, and one without the prefix: neither may
        // be listed as a node.
        sysfs.AddOtherEntry("hidrawX");
        sysfs.AddOtherEntry("power");
        calls.SetOpenResult(sysfs.DevicePath(3), -EACCES);
        // Comes after the nodes are added, since it goes by what the tree lists; a test that adds
        // nodes later calls it again.
        calls.IdentifyAsListed(sysfs.Roots());
    }

    // `fd` is the result of the open, so a refused one is written with its negated errno. The
    // script counts up from 3 and does not reuse a closed number, which lets each close be matched
    // to its open.
    ScriptedHidrawCalls::Call Opened(unsigned node, int fd) const {
        return ScriptedHidrawCalls::Call{"open", fd, sysfs.DevicePath(node), {}};
    }
    static ScriptedHidrawCalls::Call Closed(int fd) { return ScriptedHidrawCalls::Call{"close", fd, {}, {}}; }
};

}  // namespace

TEST_CASE("uevent: the ids, name and place of a HID device, and ids that do not read as ids") {
    struct Case {
        std::string text;
        HidUevent expected;
    };
    // A value runs from the first "=" to the end of the line, so "A=B" is a whole name, and the
    // last line needs no line break. Of a repeated key the first line counts: the forged HID_ID
    // comes too late, while usb-9 stands before the later usb-1. Ids with a missing or empty part,
    // a stray character or a trailing space give no ids at all, not partial ones.
    const Case cases[] = {
        {"DRIVER=hid-generic\nHID_ID=0003:00001FF7:00000C30\nHID_NAME=IR Frame\nHID_PHYS=usb-1/input0\nHID_UNIQ=\n",
         {HidIds{0x0003, 0x1FF7, 0x0C30}, "IR Frame", "usb-1/input0"}},
        {"HID_ID=0018:000004F3:0000311C\nHID_NAME=A=B", {HidIds{0x0018, 0x04F3, 0x311C}, "A=B", ""}},
        {"HID_NAME=no ids\n", {std::nullopt, "no ids", ""}},
        // A device's name that forges the lines after it: the kernel's own lines come first.
        {"HID_ID=0003:0000046D:0000C31C\nHID_NAME=x\nHID_ID=0003:00001FF7:00000C30\nHID_NAME=Frame\nHID_PHYS=usb-9\n"
         "HID_PHYS=usb-1\n",
         {HidIds{0x0003, 0x046D, 0xC31C}, "x", "usb-9"}},
        {"HID_ID=0003:00001FF7\n", {}},
        {"HID_ID=0003:00011FF7:00000C30\n", {}},  // a vendor id beyond 16 bits
        {"HID_ID=0003:1FF7G:00000C30\n", {}},
        {"HID_ID=0003::00000C30\n", {}},
        {"HID_ID=0003:00001FF7:00000C30 \n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(ParseHidUevent(c.text) == c.expected);
    }
}

TEST_CASE("nodes in the order of their numbers; other entries of the class folder left out") {
    System system;
    std::vector<std::string> paths;
    for (const HidrawNode& node : ReadHidrawNodes(system.sysfs.Roots())) paths.push_back(node.devicePath);
    // Numeric order, 1, 2, 3, 10, 11, although the nodes were added as 10, 2, 1, 3, 11; hidrawX
    // and power are absent.
    CHECK(paths == std::vector<std::string>{system.sysfs.DevicePath(1), system.sysfs.DevicePath(2),
                                            system.sysfs.DevicePath(3), system.sysfs.DevicePath(10),
                                            system.sysfs.DevicePath(11)});
    // A sysfs without the class folder gives an empty list, not an exception.
    CHECK(ReadHidrawNodes(HidrawRoots{system.sysfs.Roots().sysfs / "missing", "/dev"}).empty());
}

TEST_CASE("discovery: the first node of an accepted vendor with a top-level frame collection, kept open") {
    System system;
    LinuxHidEnumerator nodes(system.sysfs.Roots(), system.calls);
    std::unique_ptr<HidInterface> frame = FindFrameInterface(nodes);
    REQUIRE(frame);
    // Of the nodes only hidraw10 has this vendor, so the id tells which one was chosen.
    CHECK(frame->VendorId() == kOtherFrameVendor);
    CHECK(frame->DeclaredFeatureLength() == 24);
    // hidraw1 holds the vendor collection only nested, hidraw2 is another vendor's, hidraw3 cannot be
    // opened: each closed (or never opened) before the next; hidraw11 is not looked at.
    CHECK(system.calls.Calls() ==
          std::vector<ScriptedHidrawCalls::Call>{system.Opened(1, 3), System::Closed(3), system.Opened(2, 4),
                                                 System::Closed(4), system.Opened(3, -EACCES), system.Opened(10, 5)});
    // The interface owns descriptor 5: the calls above end with its open, and the close comes only
    // when the interface is destroyed.
    frame.reset();
    CHECK(system.calls.Calls().back() == System::Closed(5));
}

TEST_CASE("listing: every node with what sysfs tells of it, opened or not, and discovery's verdict") {
    System system;
    // Without a uevent the ids are unknown, though the descriptor is whole: NoAttributes.
    system.sysfs.AddNode(4, std::nullopt, FrameReportDescriptor());
    // The reverse of hidraw4: known ids but no descriptor file, which gives NoCapabilities, as the
    // cut descriptor of hidraw6 does.
    system.sysfs.AddNode(5, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame E"), std::nullopt);
    std::vector<uint8_t> cut = FrameReportDescriptor();
    cut.resize(cut.size() - 2);  // inside the vendor collection's last Feature item
    system.sysfs.AddNode(6, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame F"), cut);
    // Again, as the constructor of System ran before hidraw4, 5 and 6 were there.
    system.calls.IdentifyAsListed(system.sysfs.Roots());

    const HidInterfaceListing listing = DescribeHidrawNodes(system.sysfs.Roots(), system.calls);
    // Five nodes of the system and three added here. The list follows the numbers, so the indexes
    // 0 to 7 below mean hidraw1, 2, 3, 4, 5, 6, 10 and 11.
    REQUIRE(listing.size() == 8);
    // hidraw10 and hidraw11 would both do as the frame; the first in the order is the one
    // discovery takes, so the second is marked as not used.
    CHECK(JudgeInterfaces(listing) ==
          std::vector<InterfaceVerdict>{InterfaceVerdict::OtherCollection, InterfaceVerdict::OtherVendor,
                                        InterfaceVerdict::NotOpened, InterfaceVerdict::NoAttributes,
                                        InterfaceVerdict::NoCapabilities, InterfaceVerdict::NoCapabilities,
                                        InterfaceVerdict::Frame, InterfaceVerdict::FrameNotUsed});

    const HidInterfaceDescription& nested = listing[0];
    const std::string path = system.sysfs.DevicePath(1);
    // Widens byte by byte, which matches the listed path as long as the scratch folder's path is
    // plain ASCII.
    CHECK(nested.path == std::u16string(path.begin(), path.end()));
    CHECK(nested.attributes == HidAttributes{kFrameVendor, kProduct, 0});
    // The usage reported is 0001/0002 and not the nested FF00/0001, and the feature length is 0,
    // where a top-level vendor collection gives 24.
    CHECK(nested.capabilities == HidCapabilities{HidUsage{0x0001, 0x0002}, 0, 0, 0});
    REQUIRE(nested.node);
    CHECK(nested.node->name == "Frame A");
    CHECK(nested.node->bus == 0x0003);
    CHECK(nested.node->collections.size() == 2);

    // Not opened, yet described: sysfs can be read by anyone.
    const HidInterfaceDescription& closedToUs = listing[2];
    // The refusal is kept as the errno itself, beside the ids and capabilities read from sysfs.
    CHECK(closedToUs.openError.Code() == EACCES);
    CHECK(closedToUs.attributes == HidAttributes{kFrameVendor, kProduct, 0});
    CHECK(closedToUs.capabilities == HidCapabilities{HidUsage{0xFF00, 0x0001}, 0, 0, 24});

    CHECK(listing[4].node->descriptorError == "the report descriptor cannot be read");
    // Compares only the start, so the test does not depend on the offset at which the cut item
    // begins.
    CHECK(listing[5].node->descriptorError.starts_with("truncated item at byte "));
    CHECK(listing[6].capabilities == HidCapabilities{HidUsage{0xFF00, 0x0001}, 0, 0, 24});

    // Every node that opened was closed again.
    CHECK(system.calls.CountOf("open") == 8);
    // One less than the opens, because the refused open of hidraw3 is counted among them but left
    // nothing to close.
    CHECK(system.calls.CountOf("close") == 7);
}

TEST_CASE("list: a device's name that sets the terminal's title and clears it, and is no UTF-8, is shown escaped") {
    FakeSysfs sysfs;
    ScriptedHidrawCalls calls;
    // The name holds ESC and BEL control sequences and then two bytes, FF and FE, that occur
    // nowhere in UTF-8.
    sysfs.AddNode(0, FakeSysfs::Uevent(kKeyboardVendor, 0xC31C, "\x1B]0;owned\x07\x1B[2J\xFF\xFE"),
                  FrameReportDescriptor());
    const std::string text = FormatListing(DescribeHidrawNodes(sysfs.Roots(), calls), {});
    // Control bytes come out as visible text such as \x1b, and each of the two invalid bytes as
    // its own U+FFFD, which is EF BF BD in UTF-8.
    CHECK(text.find("  name:     \\x1b]0;owned\\x07\\x1b[2J\xEF\xBF\xBD\xEF\xBF\xBD\n") != std::string::npos);
    for (const char byte : text) {
        CAPTURE(static_cast<int>(static_cast<unsigned char>(byte)));
        // The line break is the only control character let through. The cast matters where char is
        // signed: bytes from 0x80 up would be negative and fail the comparison.
        CHECK((byte == '\n' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F)));
    }
    CHECK(Utf8FromUtf32(Utf32FromUtf8(text)) == text);  // valid UTF-8 throughout
}

TEST_CASE("a device named to forge the frame's HID_ID line is not the frame, and the real frame beside it is") {
    FakeSysfs sysfs;
    ScriptedHidrawCalls calls;
    // Uevent puts the name in as it is, so the text has two HID_ID lines, the keyboard's own
    // first. As hidraw0 this node is also looked at before the real frame, so believing the second
    // line would make it the one chosen.
    sysfs.AddNode(0, FakeSysfs::Uevent(kKeyboardVendor, 0xC31C, "x\nHID_ID=0003:00001FF7:00000C30"),
                  FrameReportDescriptor());
    sysfs.AddNode(1, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame"), FrameReportDescriptor());
    calls.IdentifyAsListed(sysfs.Roots());

    CHECK(JudgeInterfaces(DescribeHidrawNodes(sysfs.Roots(), calls)) ==
          std::vector<InterfaceVerdict>{InterfaceVerdict::OtherVendor, InterfaceVerdict::Frame});
    LinuxHidEnumerator nodes(sysfs.Roots(), calls);
    const std::unique_ptr<HidInterface> frame = FindFrameInterface(nodes);
    REQUIRE(frame);
    const std::string framePath = sysfs.DevicePath(1);
    // The path shows that hidraw1 was taken and not the forging hidraw0.
    CHECK(frame->Path() == std::u16string(framePath.begin(), framePath.end()));
}

TEST_CASE("a node that, opened, is not the device sysfs lists is passed by before any report") {
    struct Case {
        std::string name;
        std::optional<NodeIdentity> opened;  // nullopt: the node cannot tell (no hidraw node)
        std::string identityLine;
    };
    // The identity that would be accepted. The cases depart from it in the ids or in the device
    // number, so each comparison has to refuse by itself.
    const NodeIdentity listed{HidIds{0x0003, kFrameVendor, kProduct}, FakeSysfs::DeviceNumber(0)};
    // The fourth case keeps all ids and changes only the device number, from minor 0 to 7. Errno
    // 25 in the last is ENOTTY, what Linux answers when a file does not know the ioctl.
    const Case cases[] = {
        {"another vendor's device", NodeIdentity{HidIds{0x0003, kKeyboardVendor, 0xC31C}, listed.deviceNumber},
         "the opened node is vendor 046D, product C31C, bus 0003, not the listed device"},
        {"another product", NodeIdentity{HidIds{0x0003, kFrameVendor, 0x0C31}, listed.deviceNumber},
         "the opened node is vendor 1FF7, product 0C31, bus 0003, not the listed device"},
        {"another bus", NodeIdentity{HidIds{0x0005, kFrameVendor, kProduct}, listed.deviceNumber},
         "the opened node is vendor 1FF7, product 0C30, bus 0005, not the listed device"},
        {"the node handed to another device since", NodeIdentity{listed.ids, FakeSysfs::DeviceNumber(7)},
         "the opened node is another device than the listed one"},
        {"no hidraw node", std::nullopt, "the opened node cannot tell who it is (errno 25)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        FakeSysfs sysfs;
        ScriptedHidrawCalls calls;
        sysfs.AddNode(0, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame"), FrameReportDescriptor());
        // With nullopt no identity is scripted for the path, and the opened node then answers with
        // the error of the last case.
        if (c.opened) calls.SetIdentity(sysfs.DevicePath(0), *c.opened);

        LinuxHidEnumerator nodes(sysfs.Roots(), calls);
        CHECK_MESSAGE(FindFrameInterface(nodes) == nullptr, "taken for the frame");
        // The refusal comes before any feature report could reach a device that is not the frame.
        CHECK(calls.CountOf("send") + calls.CountOf("read") == 0);
        // A node that is opened and then refused must not leave its descriptor open.
        CHECK(calls.CountOf("close") == calls.CountOf("open"));

        const HidInterfaceListing listing = DescribeHidrawNodes(sysfs.Roots(), calls);
        // The listing opens the node for itself and has to reach the same refusal as discovery
        // did.
        CHECK(JudgeInterfaces(listing) == std::vector<InterfaceVerdict>{InterfaceVerdict::NotListedNode});
        const std::string text = FormatListing(listing, {});
        CHECK_MESSAGE(text.find("  identity: " + c.identityLine + "\n") != std::string::npos, text);
    }
}

TEST_CASE("a node another device took between the listing and the open is refused, not taken as listed") {
    struct Case {
        std::string name;
        std::string uevent;  // of the device in the node's place at the open, with the frame's ids and minor
        std::vector<uint8_t> descriptor;
        std::string identityLine;
    };
    // Each case changes one thing: the first keeps the uevent and brings another descriptor, the
    // second keeps the descriptor and brings another name. Both comparisons are therefore needed.
    const Case cases[] = {
        {"another interface of the frame's USB device, a mouse (0001/0002)",
         FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame"), NestedVendorDescriptor(),
         "sysfs tells of the node another report descriptor than the listing did: another device took it"},
        {"a second unit of the model", FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame, second unit"),
         FrameReportDescriptor(), "sysfs tells of the node another name than the listing did: another device took it"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        FakeSysfs sysfs;
        ScriptedHidrawCalls calls;
        // Puts the frame in the node's place again by overwriting the files of hidraw0.
        const auto listFrame = [&] {
            sysfs.AddNode(0, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame"), FrameReportDescriptor());
        };
        listFrame();
        calls.IdentifyAsListed(sysfs.Roots());  // the same ids and minor: the opened node cannot tell them apart
        // Swaps the device during the open, after the tree has been listed. The scripted identity
        // stays the same, so only reading sysfs once more after the open can show the change.
        calls.OnOpen([&](const std::string&) { sysfs.AddNode(0, c.uevent, c.descriptor); });

        LinuxHidEnumerator nodes(sysfs.Roots(), calls);
        const std::unique_ptr<HidInterface> frame = FindFrameInterface(nodes);
        // If a frame is returned after all, the message gives the usage and padding it would have
        // been used with.
        CHECK_MESSAGE(frame == nullptr, "taken for the frame with the listed descriptor, usage "
                                            << doctest::toString(frame ? frame->TopLevelUsage() : std::nullopt)
                                            << ", padded to " << (frame ? frame->DeclaredFeatureLength() : 0)
                                            << " bytes");
        CHECK(calls.CountOf("send") + calls.CountOf("read") == 0);
        CHECK(calls.CountOf("close") == calls.CountOf("open"));

        // Discovery's open has left the other device in the tree. Without this the listing would
        // read that device from the start and find no change at its own open, which swaps again.
        listFrame();
        const HidInterfaceListing listing = DescribeHidrawNodes(sysfs.Roots(), calls);
        CHECK(JudgeInterfaces(listing) == std::vector<InterfaceVerdict>{InterfaceVerdict::NotListedNode});
        const std::string text = FormatListing(listing, {});
        CHECK_MESSAGE(text.find("  identity: " + c.identityLine + "\n") != std::string::npos, text);
    }
}
