// The export window from the main window's "Produkte" menu on a copy of the demo shop: the category choice,
// the checks before writing and the file it writes.

#include "core/files.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "ui/import/productexportdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/uiresources.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

// Reads the whole file. If the file cannot be opened the result is empty, so a missing export
// fails the startsWith checks instead of stopping the test.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProductExportDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before both tests and loads the UI resources the windows use.
    void initTestCase() { InitUiResources(); }

    // The export is started from the main window with "Grüner Tee" selected. The dialog's category
    // box must name that category, and the written file must hold only its products.
    void theMainWindowExportsTheSelectedCategory()
    {
        TempWorkspace workspace;
        const ShopLocation shop = workspace.addShop(QStringLiteral("Teestube"));
        MainWindow window(workspace.registry(), shop);
        window.show();
        // Polls until the window's session has opened the shop; the category tree is searched only
        // after that.
        QTRY_VERIFY(window.session().hasShop());
        auto* menu = window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuProdukte"));
        const QList<QAction*> entries = menu->actions();
        // Checks the menu order: ExportProducts sits directly after ImportProducts in the
        // "Produkte" menu.
        QCOMPARE(entries.indexOf(window.findChild<QAction*>(QStringLiteral("ExportProducts"))),
                 entries.indexOf(window.findChild<QAction*>(QStringLiteral("ImportProducts"))) + 1);
        CategoryNode* node = window.categoryTree()->findByText(QStringLiteral("Grüner Tee"));
        QVERIFY(node);
        window.SelectNode(node);

        const QString file = workspace.path() + QStringLiteral("/Grüner Tee.csv");
        ScriptedPrompter prompter;
        test::WhenModal([&](QWidget* dialog) {
            auto* category = dialog->findChild<QCheckBox*>(QStringLiteral("categoryCheckBox"));
            QVERIFY(!category->isHidden());
            QCOMPARE(category->text(), QStringLiteral("Nur Produkte der Kategorie 'Grüner Tee' und ihrer "
                                                      "Unterkategorien"));
            auto* fields = dialog->findChild<QListWidget*>(QStringLiteral("fieldsListWidget"));
            QCOMPARE(fields->item(0)->text(), QStringLiteral("Artikelnummer"));
            QVERIFY(!fields->findItems(QStringLiteral("EAN/GTIN"), Qt::MatchExactly).isEmpty());
            test::SaveScreenshot(dialog, QStringLiteral("productexport.png"));

            // nothing to write is refused in the dialog
            for (int row = 0; row < fields->count(); ++row)
                fields->item(row)->setCheckState(Qt::Unchecked);
            // With every field unchecked, the export is refused with "Kein Datenfeld angewählt!"
            // (no data field selected) and the dialog stays open. All fields are then checked
            // again, so the real export writes each one.
            dialog->findChild<QPushButton*>(QStringLiteral("ExportBtn"))->click();
            QCOMPARE(prompter.lastText(), QStringLiteral("Kein Datenfeld angewählt!"));
            QVERIFY(dialog->isVisible());
            for (int row = 0; row < fields->count(); ++row)
                fields->item(row)->setCheckState(Qt::Checked);

            dialog->findChild<QLineEdit*>(QStringLiteral("fileLineEdit"))->setText(file);
            // Ticking the category box limits the export to "Grüner Tee" and its subcategories.
            // The category paths checked in the file below confirm this.
            category->setChecked(true);
            dialog->findChild<QPushButton*>(QStringLiteral("ExportBtn"))->click();
        });
        // Triggering the action opens the dialog; the handler above was registered before this
        // call.
        window.findChild<QAction*>(QStringLiteral("ExportProducts"))->trigger();

        QVERIFY2(prompter.lastText().startsWith(QStringLiteral("Export-Statistik")),
                 qPrintable(prompter.lastText()));
        const QByteArray bytes = FileBytes(file);
        // The file must start with the three bytes shown, followed by the semicolon-separated
        // headings. If it does not, the first 80 bytes are printed.
        QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"
                                  "Artikelnummer;Bestellnummer;Bezeichnung;"),
                 bytes.left(80).constData());
        const QString text = QString::fromUtf8(bytes);
        QVERIFY2(text.contains(QStringLiteral("Kategorien > Tee > Grüner Tee")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Kategorien > Kaffee")),
                 "only the chosen category's products");
    }

    // Runs twice against a file that already exists. On each pass a new prompter answers the
    // question that starts with "Die Datei ": no on the first pass, yes on the second.
    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        TempWorkspace workspace;
        const ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
        const QString file = workspace.path() + QStringLiteral("/alt.csv");
        WriteBinaryFile(file, "alt");
        for (const bool replace : {false, true}) {
            ScriptedPrompter prompter;
            prompter.answer(replace);
            test::WhenModal([&](QWidget* dialog) {
                dialog->findChild<QLineEdit*>(QStringLiteral("fileLineEdit"))->setText(file);
                auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("encodingComboBox"));
                encoding->setCurrentIndex(encoding->findText(QStringLiteral("UTF-8")));
                dialog->findChild<QPushButton*>(QStringLiteral("ExportBtn"))->click();
                // A no leaves the export dialog open, so the test closes it with CancelBtn.
                // RunProductExport then returns false and the file keeps "alt".
                if (!replace)
                    dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
            });
            QCOMPARE(RunProductExport(session, 0, nullptr), replace);
            QVERIFY(prompter.texts().first().startsWith(QStringLiteral("Die Datei ")));
            // With UTF-8 chosen, a replaced file starts directly with the heading
            // "Artikelnummer;", while a kept file does not.
            QCOMPARE(FileBytes(file).startsWith("Artikelnummer;"), replace);
        }
    }
};

QTEST_MAIN(TestProductExportDialog)
#include "tst_productexportdialog.moc"
