// The product editor window on a copy of the demo shop: the product shown in its controls, a price row
// added through the price dialog and stored with OK. With VELMORA_SCREENSHOTS set to a folder the test also
// saves pictures of both pages there.

#include "core/fieldlimits.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"
#include "design/shopsession.h"
#include "ui/editors/pictureconvertdialog.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/editors/producteditordialog.h"
#include "ui/editors/productsearchdialog.h"
#include "ui/editors/searchresultdialog.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

// Qt Test runs init before and cleanup after every private slot test, so each of the five tests
// works on a new workspace with its own copy of the "Teestube" shop. What one test stores is never
// seen by the next.
class TestProductEditorDialog : public QObject
{
    Q_OBJECT

private slots:
    // The order follows the dependencies: the session is built on the location addShop returns,
    // and the stores' access is then pointed at that session's shop. Editor, dialogs and the
    // test's queries therefore all read the same database.
    void init()
    {
        m_workspace = std::make_unique<TempWorkspace>();
        m_session = std::make_unique<ShopSession>(m_workspace->addShop(QStringLiteral("Teestube")));
        m_stores = std::make_unique<ShopStores>();
        m_stores->access.setShop(m_session->shop());
    }
    // Reset in reverse order of creation, so the stores and the session let go of the shop before
    // the workspace that holds its files is destroyed.
    void cleanup()
    {
        m_stores.reset();
        m_session.reset();
        m_workspace.reset();
    }

    void showsTheProductAndStoresANewPriceRow();
    void searchReportsNothingFoundThenOffersTheRowsToChoose();
    void resultFilterFocusesTheFirstRemainingRow();
    void conversionTestRunKeepsTheProducts();
    void conversionRunPointsTheCategorysProductsAtNewFiles();

private:
    // All three are created in init and are null again after cleanup; the tests reach the shop
    // only through them.
    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
    std::unique_ptr<ShopStores> m_stores;
};

// Product 1 is opened for editing inside category 3, "Schwarzer Tee". The controls must show the
// stored product: the link box is ticked and the two stored price rows are listed in German number
// format, e.g. "6,90" with a decimal comma.
void TestProductEditorDialog::showsTheProductAndStoresANewPriceRow()
{
    ProductEditorDialog form(*m_session, *m_stores, ProductEditorDialog::Start::Edit, 1,
                             EditorCategory{QStringLiteral("3"), QStringLiteral("Schwarzer Tee")});
    form.show();
    // Waiting until the window is exposed lets the later visibility checks, including the preview
    // window's, see the shown state.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Produkt bearbeiten"));
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("DBArtikelNr"))->text(), QStringLiteral("T-1001"));
    auto* linkBox = form.findChild<QCheckBox*>(QStringLiteral("LinkCheckBox"));
    QVERIFY(linkBox->isVisible());
    QVERIFY(linkBox->isChecked());
    auto* prices = form.findChild<QTableWidget*>(QStringLiteral("PreisGrid"));
    QCOMPARE(prices->rowCount(), 2);
    QCOMPARE(prices->item(0, 1)->text(), QStringLiteral("6,90"));
    QCOMPARE(prices->item(1, 2)->text(), QStringLiteral("250"));

    // the preview follows the picture of the page shown, and goes with the editor
    const auto preview = [&form] { return form.findChild<PicturePreviewWindow*>(); };
    // The preview is found as a child of the editor by its type, and QTRY keeps polling until it
    // is there and visible. Its file, t1001.jpg, is the same stored picture of product 1 that the
    // conversion tests read back.
    QTRY_VERIFY(preview() && preview()->isVisible());
    QVERIFY(preview()->windowTitle().startsWith(QStringLiteral("Vorschau (")));
    QCOMPARE(QFileInfo(preview()->file()).fileName(), QStringLiteral("t1001.jpg"));

    // Pictures are taken only when the variable names a folder. The page is set back to index 0
    // afterwards, so the rest of the test runs on the same page with or without screenshots.
    if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty()) {
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        form.grab().save(folder + QStringLiteral("/producteditor.png"));
        pages->setCurrentIndex(1);
        form.grab().save(folder + QStringLiteral("/producteditor-detail.png"));
        pages->setCurrentIndex(0);
    }

    // Registered before the NewPreisButton click that opens the price dialog "Neue Bestellnummer"
    // (new order number). It enters the order number with spaces around it, 25.5 as price and 500
    // as base quantity, then tries two GTINs.
    test::WhenModal([](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Neue Bestellnummer"));
        dialog->findChild<QLineEdit*>(QStringLiteral("BestellNrEdit"))
            ->setText(QStringLiteral(" T-1001-500 "));
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("PreisEdit"))->setValue(25.5);
        dialog->findChild<QLineEdit*>(QStringLiteral("grundpreisMengeLineEdit"))
            ->setText(QStringLiteral("500"));
        auto* gtin = dialog->findChild<QLineEdit*>(QStringLiteral("gtinLineEdit"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"));
        {
            // This prompter exists only for the first OK. A GTIN with a different last digit is
            // refused, the dialog stays open, and the message is exactly the text GtinProblem
            // gives for that number.
            ScriptedPrompter refusal;
            gtin->setText(QStringLiteral("4006381333932"));
            ok->click();
            QVERIFY2(dialog->isVisible(), "a wrong check digit keeps the dialog open");
            QCOMPARE(refusal.lastText(), *GtinProblem(QStringLiteral("4006381333932")));
        }
        // The accepted GTIN is typed with spaces around it, like the order number. The table cell
        // and the stored gtin column below show that both are trimmed.
        gtin->setText(QStringLiteral(" 4006381333931 "));
        ok->click();
    });
    // Back from the dialog the grid has a third row, with the trimmed order number in column 0 and
    // the base quantity in column 2.
    form.findChild<QPushButton*>(QStringLiteral("NewPreisButton"))->click();
    QCOMPARE(prices->rowCount(), 3);
    QCOMPARE(prices->item(2, 0)->text(), QStringLiteral("T-1001-500"));
    QCOMPARE(prices->item(2, 2)->text(), QStringLiteral("500"));

    // The one question, "Aktuelle Änderungen übernehmen?" (apply the current changes?), is
    // answered Yes. OK then accepts the editor, stores the new row and closes the preview along
    // with it.
    ScriptedPrompter prompter;
    prompter.answer(Answer::Yes);
    form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!preview());
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Aktuelle Änderungen übernehmen?")});
    // These values are read straight from the database after accept, keyed by the new order
    // number: amount 25.5 for product 1, base quantity 500, and the GTIN without spaces.
    QCOMPARE(QueryValue(m_stores->access.database(),
                        QStringLiteral("select Betrag from preis where produkt_id=1 and "
                                       "bestellnr='T-1001-500'"))
                 .toDouble(),
             25.5);
    QCOMPARE(
        QueryValue(m_stores->access.database(), QStringLiteral("select grundpreis_menge from preis where "
                                                               "bestellnr='T-1001-500'"))
            .toDouble(),
        500.0);
    QCOMPARE(QueryValue(m_stores->access.database(),
                        QStringLiteral("select gtin from preis where bestellnr='T-1001-500'"))
                 .toString(),
             QStringLiteral("4006381333931"));
}

// The search is opened with no parent. Three nested handlers follow the dialogs in the order they
// appear: a search that finds nothing, the search dialog shown again, and then the result list.
void TestProductEditorDialog::searchReportsNothingFoundThenOffersTheRowsToChoose()
{
    // Types the text, picks the field by its radio button's object name and clicks SearchBtn.
    const auto search = [](QWidget* dialog, const QString& text, const char* field) {
        dialog->findChild<QLineEdit*>(QStringLiteral("SuchtextEdit"))->setText(text);
        dialog->findChild<QRadioButton*>(QLatin1String(field))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("SearchBtn"))->click();
    };
    ScriptedPrompter prompter;
    // Each inner handler is registered inside the outer one, before the search click there,
    // because that click is what brings up the next dialog.
    test::WhenModal([&](QWidget* first) {
        test::WhenModal([&](QWidget* second) {
            // the dialog comes back with what was typed before
            QCOMPARE(second->findChild<QLineEdit*>(QStringLiteral("SuchtextEdit"))->text(),
                     QStringLiteral("gibt's nicht"));
            // The result list names the searched field "Hersteller" and holds two rows. Choosing
            // the second one, row 1, decides the id that SearchProduct returns.
            test::WhenModal([](QWidget* result) {
                QCOMPARE(result->windowTitle(), QStringLiteral("Suchergebnis"));
                QCOMPARE(result->findChild<QLineEdit*>(QStringLiteral("FieldEdit"))->text(),
                         QStringLiteral("Hersteller"));
                auto* grid = result->findChild<QTableWidget*>(QStringLiteral("ResultGrid"));
                QCOMPARE(grid->rowCount(), 2);
                grid->selectRow(1);
                result->findChild<QPushButton*>(QStringLiteral("ChooseBtn"))->click();
            });
            search(second, QStringLiteral("yamamoto"), "FieldRadio8");
        });
        search(first, QStringLiteral("gibt's nicht"), "FieldRadio2");
    });
    // The only message is the empty result of the first search, "Keine Übereinstimmung gefunden!"
    // (no match found). The chosen row's product id, 8, comes back in the optional.
    const std::optional<int> id = SearchProduct(m_stores->access.database(), nullptr);
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Keine Übereinstimmung gefunden!")});
    QCOMPARE(id, std::optional<int>(8));
}

// The result dialog is fed four hits directly, without a database. Product 2 appears twice, with
// order numbers B-21 and B-22, and the list starts with product 3.
void TestProductEditorDialog::resultFilterFocusesTheFirstRemainingRow()
{
    SearchChoice choice;
    choice.tab = 1;
    choice.criterion = SearchChoice::MitPreis;
    const QList<SearchHit> hits{
        {3,
         QStringLiteral("T-3"),
         QStringLiteral("B-31"),
         QStringLiteral("Grüner Tee"),
         {},
         QStringLiteral("Uji")},
        {1,
         QStringLiteral("T-1"),
         QStringLiteral("B-11"),
         QStringLiteral("Schwarzer Tee"),
         {},
         QStringLiteral("Assam")},
        {2, QStringLiteral("T-2"), QStringLiteral("B-21"), QStringLiteral("Grüner Tee 'Sencha'"), {}, {}},
        {2, QStringLiteral("T-2"), QStringLiteral("B-22"), QStringLiteral("Grüner Tee 'Sencha'"), {}, {}}};
    SearchResultDialog form(choice, hits);
    form.show();
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("ResultGrid"));
    auto* filter = form.findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
    // Hit order is not grid order: product 3 is first in the list, yet the first grid row, and so
    // the chosen id, is product 1.
    QCOMPARE(form.chosenId(), 1); // sorted by ArtikelNr

    // The lower-case filter still matches "Grüner Tee" and hides only the T-1 row, grid row 0.
    // T-2, T-2 and T-3 are left, so the choice moves to 2, and NavLast steps to the last visible
    // row, product 3.
    filter->setText(QStringLiteral("grüner tee"));
    QCOMPARE(form.chosenId(), 2); // T-2 is the first remaining row in the grid's order
    form.findChild<QToolButton*>(QStringLiteral("NavLast"))->click();
    QCOMPARE(form.chosenId(), 3);
    QVERIFY(grid->isRowHidden(0));

    // With two words, the current row lands on the row whose order number is B-22, not on its twin
    // B-21 that shares the same product id.
    filter->setText(QStringLiteral("'sencha' b-22"));
    QCOMPARE(grid->item(grid->currentRow(), 1)->text(), QStringLiteral("B-22"));

    // A filter that matches nothing leaves no current row: chosenId reads 0 and ChooseBtn does not
    // close the dialog.
    filter->setText(QStringLiteral("Darjeeling"));
    QCOMPARE(form.chosenId(), 0);
    form.findChild<QPushButton*>(QStringLiteral("ChooseBtn"))->click(); // refused without a row
    QVERIFY(form.isVisible());

    // Clearing the filter shows all rows again, and the choice returns to the first grid row,
    // product 1.
    filter->clear();
    QCOMPARE(form.chosenId(), 1);
}

// A test run over category 3's pictures. BuildList has to succeed before the form is shown, and
// CountLabel shows the list length as "( n )". Afterwards product 1 still points at its old file.
void TestProductEditorDialog::conversionTestRunKeepsTheProducts()
{
    PictureConvertDialog form(*m_session,
                              QStringLiteral("Produktbilder in Kategorie 'Schwarzer Tee' verkleinern..."),
                              QStringLiteral("3"));
    QVERIFY(form.BuildList());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("PictureList"));
    QVERIFY(list->topLevelItemCount() > 0);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("CountLabel"))->text(),
             QStringLiteral("( %1 )").arg(list->topLevelItemCount()));
    if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty()) {
        form.grab().save(folder + QStringLiteral("/imageconvert.png"));
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        pages->setCurrentIndex(1);
        form.grab().save(folder + QStringLiteral("/imageconvert-settings.png"));
        pages->setCurrentIndex(0);
    }

    ScriptedPrompter prompter;
    form.findChild<QPushButton*>(QStringLiteral("TestBtn"))->click();
    // The report opens with the spaced heading "T E S T D U R C H L A U F" (test run), and the
    // Abbildung column of product 1 still reads t1001.jpg.
    QVERIFY(prompter.lastText().startsWith(QStringLiteral("T E S T D U R C H L A U F")));
    QCOMPARE(
        QueryValue(m_stores->access.database(), QStringLiteral("select Abbildung from produkt where id=1"))
            .toString(),
        QStringLiteral("t1001.jpg"));
}

// The real run, with PNG chosen and the question confirmed. Product 1's stored picture then ends
// in .png and exists in the shop's images folder, the former t1001.jpg stays, and StartBtn is
// enabled again.
void TestProductEditorDialog::conversionRunPointsTheCategorysProductsAtNewFiles()
{
    PictureConvertDialog form(*m_session, QStringLiteral("Produktbilder verkleinern..."),
                              QStringLiteral("3"));
    QVERIFY(form.BuildList());
    form.show();
    form.findChild<QRadioButton*>(QStringLiteral("PngRadio"))->setChecked(true);
    // The source path is taken before the run so that its file can be checked afterwards.
    const QString source = m_session->shop().imagesFolder() + QStringLiteral("/t1001.jpg");
    ScriptedPrompter prompter;
    prompter.answer(true); // "Dieser Vorgang kann nicht rückgängig gemacht werden!"
    form.findChild<QPushButton*>(QStringLiteral("StartBtn"))->click();
    // On failure the whole last message is printed as the reason.
    QVERIFY2(prompter.lastText().startsWith(QStringLiteral("Konvertierung erfolgreich abgeschlossen")),
             qPrintable(prompter.lastText()));
    const QString stored =
        QueryValue(m_stores->access.database(), QStringLiteral("select Abbildung from produkt where id=1"))
            .toString();
    QVERIFY2(stored.endsWith(QStringLiteral(".png")), qPrintable(stored));
    QVERIFY(QFileInfo::exists(m_session->shop().imagesFolder() + u'/' + stored));
    QVERIFY2(QFileInfo::exists(source), "the original stays");
    QVERIFY(form.findChild<QPushButton*>(QStringLiteral("StartBtn"))->isEnabled());
}

// QTEST_MAIN supplies the program's main. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestProductEditorDialog)
#include "tst_producteditordialog.moc"
