// The whole game on the sample data set (samples/game), as the program runs it: the game
// layer's start-up on the sample data folder, frames of the program's loop (the logic step,
// the main view's frame with the input devices read, the windows painted and the painter
// flushed) on a fake clock, clicks as the mouse reports them, and the shut-down. Every
// report is recorded: the game's tests fail on any assertion and on any report of a
// definition, data file, string or layout that was not found.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "engine/window/text_entry.h"
#include "engine/window/text_list.h"
#include "engine/window/window.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {

class WholeGame {
public:
    // A frame of the program's loop lasts this long on the fake clock.
    static constexpr uint32_t kFrameMilliseconds = 100;

    WholeGame();
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    // The game layer's start-up on the sample data, as the program starts it; false when a
    // part of it failed.
    bool Startup();
    // The shut-down; afterwards no window of the game is left under the main window.
    void Shutdown();

    // One frame of the program's loop.
    void Frame();
    void Frames(int count);
    // Game ticks: frames until the game's clock has passed count more ticks (a frame runs
    // the ticks of its time), at most the frames that would take at the slowest speed.
    void Ticks(int count);

    // A left click on the middle of a window as the mouse reports it: the cursor moves there,
    // the button goes down in one frame and up in the next. False when the window is not
    // shown.
    bool Click(Window& window);
    bool ClickAt(Point point, int button = 0);
    // The cursor moved there, one frame.
    void MoveCursorTo(Point point);
    // A drag with the left button from one point to the other, as the mouse reports it: the
    // button goes down at the first point, the cursor moves to the second over a few frames,
    // and the button goes up there. False without a cursor.
    bool BandBox(Point from, Point to);
    // A click on the middle of a list's item (scrolled into view first); false when the list
    // is not shown or has no such item.
    bool ClickItem(TextList& list, int index);
    // A key tapped in one frame.
    void Tap(int key);
    // Text typed into an entry: a click gives it the focus, then each character reaches it as
    // the window system hands a typed character to the focused entry.
    bool Type(TextEntry& entry, const std::u16string& text);
    // Text typed on the keyboard into an entry: a click gives it the focus, then the keys that
    // type the text (Shift held where a character needs it) are pressed and released, all
    // read in one frame, and reach the entry as the windows take typed keys. False when the
    // entry does not take the focus or a character has no key.
    bool TypeKeys(TextEntry& entry, const std::u16string& text);
    // Text typed on the keyboard, to whichever window takes it, in one frame.
    bool TypeKeys(const std::u16string& text);
    // The window's area on the screen.
    static Rectangle ScreenArea(const Window& window);

    // The reports made since the last check that fail a whole game, each as one failure
    // naming the phase; the recorder is emptied.
    void ExpectNoFaults(const char* phase);
    // The windows under the main window that the game's start-up did not leave there.
    int CountWindowsLeft() const;
    // The meshes the mesh system still lists that it did not list before the game started up,
    // and those the main camera still lists as drawn (a shut-down lets go of every mesh the
    // game loaded and drew).
    int CountMeshesLeft() const;

    HeadlessGame& Headless() { return headless; }
    ReportRecorder& Reports() { return reports; }
    ScriptedInput& Input() { return input; }

private:
    HeadlessGame headless;
    // One clock for every whole game of the run, later than any clock an earlier test left the
    // game's timers on: the timers of the program's globals that an earlier whole game started
    // never see the time go back.
    struct SharedTime {
        FakeClock clock{100000000};
        TimeSystem system{&clock};
    };
    static SharedTime& Time();
    struct InstalledTime {
        InstalledTime() : saved(g_TimeSystem) { g_TimeSystem = &Time().system; }
        ~InstalledTime() { g_TimeSystem = saved; }
        TimeSystem* saved;
    } installedTime;
    ScriptedInput input;
    ReportRecorder reports;
    bool settingsWereSetUp = false;
    bool stringsWereStarted = false;
    bool startedUp = false;
    bool coreWasStarted = false;
    int windowsBefore = 0;
    int meshesBefore = 0;
    Rectangle savedMainArea;
    // The pointer is the program's own and outlives a game: it goes back where the game found it.
    Point savedCursorPosition;
    // The game's tick timer runs on the shared clock while a whole game lives; afterwards it is
    // read on the clock it was found on, so it goes back as it was found.
    Timer<0> savedTickTimer;
    // A game (a tutorial, say) may force a skybox backdrop; the name is the renderer's and
    // outlives the game, so it goes back as found.
    std::u16string savedBackdropMeshName;
};

}  // namespace Zorv::Testing
