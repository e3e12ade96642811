// The desktop program: start-up, the start dialog, the main window and the end of a run.

#include "commands/startup.h"
#include "core/appstate.h"
#include "core/commandline.h"
#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"
#include "ui/shell/singleinstance.h"
#include "ui/shell/startdialog.h"
#include "ui/uiresources.h"
#include "ui/widgets/widgetprompter.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

using namespace velmora;

namespace {

// Printed verbatim on stdout by AnswerInformationOption; the options listed here are read by
// TakeWorkspaceOption and ParseCommandLine, so a change to either needs a matching change to this
// text.
constexpr const char* UsageText =
    "Aufruf: velmora [--workspace VERZEICHNIS] [-nr=N [-minimize] [-start]]\n"
    "       velmora --help | --version\n\n"
    "  --workspace VERZEICHNIS  Arbeitsverzeichnis (sonst VELMORA_WORKSPACE oder $XDG_DATA_HOME/velmora)\n"
    "  -nr=N                    Shop Nummer N öffnen\n"
    "  -minimize                minimiert starten\n"
    "  -start                   Shop N generieren, veröffentlichen und beenden\n";

// --help and --version answer before anything needs a display, as every Linux program does.
std::optional<int> AnswerInformationOption(int argc, char* argv[])
{
    // Only a lone option is answered here: "velmora --help --workspace X" has argc 4 and goes on
    // to the normal start.
    if (argc != 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "--version") {
        std::printf("velmora %s\n", ProgramVersion().toUtf8().constData());
        return 0;
    }
    if (option == "--help" || option == "-h") {
        std::fputs(UsageText, stdout);
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs before QApplication exists, so --version and --help work on a machine without a
    // display; a status of 0 ends the program at once.
    if (const std::optional<int> status = AnswerInformationOption(argc, argv))
        return *status;
    // Without a platform QApplication cannot start, so the three variables are checked first to
    // give a readable message and status 1; QT_QPA_PLATFORM counts because it can select a
    // platform that needs no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Velmora braucht eine grafische Oberfläche, aber es ist keine Anzeige gesetzt "
                   "(DISPLAY/WAYLAND_DISPLAY).\nStarten Sie es in einer Desktop-Sitzung oder mit xvfb-run.\n",
                   stderr);
        return 1;
    }
    // Declared before every widget in main, so it is destroyed after all of them.
    QApplication app(argc, argv);
    InitUiResources();
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationDisplayName(QLatin1String(ProductSiteAddress));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmora.svg")));
    // Numbers and dates follow the German conventions whatever the system says.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's own dialogs (file dialogs, context menus of edit fields) speak German too.
    QTranslator qtTranslator;
    // When the qtbase catalogue is not found the program runs on with Qt's untranslated texts; the
    // translator is a local of main because it must stay alive while installed.
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    // Messages and questions from the core code are shown through widget dialogs from here on; the
    // ScopedPrompter is declared after the prompter it is given, so it goes out of scope first.
    WidgetPrompter prompter;
    const ScopedPrompter prompterOfThisThread(prompter);

    // Drops the program name; TakeWorkspaceOption takes the workspace option from the list, so
    // ParseCommandLine below only sees the remaining options.
    QStringList arguments = QApplication::arguments().mid(1);
    const QString workspace = TakeWorkspaceOption(arguments);
    // one program per workspace: a start on another workspace opens its own window
    SingleInstance instance(workspace.isEmpty() ? DefaultWorkspaceFolder() : workspace);
    // A true answer ends this start with status 0 and no window of its own.
    if (instance.AskRunningInstance())
        return 0;

    // Listening starts only after the workspace has opened, so a second start cannot reach an
    // instance that is about to end with status 1.
    if (!OpenProgramWorkspace(workspace))
        return 1;
    instance.Listen();

    ShopRegistry registry;
    const CommandLineShop given = ParseCommandLine(arguments, registry);
    // ParseCommandLine reports an error through the global FatalStop, not through its return
    // value.
    if (FatalStop)
        return 1;

    QApplication::setOverrideCursor(Qt::BusyCursor);

    std::unique_ptr<SplashScreen> splash;
    // With AutoPublish set no splash is made, and splash stays null for the rest of main.
    if (!AutoPublish) {
        splash = std::make_unique<SplashScreen>();
        splash->show();
        // Unset, zero, negative or non-numeric values all read as 0 from
        // qEnvironmentVariableIntValue and give 3500 ms; VELMORA_SPLASH_MS=500 shows the splash
        // for half a second.
        PumpWait(qEnvironmentVariableIntValue("VELMORA_SPLASH_MS") > 0
                     ? qEnvironmentVariableIntValue("VELMORA_SPLASH_MS")
                     : 3500);
    }

    if (!registry.load())
        return 1;
    QApplication::restoreOverrideCursor();
    if (splash)
        splash->hide();
    ShopLocation shop = registry.location(given.name);
    // A false from the start dialog ends the run with status 0, as a cancel rather than an error.
    if (!RunStartDialog(registry, shop))
        return 0;

    MainWindow window(registry, shop);
    // The splash, only hidden so far, is destroyed once the window reports an open shop; capturing
    // by reference holds because splash lives until exec returns.
    QObject::connect(&window, &MainWindow::shopOpened, &window, [&splash] { splash.reset(); });
    window.show();
    // Showing the window can set FatalStop; the event loop is then never entered.
    if (FatalStop)
        return 1;
    return QApplication::exec();
}
