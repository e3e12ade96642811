/*
 * Tests the design selector dialog and the change-design command against a temporary workspace
 * holding one shop. init builds a fresh workspace and session before every test, sets the shop's
 * stored design to "!Standard" and loads it. cleanup then drops both. The tests expect three
 * designs listed, "!Standard" first and "Klar" second, with row 2 named "Nordwind". A
 * ScriptedPrompter supplies scripted yes/no answers to the prompts and records the text last
 * shown, which the tests compare word for word.
 */
#include "core/files.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "ui/design/designcommands.h"
#include "ui/design/designselectordialog.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

class TestDesignSelector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsSortedDesignsAndProtectsStandard();
    void deletingADesignAsksFirst();
    void changingTheDesignKeepsShopGlobals();

private:
    // Looks the widget up by object name, so renaming it in the dialog makes findChild return null
    // and the test crash on use.
    static QListWidget* list(QWidget* form)
    {
        return form->findChild<QListWidget*>(QStringLiteral("DesignListBox"));
    }
    static QToolButton* deleteButton(QWidget* form)
    {
        return form->findChild<QToolButton*>(QStringLiteral("DeleteBtn"));
    }

    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
};

void TestDesignSelector::init()
{
    m_workspace = std::make_unique<TempWorkspace>();
    // Held for the rest of init so prompts raised while the shop is added and its design loaded go
    // to the scripted prompter.
    ScriptedPrompter prompter;
    m_session = std::make_unique<ShopSession>(m_workspace->addShop(QStringLiteral("Laden")));
    QVERIFY(m_session->hasShop());
    // A new shop starts in "Klar"; these tests change designs starting from the protected standard.
    RunStatement(m_session->database(), QStringLiteral("update shop set design=?"),
                 {QStringLiteral("!Standard")});
    // Loading must succeed and report the name just written, so every test starts from "!Standard"
    // rather than the new shop's "Klar".
    QVERIFY(LoadDesign(*m_session));
    QCOMPARE(m_session->designName(), QStringLiteral("!Standard"));
}

void TestDesignSelector::cleanup()
{
    // The session is released first because it was opened on a shop inside the workspace folder.
    m_session.reset();
    m_workspace.reset();
}

void TestDesignSelector::listsSortedDesignsAndProtectsStandard()
{
    DesignSelectorDialog form(QStringLiteral("Design wechseln"), m_session->designName());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Design wechseln"));
    // Three designs are listed; this test names only rows 0 and 1, and the deletion test relies on
    // row 2 being "Nordwind".
    QCOMPARE(list(&form)->count(), 3);
    QCOMPARE(list(&form)->item(0)->text(), QStringLiteral("!Standard"));
    QCOMPARE(list(&form)->item(1)->text(), QStringLiteral("Klar"));
    QCOMPARE(form.selectedDesign(), QStringLiteral("!Standard"));
    // The protected "!Standard" cannot be deleted; selecting any other row enables the button.
    QVERIFY(!deleteButton(&form)->isEnabled());
    list(&form)->setCurrentRow(1);
    QVERIFY(deleteButton(&form)->isEnabled());
    list(&form)->clearSelection();
    // With no row selected there is nothing to accept, so OK is disabled.
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->isEnabled());
}

void TestDesignSelector::deletingADesignAsksFirst()
{
    ScriptedPrompter prompter;
    // The first delete is declined and must leave all three rows; the second is confirmed and
    // removes both the row and the design folder.
    prompter.answer(false).answer(true);
    DesignSelectorDialog form(QStringLiteral("Design wechseln"), m_session->designName());
    form.show();
    list(&form)->setCurrentRow(2);
    deleteButton(&form)->click();
    QCOMPARE(prompter.lastText(),
             QStringLiteral("Design 'Nordwind' soll UNWIDERRUFLICH gelöscht werden!\r\rSind Sie sicher?"));
    QCOMPARE(list(&form)->count(), 3);
    deleteButton(&form)->click();
    QCOMPARE(list(&form)->count(), 2);
    QVERIFY(!QFileInfo::exists(DesignsFolder() + QStringLiteral("/Nordwind")));
    // After the deletion the selection falls back to "!Standard".
    QCOMPARE(form.selectedDesign(), QStringLiteral("!Standard"));
}

void TestDesignSelector::changingTheDesignKeepsShopGlobals()
{
    ScriptedPrompter prompter;
    // The raw text is read before any change so the end of the test can compare the file exactly.
    const QString globals = ReadTextFile(m_workspace->path() + QStringLiteral("/shops/1/globals.dat"));
    QVERIFY(globals.contains(QStringLiteral("ShopTitel=Teehaus Lindenblatt")));
    const QString standardBody = m_session->values().get(QStringLiteral("FontBeschreibung"));

    // Arms a handler that picks a row and clicks OK once the command's modal dialog opens, so it
    // must be called before each ChangeDesignCommand.
    const auto choose = [](int row) {
        test::WhenModal([row](QWidget* form) {
            list(form)->setCurrentRow(row);
            form->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
    };
    choose(2);
    QVERIFY(ChangeDesignCommand(*m_session, nullptr));
    QCOMPARE(m_session->designName(), QStringLiteral("Nordwind"));
    QCOMPARE(prompter.lastText(), QStringLiteral("Erfolgreich nach Design 'Nordwind' gewechselt."));
    // Design values such as the description font follow the chosen design, while ShopTitel, a shop
    // global, keeps its value.
    QVERIFY(m_session->values().get(QStringLiteral("FontBeschreibung")) != standardBody);
    QCOMPARE(m_session->values().get(QStringLiteral("ShopTitel")), QStringLiteral("Teehaus Lindenblatt"));

    choose(0);
    QVERIFY(ChangeDesignCommand(*m_session, nullptr));
    QCOMPARE(m_session->designName(), QStringLiteral("!Standard"));
    QCOMPARE(m_session->values().get(QStringLiteral("FontBeschreibung")), standardBody);
    // Switching away and back must leave globals.dat unchanged, character for character.
    QCOMPARE(ReadTextFile(m_workspace->path() + QStringLiteral("/shops/1/globals.dat")), globals);

    // Choosing the design in use changes nothing.
    choose(0);
    QVERIFY(!ChangeDesignCommand(*m_session, nullptr));
}

QTEST_MAIN(TestDesignSelector)
#include "tst_designselector.moc"
