// The program takes no heap memory: not to start, not for any handled
// message, not while About boxes are open, not to end. Counting covers the
// whole run of WinMain and nothing of the test framework around it.
#include "tests/app/program_harness.h"
#include "tests/heap/counting_heap.h"
#include "tests/support/handled_messages.h"

#include <stdlib.h>

namespace {

const int Rounds = 2000;

// What the scenario saw, read once counting is over: the test framework
// must not run inside the counted region.
long ProgramAllocations;
long ProbeAllocations;
int BoxesOpened;
int MessagesHandled;

// Which of the handled messages reached the main window's procedure: the
// run must take each of them, or a handler that takes memory goes unseen.
// The delivery log is read and emptied as the run goes, without the heap.
bool Delivered[HandledCount];

void NoteDeliveries()
{
    for (int i = 0; i < SimDeliveryCount(); ++i) {
        for (int h = 0; h < HandledCount; ++h)
            Delivered[h] = Delivered[h] || (SimDeliveryAt(i).message == HandledMessages[h] &&
                                            SimDeliveryAt(i).window == hMainWnd);
    }
    SimClearDeliveries();
}

void Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    SimSendMessage(hMainWnd, message, wParam, lParam);
    ++MessagesHandled;
}

// Takes exactly the messages just posted, as the program's loop would;
// none of them opens a box, whose own loop would take the rest.
void Dispatch(int posted)
{
    MSG message;
    for (int i = 0; i < posted && GetMessageA(&message, NULL, 0, 0); ++i) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        ++MessagesHandled;
    }
}

// The window stays in use while a box is open; the first box's loop also
// takes a press of the About button, which opens a second box.
bool UseWindowWhileBoxIsOpen(int depth)
{
    ++BoxesOpened;
    SimSetCursorPos(10 * depth, 20 * depth);
    Send(WM_MOUSEMOVE, 0, 0);
    SimResizeWindow(hMainWnd, 520 + depth, 410);
    SimMoveWindow(hMainWnd, depth, -depth);
    SimPostMessage(hMainWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(depth, 2 * depth));
    if (depth == 1)
        SimClickButton(hAboutButton);
    return false;
}

// Every handled message many times over, on every route, with places and
// sizes inside and outside the readouts' range; the default path too.
void ThousandsOfMessages()
{
    for (int i = 0; i < Rounds; ++i) {
        SimSetCursorPos(i % 1500 - 200, (7 * i) % 12000 - 100);
        Send(WM_MOUSEMOVE, 0, 0);
        Send(WM_MOUSEMOVE, 0, 0);  // at the place just shown
        SimPostMessage(hMainWnd, WM_MOUSEMOVE, 0, 0);
        SimPostMessage(hMainWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(i % 600, 0xFFFF - i));
        Dispatch(2);
        Send(WM_LBUTTONDBLCLK, 1, MAKELPARAM(i, i));
        Send(0x000F /* WM_PAINT */, 0, 0);
        Send(WM_COMMAND, 102, 0);
        if (i % 10 == 0)
            SimMoveWindow(hMainWnd, i - 1000, 500 - i);
        if (i % 10 == 5)
            SimResizeWindow(hMainWnd, 300 + i, 200 + i / 2);
        if (i % 200 == 0)
            Send(WM_COMMAND, AboutButtonId, 0);
        if (i % 500 == 250) {
            SimClickButton(hAboutButton);
            Dispatch(2);
        }
        if (i % 100 == 0)
            Send(WM_CREATE, 0, 0);
        NoteDeliveries();
    }
}

// Also what the scenario itself takes on purpose: one new and one malloc
// must show, or the counter sees nothing of what the program would take.
int* volatile KeptNumber;
void* volatile KeptBlock;

void ThousandsOfMessagesThenTwoOnPurpose()
{
    ThousandsOfMessages();
    ProgramAllocations = AllocationsCounted();
    KeptNumber = new int(7);
    delete KeptNumber;
    KeptBlock = malloc(24);
    free(KeptBlock);
    ProbeAllocations = AllocationsCounted() - ProgramAllocations;
}

TEST_F(ProgramTest, StartRunAndEndTakeNoHeapMemory)
{
    BoxesOpened = 0;
    MessagesHandled = 0;
    SimSetMessageBoxAction(UseWindowWhileBoxIsOpen);

    for (bool& delivered : Delivered)
        delivered = false;
    StartCountingAllocations();
    const int result = RunProgram(ThousandsOfMessagesThenTwoOnPurpose);
    StopCountingAllocations();
    NoteDeliveries();  // the close's

    EXPECT_EQ(ProbeAllocations, 2) << "the counter missed a new or a malloc of its own region";
    EXPECT_EQ(ProgramAllocations, 0)
        << "taken by the start and the messages; the first asked for " << FirstCountedSize()
        << " bytes";
    EXPECT_EQ(AllocationsCounted() - ProgramAllocations - ProbeAllocations, 0)
        << "taken while the window was closed";
    // The run was the one meant: it ended normally, with its boxes.
    EXPECT_EQ(result, 0);
    EXPECT_GT(MessagesHandled, 7 * Rounds);
    EXPECT_EQ(BoxesOpened, 2 * (Rounds / 200 + Rounds / 500)) << "each opens a nested one";
    for (int h = 0; h < HandledCount; ++h)
        EXPECT_TRUE(Delivered[h]) << MessageName(HandledMessages[h])
                                  << " is handled, and the run never sends it";
}

}  // namespace
