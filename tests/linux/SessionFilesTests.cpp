// touch-report's files on Linux, in a scratch folder: a session read whole or refused past its bound, a
// record written only where no file is, and the system's error where the call fails.
#include "SessionFiles.h"
#include "scratch_folder.h"

#include <cerrno>
#include <doctest/doctest.h>
#include <fstream>
#include <sstream>

namespace {

// The temporary stream closes at the end of the statement, so the text is in the file before a
// caller reads it.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    // Reads through a stream of its own, so the checks on a written record do not lean on the
    // calls under test.
    text << std::ifstream(path).rdbuf();
    return text.str();
}

}  // namespace

TEST_CASE("a session is read whole, up to the bound asked for, or not at all with the system's error") {
    const e2e::ScratchFolder folder;
    const TouchReportSystem system = LinuxTouchReportSystem();
    const std::string path = (folder.Path() / "s.jsonl").string();
    WriteFile(path, "0123456789");
    // Ten bytes against a bound of 10: the bound itself is still allowed.
    const FileRead whole = system.readFile(path, 10);
    CHECK(whole.contents == "0123456789");
    // One byte over gives no contents, not the first nine bytes, and tooLarge tells this from a
    // failed read.
    const FileRead beyond = system.readFile(path, 9);
    CHECK_FALSE(beyond.contents);
    CHECK(beyond.tooLarge);
    const FileRead missing = system.readFile((folder.Path() / "none").string(), 10);
    CHECK_FALSE(missing.contents);
    CHECK(missing.error.Code() == ENOENT);
    CHECK_FALSE(missing.error.Words().empty());
}

TEST_CASE("a record goes to a new file; one that is there is left as it was") {
    const e2e::ScratchFolder folder;
    const TouchReportSystem system = LinuxTouchReportSystem();
    const std::filesystem::path path = folder.Path() / "r.json";
    const NewFileWrite first = system.writeNewFile(path.string(), "{}\n");
    CHECK(first.error.Ok());
    CHECK_FALSE(first.existed);
    CHECK(ReadFile(path) == "{}\n");

    // The text differs from the first record, so overwriting or appending would show in the read
    // below.
    const NewFileWrite second = system.writeNewFile(path.string(), "replaced");
    CHECK(second.existed);
    CHECK(ReadFile(path) == "{}\n");

    // The folder "no" was never made, so the write fails with ENOENT, and existed must stay false.
    const NewFileWrite nowhere = system.writeNewFile((folder.Path() / "no" / "r.json").string(), "{}");
    CHECK_FALSE(nowhere.existed);
    CHECK(nowhere.error.Code() == ENOENT);
}
