/*
 * Exercises the shop setup dialog tab by tab against a temporary shop whose design is loaded into
 * a ShopSession. init adds a VAT row named Keine with rate 0 to the ust table, and the first test
 * checks that the grid leaves it out; cleanup releases the session before the workspace. Tests
 * open the dialog on a chosen SetupPage and change widgets found by object name. Questions are
 * answered through a ScriptedPrompter and nested dialogs through test::WhenModal. Results are read
 * back from the shop database, the grids or the dialog's isChanged flag, and several tests save
 * screenshots of pages.
 */
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/editors/shopsetupdialog.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

// Collects one column's texts from the first row to the last; item(row, column) is read directly,
// so every cell of that column must hold an item.
QStringList Column(const QTableWidget* grid, int column)
{
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells.append(grid->item(row, column)->text());
    return cells;
}

} // namespace

class TestShopSetupDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_workspace = std::make_unique<TempWorkspace>();
        m_session = std::make_unique<ShopSession>(m_workspace->addShop(QStringLiteral("Teststube")));
        QVERIFY(LoadDesign(*m_session));
        // The Keine row is added so that opensOnTheCommandsPageWithoutKeine can check that the
        // grid hides it.
        RunStatement(m_session->database(),
                     QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values ('Keine', 0, 0)"));
    }
    void cleanup()
    {
        // Released in the reverse order of init: the session goes before the workspace its shop
        // was added to.
        m_session.reset();
        m_workspace.reset();
    }

    void opensOnTheCommandsPageWithoutKeine()
    {
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Steuer);
        form.show();
        // SetupPage::Steuer opens on tab index 1.
        QCOMPARE(form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->currentIndex(), 1);
        const auto* grid = form.findChild<QTableWidget*>(QStringLiteral("UstGrid"));
        // Only the two real rates are listed, without the Keine row from init, and rates show with
        // a comma and two decimals, so 19 appears as 19,00 %.
        QCOMPARE(Column(grid, 0), (QStringList{QStringLiteral("19 % MwSt."), QStringLiteral("7 % MwSt.")}));
        QCOMPARE(Column(grid, 1), (QStringList{QStringLiteral("19,00 %"), QStringLiteral("7,00 %")}));
        // Opening and showing the dialog alone does not count as a change.
        QVERIFY(!form.isChanged());
        test::SaveScreenshot(&form, QStringLiteral("setup-vat.png"));
        form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(2);
        test::SaveScreenshot(&form, QStringLiteral("setup-shipping.png"));
        form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(4);
        form.findChild<QTabWidget*>(QStringLiteral("FensterTabs"))->setCurrentIndex(1);
        test::SaveScreenshot(&form, QStringLiteral("setup-order.png"));
    }

    void aChangeSurvivesEveryPageAndOkSavesItWithoutAQuestion()
    {
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Steuer);
        form.show();
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        ScriptedPrompter prompter;
        // Typing X appends to the stored currency EUR, giving EURX.
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("WaehrungEdit")), QStringLiteral("X"));
        // Visiting every tab in turn must not lose the typed value.
        for (int page = 0; page < pages->count(); ++page)
            pages->setCurrentIndex(page);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // OK saves at once, with no question recorded.
        QVERIFY(prompter.records().isEmpty());
        QCOMPARE(QueryValue(m_session->database(), QStringLiteral("select Waehrung from shop")).toString(),
                 QStringLiteral("EURX"));
    }

    void leavingWithoutOkAsksOnce_data()
    {
        // Each row gives the answer to the save question, whether the dialog should still be
        // visible, and the currency the database holds afterwards: EURX if saved, EUR if not.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("currency");
        QTest::newRow("Yes saves and closes") << int(Answer::Yes) << false << "EURX";
        QTest::newRow("No drops the changes and closes") << int(Answer::No) << false << "EUR";
        QTest::newRow("Cancel stays in the dialog") << int(Answer::Cancel) << true << "EUR";
    }

    void leavingWithoutOkAsksOnce()
    {
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(QString, currency);
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Steuer);
        form.show();
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("WaehrungEdit")), QStringLiteral("X"));
        // The change was made on another tab, so the question must come whatever page is current.
        form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(3);
        ScriptedPrompter prompter;
        prompter.answer(Answer(answer));
        form.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        // Exactly one question is asked, whatever the answer.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Aktuelle Änderungen übernehmen?")});
        // Cancel keeps the dialog open with nothing saved; Yes and No both close it.
        QCOMPARE(form.isVisible(), open);
        QCOMPARE(QueryValue(m_session->database(), QStringLiteral("select Waehrung from shop")).toString(),
                 currency);
    }

    void freeShippingShowsAsABoxUnderPlainHeaders()
    {
        // Free shipping from 50 is set on every inland method before the dialog opens.
        RunStatement(m_session->database(), QStringLiteral("update versand set Versand_Entfall=1, "
                                                           "Versand_Entfall_Ab=50 where inland=true"));
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Versand);
        form.show();
        const auto* grid = form.findChild<QTableWidget*>(QStringLiteral("InlandGrid"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Versandfrei"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("ab Warenwert"));
        // Column 2 shows free shipping as a checked box with no text, and column 3 the threshold
        // as 50,00; the box lacks ItemIsUserCheckable, so it cannot be toggled in the grid itself.
        QCOMPARE(grid->item(0, 2)->checkState(), Qt::Checked);
        QCOMPARE(grid->item(0, 2)->text(), QString());
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("50,00"));
        QVERIFY(!(grid->item(0, 2)->flags() & Qt::ItemIsUserCheckable));
    }

    void deletingAnInlandMethodAndSavingKeepsTheForeignOnes()
    {
        // Counts the versand rows that match the given where clause, read straight from the
        // database.
        const auto count = [this](const char* where) {
            return QueryValue(m_session->database(),
                              QStringLiteral("select count(*) from versand where ") + QLatin1String(where))
                .toInt();
        };
        const int foreign = count("inland=false");
        const int inland = count("inland=true");
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Versand);
        form.show();
        auto* grid = form.findChild<QTableWidget*>(QStringLiteral("InlandGrid"));
        // Row 0 is selected and its first cell kept to build the expected question text.
        grid->selectRow(0);
        const QString gone = grid->item(0, 0)->text();
        ScriptedPrompter prompter;
        prompter.answer(true);
        form.findChild<QPushButton*>(QStringLiteral("InlandDeleteBtn"))->click();
        // Caption and question are recorded as one text with \r\r between the parts, and the
        // method's name appears in single quotes.
        QCOMPARE(prompter.records().first().text,
                 QStringLiteral("Versandart Inland löschen\r\rVersandart '%1' soll gelöscht werden!\r\r"
                                "Sind Sie sicher?")
                     .arg(gone));
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // After OK exactly one inland row is gone and the foreign rows are untouched.
        QCOMPARE(count("inland=true"), inland - 1);
        QCOMPARE(count("inland=false"), foreign);
    }

    void aVatRateTypedWrongKeepsTheDialogOpen()
    {
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Steuer);
        form.show();
        ScriptedPrompter prompter;
        // WhenModal runs this handler on the add dialog that UstAddBtn opens, before that click
        // returns.
        test::WhenModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Umsatzsteuer - Hinzufügen"));
            dialog->findChild<QLineEdit*>(QStringLiteral("BezeichnungEdit"))->setText(QStringLiteral("Hoch"));
            // 100,01 lies above 100 %, so OK shows the range error and the dialog stays open; 19,5
            // then passes and closes it.
            dialog->findChild<QLineEdit*>(QStringLiteral("WertEdit"))->setText(QStringLiteral("100,01"));
            dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
            QVERIFY(dialog->isVisible());
            dialog->findChild<QLineEdit*>(QStringLiteral("WertEdit"))->setText(QStringLiteral("19,5"));
            dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        form.findChild<QPushButton*>(QStringLiteral("UstAddBtn"))->click();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Die Umsatzsteuer muss zwischen 0 und 100 % liegen.")});
        const auto* grid = form.findChild<QTableWidget*>(QStringLiteral("UstGrid"));
        // The new rate is appended last and shown as 19,50 %.
        QCOMPARE(Column(grid, 1).last(), QStringLiteral("19,50 %"));
        QVERIFY(form.isChanged());
    }

    void theMetatagGeneratorReplacesTheSearchText()
    {
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Suchmaschine);
        form.show();
        test::WhenModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Suchmaschineneinträge bearbeiten"));
            test::SaveScreenshot(dialog, QStringLiteral("metatags.png"));
            auto* author = dialog->findChild<QLineEdit*>(QStringLiteral("AuthorEdit"));
            // The author contains double quotes; the expected metatag has them removed, as
            // CONTENT="Teehaus Linde".
            author->setText(QStringLiteral("Teehaus \"Linde\""));
            dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        form.findChild<QPushButton*>(QStringLiteral("MetatagBtn"))->click();
        const QString text = form.findChild<QPlainTextEdit*>(QStringLiteral("Metatags"))->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("<META NAME=\"author\" CONTENT=\"Teehaus Linde\">")),
                 qPrintable(text));
        QVERIFY(form.isChanged());
    }

    void thePictureChoosersStoreTheShortFormAndMarkAChange()
    {
        // mkpath succeeds whether or not the folder already exists.
        QVERIFY(QDir().mkpath(m_session->shop().imagesFolder()));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString file =
            QDir(m_session->shop().imagesFolder()).filePath(QStringLiteral("neues logo.png"));
        QVERIFY(picture.save(file));
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Kopfdaten);
        form.show();
        // Each of the three buttons opens a file dialog, so WhenModal is armed anew before each
        // click.
        for (const char* button : {"LogoBtn", "ErfolgAbbildungBtn", "FehlerAbbildungBtn"}) {
            test::WhenModal([&](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY(files);
                files->selectFile(file);
                static_cast<QDialog*>(files)->accept(); // QFileDialog::accept is protected
            });
            form.findChild<QPushButton*>(QLatin1String(button))->click();
        }
        QVERIFY(form.isChanged());
        // Each edit must hold exactly what MakeRelativeImageName gives for the chosen file, not
        // the full path.
        for (const char* edit : {"LogoEdit", "ErfolgAbbildung", "FehlerAbbildung"})
            QCOMPARE(form.findChild<QLineEdit*>(QLatin1String(edit))->text(),
                     MakeRelativeImageName(*m_session, file, false));
    }

    void thePreviewShowsThePictureOfThePageOnly()
    {
        QVERIFY(QDir().mkpath(m_session->shop().imagesFolder()));
        const QString file = QDir(m_session->shop().imagesFolder()).filePath(QStringLiteral("logo.png"));
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(file));
        // The logo is stored in short form before the dialog opens, so the Kopfdaten page finds it
        // at once.
        m_session->values().set(QStringLiteral("Logo"), MakeRelativeImageName(*m_session, file, false));
        ShopSetupDialog form(*m_session, QStringLiteral("Einrichtung"), SetupPage::Kopfdaten);
        form.show();
        const auto preview = [&form] { return form.findChild<PicturePreviewWindow*>(); };
        // The preview window does not appear at once, so QTRY_VERIFY retries until it is shown or
        // times out.
        QTRY_VERIFY(preview() && preview()->isVisible());
        // The title carries the picture's size, 300x100, and the zoom, here 100%.
        QCOMPARE(preview()->windowTitle(), QStringLiteral("Vorschau (300x100) 100%"));
        form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(1);
        // Leaving the page removes the preview window entirely, and coming back shows one again.
        QVERIFY(!preview());
        form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(0);
        QTRY_VERIFY(preview() && preview()->isVisible());
    }

private:
    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
};

QTEST_MAIN(TestShopSetupDialog)
#include "tst_shopsetupdialog.moc"
