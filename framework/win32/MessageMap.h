/*
 * Builds one static handler table per class, which CDialog::FindHandler searches for each message.
 * BEGIN_MESSAGE_MAP opens the table, the ON_ macros add entries, and END_MESSAGE_MAP closes it and
 * links it to the base class's. The search starts at the object's own class and follows the base
 * links; the first match wins, so a derived entry hides a base entry for the same message. Its
 * invoke then casts the window back to the class and calls the member.
 */
#pragma once
// Per-class message maps: a table of (message, control id, notification) -> member handler, chained to
// the base class's table, declared and defined with the same macros an MFC programmer knows.

#include <windows.h>

class CWnd;

struct MessageMapEntry {
    UINT message;
    UINT controlId;     // WM_COMMAND only
    UINT notification;  // WM_COMMAND only
    // A plain function pointer, which the macros' lambdas convert to because they capture nothing.
    // Null marks the end of a table, so a real entry must set it.
    LRESULT (*invoke)(CWnd& window, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    // Called only when a search has gone through this class's entries without a match.
    const MessageMap* (*base)();
    const MessageMapEntry* entries;  // ends with an entry whose invoke is null
};

// What the first map of a chain names as its base: there is nothing further to look in.
struct MessageMapRoot {
    static const MessageMap* GetThisMessageMap() { return nullptr; }
};

// Leaves the access at protected for whatever is declared after it. The override needs a base that
// already has GetMessageMap as a virtual, as CDialog does.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const MessageMap* GetThisMessageMap();                                                                      \
    const MessageMap* GetMessageMap() const override;

// The entries sit inside a static member function of the class, so they may name its protected and
// private handlers. ThisClass is what the ON_ macros cast to.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const MessageMap* theClass::GetThisMessageMap() {                                                                  \
        using ThisClass = theClass;                                                                                    \
        using TheBaseClass = baseClass;                                                                                \
        static const MessageMapEntry entries[] = {

// The null entry stops FindHandler's inner loop, which would otherwise read past the array.
#define END_MESSAGE_MAP()                                                                                              \
    { 0, 0, 0, nullptr }                                                                                               \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries};                                            \
    return &map;                                                                                                       \
    }

// BN_CLICKED is 0, so a click on IDOK (1) arrives with low word 1 and high word 0 in wParam, and
// both must match. The call through a member pointer stays virtual: an overridden OnOK is reached
// from CDialog's own entry.
#define ON_BN_CLICKED(id, memberFunction)                                                                              \
    {WM_COMMAND, static_cast<UINT>(id), BN_CLICKED, [](CWnd& w, WPARAM, LPARAM) -> LRESULT {                           \
         (static_cast<ThisClass&>(w).*(memberFunction))();                                                             \
         return 0;                                                                                                     \
     }},

// The handler must run a paint pass (CPaintDC) or call Default; otherwise the window stays invalid
// and WM_PAINT keeps coming.
#define ON_WM_PAINT()                                                                                                  \
    {WM_PAINT, 0, 0, [](CWnd& w, WPARAM, LPARAM) -> LRESULT {                                                          \
         static_cast<ThisClass&>(w).OnPaint();                                                                         \
         return 0;                                                                                                     \
     }},

// A handler passes the commands it does not take to CDialog::OnSysCommand, or moving and closing
// stop working. The system uses the low four bits itself: 0xF012 & 0xFFF0 gives 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND()                                                                                             \
    {WM_SYSCOMMAND, 0, 0, [](CWnd& w, WPARAM wParam, LPARAM lParam) -> LRESULT {                                       \
         static_cast<ThisClass&>(w).OnSysCommand(static_cast<UINT>(wParam), lParam);                                   \
         return 0;                                                                                                     \
     }},

// The icon handle goes back as the dialog procedure's own return value, not through
// DWLP_MSGRESULT.
#define ON_WM_QUERYDRAGICON()                                                                                          \
    {WM_QUERYDRAGICON, 0, 0, [](CWnd& w, WPARAM, LPARAM) -> LRESULT {                                                  \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass&>(w).OnQueryDragIcon());                               \
     }},

#define ON_WM_TIMER()                                                                                                  \
    {WM_TIMER, 0, 0, [](CWnd& w, WPARAM wParam, LPARAM) -> LRESULT {                                                   \
         static_cast<ThisClass&>(w).OnTimer(static_cast<UINT_PTR>(wParam));                                            \
         return 0;                                                                                                     \
     }},

// Runs while the handle is still attached: CDialog lets go of it only at WM_NCDESTROY.
#define ON_WM_DESTROY()                                                                                                \
    {WM_DESTROY, 0, 0, [](CWnd& w, WPARAM, LPARAM) -> LRESULT {                                                        \
         static_cast<ThisClass&>(w).OnDestroy();                                                                       \
         return 0;                                                                                                     \
     }},

// Any message, to a handler that takes its parameters and gives its result: LRESULT f(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFunction)                                                                            \
    {static_cast<UINT>(message), 0, 0, [](CWnd& w, WPARAM wParam, LPARAM lParam) -> LRESULT {                          \
         return (static_cast<ThisClass&>(w).*(memberFunction))(wParam, lParam);                                        \
     }},
