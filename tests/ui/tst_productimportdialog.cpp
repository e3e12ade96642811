// The import window on a copy of the demo shop: a German spreadsheet export read into the preview, the field
// list and settings kept between openings, an import run and its cancel, and the main window's command.

#include "core/files.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "import/importfields.h"
#include "ui/import/productimportdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/uiresources.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// Columns as the shipped field list orders them: number, order number, name, subtitle, maker, price, VAT.
/// Written in Windows-1252 with a heading line, as spreadsheet programs save "CSV (Trennzeichen-getrennt)".
QByteArray GermanCsv(int rows = 3)
{
    // Three fixed rows cover quotes inside an unquoted field, a quoted name that holds the
    // separator, German "1.234,50" and a plain "12.5" as prices, and empty fields. The last fixed
    // row has no line break, so each extra row brings its own.
    QString text =
        QStringLiteral("Artikelnummer;Bestellnummer;Bezeichnung;Untertitel;Hersteller;Preis;MwSt\r\n"
                       "K-100;;Grüner Tee \"Frühling\";Lose;Teehaus Süd;1.234,50;19\r\n"
                       "K-101;K-101-A;\"Kräutertee; mild\";Beutel;Öko-Gärten;4,95;7\r\n"
                       "K-102;;Rooibos;;;12.5;7");
    // Extra rows are numbered 200 + i from index 3 on: GermanCsv(40) adds 37 rows, K-203 to K-239.
    for (int i = 3; i < rows; ++i)
        text += QStringLiteral("\r\nK-%1;;Sorte %1;;;2,00;7").arg(200 + i);
    // toLatin1 writes each umlaut as a single byte. The fixed rows use no character outside that
    // range.
    return text.toLatin1();
}

// Looks up a push button by its object name; findChild gives null if the form has none.
QPushButton* Button(QWidget* form, const char* name)
{
    return form->findChild<QPushButton*>(QLatin1String(name));
}

QTabWidget* Pages(QWidget* form)
{
    return form->findChild<QTabWidget*>(QStringLiteral("PageControl"));
}

QTableView* Grid(QWidget* form)
{
    return form->findChild<QTableView*>(QStringLiteral("PreviewGrid"));
}

QListWidget* FieldList(QWidget* form)
{
    return form->findChild<QListWidget*>(QStringLiteral("FieldListBox"));
}

// Collects the preview model's horizontal header texts, one per column, in column order.
QStringList Titles(QWidget* form)
{
    QStringList titles;
    const QAbstractItemModel* model = Grid(form)->model();
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
    return titles;
}

// Reads a preview cell through its tool-tip role, not its display text; every cell comparison in
// these tests goes through this role.
QString Cell(QWidget* form, int row, int column)
{
    return Grid(form)->model()->index(row, column).data(Qt::ToolTipRole).toString();
}

} // namespace

class TestProductImportDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitUiResources(); }
    void init();
    void cleanup();
    void aGermanFileChosenShowsInThePreview();
    void theFieldListIsWrittenBackOnLeavingItsPage();
    void propertyEntriesKeepTheirFileColumnWhenTheListIsReordered();
    void settingsAreCheckedAndKeptBetweenOpenings();
    void theCellEditorStoresTheValueWithinTheFieldSize();
    void anImportCreatesTheProductsInTheCategory();
    void abortLeavesTheShopUnchanged();
    void theMainWindowImportsIntoTheSelectedCategory();

private:
    /// A form on the shop, with start line 2 so the heading is passed over.
    std::unique_ptr<ProductImportDialog> openForm(int categoryId = 0)
    {
        // The field list is loaded from ListsFolder on every opening, so a list that one form
        // wrote back is what the next form starts with.
        auto form = std::make_unique<ProductImportDialog>(*m_session, QStringLiteral("Produkt-Import"),
                                                          categoryId, LoadImportFields(ListsFolder()));
        form->show();
        return form;
    }
    // The start-line spin box is on the settings page. Switching back to the import page
    // afterwards passes the check that runs when the settings page is left.
    void setStartLine(ProductImportDialog* form, int line)
    {
        Pages(form)->setCurrentIndex(ProductImportDialog::SettingsPage);
        form->findChild<QSpinBox*>(QStringLiteral("StartLineSpinBox"))->setValue(line);
        Pages(form)->setCurrentIndex(ProductImportDialog::ImportPage);
    }
    // Each call writes the same Artikel.csv in the workspace, replacing what an earlier call
    // wrote.
    QString writeCsv(const QByteArray& bytes)
    {
        const QString path = m_workspace->path() + QStringLiteral("/Artikel.csv");
        WriteBinaryFile(path, bytes);
        return path;
    }
    // Runs a single-value query on the session's database and reads the result as an int, e.g. a
    // count(*).
    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return QueryValue(m_session->database(), sql, values).toInt();
    }

    // Created in init and reset in cleanup, the session before the workspace, so the shop is
    // closed before its files are removed.
    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
};

void TestProductImportDialog::init()
{
    m_workspace = std::make_unique<TempWorkspace>();
    m_session = std::make_unique<ShopSession>(m_workspace->addShop(QStringLiteral("Teestube")));
    // Fails the test early if the copied shop could not be opened.
    QVERIFY(m_session->hasShop());
}

void TestProductImportDialog::cleanup()
{
    m_session.reset();
    m_workspace.reset();
}

void TestProductImportDialog::aGermanFileChosenShowsInThePreview()
{
    ScriptedPrompter prompter;
    const QString path = writeCsv(GermanCsv());
    auto form = openForm();
    setStartLine(form.get(), 2);
    // ImportBtn stays disabled until a file has been read.
    QVERIFY(!Button(form.get(), "ImportBtn")->isEnabled());

    // The file dialog "Öffnen" (open) is answered by selecting the CSV. accept is reached through
    // QDialog's public declaration; because it is virtual, the file dialog's own override still
    // runs.
    test::WhenModal([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        QCOMPARE(files->windowTitle(), QStringLiteral("Öffnen"));
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    });
    Button(form.get(), "FileBtn")->click();

    QCOMPARE(Grid(form.get())->model()->rowCount(), 3);
    QCOMPARE(Titles(form.get()), (QStringList{"Artikelnummer", "Bestellnummer", "Bezeichnung", "Untertitel",
                                              "Hersteller", "Preis", "MwSt-Satz"}));
    QCOMPARE(Cell(form.get(), 0, 2), QStringLiteral("Grüner Tee \"Frühling\""));
    QCOMPARE(Cell(form.get(), 1, 2), QStringLiteral("Kräutertee; mild"));
    QCOMPARE(Cell(form.get(), 2, 5), QStringLiteral("12.5"));
    QVERIFY(Grid(form.get())->columnWidth(6) >= 75);
    QVERIFY(Button(form.get(), "ImportBtn")->isEnabled());

    // a click on a title sorts by it, a second click reverses the order
    QHeaderView* header = Grid(form.get())->horizontalHeader();
    // The signal is emitted directly instead of clicking the header. The first emit sorts column 2
    // ascending, with "Grüner Tee…" before "Rooibos"; the second emit reverses the order.
    emit header->sectionClicked(2);
    QCOMPARE(Cell(form.get(), 0, 2), QStringLiteral("Grüner Tee \"Frühling\""));
    QCOMPARE(Cell(form.get(), 2, 2), QStringLiteral("Rooibos"));
    emit header->sectionClicked(2);
    QCOMPARE(Cell(form.get(), 0, 2), QStringLiteral("Rooibos"));
    // No message was shown at any point in this test.
    QVERIFY(prompter.records().isEmpty());
}

// importfields.act is written only when the fields page is left, not while the list is edited. The
// form in the block is destroyed at the block's end, so the reopened form reads the list back from
// the file.
void TestProductImportDialog::theFieldListIsWrittenBackOnLeavingItsPage()
{
    ScriptedPrompter prompter;
    const QString active = ListsFolder() + QStringLiteral("/importfields.act");
    {
        auto form = openForm();
        form->LoadFile(writeCsv(GermanCsv()));
        Pages(form.get())->setCurrentIndex(ProductImportDialog::FieldsPage);
        QListWidget* list = FieldList(form.get());
        QCOMPARE(list->item(3)->text(), QStringLiteral("Untertitel"));
        // Untertitel, row 3, is unchecked and then Hersteller, row 4, is moved above it, which
        // gives the order written below. No active list exists yet while the page is still shown.
        list->item(3)->setCheckState(Qt::Unchecked);
        list->setCurrentRow(4);
        form->findChild<QAbstractButton*>(QStringLiteral("UpBtn"))->click();
        QCOMPARE(list->item(3)->text(), QStringLiteral("Hersteller"));
        QVERIFY(!HasActiveImportFields(ListsFolder()));

        Pages(form.get())->setCurrentIndex(ProductImportDialog::ImportPage);
        // Each line has the form key=title;checked, in list order, so Hersteller now comes before
        // Untertitel, which carries flag 0.
        QVERIFY(ReadTextFile(active).startsWith(QStringLiteral(
            "ArtikelNr=Artikelnummer;1\nBestellNr=Bestellnummer;1\nProduktbezeichnung=Bezeichnung;1\n"
            "Hersteller=Hersteller;1\nUntertitel=Untertitel;0\n")));
        // the preview is read again with the new list: the unchecked column is titled "?"
        QCOMPARE(Titles(form.get()).mid(3, 2), (QStringList{"Hersteller", "?"}));

        // with nothing checked the page cannot be left
        Pages(form.get())->setCurrentIndex(ProductImportDialog::FieldsPage);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(Qt::Unchecked);
        Pages(form.get())->setCurrentIndex(ProductImportDialog::SettingsPage);
        QCOMPARE(Pages(form.get())->currentIndex(), int(ProductImportDialog::FieldsPage));
        QCOMPARE(prompter.lastText(), QStringLiteral("Kein Datenfeld angewählt!"));
        // Only the first field is checked before closing. That is the list the reopened form
        // shows: row 0 checked, row 1 unchecked.
        list->item(0)->setCheckState(Qt::Checked);
        Button(form.get(), "CloseBtn")->click();
        QVERIFY(!form->isVisible());
    }
    auto reopened = openForm();
    QListWidget* list = FieldList(reopened.get());
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(3)->text(), QStringLiteral("Hersteller"));

    // "Standardeinstellungen" brings the shipped list back once the user agrees
    QPushButton* defaults = Button(reopened.get(), "DefaultsBtn");
    QVERIFY(defaults->isEnabled());
    // Two answers are queued. The first click is declined and the active list stays. The second is
    // agreed: the file is removed, the shipped order returns, and the button is disabled
    // afterwards.
    prompter.answer(false).answer(true);
    defaults->click();
    QVERIFY(HasActiveImportFields(ListsFolder()));
    defaults->click();
    // The question uses \r as its line break.
    QVERIFY(prompter.lastText().startsWith(QStringLiteral("Datenfeld-Angaben und Einstellungen sollen\r")));
    QVERIFY(!HasActiveImportFields(ListsFolder()));
    QCOMPARE(list->item(3)->text(), QStringLiteral("Untertitel"));
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    QVERIFY(!defaults->isEnabled());
}

void TestProductImportDialog::propertyEntriesKeepTheirFileColumnWhenTheListIsReordered()
{
    ScriptedPrompter prompter;
    const QString active = ListsFolder() + QStringLiteral("/importfields.act");
    WriteTextFile(active, QStringLiteral("ArtikelNr=Nummer;1\nEIGENSCHAFT.BEZEICHNUNG=Eigenschaft;1\n"
                                         "Produktbezeichnung=Name;1\nBetrag=Preis;1\n"));
    auto form = openForm();
    Pages(form.get())->setCurrentIndex(ProductImportDialog::FieldsPage);
    QListWidget* list = FieldList(form.get());
    QCOMPARE(list->count(), 3);
    list->setCurrentRow(2);
    form->findChild<QAbstractButton*>(QStringLiteral("UpBtn"))->click();
    Pages(form.get())->setCurrentIndex(ProductImportDialog::ImportPage);
    QCOMPARE(ReadTextFile(active),
             QStringLiteral("ArtikelNr=Nummer;1\nEIGENSCHAFT.BEZEICHNUNG=Eigenschaft;1\n"
                            "Betrag=Preis;1\nProduktbezeichnung=Name;1\n"));
}

// Clear-missing can be ticked only after overwrite is. Choosing "other" as separator with its edit
// empty keeps the settings page current and shows "Kein Trennzeichen eingegeben!" (no separator
// entered); typing "|" then lets the page be left.
void TestProductImportDialog::settingsAreCheckedAndKeptBetweenOpenings()
{
    ScriptedPrompter prompter;
    {
        auto form = openForm();
        Pages(form.get())->setCurrentIndex(ProductImportDialog::SettingsPage);
        auto* other = form->findChild<QRadioButton*>(QStringLiteral("OtherRadioButton"));
        auto* clear = form->findChild<QCheckBox*>(QStringLiteral("ClearMissingCheckBox"));
        QVERIFY(!clear->isEnabled());
        form->findChild<QCheckBox*>(QStringLiteral("OverwriteCheckBox"))->setChecked(true);
        QVERIFY(clear->isEnabled());
        clear->setChecked(true);
        other->setChecked(true);
        Pages(form.get())->setCurrentIndex(ProductImportDialog::ImportPage);
        QCOMPARE(Pages(form.get())->currentIndex(), int(ProductImportDialog::SettingsPage));
        QCOMPARE(prompter.lastText(), QStringLiteral("Kein Trennzeichen eingegeben!"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("OtherSeparatorEdit")),
                         QStringLiteral("|"));
        Pages(form.get())->setCurrentIndex(ProductImportDialog::ImportPage);
        QCOMPARE(Pages(form.get())->currentIndex(), int(ProductImportDialog::ImportPage));
    }
    // After the form is gone, the settings file holds what was chosen: separator |, overwrite and
    // clear-missing on, copying pictures off, and the quote still the double quote.
    QSettings store(SettingsFileName(), QSettings::IniFormat);
    const ImportSettings kept = LoadImportSettings(store);
    QCOMPARE(kept.separator, QChar(u'|'));
    QVERIFY(kept.overwrite && kept.clearMissing && !kept.copyPictures);
    QCOMPARE(kept.quote, QChar(u'"'));

    // A new form shows the same settings again, and DefaultsBtn is enabled.
    auto reopened = openForm();
    QVERIFY(reopened->findChild<QRadioButton*>(QStringLiteral("OtherRadioButton"))->isChecked());
    QCOMPARE(reopened->findChild<QLineEdit*>(QStringLiteral("OtherSeparatorEdit"))->text(),
             QStringLiteral("|"));
    QVERIFY(Button(reopened.get(), "DefaultsBtn")->isEnabled());
}

// Return on the current cell, row 2 column 2 ("Rooibos"), opens the cell editor for the field
// Bezeichnung.
void TestProductImportDialog::theCellEditorStoresTheValueWithinTheFieldSize()
{
    ScriptedPrompter prompter;
    auto form = openForm();
    setStartLine(form.get(), 2);
    form->LoadFile(writeCsv(GermanCsv()));
    QTableView* grid = Grid(form.get());
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 2));

    QString title;
    test::WhenModal([&title](QWidget* editor) {
        title = editor->windowTitle();
        auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
        // 255 characters exceed the 254-byte field size. The message checked below appears, and
        // the text is reset to its old value.
        memo->setPlainText(QString(255, u'x'));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Rooibos"));
        // Two lines and 17 bytes: 7 for Rooibos, 1 for the line break and 9 for Südafrika, so the
        // ü counts as one byte here.
        memo->setPlainText(QStringLiteral("Rooibos\nSüdafrika"));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("LinesLabel"))->text(),
                 QStringLiteral("2 Zeilen"));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("SizeLabel"))->text(),
                 QStringLiteral("17 Byte(s)"));
        editor->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    // Focus and current index were set first, so the key reaches that cell; the handler is already
    // in place.
    QTest::keyClick(grid, Qt::Key_Return);

    QCOMPARE(title, QStringLiteral("Feld: Bezeichnung bearbeiten"));
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral(
                                   "Maximale Größe von 254 Bytes(s) überschritten!\r\rHinweis:\rDaten werden "
                                   "zurückgesetzt.")});
    // The edited text, line break included, is stored in the preview cell.
    QCOMPARE(Cell(form.get(), 2, 2), QStringLiteral("Rooibos\nSüdafrika"));
}

// Imports into category 3 with the confirmation answered yes. The statistics report 3 records, 3
// imported and 3 linked. Three new products exist, all three K-1xx are linked to category 3, the
// maker keeps its umlauts, and "1.234,50" is stored as 1234.5.
void TestProductImportDialog::anImportCreatesTheProductsInTheCategory()
{
    ScriptedPrompter prompter;
    const int productsBefore = count(QStringLiteral("select count(*) from produkt"));
    auto form = openForm(3);
    setStartLine(form.get(), 2);
    form->LoadFile(writeCsv(GermanCsv()));

    prompter.answer(true);
    Button(form.get(), "ImportBtn")->click();

    QVERIFY(form->importStarted());
    QVERIFY(prompter.records().first().text.startsWith(QStringLiteral("Daten sollen nun importiert werden")));
    QCOMPARE(prompter.lastText(),
             QStringLiteral("Import-Statistik\r\rDatensatzanzahl:  \t3\rDavon importiert: "
                            "\t3\rDavon verknüpft:  \t3"));
    QCOMPARE(count(QStringLiteral("select count(*) from produkt")), productsBefore + 3);
    QCOMPARE(count(QStringLiteral("select count(*) from produkt p join zuordnung z on z.Produkt_Id=p.id "
                                  "where z.Kategorie_Id=3 and p.ArtikelNr like 'K-1__'")),
             3);
    QCOMPARE(QueryValue(m_session->database(),
                        QStringLiteral("select Hersteller from produkt where ArtikelNr='K-101'"))
                 .toString(),
             QStringLiteral("Öko-Gärten"));
    QCOMPARE(
        QueryValue(m_session->database(), QStringLiteral("select Betrag from preis where BestellNr='K-100'"))
            .toDouble(),
        1234.5);
    // After the run the progress bar is hidden and CloseBtn is usable again.
    QVERIFY(!form->findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->isVisible());
    QVERIFY(Button(form.get(), "CloseBtn")->isEnabled());
}

// 40 rows give enough progress steps to abort in the middle of the run. The slot ignores values
// below 10 and any value while the bar is hidden. At the first later value it tries to close the
// form, which stays open, and then presses Abbruch.
void TestProductImportDialog::abortLeavesTheShopUnchanged()
{
    ScriptedPrompter prompter;
    const int productsBefore = count(QStringLiteral("select count(*) from produkt"));
    auto form = openForm(3);
    setStartLine(form.get(), 2);
    form->LoadFile(writeCsv(GermanCsv(40)));

    // "Abbruch" is pressed while the import runs, once it has reported its first rows
    auto* bar = form->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    bool closeRefused = false;
    // Passing form.get() as the context object ties the connection to the form, so the connection
    // ends when the form is destroyed.
    connect(bar, &QProgressBar::valueChanged, form.get(), [&](int value) {
        if (value < 10 || !bar->isVisible())
            return;
        form->reject();
        closeRefused = form->isVisible();
        Button(form.get(), "AbortBtn")->click();
    });
    prompter.answer(true);
    Button(form.get(), "ImportBtn")->click();

    QVERIFY(closeRefused);
    // Nothing stays behind: the message says the shop is unchanged, the product count is as
    // before, and no K-1xx or K-2xx row exists. importStarted still reports that the run began.
    QCOMPARE(prompter.lastText(), QStringLiteral("Der Import wurde abgebrochen, der Shop ist unverändert."));
    QCOMPARE(count(QStringLiteral("select count(*) from produkt")), productsBefore);
    QCOMPARE(count(QStringLiteral(
                 "select count(*) from produkt where ArtikelNr like 'K-1__' or ArtikelNr like 'K-2__'")),
             0);
    QVERIFY(form->importStarted());
}

// The main window's action creates the dialog itself, so the start line is stored first in the
// settings file under Produktimport/Startzeile.
void TestProductImportDialog::theMainWindowImportsIntoTheSelectedCategory()
{
    ScriptedPrompter prompter;
    const QString path = writeCsv(GermanCsv());
    QSettings(SettingsFileName(), QSettings::IniFormat)
        .setValue(QStringLiteral("Produktimport/Startzeile"), 2);
    const ShopLocation shop = m_session->shop();
    // The test's own session is dropped before MainWindow opens the same shop. From here on the
    // database is reached through window.session().
    m_session.reset();
    MainWindow window(m_workspace->registry(), shop);
    window.show();
    QTRY_VERIFY(window.session().hasShop());
    // "Gemahlen" is selected. The dialog title names this category, and the new rows appear in the
    // window's grid.
    CategoryNode* node = window.categoryTree()->findByText(QStringLiteral("Gemahlen"));
    QVERIFY(node);
    window.SelectNode(node);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("Grid"));
    const int rowsBefore = grid->model()->rowCount();

    QString caption;
    // Loading, confirming, importing and closing all happen inside the modal dialog. The caption
    // and the grid rows are checked after trigger returns.
    test::WhenModal([&](QWidget* dialog) {
        auto* form = qobject_cast<ProductImportDialog*>(dialog);
        QVERIFY(form);
        caption = form->windowTitle();
        form->LoadFile(path);
        prompter.answer(true);
        Button(form, "ImportBtn")->click();
        Button(form, "CloseBtn")->click();
    });
    window.findChild<QAction*>(QStringLiteral("ImportProducts"))->trigger();

    QCOMPARE(caption, QStringLiteral("Produkt-Import nach Kategorie 'Gemahlen'"));
    QCOMPARE(grid->model()->rowCount(), rowsBefore + 3);
    // K-102 is linked to the selected category's id exactly once.
    QCOMPARE(QueryValue(window.session().database(),
                        QStringLiteral("select count(*) from zuordnung z join produkt p on p.id=z.Produkt_Id "
                                       "where p.ArtikelNr='K-102' and z.Kategorie_Id=?"),
                        {node->id().toInt()})
                 .toInt(),
             1);
}

QTEST_MAIN(TestProductImportDialog)
#include "tst_productimportdialog.moc"
