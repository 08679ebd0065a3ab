// Undo and redo in the window (menu, keys, buttons, captions, the modified flag, saving, new
// histories) and crash recovery at start-up.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "io/geofile.h"
#include "io/recovery.h"
#include "kernel/mathlib.h"
#include "kernel/null_surface.h"
#include "terms/term_watch.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/name_dlg.h"
#include "ui/dialogs/term_dlg.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

// Gives each test its own folder under the test temp dir, named after this process and `name`; any
// earlier content at that path is removed first, so a test always starts from an empty folder.
std::string Folder(const std::string& name) {
    QDir dir(QString::fromStdString(::testing::TempDir()));
    const QString path = dir.absoluteFilePath(
        QString::fromStdString("vorlik_undo_" + std::to_string(::getpid()) + "_" + name));
    QDir(path).removeRecursively();
    dir.mkpath(path);
    return path.toStdString();
}

// Serializes the drawing into memory the way a saved file would be written, so two states can be
// compared byte for byte instead of object by object.
std::vector<std::uint8_t> FileOf(TGeoObjListe& doc) {
    TMemoryStream s;
    WriteDrawing(s, doc);
    return s.Bytes();
}

// Reaches the undo and redo menu actions by command, and sends Ctrl chords straight to the
// window's key handler; the key codes used below are Qt's, 90 for Z and 89 for Y.
class UndoTest : public WindowTest {
protected:
    QAction* UndoItem() { return Window->MenuItem(cmHistUndo); }
    QAction* RedoItem() { return Window->MenuItem(cmHistRedo); }
    std::string Caption(QAction* a) { return a->text().toStdString(); }
    const TGPoint* PointAt(int index) { return AsPoint(Doc().At(index)); }
    void CtrlKey(int key, Qt::KeyboardModifiers more = Qt::NoModifier) {
        Window->FormKeyDown(key, Qt::ControlModifier | more);
    }
};

// The Bearbeiten menu is the window's second menu; undo and redo must open it, followed by a
// separator, and start disabled on a new window.
TEST_F(UndoTest, TheItemsStandAtTheTopOfBearbeitenAndAreOffWithNothingToDo) {
    const QList<QAction*> items = Window->Menus()[1]->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0]->text().toStdString(), UiTexts::ItemRueckgaengig);
    EXPECT_EQ(items[1]->text().toStdString(), UiTexts::ItemWiederherstellen);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(items[1]->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_FALSE(RedoItem()->isEnabled());
    for (const char* name : {"HistUndo", "HistRedo"}) {
        ASSERT_NE(Window->Button(name), nullptr) << name;
        EXPECT_EQ(Window->Button(name)->Page(), 0);
        EXPECT_FALSE(Window->Button(name)->isEnabled());
        EXPECT_FALSE(Window->Button(name)->icon().isNull());
    }
    // Ctrl+Z with nothing to undo beeps, as before.
    CtrlKey(90);
    // The beep count comes from the scripted platform, so exactly one beep shows that the key
    // reached the handler and was refused.
    EXPECT_EQ(Platform.Beeps, 1);
}

// Each kind of change is one step named in the captions; undo and redo by menu, keys and
// buttons bring back exactly the file of each state.
TEST_F(UndoTest, EveryKindOfChangeIsOneStepThatComesAndGoesByMenuKeysAndButtons) {
    // files[i] is the drawing after the first i changes, so files[0] is the new window; kinds[i]
    // names the change that turned files[i] into files[i + 1].
    std::vector<std::vector<std::uint8_t>> files{FileOf(Doc())};
    std::vector<std::string> kinds;
    struct TCase {
        const char* Kind;
        std::function<void()> Act;
    };
    // The changes build on each other: the segment's first point at (100, 100) is the one dragged
    // to (150, 180), then named there, and the hide acts on the zoomed drawing.
    const std::vector<TCase> cases = {
        {UiTexts::StepKonstruieren,
         [&] {
             ClickButton("ShortLine");
             Click(100, 100);
             Click(300, 100);
         }},
        {UiTexts::StepZiehen, [&] { Drag(100, 100, 150, 180); }},
        {UiTexts::StepBenennen,
         [&] {
             // Queued before the double click so that the name dialog it opens is answered at
             // once: the name is typed and OK pressed, as a user would.
             Platform.DialogActions.push_back([](QDialog& d) {
                 auto& dlg = dynamic_cast<TObjNameDlg&>(d);
                 dlg.Edit1()->setText("Anna");
                 dlg.OkBtn()->click();
             });
             DoubleClick(150, 180);
         }},
        {UiTexts::StepVergroessern, [&] { Window->RunCommand(cmZoomIn); }},
        {UiTexts::StepVerbergen,
         [&] {
             const TGPoint* p = PointAt(6);
             // The point is looked up after the zoom moved it, and its position is rounded to the
             // pixel the right click must hit.
             Click(RoundHalfEven(p->X), RoundHalfEven(p->Y), Qt::RightButton);
         }},
        {UiTexts::StepSchrittZurueck, [&] { Window->RunCommand(cmUndo); }},
        {UiTexts::StepWiderrufen, [&] { Window->RunCommand(cmUndoUndo); }},
        {UiTexts::StepGanzLoeschen, [&] { Window->RunCommand(cmClearDrawing); }},
    };
    for (const TCase& c : cases) {
        c.Act();
        Settle();
        files.push_back(FileOf(Doc()));
        kinds.push_back(c.Kind);
        // After every change the undo caption names that change, and redo is off because a new
        // step drops anything that could be redone.
        EXPECT_EQ(Caption(UndoItem()), std::string("Rückgängig: ") + c.Kind);
        EXPECT_TRUE(UndoItem()->isEnabled()) << c.Kind;
        EXPECT_FALSE(RedoItem()->isEnabled()) << c.Kind;
        EXPECT_TRUE(Window->Modified) << c.Kind;
    }
    // Back by the three ways in turn.
    for (std::size_t at = files.size() - 1; at > 0; --at) {
        // With eight changes, at runs 8, 7, 6 and so on, giving the button, Ctrl+Z and the menu in
        // turn, so all three ways are used more than once.
        switch (at % 3) {
        case 0:
            UndoItem()->trigger();
            break;
        case 1:
            CtrlKey(90);
            break;
        default:
            ClickButton("HistUndo");
            break;
        }
        EXPECT_TRUE(FileOf(Doc()) == files[at - 1]) << "undo of " << kinds[at - 1];
        // The redo caption must name the step just undone, which is kinds[at - 1].
        EXPECT_EQ(Caption(RedoItem()), std::string("Wiederherstellen: ") + kinds[at - 1]);
    }
    EXPECT_FALSE(UndoItem()->isEnabled());
    // The start state counts as saved, so undoing back to it clears the modified flag.
    EXPECT_FALSE(Window->Modified) << "the state of the start is the one saved";
    EXPECT_EQ(Caption(UndoItem()), UiTexts::ItemRueckgaengig);
    for (std::size_t at = 1; at < files.size(); ++at) {
        // at runs 1 to 8: 1 is Ctrl+Y, 2 Ctrl+Shift+Z, 3 the button and 4 the menu, so every redo
        // shortcut and control gets its turn.
        switch (at % 4) {
        case 0:
            RedoItem()->trigger();
            break;
        case 1:
            CtrlKey(89);
            break;
        case 2:
            CtrlKey(90, Qt::ShiftModifier);
            break;
        default:
            ClickButton("HistRedo");
            break;
        }
        EXPECT_TRUE(FileOf(Doc()) == files[at]) << "redo of " << kinds[at - 1];
    }
    EXPECT_FALSE(RedoItem()->isEnabled());
    // No undo or redo above may beep: each one had something to do.
    EXPECT_EQ(Platform.Beeps, 0);
}

TEST_F(UndoTest, ModifiedFollowsTheHistoryAcrossSavesAndANewChangeDropsTheRedo) {
    const std::string dir = Folder("saves");
    AddPoint(100, 100);
    // Makes adding the point one history step before the save, so the saved state sits one step
    // in.
    Window->CommitStep();
    // The scripted file dialog answers the save with this path.
    Platform.FileAnswers.push_back({true, dir + "/a.geo", 0});
    Window->RunCommand(cmSave);
    ASSERT_FALSE(Window->Modified);
    EXPECT_TRUE(UndoItem()->isEnabled()) << "the history survives the save";
    // Trace: saved at step 1; the drag makes step 2 (modified); undo goes to 1 (saved); undo to 0
    // (modified); two redos to 2 (modified); undo back to 1 (saved again).
    Drag(100, 100, 200, 150);
    EXPECT_TRUE(Window->Modified);
    Window->RunCommand(cmHistUndo);
    EXPECT_FALSE(Window->Modified) << "back at the state saved";
    Window->RunCommand(cmHistUndo);
    EXPECT_TRUE(Window->Modified);
    Window->RunCommand(cmHistRedo);
    Window->RunCommand(cmHistRedo);
    EXPECT_TRUE(Window->Modified);
    Window->RunCommand(cmHistUndo);
    EXPECT_FALSE(Window->Modified) << "also after redoing past it";
    // A new change drops what could be redone.
    Window->RunCommand(cmZoomOut);
    // The zoom is a new step taken from the saved position, so the drag that could be redone is
    // gone.
    EXPECT_FALSE(RedoItem()->isEnabled());
    EXPECT_EQ(Caption(UndoItem()), std::string("Rückgängig: ") + UiTexts::StepVerkleinern);
}

// Deleting and saving frees the deleted objects; undoing past the save brings them back.
TEST_F(UndoTest, UndoingADeletionPastASaveBringsTheObjectsBack) {
    const std::string dir = Folder("deleted");
    TGPoint* a = AddPoint(100, 100);
    AddSegment(a, AddPoint(300, 100));
    Window->CommitStep();
    const std::vector<std::uint8_t> before = FileOf(Doc());
    ClickButton("EraseObj");
    // Answers Yes to the question the deletion asks.
    Platform.MessageAnswers.push_back(TMsgResult::Yes);
    Click(100, 100);
    ASSERT_EQ(Doc().LastActive(), 5);
    EXPECT_EQ(Caption(UndoItem()), std::string("Rückgängig: ") + UiTexts::StepLoeschen);
    Platform.FileAnswers.push_back({true, dir + "/b.geo", 0});
    Window->RunCommand(cmSave);
    // Six objects are left after the save; undo must still rebuild the deleted point and segment
    // from the history.
    ASSERT_EQ(Doc().Count(), 6) << "saving frees what was deleted";
    Window->RunCommand(cmHistUndo);
    EXPECT_TRUE(FileOf(Doc()) == before);
    // The restored state lies before the save, so it is modified; redo returns to the saved state
    // and clears the flag.
    EXPECT_TRUE(Window->Modified);
    Window->RunCommand(cmHistRedo);
    EXPECT_FALSE(Window->Modified);
}

TEST_F(UndoTest, NewAndLoadStartANewHistory) {
    const std::string dir = Folder("new");
    AddPoint(100, 100);
    Window->CommitStep();
    Platform.FileAnswers.push_back({true, dir + "/c.geo", 0});
    Window->RunCommand(cmSave);
    Window->RunCommand(cmZoomIn);
    ASSERT_TRUE(UndoItem()->isEnabled());
    // No declines saving the unsaved zoom, so cmNew goes ahead and leaves an empty history.
    Platform.MessageAnswers.push_back(TMsgResult::No);
    Window->RunCommand(cmNew);
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_FALSE(RedoItem()->isEnabled());
    EXPECT_FALSE(Window->Modified);
    AddPoint(50, 50);
    Window->CommitStep();
    Platform.MessageAnswers.push_back(TMsgResult::No);
    Platform.FileAnswers.push_back({true, dir + "/c.geo", 0});
    // Loading also starts over: the history is emptied and the drawing read back from the file
    // holds the six objects saved earlier.
    Window->RunCommand(cmLoad);
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Doc().Count(), 6);
}

// A tool's inputs and its result are one step; a drag is one step however many moves.
TEST_F(UndoTest, AToolAndADragAreOneStepEach) {
    ClickButton("Triangle");
    Click(100, 300);
    Click(300, 300);
    Click(200, 150);
    // The triangle's three input clicks and its result made several objects, yet undo takes them
    // back in one step.
    ASSERT_GT(Doc().LastActive(), 7);
    // Twelve moves of one drag still make a single step: the first undo puts the vertex back at x
    // = 100.
    Drag(100, 300, 120, 320, 12);
    Window->RunCommand(cmHistUndo);
    EXPECT_DOUBLE_EQ(PointAt(5)->X, 100);
    Window->RunCommand(cmHistUndo);
    // The second undo removes the whole triangle and leaves the empty drawing of a new window, so
    // nothing is left to undo.
    EXPECT_EQ(Doc().LastActive(), 4);
    EXPECT_FALSE(UndoItem()->isEnabled());
}

// ---- crash recovery -------------------------------------------------------------------------

class RecoveryTest : public WindowTest {
protected:
    // No window at set-up: each test opens one through OpenWith with its own recovery folder.
    void SetUp() override {}
    void OpenWith(const std::string& folder, const std::vector<std::string>& args = {}) {
        Window.reset();
        TStartInfo start;
        start.ExePath = ExeBesideHelpFile();
        start.WorkDir = ::testing::TempDir();
        start.Args = args;
        start.SettingsPath = SettingsFile;
        start.RecoveryFolder = folder;
        Window = std::make_unique<THauptfenster>(Ctx, Platform, start);
        Window->resize(800, 600);
        Window->show();
        Settle();
    }
    // A run that ended without cleaning up (as after SIGKILL), leaving a drawing of two
    // points under the name `fileName`.
    void LeaveCrashedRun(const std::string& folder, const std::string& fileName) {
        // The child builds the drawing and writes the recovery file; its objects are never
        // destroyed and _exit skips exit handlers and static destructors, so the files stay
        // exactly as a killed run leaves them.
        const pid_t child = ::fork();
        if (child == 0) {
            TContext ctx;
            TNullSurface surface;
            ctx.Surface = &surface;
            auto* doc = new TGeoObjListe(ctx);
            doc->EnsureCoordSystem(1, true, 400, 300);
            doc->Append(new TGPoint(*doc, true, 111, 222));
            doc->Append(new TGPoint(*doc, true, 333, 222));
            auto* file = new TRecoveryFile(folder);
            ::_exit(file->Write(*doc, fileName) ? 0 : 1);
        }
        int status = 0;
        // The child's exit code is 0 only if Write succeeded, so a failed write fails the test
        // here.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    static int FilesIn(const std::string& folder) {
        return static_cast<int>(QDir(QString::fromStdString(folder))
                                    .entryList(QDir::Files | QDir::NoDotAndDotDot)
                                    .size());
    }
};

TEST_F(RecoveryTest, AChangeIsWrittenToTheRecoveryFileAndASaveOrACleanEndTakesItAway) {
    const std::string folder = Folder("state1");
    const std::string dir = Folder("files1");
    OpenWith(folder);
    // A window with nothing unsaved has no recovery file yet.
    ASSERT_EQ(Window->Recovery(), nullptr) << "nothing unsaved, nothing written";
    AddPoint(100, 100);
    Window->CommitStep();
    // Writes the recovery file at once, after the point was committed as a step.
    Window->WriteRecoveryNow();
    ASSERT_NE(Window->Recovery(), nullptr);
    const std::string path = Window->Recovery()->Path();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    TRecoveryLoad r = LoadRecovery(Ctx, path);
    ASSERT_TRUE(r.Load.Doc);
    EXPECT_TRUE(FileOf(*r.Load.Doc) == FileOf(Doc()));
    // The recovery file also keeps the drawing's file name, which a later start restores.
    EXPECT_EQ(r.FileName, Window->FileName);

    // Not in the middle of a drag: it waits for the release.
    Press(100, 100);
    Move(150, 150, Qt::LeftButton);
    // The file is removed first, so its absence after the next call shows that the call wrote
    // nothing while the button was held.
    QFile::remove(QString::fromStdString(path));
    Window->WriteRecoveryNow();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    Release(150, 150);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));

    Platform.FileAnswers.push_back({true, dir + "/d.geo", 0});
    Window->RunCommand(cmSave);
    // Saving removes the recovery file; the next unsaved change writes it again, and closing the
    // window leaves the folder empty.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    Window->RunCommand(cmZoomIn);
    Window->WriteRecoveryNow();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    Window.reset();
    EXPECT_EQ(FilesIn(folder), 0);
}

// The recovery file keeps what the drawing file keeps, the watched terms too.
TEST_F(RecoveryTest, TheRecoveryFileKeepsTheWatchedTerms) {
    const std::string folder = Folder("state5");
    OpenWith(folder);
    ClickButton("SpeedButton7");
    Settle();
    auto* dlg = Window->findChild<TTermEingabeDlg*>();
    ASSERT_NE(dlg, nullptr);
    // The dialog shows the term in the spaced form below, which is how the recovery file keeps it.
    dlg->EditTerm1()->setText("2*3");
    dlg->Okay()->click();
    Settle();
    Window->CommitStep();
    Window->WriteRecoveryNow();
    ASSERT_NE(Window->Recovery(), nullptr);
    TWatchTermsRead watched;
    TWatchTermHooks hooks;
    // The hook collects the watched terms while the recovery file is read; only the first slot
    // holds a term.
    hooks.Read = [&watched](TStream& s, TGeoObjListe& doc) { watched = ReadWatchTerms(s, doc); };
    TRecoveryLoad r = LoadRecovery(Ctx, Window->Recovery()->Path(), &hooks);
    ASSERT_TRUE(r.Load.Doc);
    ASSERT_TRUE(watched.Present[0]);
    EXPECT_EQ(watched.Terms[0].Text, "2 * 3");
    EXPECT_FALSE(watched.Present[1]);
}

TEST_F(RecoveryTest, YesAtTheNextStartBringsTheDrawingBackUnderItsNameInsteadOfTheNamedOne) {
    const std::string folder = Folder("state2");
    const std::string dir = Folder("files2");
    LeaveCrashedRun(folder, dir + "/Dreieck.GEO");
    // A crashed run leaves two files in the folder.
    ASSERT_EQ(FilesIn(folder), 2);
    // Another drawing named on the command line.
    const std::string named = dir + "/named.GEO";
    {
        TContext ctx;
        TNullSurface surface;
        ctx.Surface = &surface;
        TGeoObjListe doc(ctx);
        doc.EnsureCoordSystem(1, true, 400, 300);
        ASSERT_EQ(SaveDrawing(doc, named), srSaved);
    }
    Platform.MessageAnswers.push_back(TMsgResult::Yes);
    OpenWith(folder, {named});
    ASSERT_FALSE(Platform.Messages.empty());
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::RecoveryQuestion);
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Confirmation);
    EXPECT_EQ(Platform.Messages[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Window->FileName, dir + "/Dreieck.GEO");
    EXPECT_TRUE(Window->Modified);
    // Two points after the four objects of an empty drawing give a last active index of 6.
    ASSERT_EQ(Doc().LastActive(), 6);
    // Rescaled to this screen about the origin of the device, like every drawing loaded.
    EXPECT_DOUBLE_EQ(AsPoint(Doc().At(5))->X / AsPoint(Doc().At(6))->X, 111.0 / 333.0);
    // The recovered drawing starts a new, empty history.
    EXPECT_FALSE(Window->MenuItem(cmHistUndo)->isEnabled());
    // The crashed run's files are gone; the drawing, unsaved, is kept by this run now.
    EXPECT_TRUE(AbandonedRecoveryFiles(folder).empty());
    ASSERT_NE(Window->Recovery(), nullptr);
    // The two files now belong to this run, not to an abandoned one.
    EXPECT_EQ(FilesIn(folder), 2);
    // F2 saves it where it belongs.
    Window->FormKeyDown(113, Qt::NoModifier);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir + "/Dreieck.GEO")));
    EXPECT_FALSE(Window->Modified);
}

TEST_F(RecoveryTest, NoDeletesItAndTheNamedDrawingIsLoaded) {
    const std::string folder = Folder("state3");
    const std::string dir = Folder("files3");
    LeaveCrashedRun(folder, dir + "/Dreieck.GEO");
    const std::string named = dir + "/named.GEO";
    {
        TContext ctx;
        TNullSurface surface;
        ctx.Surface = &surface;
        TGeoObjListe doc(ctx);
        doc.EnsureCoordSystem(1, true, 400, 300);
        doc.Append(new TGPoint(doc, true, 10, 20));
        ASSERT_EQ(SaveDrawing(doc, named), srSaved);
    }
    Platform.MessageAnswers.push_back(TMsgResult::No);
    OpenWith(folder, {named});
    EXPECT_EQ(Platform.Messages.size(), 1u);
    // No removes the crashed run's files and loads the drawing named on the command line under its
    // absolute path.
    EXPECT_EQ(FilesIn(folder), 0);
    EXPECT_EQ(Window->FileName,
              QFileInfo(QString::fromStdString(named)).absoluteFilePath().toStdString());
    EXPECT_FALSE(Window->Modified);
    // The next start asks nothing.
    OpenWith(folder);
    // The folder is empty, so a new start asks no question.
    EXPECT_EQ(Platform.Messages.size(), 1u);
}

TEST_F(RecoveryTest, ADamagedRecoveryFileGivesTheLoadersMessageAndIsDeleted) {
    const std::string folder = Folder("state4");
    LeaveCrashedRun(folder, "x.GEO");
    // Every drawing file in the folder is overwritten with bytes no loader accepts.
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList({"*.geo"})) {
        QFile f(QString::fromStdString(folder) + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("VORLIK? no");
    }
    Platform.MessageAnswers.push_back(TMsgResult::Yes);
    OpenWith(folder);
    // The first message is the recovery question; the second is the loader's warning about the
    // unknown format.
    ASSERT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Platform.Messages[1].Type, TMsgType::Warning);
    EXPECT_NE(Platform.Messages[1].Text.find("unbekanntes Format"), std::string::npos);
    EXPECT_EQ(FilesIn(folder), 0);
    // The damaged files are gone and the window keeps an empty, unmodified drawing.
    EXPECT_EQ(Doc().LastActive(), 4);
    EXPECT_FALSE(Window->Modified);
}

} // namespace
