/*
 * Tests the shop options dialog against a category tree loaded from a fresh temporary shop, and
 * the link order dialog against that shop's database. init gives each test a new workspace and
 * resets the tree's options to the text from ShopOptions::DefaultText, so a change made in one
 * test never reaches the next; cleanup drops the workspace. The checks cover enabled buttons on
 * defaults, a checkbox that depends on another, answering No when taking a change, a failed save
 * from both OK and Übernehmen, and a move in the link order being written back.
 */
#include "db/categorytree.h"
#include "ui/editors/linkorderdialog.h"
#include "ui/editors/shopoptionsdialog.h"

#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

class TestShopOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_workspace = std::make_unique<TempWorkspace>();
        m_shop = m_workspace->addShop(QStringLiteral("Teststube"));
        QString error;
        QVERIFY2(m_tree.LoadTree(m_shop.treeFile(), &error), qPrintable(error));
        // Resetting to the default text lets tests compare the saved options against DefaultText.
        m_tree.setShopOptions(ShopOptions::FromText(ShopOptions::DefaultText()));
    }
    void cleanup() { m_workspace.reset(); }

    void defaultsShowTheButtonsDisabledAndTheDependentBoxFollows()
    {
        ShopOptionsDialog form(m_tree, QStringLiteral("Shop Einstellungen..."));
        form.show();
        // With the defaults shown, the defaults and OK buttons both start disabled.
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("DefaultsBtn"))->isEnabled());
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->isEnabled());
        auto* categories = form.findChild<QCheckBox*>(QStringLiteral("bSearchKategorie"));
        auto* prior = form.findChild<QCheckBox*>(QStringLiteral("bPriorKategorie"));
        // bPriorKategorie is enabled only while bSearchKategorie is checked.
        QVERIFY(!prior->isEnabled());
        categories->click();
        QVERIFY(prior->isEnabled());
        test::SaveScreenshot(&form, QStringLiteral("shopoptions.png"));
        categories->click();
        QVERIFY(!prior->isEnabled());
        // Disabling the dependent box keeps its check state; it stays checked.
        QVERIFY(prior->isChecked());
    }

    void takingAChangeAnsweredNoClosesAndKeepsTheOptions()
    {
        ShopOptionsDialog form(m_tree, QStringLiteral("Shop Einstellungen..."));
        form.show();
        form.findChild<QCheckBox*>(QStringLiteral("bTreeBranch"))->click();
        ScriptedPrompter prompter;
        // Answered No, the dialog still closes Accepted, while the tree keeps the default options
        // text.
        prompter.answer(Answer::No);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(m_tree.shopOptions().toText(), ShopOptions::DefaultText());
    }

    void aFailedSaveKeepsTheDialogOpenWithTheUsersValues_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("taking the change with Nehmen") << QStringLiteral("OkBtn");
        QTest::newRow("saving with Übernehmen") << QStringLiteral("PostBtn");
    }
    void aFailedSaveKeepsTheDialogOpenWithTheUsersValues()
    {
        QFETCH(QString, button);
        // A tree that was never loaded has nowhere to store the options, so the save fails
        // whichever button is pressed.
        CategoryTree noTree; // nothing to write the options into
        ShopOptionsDialog form(noTree, QStringLiteral("Shop Einstellungen..."));
        form.show();
        auto* branch = form.findChild<QCheckBox*>(QStringLiteral("bTreeBranch"));
        branch->click();
        ScriptedPrompter prompter;
        // The OK row scripts Answer::Yes and the Übernehmen row a plain true, each going to the
        // confirmation its own button raises.
        if (button == QLatin1String("OkBtn"))
            prompter.answer(Answer::Yes);
        else
            prompter.answer(true);
        form.findChild<QPushButton*>(button)->click();
        // After the error the dialog is still open, the user's click is still shown, the form
        // counts as edited and OK stays enabled for another try.
        QVERIFY(form.isVisible());
        QCOMPARE(prompter.records().last().kind, QStringLiteral("error"));
        QVERIFY(prompter.lastText().endsWith(QStringLiteral("Hinweis:\rDaten werden zurückgesetzt.")));
        QVERIFY(branch->isChecked());
        QVERIFY(form.isEdited());
        QVERIFY(form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->isEnabled());
    }

    void theLinkOrderIsWrittenAfterAMove()
    {
        const QSqlDatabase db = OpenShopDatabase(m_shop.dbFolder());
        LinkOrderDialog form(db, QStringLiteral("Linkeinträge sortieren..."));
        form.show();
        auto* list = form.findChild<QListWidget*>(QStringLiteral("MenuList"));
        QVERIFY(list->count() >= 2);
        const QString second = list->item(1)->text();
        auto* discard = form.findChild<QPushButton*>(QStringLiteral("DiscardBtn"));
        // With the first row current, moving up changes nothing, so discard stays disabled.
        form.findChild<QPushButton*>(QStringLiteral("MenuUpBtn"))->click(); // on the first: nothing
        QVERIFY(!discard->isEnabled());
        list->setCurrentRow(1);
        form.findChild<QPushButton*>(QStringLiteral("MenuUpBtn"))->click();
        QCOMPARE(list->item(0)->text(), second);
        // Discard is enabled only after a real move.
        QVERIFY(discard->isEnabled());
        test::SaveScreenshot(&form, QStringLiteral("linkorder.png"));
        ScriptedPrompter prompter;
        prompter.answer(Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // LoadLinkOrder reads from the database, so the first entry of element 0 proves the move
        // was written and not merely shown.
        QCOMPARE(LoadLinkOrder(db)[0].first().text, second);
    }

private:
    std::unique_ptr<TempWorkspace> m_workspace;
    ShopLocation m_shop;
    CategoryTree m_tree;
};

QTEST_MAIN(TestShopOptionsDialog)
#include "tst_shopoptionsdialog.moc"
