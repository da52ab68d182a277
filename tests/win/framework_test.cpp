// The dialog layer under Wine: message maps, the modal loop and its key handling, owners, modeless dialogs
// beside modal ones, and the relay that takes a worker's report to its window.

#include "Dialog.h"
#include "DialogTemplate.h"
#include "WindowRelay.h"
#include "framework_test_ids.h"
#include "harness/doctest_printing.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Waits for a window of this process with the given caption, as a user's next action would.
HWND WaitForWindow(const wchar_t* caption, HWND exclude = nullptr) {
    // Up to 500 looks with 10 ms between them: a window that never shows costs at least five
    // seconds, then null is returned.
    for (int attempt = 0; attempt < 500; ++attempt) {
        HWND found = nullptr;
        // Passing the last hit back in goes on from there in the window order, so when several
        // windows share the caption each one is looked at.
        while ((found = ::FindWindowExW(nullptr, found, nullptr, caption)) != nullptr) {
            // Two dialogs made from the same template carry the same caption, so a caller looking
            // for the second one names the first as `exclude`. Hidden windows are passed over: a
            // dialog exists before it is shown.
            if (found != exclude && ::IsWindowVisible(found)) return found;
        }
        std::this_thread::sleep_for(10ms);
    }
    return nullptr;
}

// Acts on the dialogs from another thread while the test thread runs them modally.
class Driver {
public:
    // The script starts running here, before the test reaches DoModal, so it has to wait for the
    // window before it acts on it.
    explicit Driver(std::function<void()> script) : m_thread(std::move(script)) {}
    // Blocks until the script has returned. A Driver declared after the variables its script
    // captures by reference is destroyed before them, so the script never outlives them.
    ~Driver() { m_thread.join(); }

private:
    std::thread m_thread;
};

// Keeps a list of the handlers that ran, in order. The tests compare the whole list, so a handler
// that ran twice or out of turn fails them as well as one that did not run.
class BaseDialog : public CDialog {
public:
    BaseDialog() : CDialog(IDD_FRAMEWORK_TEST) {}
    std::vector<std::string> calls;

protected:
    void OnOther() {
        calls.push_back("base:other");
        // 7 is neither IDOK (1) nor IDCANCEL (2), so a run that returns it was ended by this
        // handler and not by a standard button or key.
        EndDialog(7);
    }
    DECLARE_MESSAGE_MAP()
};

// The second name is the class whose map is searched when this one has no entry for the message;
// that link is what carries a click up from a derived dialog.
BEGIN_MESSAGE_MAP(BaseDialog, CDialog)
    ON_BN_CLICKED(IDC_OTHER_BUTTON, &BaseDialog::OnOther)
END_MESSAGE_MAP()

class DerivedDialog : public BaseDialog {
public:
    BOOL PreTranslateMessage(MSG* message) override {
        // The number is the virtual key code: Escape is 27 and gives "pretranslate:27". Key-up
        // messages are not noted, so one press adds one entry.
        if (message->message == WM_KEYDOWN) calls.push_back("pretranslate:" + std::to_string(message->wParam));
        return BaseDialog::PreTranslateMessage(message);
    }

protected:
    // Leaves the dialog open, unlike OnOther: a script that triggers this handler needs a further
    // action to end the modal run.
    void OnDefault() { calls.push_back("derived:default"); }
    void OnCancel() override {
        calls.push_back("cancel");
        BaseDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()
};

// Has no entry for IDC_OTHER_BUTTON, so that click is found in BaseDialog's map.
BEGIN_MESSAGE_MAP(DerivedDialog, BaseDialog)
    ON_BN_CLICKED(IDC_DEFAULT_BUTTON, &DerivedDialog::OnDefault)
END_MESSAGE_MAP()

void Click(HWND dialog, int controlId) { ::PostMessageW(::GetDlgItem(dialog, controlId), BM_CLICK, 0, 0); }

// Posted, not sent: a sent message goes straight to the window procedure, past the loop that reads
// the queue, and PreTranslateMessage would not see the key.
void PressKey(HWND dialog, WPARAM key) {
    ::PostMessageW(dialog, WM_KEYDOWN, key, 0);
    ::PostMessageW(dialog, WM_KEYUP, key, 0);
}

}  // namespace

TEST_CASE("a click reaches the handler of the class whose map names it, base maps included") {
    DerivedDialog dialog;
    Driver driver([] {
        HWND hwnd = WaitForWindow(L"Framework test");
        Click(hwnd, IDC_DEFAULT_BUTTON);
        Click(hwnd, IDC_OTHER_BUTTON);
    });
    CHECK(dialog.DoModal() == 7);
    CHECK(dialog.calls == std::vector<std::string>{"derived:default", "base:other"});
    // The object has let go of its window by the time the run returns, so nothing later can reach
    // a stale handle through it.
    CHECK(dialog.GetSafeHwnd() == nullptr);
}

TEST_CASE("the standard ends of a dialog") {
    // One way of ending a dialog: `act` runs on the driver's thread with the dialog's window,
    // `result` is what DoModal must return, and `calls` is the exact list of notes it must leave.
    struct Case {
        std::string name;
        std::function<void(HWND)> act;
        INT_PTR result;
        std::vector<std::string> calls;
    };
    const std::string escape = "pretranslate:" + std::to_string(VK_ESCAPE);
    const std::string enter = "pretranslate:" + std::to_string(VK_RETURN);
    const Case cases[] = {
        {"Escape is seen by PreTranslateMessage, then cancels",
         [](HWND h) { PressKey(h, VK_ESCAPE); },
         IDCANCEL,
         {escape, "cancel"}},
        {"Enter clicks the default button",
         [](HWND h) {
             // Enter only notes "derived:default" and the dialog stays open; the click posted
             // after it ends the run with 7.
             PressKey(h, VK_RETURN);
             Click(h, IDC_OTHER_BUTTON);
         },
         7,
         {enter, "derived:default", "base:other"}},
        {"the close box cancels", [](HWND h) { ::PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL, {"cancel"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // A fresh dialog and driver for each case, so notes do not carry over. The driver is
        // joined at the end of the pass, before its dialog goes and the next case starts looking
        // for the same caption.
        DerivedDialog dialog;
        Driver driver([&c] { c.act(WaitForWindow(L"Framework test")); });
        CHECK(dialog.DoModal() == c.result);
        CHECK(dialog.calls == c.calls);
    }
}

namespace {

// Runs a second dialog from its Other button, modally and owned by it, or beside it without an owner.
class OuterDialog : public DerivedDialog {
public:
    enum class Inner { Modal, Modeless };
    explicit OuterDialog(Inner inner) : m_inner(inner) {}

    INT_PTR innerResult = 0;
    // Read on this window's own thread the moment the inner run returns: a driver polling from outside
    // could find this window already destroyed by the EndDialog that follows.
    bool enabledAfterInnerRun = false;
    Modeless<BaseDialog> modeless;

protected:
    void OnOther() {
        if (m_inner == Inner::Modeless) {
            // Create returns at once and this handler with it, so the dialog has to be a member: a
            // local one would be destroyed here, and its window with it.
            modeless.Create();
            return;
        }
        BaseDialog inner;
        // Runs a second message loop inside this click's handler; the lines below wait until the
        // inner dialog has ended.
        innerResult = inner.DoModal(GetSafeHwnd());
        enabledAfterInnerRun = ::IsWindowEnabled(GetSafeHwnd()) != FALSE;
        // 1 differs from the IDCANCEL (2) of the inner run, so the outer result shows that the
        // Escape did not cancel both dialogs.
        EndDialog(1);
    }
    DECLARE_MESSAGE_MAP()

private:
    Inner m_inner;
};

// This entry is met before the one in BaseDialog's map, so the same button runs this class's
// OnOther although the function is not virtual.
BEGIN_MESSAGE_MAP(OuterDialog, DerivedDialog)
    ON_BN_CLICKED(IDC_OTHER_BUTTON, &OuterDialog::OnOther)
END_MESSAGE_MAP()

}  // namespace

TEST_CASE("the owner is disabled during a modal run and enabled after it") {
    OuterDialog outer(OuterDialog::Inner::Modal);
    std::atomic<bool> disabledDuringRun{false};
    Driver driver([&] {
        HWND outerWindow = WaitForWindow(L"Framework test");
        Click(outerWindow, IDC_OTHER_BUTTON);
        HWND innerWindow = WaitForWindow(L"Framework test", outerWindow);
        // Both facts are read while the inner run still lasts, before the Escape that ends it and
        // has the owner enabled again.
        disabledDuringRun = !::IsWindowEnabled(outerWindow) && ::GetWindow(innerWindow, GW_OWNER) == outerWindow;
        PressKey(innerWindow, VK_ESCAPE);
    });
    CHECK(outer.DoModal() == 1);
    CHECK(outer.innerResult == IDCANCEL);
    CHECK(disabledDuringRun);
    CHECK(outer.enabledAfterInnerRun);
    // The inner dialog's Escape went to the inner dialog alone.
    CHECK(outer.calls.empty());
}

TEST_CASE("a modeless dialog beside a modal one: each takes the keys of its own window") {
    OuterDialog outer(OuterDialog::Inner::Modeless);
    std::atomic<bool> besideAndEnabled{false};
    std::atomic<bool> modelessGone{false};
    Driver driver([&] {
        HWND outerWindow = WaitForWindow(L"Framework test");
        Click(outerWindow, IDC_OTHER_BUTTON);
        HWND modelessWindow = WaitForWindow(L"Framework test", outerWindow);
        // The opposite of the modal case: the first window still takes input, and the second has
        // no owner.
        besideAndEnabled = ::IsWindowEnabled(outerWindow) && ::GetWindow(modelessWindow, GW_OWNER) == nullptr;
        PressKey(modelessWindow, VK_ESCAPE);
        // The second Escape waits until the first has done its work. Otherwise the outer dialog
        // could end first, and the modeless window's end would not be put down to its own key.
        for (int attempt = 0; attempt < 500 && ::IsWindow(modelessWindow); ++attempt) std::this_thread::sleep_for(10ms);
        modelessGone = !::IsWindow(modelessWindow);
        PressKey(outerWindow, VK_ESCAPE);
    });
    CHECK(outer.DoModal() == IDCANCEL);
    CHECK(besideAndEnabled);
    CHECK(modelessGone);
    CHECK(outer.modeless.GetSafeHwnd() == nullptr);
    // The outer dialog saw only its own Escape, and cancelled once.
    const std::string escape = "pretranslate:" + std::to_string(VK_ESCAPE);
    // The modeless dialog notes calls in a list of its own. Had its Escape been offered to the
    // outer dialog too, the entry would stand here twice.
    CHECK(outer.calls == std::vector<std::string>{escape, "cancel"});
}

namespace {

// Notes its window's end where the test still sees it once the object is gone.
class NotingDestroyDialog : public BaseDialog {
public:
    // Holds a reference only: the list must outlive the dialog, as it does in the test, where it
    // is declared first.
    explicit NotingDestroyDialog(std::vector<std::string>& notes) : m_notes(notes) {}

protected:
    void OnDestroy() { m_notes.push_back("derived:destroy"); }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& m_notes;
};

BEGIN_MESSAGE_MAP(NotingDestroyDialog, BaseDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

}  // namespace

TEST_CASE("a modeless dialog whose object goes while its window is open: its own WM_DESTROY handler runs") {
    std::vector<std::string> notes;
    auto dialog = std::make_unique<Modeless<NotingDestroyDialog>>(notes);
    REQUIRE(dialog->Create());
    // Kept aside because the object cannot be asked for its handle after the reset.
    HWND window = dialog->GetSafeHwnd();
    REQUIRE(::IsWindow(window));
    // The window must be destroyed while the NotingDestroyDialog part still exists. Left to a base
    // class's destructor, WM_DESTROY would come when that part and its message map are gone, and
    // the note would be missing.
    dialog.reset();
    CHECK_FALSE(::IsWindow(window));
    CHECK(notes == std::vector<std::string>{"derived:destroy"});
}

namespace {

// Adds to the default handling of the close message, as a handler calling Default() does.
class DefaultOnCloseDialog : public DerivedDialog {
protected:
    LRESULT OnClose(WPARAM, LPARAM) {
        calls.push_back("close");
        // The "cancel" the test expects after "close" comes from within this call, through the
        // virtual OnCancel.
        Default();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DefaultOnCloseDialog, DerivedDialog)
    ON_MESSAGE(WM_CLOSE, &DefaultOnCloseDialog::OnClose)
END_MESSAGE_MAP()

}  // namespace

TEST_CASE("Default() in a handler is the dialog manager's default: a dialog's close is its Cancel") {
    constexpr auto kRunLimit = 10s;
    DefaultOnCloseDialog dialog;
    std::atomic<bool> runEnded{false};
    // Taken here, on the thread that runs the dialog; inside the driver the same call would name
    // the driver's own thread.
    const DWORD dialogThread = ::GetCurrentThreadId();
    Driver driver([&] {
        ::PostMessageW(WaitForWindow(L"Framework test"), WM_CLOSE, 0, 0);
        // A window destroyed under its modal run would leave the run waiting for ever: it is ended here.
        const auto limit = std::chrono::steady_clock::now() + kRunLimit;
        while (!runEnded && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(10ms);
        if (!runEnded) ::PostThreadMessageW(dialogThread, WM_QUIT, 0, 0);
    });
    const INT_PTR result = dialog.DoModal();
    // Lets the driver stop waiting; otherwise it would sleep out the ten seconds and then post a
    // WM_QUIT to a thread whose run has already ended.
    runEnded = true;
    MSG quit;
    // A WM_QUIT found after the run means the driver had to end it. Taking it out of the queue
    // also keeps it from ending the modal loops of later tests.
    const bool runWasStranded = ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    CHECK_FALSE(runWasStranded);
    CHECK(result == IDCANCEL);
    CHECK(dialog.calls == std::vector<std::string>{"close", "cancel"});
}

namespace {

// A top-level window that has nothing to do with the dialog layer and counts the paint messages it gets.
class Bystander {
public:
    Bystander() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ::RegisterClassW(&windowClass);
        m_hwnd = ::CreateWindowExW(0, kClassName, L"Bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 120,
                                   nullptr, nullptr, windowClass.hInstance, nullptr);
        // Being shown for the first time causes paints of its own; the counters start from zero
        // only after those have been dispatched.
        SettleMessages();  // its first paint passes
        s_paints = 0;
        s_frames = 0;
    }
    ~Bystander() {
        ::DestroyWindow(m_hwnd);
        ::UnregisterClassW(kClassName, ::GetModuleHandleW(nullptr));
    }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;

    HWND Window() const { return m_hwnd; }
    static int Paints() { return s_paints; }
    static int FramePaints() { return s_frames; }

    // Dispatches what arrives until the queue has stayed empty for a while: a paint request's messages
    // come when the queue is otherwise empty.
    static void SettleMessages() {
        constexpr DWORD kQuietMs = 200;
        for (;;) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
            // Any result but the timeout means that something arrived, so the queue is emptied
            // again and the 200 ms start over.
            if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT) == WAIT_TIMEOUT) return;
        }
    }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) ++s_paints;
        if (message == WM_NCPAINT) ++s_frames;
        // The default handling of WM_PAINT validates the window. Without it the system would keep
        // producing paint messages and SettleMessages would not return.
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static constexpr wchar_t kClassName[] = L"QuenrickFrameworkBystander";
    static inline int s_paints = 0;
    static inline int s_frames = 0;
    HWND m_hwnd = nullptr;
};

}  // namespace

TEST_CASE("a CWnd without a window does nothing: no other window is repainted or changed") {
    const Bystander bystander;
    REQUIRE(bystander.Window() != nullptr);
    CWnd windowless;
    REQUIRE(windowless.GetSafeHwnd() == nullptr);

    // InvalidateRect given a null window repaints every window on the desktop, so a missing handle
    // passed on unchecked would show up in the bystander's counts.
    windowless.Invalidate();
    windowless.SetWindowText(L"changed");
    windowless.SetDlgItemText(IDC_OTHER_BUTTON, L"changed");
    windowless.EnableDlgItem(IDC_OTHER_BUTTON, false);
    Bystander::SettleMessages();

    CHECK(Bystander::Paints() == 0);
    CHECK(Bystander::FramePaints() == 0);
    wchar_t caption[32] = {};
    ::GetWindowTextW(bystander.Window(), caption, static_cast<int>(std::size(caption)));
    CHECK(std::wstring(caption) == std::wstring(L"Bystander"));
    CHECK(::IsWindowEnabled(bystander.Window()));
}

namespace {

constexpr WORD kMemoryEditId = 10;
constexpr WORD kMemoryButtonId = 11;
constexpr UINT kEndWithMessage = WM_APP + 1;

// The edit's entry ends on an odd word count (its four-letter text), so the button's entry needs padding to
// its DWORD boundary.
DialogTemplate MemoryLayout() {
    DialogTemplate layout(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION, 120, 60, L"MS Shell Dlg", 8);
    // In the standard item layout this entry takes 9 words of header, 2 for a predefined class, 5
    // for "pads" with its zero and 1 for the creation data count: 17 words, so one word of padding
    // follows.
    layout.AddControl(DialogTemplate::kEditClass, ES_MULTILINE | ES_READONLY, 5, 5, 110, 30, kMemoryEditId, L"pads");
    layout.AddControl(DialogTemplate::kButtonClass, BS_PUSHBUTTON, 5, 40, 50, 14, kMemoryButtonId, L"OK");
    return layout;
}

class MemoryDialog : public CDialog {
public:
    explicit MemoryDialog(const DLGTEMPLATE* layout) : CDialog(layout) {}
    BOOL OnInitDialog() override {
        // The layout is given no caption; this text is what the driver's WaitForWindow looks for.
        SetWindowText(L"Memory template");
        return CDialog::OnInitDialog();
    }

protected:
    LRESULT OnEndWith(WPARAM result, LPARAM) {
        EndDialog(static_cast<INT_PTR>(result));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MemoryDialog, CDialog)
    ON_MESSAGE(kEndWithMessage, &MemoryDialog::OnEndWith)
END_MESSAGE_MAP()

struct SeenControl {
    int id;
    std::wstring className;
    std::wstring text;
    bool operator==(const SeenControl&) const = default;
};

}  // namespace

// Lets a failed comparison print the controls. It stands outside the unnamed namespace because a
// specialization must be declared in a namespace that encloses doctest's, and before the first
// check that uses it.
template <>
struct doctest::StringMaker<SeenControl> {
    static String convert(const SeenControl& control) {
        return String("{") + toString(control.id) + ", " + toString(control.className) + ", " + toString(control.text) +
               "}";
    }
};

namespace {

std::vector<SeenControl> ControlsOf(HWND dialog) {
    std::vector<SeenControl> seen;
    // Starts at the top of the Z order and goes down, which for a dialog's controls is the order
    // in which the template created them.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        wchar_t text[32] = {};
        ::GetClassNameW(child, className, 32);
        ::GetWindowTextW(child, text, 32);
        seen.push_back({::GetDlgCtrlID(child), className, text});
    }
    return seen;
}

}  // namespace

TEST_CASE("a dialog from a template built in memory: its controls in order, and a message handled by ON_MESSAGE") {
    const DialogTemplate layout = MemoryLayout();
    MemoryDialog dialog(layout.Get());
    std::vector<SeenControl> seen;
    Driver driver([&] {
        HWND hwnd = WaitForWindow(L"Memory template");
        // Read before the message that ends the run is posted: the controls go with the window,
        // and their text is fetched by messages that the dialog's thread has to answer.
        seen = ControlsOf(hwnd);
        ::PostMessageW(hwnd, kEndWithMessage, 42, 0);
    });
    CHECK(dialog.DoModal() == 42);
    CHECK(seen == std::vector<SeenControl>{{kMemoryEditId, L"Edit", L"pads"}, {kMemoryButtonId, L"Button", L"OK"}});
}

namespace {

// The relay test peeks for the range from this number to the next, so the two must stay adjacent
// and in this order.
constexpr UINT kReportMessage = WM_APP + 2;
constexpr UINT kPlainMessage = WM_APP + 3;
using Tracked = std::shared_ptr<int>;

// A window of this thread that only receives messages.
class MessageWindow {
public:
    MessageWindow()
        : m_hwnd(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr),
                                   nullptr)) {}
    ~MessageWindow() { ::DestroyWindow(m_hwnd); }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    HWND Handle() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

}  // namespace

TEST_CASE("a relay posts to its window until the window closes it; what is still queued goes, nothing leaks") {
    const MessageWindow window;
    REQUIRE(window.Handle() != nullptr);
    // Its use count serves as the leak detector: a posted copy that is not released keeps the
    // count above 1.
    const Tracked tracker = std::make_shared<int>(0);
    auto relay = std::make_shared<WindowRelay>(window.Handle());

    CHECK(relay->Post(kPlainMessage, 5, 6));
    CHECK(relay->PostValue(kReportMessage, 7, tracker));
    MSG message;
    // Filtered by message number, so each post is checked by itself and other messages of the
    // thread stay queued.
    REQUIRE(::PeekMessageW(&message, window.Handle(), kPlainMessage, kPlainMessage, PM_REMOVE));
    CHECK(message.wParam == 5);
    CHECK(message.lParam == 6);
    REQUIRE(::PeekMessageW(&message, window.Handle(), kReportMessage, kReportMessage, PM_REMOVE));
    CHECK(message.wParam == 7);
    // Takes over the value carried in lParam; it is released at the end of this statement. The
    // same address shows that the shared object itself made the trip.
    CHECK(TakePosted<Tracked>(message.lParam)->get() == tracker.get());

    // Still queued as the window goes.
    CHECK(relay->PostValue(kReportMessage, 8, tracker));
    CHECK(relay->Post(kPlainMessage, 10));
    relay->Close();
    CHECK_FALSE(relay->Post(kReportMessage));
    CHECK_FALSE(relay->PostValue(kReportMessage, 9, tracker));
    // Close has to take the two waiting messages out of the queue too. Left there, the report
    // would hold a copy of the tracker that nobody takes.
    CHECK_FALSE(::PeekMessageW(&message, window.Handle(), kReportMessage, kPlainMessage, PM_REMOVE));
    CHECK(tracker.use_count() == 1);
}

TEST_CASE("a relay closed while a worker posts to it: the worker stops being heard, nothing leaks") {
    constexpr int kTaken = 50;
    // How long the worker may go on posting after the close before the relay counts as still open.
    constexpr auto kStopMargin = 5s;
    const MessageWindow window;
    const Tracked tracker = std::make_shared<int>(0);
    auto relay = std::make_shared<WindowRelay>(window.Handle());
    std::atomic<bool> giveUp{false};
    // True once a post was refused; false when the worker gave up posting instead.
    std::future<bool> refused = std::async(std::launch::async, [relay, tracker, &giveUp] {
        while (relay->PostValue(kReportMessage, 0, tracker)) {
            if (giveUp) return false;
            std::this_thread::yield();
        }
        return true;
    });
    // Fifty reports taken first make sure that the worker is in full swing when the relay closes,
    // so the close meets posts in progress.
    for (int taken = 0; taken < kTaken;) {
        MSG message;
        if (::PeekMessageW(&message, window.Handle(), kReportMessage, kReportMessage, PM_REMOVE)) {
            TakePosted<Tracked>(message.lParam);
            ++taken;
        }
    }
    relay->Close();
    if (refused.wait_for(kStopMargin) == std::future_status::timeout) {
        // Notes the failure and goes on, where a check that throws would leave the worker posting
        // and the future's destructor waiting for it. Setting giveUp next gives the worker its way
        // out.
        FAIL_CHECK("the worker's posts still went through " << kStopMargin.count() << " s after the relay was closed");
        giveUp = true;
    }
    // Has to come before the count: the worker's copy of the tracker goes with the shared state
    // that get() releases.
    CHECK(refused.get());
    CHECK(tracker.use_count() == 1);
}
