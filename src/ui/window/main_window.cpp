// TMainWindow: start-up and the command line, menus, tool pages and status line, showing and
// closing.
#include "ui/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/recovery.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "terms/labels.h"
#include "ui/commands/help_topics.h"
#include "ui/dialogs/caption_fit.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/dialogs/sysmem_win.h"
#include "ui/window/accessibility.h"
#include "ui/window/texts.h"
#include "ui/window/widgets.h"

namespace {

QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// The menu bar: menu index, caption (nullptr: separator), help-context number (the
// command), object name.
struct TMenuItemDef {
    int Menu;
    const char* Caption;
    std::int32_t Cmd;
    const char* Name;
};

const TMenuItemDef MenuItemDefs[] = {
    {0, UiTexts::ItemNeu, cmNew, "Neu1"},
    {0, UiTexts::ItemLaden, cmLoad, "Laden1"},
    {0, UiTexts::ItemSpeichern, cmSave, "Speichern1"},
    {0, UiTexts::ItemSpeichernUnter, cmSaveAs, "Speichernunter1"},
    {0, nullptr, 0, nullptr},
    {0, UiTexts::ItemDruckeroptionen, cmPrinterSetup, "Druckeroptionen1"},
    {0, UiTexts::ItemDrucken, cmPrint, "Drucken1"},
    {0, nullptr, 0, nullptr},
    {0, UiTexts::ItemEnde, cmEnd, "Ende1"},
    {1, UiTexts::ItemRueckgaengig, cmHistUndo, "Rueckgaengig1"},
    {1, UiTexts::ItemWiederherstellen, cmHistRedo, "Wiederherstellen1"},
    {1, nullptr, 0, nullptr},
    {1, UiTexts::ItemUndo, cmUndo, "Undo1"},
    {1, UiTexts::ItemUndoUndo, cmUndoUndo, "UndoUndo1"},
    {1, nullptr, 0, nullptr},
    {1, UiTexts::ItemKopieren, cmCopy, "Kopieren1"},
    {1, nullptr, 0, nullptr},
    {1, UiTexts::ItemBenennen, cmName, "Objektbenennen1"},
    {1, UiTexts::ItemVerstecken, cmHide, "Objektverstecken1"},
    {1, UiTexts::ItemLoeschen, cmErase, "Objektloeschen1"},
    {1, UiTexts::ItemEditieren, cmEdit, "Zeichnungeditieren1"},
    {1, nullptr, 0, nullptr},
    {1, UiTexts::ItemVergroessern, cmZoomIn, "Zeichnungvergrern1"},
    {1, UiTexts::ItemVerkleinern, cmZoomOut, "Zeichnungverkleinern1"},
    {1, UiTexts::ItemVerschieben, cmMoveDrawing, "Zeichnungverschieben1"},
    {1, nullptr, 0, nullptr},
    {1, UiTexts::ItemGanzLoeschen, cmClearDrawing, "Zeichungganzlschen1"},
    {2, UiTexts::ItemPunkt, cmPoint, "Punkt1"},
    {2, UiTexts::ItemPunktAufLinie, cmPointOnLine, "PunktaufeinerLinie1"},
    {2, UiTexts::ItemPunktKoordinaten, cmCoordPoint, "PunktmitKoordinatenxy1"},
    {2, nullptr, 0, nullptr},
    {2, UiTexts::ItemGeradeAufziehen, cmBaseLine, "Geradeaufziehen1"},
    {2, UiTexts::ItemKreislinieAufziehen, cmBaseCircle, "Kreislinieaufziehen1"},
    {2, nullptr, 0, nullptr},
    {2, UiTexts::ItemDreieck, cmTriangle, "Dreieck1"},
    {2, UiTexts::ItemNEck, cmPolygon, "NEck1"},
    {2, UiTexts::ItemWinkelbogen, cmAngleArc, "Winkelbogen1"},
    {3, UiTexts::ItemSchnittpunkt, cmIntersection, "Schnittpunkte1"},
    {3, UiTexts::ItemSymmetrischerPunkt, cmMirror, "SymmetrischerPunkt1"},
    {3, UiTexts::ItemMittelpunkt, cmMidPoint, "Mittelpunkt1"},
    {3, nullptr, 0, nullptr},
    {3, UiTexts::ItemStrecke, cmSegment, "Strecke1"},
    {3, UiTexts::ItemStreckeFest, cmFixLine, "StreckefesterLnge1"},
    {3, UiTexts::ItemGerade, cmLine, "Gerade1"},
    {3, nullptr, 0, nullptr},
    {3, UiTexts::ItemMittelsenkrechte, cmPerpBisector, "Mittelsenkrechte1"},
    {3, UiTexts::ItemWinkelhalbierende, cmBisector, "Winkelhalbierende1"},
    {3, UiTexts::ItemParallele, cmParallel, "Parallele1"},
    {3, UiTexts::ItemLot, cmPerpendicular, "LotSenkrechte1"},
    {3, UiTexts::ItemGeradeWinkel, cmAngleLine, "GeradeinbestimmtemWinkel1"},
    {3, nullptr, 0, nullptr},
    {3, UiTexts::ItemKreis, cmCircle, "Kreis1"},
    {3, UiTexts::ItemKreisRadius, cmFixCircle, "KreismitbestimmtemRadius1"},
    {4, UiTexts::ItemAbstaende, cmMeasureDistance, "Abstndemessen1"},
    {4, UiTexts::ItemWinkelweite, cmMeasureAngle, "Winkelweitemessen1"},
    {4, UiTexts::ItemTermeingabe, cmTerms, "Termeingabe1"},
    {4, nullptr, 0, nullptr},
    {4, UiTexts::ItemKoordinatensystem, cmCoordSystem, "Koordinatensystem1"},
    {4, UiTexts::ItemFixieren, cmFix, "Punktfixieren1"},
    {4, UiTexts::ItemGitterpunkt, cmGridFix, "PunktaufGitterpunktschieben1"},
    {4, UiTexts::ItemFixierungAufheben, cmUnfix, "Punktfixierungaufheben1"},
    {5, UiTexts::ItemMakroNeu, cmMacroNew, "NeuesMakroerstellen1"},
    {5, UiTexts::ItemMakroBeschreibung, cmMacroDescription, "Makrobeschreibungeditieren1"},
    {5, UiTexts::ItemMakroLoeschen, cmMacroDelete, "VorhandenesMakrolschen1"},
    {5, UiTexts::ItemMakroLaden, cmMacroLoad, "Makroladen1"},
    {5, UiTexts::ItemMakroSpeichern, cmMacroSave, "Makrospeichern1"},
    {5, nullptr, 0, nullptr},
    {6, UiTexts::ItemOrtslinien, cmLocus, "Ortslinienaufzeichnen1"},
    {6, UiTexts::ItemOrtslinienLoeschen, cmEraseLoci, "Ortslinienlschen1"},
    {6, nullptr, 0, nullptr},
    {6, UiTexts::ItemBinden, cmBind, "PunktanLiniebinden1"},
    {6, UiTexts::ItemLoesen, cmRelease, "BindungeinesPunkteslsen1"},
    {6, UiTexts::ItemAnimieren, cmAnimate, "Punktanimieren1"},
    {6, nullptr, 0, nullptr},
    {6, UiTexts::ItemRueckblende, cmHistory, "Rckblende1"},
    {6, UiTexts::ItemKonstruktionstext, cmConstrText, "Konstruktionstextzeigen1"},
    {6, UiTexts::ItemTextbox, cmTextBox, "Textboxeinfgen1"},
    {6, nullptr, 0, nullptr},
    {6, UiTexts::ItemMenuekonfiguration, cmProfiles, "ConfigMenues"},
    {6, UiTexts::ItemEinstellungen, cmOptions, "Einstellungen1"},
    {7, UiTexts::ItemIndex, 0, "Index1"},
    {7, UiTexts::ItemHilfeBefehl, 0, "HilfezumaktuellenBefehl1"},
    {7, UiTexts::ItemHilfeHilfe, 0, "HilfezurWindowsHilfe1"},
    {7, nullptr, 0, nullptr},
    {7, UiTexts::ItemGrundlagen, cmHelpBasics, "Grundlagen1"},
    {7, UiTexts::ItemFenster, cmHelpWindow, "DasVorlikFenster1"},
    {7, UiTexts::ItemTastatur, cmHelpKeys, "TastaturundMaus1"},
    {7, nullptr, 0, nullptr},
    {7, UiTexts::ItemUeber, 0, "UeberVorlik1"},
};

// The tool buttons: name, page, low 16 bits of the tag, hint, toggle group (0 none,
// 1-3 the page's tool group, 10-12 the radio groups of "Form & Farbe"), and whether a
// small gap goes before it.
struct TButtonDef {
    const char* Name;
    int Page;
    std::int32_t Low;
    const char* Hint;
    int Group;
    bool GapBefore;
};

const TButtonDef ButtonDefs[] = {
    {"FileNew", 0, cmNew, UiTexts::HintFileNew, 1, false},
    {"FileLoad", 0, cmLoad, UiTexts::HintFileLoad, 1, false},
    {"FileSave", 0, cmSave, UiTexts::HintFileSave, 1, false},
    {"FilePrint", 0, cmPrint, UiTexts::HintFilePrint, 1, false},
    {"HistUndo", 0, cmHistUndo, UiTexts::HintRueckgaengig, 0, true},
    {"HistRedo", 0, cmHistRedo, UiTexts::HintWiederherstellen, 0, false},
    {"Undo", 0, cmUndo, UiTexts::HintUndo, 0, true},
    {"UndoUndo", 0, cmUndoUndo, UiTexts::HintUndoUndo, 0, false},
    {"NameObj", 0, cmName, UiTexts::HintNameObj, 1, true},
    {"HideObj", 0, cmHide, UiTexts::HintHideObj, 1, false},
    {"EraseObj", 0, cmErase, UiTexts::HintEraseObj, 1, false},
    {"MakeTrace", 0, cmLocus, UiTexts::HintMakeTrace, 1, true},
    {"EraseTrace", 0, cmEraseLoci, UiTexts::HintEraseTrace, 0, false},
    {"BindPoint2Line", 0, cmBind, UiTexts::HintBindPoint2Line, 1, true},
    {"ReleasePoint", 0, cmRelease, UiTexts::HintReleasePoint, 1, false},
    {"MainHelp", 0, cmMainHelp, UiTexts::HintMainHelp, 0, false},

    {"BasePoint", 1, cmPoint, UiTexts::HintBasePoint, 2, false},
    {"PointOnLine", 1, cmPointOnLine, UiTexts::HintPointOnLine, 2, false},
    {"CoordPoint", 1, cmCoordPoint, UiTexts::HintCoordPoint, 2, false},
    {"BaseLine", 1, cmBaseLine, UiTexts::HintBaseLine, 2, true},
    {"BaseCircle", 1, cmBaseCircle, UiTexts::HintBaseCircle, 2, false},
    {"Triangle", 1, cmTriangle, UiTexts::HintTriangle, 2, false},
    {"Intersection", 1, cmIntersection, UiTexts::HintIntersection, 2, true},
    {"MirrorPoint", 1, cmMirror, UiTexts::HintMirrorPoint, 2, false},
    {"MidPoint", 1, cmMidPoint, UiTexts::HintMidPoint, 2, false},
    {"ShortLine", 1, cmSegment, UiTexts::HintShortLine, 2, true},
    {"FixLine", 1, cmFixLine, UiTexts::HintFixLine, 2, false},
    {"LongLine", 1, cmLine, UiTexts::HintLongLine, 2, false},
    {"PerpBisector", 1, cmPerpBisector, UiTexts::HintPerpBisector, 2, true},
    {"Bisector", 1, cmBisector, UiTexts::HintBisector, 2, false},
    {"ParallelLine", 1, cmParallel, UiTexts::HintParallelLine, 2, false},
    {"Perpendicular", 1, cmPerpendicular, UiTexts::HintPerpendicular, 2, false},
    {"AngleLine", 1, cmAngleLine, UiTexts::HintAngleLine, 2, false},
    {"Circle", 1, cmCircle, UiTexts::HintCircle, 2, true},
    {"FixCircle", 1, cmFixCircle, UiTexts::HintFixCircle, 2, false},
    {"ConstrHelp", 1, cmConstrHelp, UiTexts::HintConstrHelp, 0, false},

    {"StyleDotted", 2, 1, UiTexts::HintDotted, 10, false},
    {"StyleDashed", 2, 2, UiTexts::HintDashed, 10, false},
    {"StyleNormal", 2, 3, UiTexts::HintNormal, 10, false},
    {"StyleBold", 2, 4, UiTexts::HintBold, 10, false},
    {"PointFilledCircle", 2, 0, UiTexts::HintFilledCircles, 11, true},
    {"PointHollowCircle", 2, 1, UiTexts::HintHollowCircles, 11, false},
    {"PointFilledSquare", 2, 2, UiTexts::HintFilledSquares, 11, false},
    {"PointHollowSquare", 2, 3, UiTexts::HintHollowSquares, 11, false},
    {"ColorBlack", 2, 0, UiTexts::HintBlack, 12, true},
    {"ColorGray", 2, 1, UiTexts::HintGray, 12, false},
    {"ColorRed", 2, 2, UiTexts::HintRed, 12, false},
    {"ColorBlue", 2, 3, UiTexts::HintBlue, 12, false},
    {"ColorYellow", 2, 4, UiTexts::HintYellow, 12, false},
    {"ColorMagenta", 2, 5, UiTexts::HintMagenta, 12, false},
    {"ColorBrown", 2, 6, UiTexts::HintBrown, 12, false},
    {"ColorGreen", 2, 7, UiTexts::HintGreen, 12, false},
    {"SpeedButton51", 2, cmFormHelp, UiTexts::HintFormHelp, 0, false},

    {"SpeedButton5", 3, cmMeasureDistance, UiTexts::HintMeasureDistance, 3, false},
    {"SpeedButton6", 3, cmMeasureAngle, UiTexts::HintMeasureAngle, 3, false},
    {"SpeedButton7", 3, cmTerms, UiTexts::HintTerms, 3, false},
    {"SpeedButton1", 3, cmCoordSystem, UiTexts::HintCoordSystem, 3, true},
    {"SpeedButton2", 3, cmFix, UiTexts::HintFixPoint, 3, false},
    {"SpeedButton3", 3, cmGridFix, UiTexts::HintGridPoint, 3, false},
    {"SpeedButton4", 3, cmUnfix, UiTexts::HintUnfix, 3, false},
    {"AnimatePoint", 3, cmAnimate, UiTexts::HintAnimatePoint, 3, true},
    {"SpeedButton8", 3, cmMeasureHelp, UiTexts::HintMeasureHelp, 0, false},
};

constexpr int kSpeedBarHeight = 41;
constexpr int kTabSetHeight = 23;
constexpr int kStatusBarHeight = 22;
constexpr int kPanel0Width = 100;
constexpr int kBlinkInterval = 333;
// A change reaches the recovery file within two seconds (the write itself takes some time).
constexpr int kRecoveryDelay = 1500;

// A font whose character cell (ascent, descent and leading, about 1.15 em in Arial) is
// `cell` pixels high: the classic way of giving a font's height.
int PixelSizeForCell(int cell) {
    return std::max(1, (cell * 20 + 11) / 23);
}

bool IsHelpButton(std::int32_t low) {
    return low == cmMainHelp || low == cmConstrHelp || low == cmFormHelp || low == cmMeasureHelp;
}

} // namespace

// ---- start-up -------------------------------------------------------------------------

TMainWindow::TMainWindow(TContext& ctx, TPlatform& platform, const TStartInfo& start,
                         QWidget* parent)
    : TTouchInput(ctx, platform, parent) {
    setObjectName("Hauptfenster");
    Candidates.reserve(64);
    // Without a reader of its own the window reads drawings with the file commands'.
    LoadDrawingFile = start.LoadDrawingFile;
    LoadMacroFile = start.LoadMacroFile;
    FormCreate(start);
}

void TMainWindow::FinishCreate() {
    EnableAllCommands();
    // Drawings named on the command line are loaded once the window is laid out (FormShow):
    // loading rescales the drawing and decides what lies inside the drawing area, so it
    // must meet the real area, which a hidden window does not have yet.
    FPendingArgs = FStartArgs;
    FStartArgs.clear();
    // Caption and hint.
    UpdateCaption();
    ShowHint(0);
    setWindowIcon(ToolIcon("Circle"));
    // F1 in the help window over another button of this window opens that button's topic.
    FPlatform.HelpKeyElsewhere = [this] { HelpCurrentCommandClick(); };
    // Every dialog and tool window made with the window shows its caption whole.
    for (QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isWindow()) KeepCaptionReadable(*dialog);
    // Every control of the window and of the dialogs made with it, for screen readers.
    NameForScreenReaders(this);
}

TMainWindow::~TMainWindow() {
    FPlatform.HelpKeyElsewhere = nullptr;
    // The current parameters become the next start's user set.
    if (SaveSettingsAtExit) SaveSettingsAtExit();
    // FormClose: the document goes first, while the surface it may draw on still exists.
    FObjectBlink.stop();
    FIdleTimer.stop();
    FCommitTimer.stop();
    FRecoveryTimer.stop();
    // A clean end: the recovery file goes.
    FRecovery.reset();
    FHistory.reset();
    FDoc.reset();
    if (FCtx.Surface == FScreen.get()) FCtx.Surface = nullptr;
    FCtx.OnModified = nullptr;
}

void TMainWindow::FormCreate(const TStartInfo& start) {
    // 1. The five cursors.
    FCursors[0] = MakeCursor(TCursorKind::Hand);
    FCursors[1] = MakeCursor(TCursorKind::Help);
    FCursors[2] = MakeCursor(TCursorKind::Cross);
    FCursors[3] = MakeCursor(TCursorKind::CrossCircle);
    FCursors[4] = MakeCursor(TCursorKind::Pliers);

    // 2. Window parts; the drawing area's backing image becomes the current surface.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FSpeedBar = new QStackedWidget(central);
    FSpeedBar->setObjectName("SpeedBar");
    FSpeedBar->setFixedHeight(kSpeedBarHeight);
    FTabSet = new TTabSet(central);
    FTabSet->setObjectName("TabSet1");
    FTabSet->setFixedHeight(kTabSetHeight);
    FTabSet->SetTabs({Q(UiTexts::TabHauptleiste), Q(UiTexts::TabKonstruieren),
                      Q(UiTexts::TabFormFarbe), Q(UiTexts::TabMessen)});
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setBold(true);
    tabFont.setPixelSize(PixelSizeForCell(kTabSetHeight * 3 / 4));
    FTabSet->setFont(tabFont);
    FTabSet->OnClick = [this](int index) { TabSet1Click(index); };
    FPaintBox = new TPaintBox(central);
    FPaintBox->OnResize = [this](int width, int height) { FormResize(width, height); };
    FPaintBox->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y) { FormMouseDown(button, shift, x, y); };
    FPaintBox->OnMouseMove = [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                                    int y) { FormMouseMove(buttons, shift, x, y); };
    FPaintBox->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y) { FormMouseUp(button, shift, x, y); };
    FPaintBox->OnDblClick = [this] { FormDblClick(); };
    FPaintBox->OnTouch = [this](QTouchEvent& event) { FormTouch(event); };
    FPaintBox->OnTab = [this](Qt::KeyboardModifiers shift) { FormKeyDown(9, shift); };
    FPaintBox->setObjectName("PaintBox1");
    layout->addWidget(FSpeedBar);
    layout->addWidget(FTabSet);
    layout->addWidget(FPaintBox, 1);
    setCentralWidget(central);
    BuildMenus();
    BuildSpeedBar();
    BuildStatusBar();
    ShowPage(FTabSet->TabIndex());

    FScreen = std::make_unique<TScreenSurface>(
        1, 1, FCtx.BackgroundColor, TScreenSurface::TLook::Smooth, FPaintBox->devicePixelRatioF());
    FPaintBox->SetSurface(FScreen.get());
    FCtx.Surface = FScreen.get();
    TFontSpec font;
    font.Name = "Arial";
    font.Bold = true;
    // The surface takes points at the screen's resolution; the settings may change the size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    font.Size = ScreenFontPoints(FCtx.Params.Schriftgröße, dpi);
    FScreen->SetFont(font);
    FCtx.DrawingFont = font;

    // 3. The world gets the drawing area's client rectangle (again on every resize).
    resize(960, 680);
    FCtx.World.SetRect(TRect{0, 0, FPaintBox->width(), FPaintBox->height()});

    // 4. ScreenScale: pixels per centimetre from the screen's width in pixels and millimetres.
    double scale = 96.0 / 2.54;
    if (screen && screen->physicalSize().width() > 0 && screen->geometry().width() > 0)
        scale = screen->geometry().width() * 10.0 / screen->physicalSize().width();
    FCtx.ScreenScale = scale;

    // 5. Interaction state.
    NoIniFound = false;
    RedrawPending = false;
    SelRectState = 0;
    Command = 0;
    PrevCommand = 0;

    // 6. Idle redraw and blink timers; activation comes through changeEvent.
    FIdleTimer.setSingleShot(true);
    FIdleTimer.setInterval(0);
    connect(&FIdleTimer, &QTimer::timeout, this, &TMainWindow::FormIdle);
    FLongPress.setSingleShot(true);
    FLongPress.setInterval(kLongPressMs);
    connect(&FLongPress, &QTimer::timeout, this, &TMainWindow::TouchHeld);
    FObjectBlink.setInterval(kBlinkInterval);
    connect(&FObjectBlink, &QTimer::timeout, this, &TMainWindow::ObjectBlinkTimer);

    // 7. Settings and help file.
    LocateFiles(start);

    // 8. The empty document; the window learns of every change through the context.
    FCtx.OnModified = [this] { NoteChange(); };
    FDoc = std::make_unique<TGeoObjListe>(FCtx);
    InstallNameLabels(*FDoc);
    MakeHistory();
    FCommitTimer.setSingleShot(true);
    FCommitTimer.setInterval(0);
    FRecoveryFolder = start.RecoveryFolder;
    FRecoveryTimer.setSingleShot(true);
    FRecoveryTimer.setInterval(kRecoveryDelay);
    connect(&FRecoveryTimer, &QTimer::timeout, this, [this] { WriteRecoveryNow(); });
    connect(&FCommitTimer, &QTimer::timeout, this, [this] {
        // Only at rest: not while a button is held, a locus waits for its drag or a macro
        // collects its objects.
        // Nor while a run of key moves or a pinch goes on: each ends as one step.
        // Nor while a point is animated: its run ends as one step or none.
        if (Command == cmDrag && !FButtonDown && !FKeyRun && FTouchMode != TTouchMode::Pinch &&
            !Animating && FCtx.LocusState == 0 && MacroState() == 0)
            CommitStep();
    });

    // 9. Dialogs, created once and reused.
    FSelectDlg = new TSelectDlg(this);
    FSysMemWin = new TSysMemWin(this);

    RegisterOwnCommands();
    RegisterOwnActions();
    // The command families come next (see THauptfenster), then FinishCreate.
    FStartArgs = start.Args;
}

void TMainWindow::LocateFiles(const TStartInfo& start) {
    const QFileInfo exe(QString::fromStdString(start.ExePath));
    const QString base = exe.completeBaseName().isEmpty() ? exe.fileName() : exe.completeBaseName();
    const QString beside = exe.absolutePath() + QLatin1Char('/') + base;
    if (start.SettingsPath.empty()) {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        FSettingsLocation =
            LocateSettingsFile(start.ExePath, start.WorkDir, xdg ? xdg : "", home ? home : "");
    } else {
        FSettingsLocation = {start.SettingsPath, !IsRegularFile(start.SettingsPath)};
    }
    IniPath = FSettingsLocation.Path;
    NoIniFound = FSettingsLocation.FirstRun;
    HelpPath = (beside + ".hlp").toStdString();
    // An installed program keeps its help in share/vorlik/ beside bin/.
    const QString installed =
        exe.absolutePath() + QStringLiteral("/../share/vorlik/") + base + QStringLiteral(".hlp");
    if (!QFileInfo::exists(QString::fromStdString(HelpPath)) && QFileInfo::exists(installed))
        HelpPath = QFileInfo(installed).absoluteFilePath().toStdString();
    if (!QFileInfo::exists(QString::fromStdString(HelpPath)))
        FPlatform.MessageBox(UiTexts::NoHelpFile, TMsgType::Information, TMsgButtons::Ok);
    FileName = std::string(UiTexts::NoFileName) + UiTexts::GeoExtension;
}

void TMainWindow::ProcessCommandLine(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg.size() <= 1) continue;
        // Switches begin with '/', and so do absolute paths here: a path has a second '/'
        // or names an existing file.
        const bool path = arg[0] != '/' || arg.find('/', 1) != std::string::npos ||
                          QFileInfo::exists(QString::fromStdString(arg));
        if (path) {
            // A recovered drawing is shown instead of the named ones.
            if (!FRecovered) LoadNamedDrawing(arg);
        } else if (arg[1] == 'C' || arg[1] == 'c') {
            // Strip the switch characters, then the longest run of leading digits (the
            // first character counts even when it is none); the menu profiles store it.
            std::size_t i = 0;
            while (i < arg.size() && (arg[i] == '/' || arg[i] == ':' || arg[i] == '=' ||
                                      arg[i] == 'C' || arg[i] == 'c'))
                ++i;
            if (i >= arg.size()) continue;
            std::size_t j = i + 1;
            while (j < arg.size() && arg[j] >= '0' && arg[j] <= '9' && j - i < 9)
                ++j;
            const std::string digits = arg.substr(i, j - i);
            char* end = nullptr;
            const long v = std::strtol(digits.c_str(), &end, 10);
            CommandLineProfile = (end && *end == '\0') ? static_cast<int>(v) : 0;
        }
    }
}

void TMainWindow::LoadNamedDrawing(const std::string& arg) {
    int result = 8;
    try {
        result = LoadDrawingFile ? LoadDrawingFile(arg) : 8;
    } catch (const std::exception&) {
        result = 8; // a stream error while reading counts as a file that could not be read
    }
    if (result == kLoadedNoDrawing) return; // the drawing and its name stay
    if (result == 0) {
        FileName = QFileInfo(QString::fromStdString(arg)).absoluteFilePath().toStdString();
        return;
    }
    const std::string text = LoadCodeMessage(result, arg);
    FPlatform.MessageBox(text, TMsgType::Warning, TMsgButtons::Ok);
}

void TMainWindow::UpdateCaption() {
    setWindowTitle(QString::fromStdString(std::string(UiTexts::CaptionStart) + FileName +
                                          UiTexts::CaptionEnd));
}

void TMainWindow::BuildMenus() {
    static const char* const titles[8] = {UiTexts::MenuDatei,         UiTexts::MenuBearbeiten,
                                          UiTexts::MenuZeichnen,      UiTexts::MenuKonstruieren,
                                          UiTexts::MenuMessen,        UiTexts::MenuMakro,
                                          UiTexts::MenuVerschiedenes, UiTexts::MenuHilfe};
    for (const char* title : titles)
        FMenus.push_back(menuBar()->addMenu(Q(title)));
    for (const TMenuItemDef& def : MenuItemDefs) {
        QMenu* menu = FMenus[static_cast<std::size_t>(def.Menu)];
        if (!def.Caption) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(Q(def.Caption));
        item->setObjectName(QString::fromLatin1(def.Name));
        item->setData(def.Cmd);
        if (def.Cmd == cmHistUndo) item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        if (def.Cmd == cmHistRedo)
            item->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        connect(item, &QAction::triggered, this, [this, item] { MenuClick(item); });
        FMenuItems.push_back(item);
    }
    InstallMenuHelpKey(*menuBar(), [this](std::int32_t cmd) { ShowHelp(cmd); });
}

void TMainWindow::BuildSpeedBar() {
    QWidget* pages[4];
    QHBoxLayout* rows[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(FSpeedBar);
        rows[i] = new QHBoxLayout(pages[i]);
        rows[i]->setContentsMargins(4, 2, 4, 2);
        rows[i]->setSpacing(1);
        FSpeedBar->addWidget(pages[i]);
    }
    QButtonGroup* radio[3] = {new QButtonGroup(this), new QButtonGroup(this),
                              new QButtonGroup(this)};
    for (const TButtonDef& def : ButtonDefs) {
        const std::int32_t tag = (def.Page << 16) | def.Low;
        auto* button =
            new TSpeedButton(QString::fromLatin1(def.Name), tag, def.Group, pages[def.Page]);
        button->setToolTip(Q(def.Hint));
        button->setIcon(ToolIcon(def.Name));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(34, 34);
        button->setAutoRaise(false);
        QHBoxLayout* row = rows[def.Page];
        if (IsHelpButton(def.Low) && def.Page != 2) row->addStretch(1);
        if (def.Page == 2 && IsHelpButton(def.Low)) row->addStretch(1);
        if (def.GapBefore) row->addSpacing(10);
        row->addWidget(button);
        if (def.Group >= 10) {
            button->setCheckable(true);
            radio[def.Group - 10]->addButton(button);
        } else if (def.Group > 0) {
            button->setCheckable(true);
        }
        connect(button, &QToolButton::clicked, this, [this, button] { ButtonClick(button); });
        FButtons.push_back(button);
    }
    for (QButtonGroup* group : radio)
        group->setExclusive(true);
    Button("StyleNormal")->setChecked(true);
    Button("PointFilledCircle")->setChecked(true);
    Button("ColorBlack")->setChecked(true);
}

void TMainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(true);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(PixelSizeForCell(kStatusBarHeight * 5 / 6));
    for (int i = 0; i < 2; ++i) {
        FStatusPanels[i] = i == 0 ? new TPositionLabel(bar) : new QLabel(bar);
        FStatusPanels[i]->setFont(font);
        FStatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        FStatusPanels[i]->setFrameShadow(QFrame::Sunken);
        FStatusPanels[i]->setContentsMargins(4, 0, 4, 0);
    }
    FStatusPanels[0]->setObjectName("StatusPanel0");
    FStatusPanels[1]->setObjectName("StatusPanel1");
    // At least the classic width, and wide enough for a long position in the font that
    // the desktop really gives for Arial.
    const QFontMetrics metrics(font);
    const QMargins margins = FStatusPanels[0]->contentsMargins();
    const int frame = 2 * FStatusPanels[0]->frameWidth();
    int needed = 0;
    for (const char* text : {UiTexts::StartPosition, UiTexts::WidestPosition})
        needed = std::max(needed, metrics.horizontalAdvance(Q(text)));
    FStatusPanels[0]->setFixedWidth(
        std::max(kPanel0Width, needed + margins.left() + margins.right() + frame + 2));
    FStatusPanels[0]->setText(Q(UiTexts::StartPosition));
    bar->addWidget(FStatusPanels[0]);
    bar->addWidget(FStatusPanels[1], 1);
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShownOnce) return;
    FShownOnce = true;
    FormShow();
    // The one-time start-up step: once everything is on screen, draw the drawing once.
    QTimer::singleShot(0, this, [this] { Repaint(); });
}

void TMainWindow::FormShow() {
    FCtx.World.SetRect(TRect{0, 0, FPaintBox->width(), FPaintBox->height()});
    // Drawings named on the command line first: one without a coordinate system then
    // gets it like the empty drawing.
    std::vector<std::string> args;
    args.swap(FPendingArgs);
    // An unsaved drawing of a run that crashed is offered before the named ones.
    if (!FRecoveryFolder.empty())
        if (RecoverAtStart) FRecovered = RecoverAtStart(FRecoveryFolder);
    if (!args.empty()) {
        ProcessCommandLine(args);
        UpdateCaption();
    }
    if (!FProfileApplied) {
        FProfileApplied = true;
        if (ApplyProfileAtStart) ApplyProfileAtStart(CommandLineProfile);
    }
    EnsureCoordSystem();
    FPaintBox->setFocus();
}

// ---- menus and buttons -----------------------------------------------------------------------

void TMainWindow::MenuClick(QAction* item) {
    const std::string name = item->objectName().toStdString();
    if (name == "Index1") {
        FPlatform.ShowHelpContents(HelpPath);
    } else if (name == "HilfezumaktuellenBefehl1") {
        HelpCurrentCommandClick();
    } else if (name == "HilfezurWindowsHilfe1") {
        FPlatform.ShowHelpOnHelp();
    } else if (name == "UeberVorlik1") {
        std::string text = UiTexts::AboutText;
        text.replace(text.find("%s"), 2, VORLIK_VERSION);
        FPlatform.MessageBox(text, TMsgType::Information, TMsgButtons::Ok);
    } else {
        RunCommand(item->data().toInt(), item);
    }
}

void TMainWindow::ButtonClick(TSpeedButton* button) {
    if (button->Group >= 10) return; // the style buttons only hold a choice
    // A button of a toggle group goes down in SetCommand; until then it stays as it was.
    if (button->Group > 0) button->setChecked(button == ToolButton && Command != 0);
    if (!RunCommand(button->LowTag(), button)) PopUp(button);
}

// ---- closing, resizing, activation --------------------------------------------------------

bool TMainWindow::AskSaveChanges() {
    if (!Modified) return true;
    switch (FPlatform.MessageBox(UiTexts::AskSaveChanges, TMsgType::Warning,
                                 TMsgButtons::YesNoCancel)) {
    case TMsgResult::Yes:
        // Saving belongs to the file commands; without them the drawing must not be lost.
        if (!RunCommand(cmSave)) {
            FPlatform.MessageBox(UiTexts::NotYetAvailable, TMsgType::Information, TMsgButtons::Ok);
            return false;
        }
        return !Modified;
    case TMsgResult::No:
        return true;
    default:
        return false;
    }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    FObjectBlink.stop();
    event->accept();
}

void TMainWindow::FormResize(int width, int height) {
    if (!FScreen || !FDoc) return; // the first resize comes before the window is complete
    FCtx.World.SetRect(TRect{0, 0, width, height});
    FScreen->Resize(width, height);
    // What changed before is a step of its own; taking in the new view must not swallow it.
    CommitStep();
    // Lines reach to the edges of the view and objects know whether they lie in it: both
    // change with the area.
    FDoc->RefreshView();
    // What depends on the view is no change of the drawing.
    if (FHistory) FHistory->Absorb();
    Repaint();
}

void TMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FShownOnce)
        FormInvalidate();
}
