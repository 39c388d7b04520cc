// Whether capture can be set up now: each row a sequence of events from a
// fresh start (capture set up on every device), the action the last one
// asks for and the state it leaves.
#include "recorder/mainwindow/MCsCaptureReadiness.h"

#include <QStringList>
#include <QtTest>

using State = MCsCaptureReadiness::State;
using Action = MCsCaptureReadiness::Action;

// Lets QTest carry the two enums as table columns, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Action)

namespace {
// Runs one event; its action.
Action run(MCsCaptureReadiness &r, const QString &event)
{
    // Turns one word of a row into one call. Calls that ask the caller for nothing are joined by a
    // comma to Action::None, so a row ending in such an event expects None.
    if (event == QLatin1String("lost"))
        return r.serverLost();
    if (event == QLatin1String("back"))
        return r.serverBack();
    if (event == QLatin1String("settled"))
        return r.returnSettled(), Action::None;
    if (event == QLatin1String("none"))
        return r.noDevices(), Action::None;
    if (event == QLatin1String("changed"))
        return r.devicesChanged();
    if (event == QLatin1String("hold"))
        return r.hold(), Action::None;
    if (event == QLatin1String("release"))
        return r.release();
    if (event == QLatin1String("note"))
        return r.noteOpened(), Action::None;
    if (event == QLatin1String("leftopen"))
        return r.noteLeftOpen(), Action::None;
    if (event == QLatin1String("noteclosed"))
        return r.noteClosed();
    // Stands for the caller showing the owed note. Taking it also clears it, which the "shown
    // once" row checks through noteOwed().
    if (event == QLatin1String("told"))
        return r.takeOwedNote() ? Action::Note : Action::None;
    if (event == QLatin1String("record"))
        return r.recordingStarted(), Action::None;
    if (event == QLatin1String("ended"))
        return r.recordingEnded();
    if (event == QLatin1String("complete"))
        return r.setUpFinished(true), Action::None;
    if (event == QLatin1String("partial"))
        return r.setUpFinished(false), Action::None;
    // qFatal ends the program, so a misspelt event in a row cannot pass as one that asks for
    // nothing. The return after it is not reached.
    qFatal("unknown event %s", qPrintable(event));
    return Action::None;
}
} // namespace

// Drives the readiness logic without devices, server or windows. Rows spell events as words, run()
// turns them into calls, and a new object per row keeps rows independent. The first table checks
// action, state and the due flag, the second the note owed after a box closes, and the last test
// counts set-ups over a long series.
class TestCaptureReadiness : public QObject
{
    Q_OBJECT
private slots:
    void transitions_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<Action>("action");
        QTest::addColumn<State>("state");
        // True while a set-up is owed or has been asked for but not yet reported finished: "lost
        // back" leaves it true, and "complete" or "partial" clears it.
        QTest::addColumn<bool>("due");

        // An empty string splits into no events, so this row checks the state of a new object.
        QTest::newRow("ready") << "" << Action::None << State::Ready << false;
        QTest::newRow("a change when ready brings the note") << "changed" << Action::Note << State::Ready << false;
        QTest::newRow("server lost when idle drops capture") << "lost" << Action::Drop << State::ServerAway << false;
        // The state stays Recording because asking for the end does not end it. The "ended" event
        // does, and then brings the Drop, as in "record lost ended".
        QTest::newRow("server lost while recording ends it") << "record lost" << Action::EndRecording << State::Recording << false;
        QTest::newRow("server back sets up") << "lost back" << Action::SetUp << State::DevicesArriving << true;
        QTest::newRow("devices changing while the server is away wait for it") << "lost changed" << Action::None << State::ServerAway << false;
        QTest::newRow("back twice sets up once more only while owed") << "lost back complete back" << Action::None << State::Ready << false;
        // A partial set-up clears the due flag although devices are still missing, so nothing is
        // retried until another event, such as the change in the next row, asks for it.
        QTest::newRow("a set-up on part of the devices keeps waiting") << "lost back partial" << Action::None << State::DevicesArriving << false;
        QTest::newRow("the late device sets up again without a note") << "lost back partial changed" << Action::SetUp << State::DevicesArriving << true;
        QTest::newRow("all there after the late device") << "lost back partial changed complete" << Action::None << State::Ready << false;
        // A server lists its devices in steps as it comes back: until its
        // return has settled, what it lists is its own, not the user's.
        QTest::newRow("a change as the server's devices arrive brings no note, even with all set up")
            << "lost back complete changed" << Action::SetUp << State::Ready << true;
        // Differs from the row above by "settled" alone, which turns the answer to the same change
        // from a silent set-up into a note.
        QTest::newRow("a change once the return has settled brings the note")
            << "lost back complete settled changed" << Action::Note << State::Ready << false;
        // Only a server's return (or no device at all) makes devices
        // "arriving": a device the mode still lacks once the return has
        // settled is the user's business, and every change is told.
        QTest::newRow("a device still missing after the return has settled: a change brings the note")
            << "lost back partial settled changed" << Action::Note << State::DevicesArriving << false;
        // Same state before the last change as after "lost back partial", yet the answer is Note
        // and not SetUp. The state alone does not decide the action; whether a server's return is
        // still under way does too.
        QTest::newRow("a device of the mode unplugged: the next change brings its note")
            << "changed partial changed" << Action::Note << State::DevicesArriving << false;
        QTest::newRow("a device of the mode unplugged: every later change brings its note")
            << "changed partial changed partial changed" << Action::Note << State::DevicesArriving << false;
        // With no device at all, the first arrival sets up silently. That wait ends there: the
        // set-up is partial, but the next change is already told, unlike after a server's return.
        QTest::newRow("the first devices after none, set up on part of the mode: a later change brings the note")
            << "none changed partial changed" << Action::Note << State::DevicesArriving << false;
        QTest::newRow("a second return gives its devices time again")
            << "lost back complete settled lost back complete changed" << Action::SetUp << State::Ready << true;
        // The settle event arrives while the server is away again and belongs to the first return.
        // If it counted for the second one, the last change would bring a note.
        QTest::newRow("the settle time of a return the server left again counts for nothing")
            << "lost back lost settled back complete changed" << Action::SetUp << State::Ready << true;
        // Without a loss or an empty device list before it, "back" starts no return. Otherwise the
        // change after it would be answered with SetUp.
        QTest::newRow("a server that answered at the first look brings no return")
            << "back changed" << Action::Note << State::Ready << false;
        QTest::newRow("no device at the start waits for the server") << "none back" << Action::SetUp << State::DevicesArriving << true;
        QTest::newRow("no device at the start: their arrival sets up") << "none changed" << Action::SetUp << State::DevicesArriving << true;
        // A box or dialog open.
        QTest::newRow("server back under a box waits") << "hold lost back" << Action::None << State::Held << true;
        // "back" gave no action under the box but left the set-up due, and the release hands it
        // out. The flag stays true until the set-up is reported finished.
        QTest::newRow("the box closed sets up once") << "hold lost back release" << Action::SetUp << State::DevicesArriving << true;
        QTest::newRow("lost under a box and still away at its close") << "hold lost release" << Action::None << State::ServerAway << false;
        // The second loss cancels the set-up that "back" had made due, so the close asks for
        // nothing while there is no server to set up on.
        QTest::newRow("lost, back and lost again under a box") << "hold lost back lost release" << Action::None << State::ServerAway << false;
        QTest::newRow("a change under a box brings no note over it") << "hold changed" << Action::NoteAfterClose << State::Held << true;
        // What is owed is a flag and not a count: two changes give one SetUp. The state is Ready
        // and not DevicesArriving, since no server return is involved.
        QTest::newRow("changes under a box are applied once at its close") << "hold changed changed release" << Action::SetUp << State::Ready << true;
        // Holds are counted. Two holds and one release leave one, so the state is still Held and
        // the set-up remains due.
        QTest::newRow("nested boxes: the inner close waits") << "hold hold changed release" << Action::None << State::Held << true;
        QTest::newRow("nested boxes: the outer close sets up") << "hold hold changed release release" << Action::SetUp << State::Ready << true;
        QTest::newRow("a box closed with nothing owed") << "hold release" << Action::None << State::Ready << false;
        QTest::newRow("a release without a hold") << "release" << Action::None << State::Ready << false;
        // A note left open (it must not take the keyboard) holds as a modal
        // one does: no note and no set-up beside it, one set-up after it.
        QTest::newRow("a note left open owes its set-up") << "note leftopen" << Action::None << State::Held << true;
        // Four changes in a row change neither the action nor the state: the set-up became due
        // when the note was left open, and stays due once.
        QTest::newRow("changes beside a note left open bring nothing")
            << "note leftopen changed changed changed changed" << Action::None << State::Held << true;
        QTest::newRow("the note left open closed sets up once")
            << "note leftopen changed changed changed changed noteclosed" << Action::SetUp << State::Ready << true;
        // The open note and the box hold separately. Closing the box ends its own hold, and the
        // note still keeps the state at Held.
        QTest::newRow("a box beside the note left open: its close waits for the note")
            << "note leftopen hold changed release" << Action::None << State::Held << true;
        QTest::newRow("a box beside the note left open: the note's close sets up")
            << "note leftopen hold changed release noteclosed" << Action::SetUp << State::Ready << true;
        // Recording outranks a hold in the reported state and also blocks the set-up, so closing
        // the note asks for nothing. The next row adds "ended", which releases it.
        QTest::newRow("a note left open during a recording: the set-up waits for its end")
            << "record note leftopen noteclosed" << Action::None << State::Recording << true;
        QTest::newRow("a note left open during a recording: its end sets up")
            << "record note leftopen noteclosed ended" << Action::SetUp << State::Ready << true;
        // A recording.
        QTest::newRow("server back during a recording waits for its end") << "record lost back" << Action::None << State::Recording << true;
        QTest::newRow("the recording's end sets up") << "record lost back ended" << Action::SetUp << State::DevicesArriving << true;
        // The end of a recording acts on where the server is now: away gives Drop, while back with
        // a set-up due gives SetUp, as in the row above.
        QTest::newRow("ended while the server is away drops capture") << "record lost ended" << Action::Drop << State::ServerAway << false;
        QTest::newRow("a change during a recording is the recording's business") << "record changed" << Action::Note << State::Recording << false;
        QTest::newRow("ended with nothing owed") << "record ended" << Action::None << State::Ready << false;
        QTest::newRow("a box closed during a recording leaves the set-up to its end") << "record hold lost back release" << Action::None << State::Recording << true;
        // Unlike a change during a recording with no box open, which brings Note and owes nothing,
        // this one leaves a set-up due for the recording's end.
        QTest::newRow("a change during a recording under a box: its sources checked, no note")
            << "record hold changed" << Action::CheckRecording << State::Recording << true;
        QTest::newRow("the box closed during that recording leaves the set-up to its end")
            << "record hold changed release" << Action::None << State::Recording << true;
        QTest::newRow("the end of that recording sets up")
            << "record hold changed release ended" << Action::SetUp << State::Ready << true;
        // An unsettled return suppresses the note just as an open box does, and the set-up is
        // likewise kept for later.
        QTest::newRow("a change during a recording as the server's devices arrive: no note")
            << "lost back complete record changed" << Action::CheckRecording << State::Recording << true;
        QTest::newRow("a change during a recording after the return has settled brings the note")
            << "lost back complete settled record changed" << Action::Note << State::Recording << false;
        QTest::newRow("a set-up that failed leaves capture waiting") << "changed partial" << Action::None << State::DevicesArriving << false;
    }

    void transitions()
    {
        QFETCH(QString, events);
        QFETCH(Action, action);
        QFETCH(State, state);
        QFETCH(bool, due);
        MCsCaptureReadiness r;
        Action last = Action::None;
        // Overwrites the action of each earlier event, so a row proves just its last step. To
        // check a middle step, add a shorter row that stops there, as "hold lost back" does for
        // "hold lost back release".
        for (const QString &e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            last = run(r, e);
        QCOMPARE(last, action);
        QCOMPARE(r.state(), state);
        QCOMPARE(r.setUpDue(), due);
    }

    // A change under a box or dialog owes one note, shown once the last box
    // has closed; changes under the note of an earlier change, or those a
    // returning server brings, owe none; a server gone meanwhile drops it.
    void notesOwedForChangesUnderABox_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("owed");
        QTest::newRow("nothing changed under the box") << "hold release" << false;
        // Nothing takes the note in this row, so it is still owed after the close. Adding "told"
        // makes it false, as two rows below.
        QTest::newRow("a change under the box") << "hold changed release" << true;
        QTest::newRow("changes under nested boxes: one note") << "hold hold changed release changed release" << true;
        QTest::newRow("shown once") << "hold changed changed release told" << false;
        QTest::newRow("a change under the note of an earlier one") << "note changed noteclosed" << false;
        QTest::newRow("a box over the note") << "note hold changed release noteclosed" << false;
        QTest::newRow("changes beside a note left open") << "note leftopen changed changed noteclosed" << false;
        QTest::newRow("a change as the server's devices come back") << "lost back hold changed release" << false;
        // The loss drops the note for good: the server's return before the close does not bring it
        // back.
        QTest::newRow("the server gone after the change") << "hold changed lost back release" << false;
        QTest::newRow("a change during a recording under a box") << "record hold changed release" << false;
    }
    void notesOwedForChangesUnderABox()
    {
        QFETCH(QString, events);
        QFETCH(bool, owed);
        MCsCaptureReadiness r;
        // The actions are ignored here; what counts is the note still owed at the end.
        for (const QString &e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            run(r, e);
        QCOMPARE(r.noteOwed(), owed);
    }

    // Thousands of boxes opened and closed around changes and a server's
    // comings and goings owe one set-up at the end, not one per change.
    void manyEventsOweOneSetUp()
    {
        MCsCaptureReadiness r;
        // This outer hold stays open through the whole loop. Each pass goes from one hold to two
        // and back to one, so no release inside the loop may hand out the set-up.
        r.hold();
        int setUps = 0;
        for (int i = 0; i < 5000; ++i) {
            r.hold();
            if (r.devicesChanged() == Action::SetUp)
                ++setUps;
            // Runs for i = 0, 7, and so on up to 4998, each time a loss followed at once by a
            // return. The server is therefore present again when the loop ends.
            if (i % 7 == 0) {
                r.serverLost();
                if (r.serverBack() == Action::SetUp)
                    ++setUps;
            }
            if (r.release() == Action::SetUp)
                ++setUps;
        }
        QCOMPARE(setUps, 0);
        // The last hold closes here, and the 5000 changes and the returns among them come out as a
        // single set-up.
        QCOMPARE(r.release(), Action::SetUp);
        // Reporting a complete set-up is what clears the due flag and leaves the waiting state, so
        // it has to come before the two checks below.
        r.setUpFinished(true);
        QCOMPARE(r.state(), State::Ready);
        QVERIFY(!r.setUpDue());
    }
};

// Runs without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestCaptureReadiness)
#include "tst_capture_readiness.moc"
