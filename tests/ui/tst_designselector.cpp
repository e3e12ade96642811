#include "core/files.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "ui/design/designcommands.h"
#include "ui/design/tdesignselectorform.h"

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
    static QListWidget* list(QWidget* form) { return form->findChild<QListWidget*>(QStringLiteral("DesignListBox")); }
    static QToolButton* deleteButton(QWidget* form)
    {
        return form->findChild<QToolButton*>(QStringLiteral("DeleteBtn"));
    }

    std::unique_ptr<TempWorkspace> m_workspace;
};

void TestDesignSelector::init()
{
    InstallDatabaseHooks();
    m_workspace = std::make_unique<TempWorkspace>();
    ScriptedPrompter prompter;
    QVERIFY(!m_workspace->addShop(QStringLiteral("Laden")).isEmpty());
    QVERIFY(LoadDesign());
    QCOMPARE(CurrentDesignName(), QStringLiteral("!Standard"));
}

void TestDesignSelector::cleanup()
{
    m_workspace.reset();
}

void TestDesignSelector::listsSortedDesignsAndProtectsStandard()
{
    TDesignSelectorForm form(QStringLiteral("Design wechseln"));
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Design wechseln"));
    QCOMPARE(list(&form)->count(), 2);
    QCOMPARE(list(&form)->item(0)->text(), QStringLiteral("!Standard"));
    QCOMPARE(form.selectedDesign(), QStringLiteral("!Standard"));
    QVERIFY(!deleteButton(&form)->isEnabled());
    list(&form)->setCurrentRow(1);
    QVERIFY(deleteButton(&form)->isEnabled());
    list(&form)->clearSelection();
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->isEnabled());
}

void TestDesignSelector::deletingADesignAsksFirst()
{
    ScriptedPrompter prompter;
    prompter.answer(false).answer(true);
    TDesignSelectorForm form(QStringLiteral("Design wechseln"));
    form.show();
    list(&form)->setCurrentRow(1);
    deleteButton(&form)->click();
    QCOMPARE(prompter.lastText(), QStringLiteral("Design 'Nordwind' soll UNWIDERRUFLICH gelöscht werden!\r\rSind Sie sicher?"));
    QCOMPARE(list(&form)->count(), 2);
    deleteButton(&form)->click();
    QCOMPARE(list(&form)->count(), 1);
    QVERIFY(!QFileInfo::exists(DesignsFolder() + QStringLiteral("/Nordwind")));
    QCOMPARE(form.selectedDesign(), QStringLiteral("!Standard"));
}

void TestDesignSelector::changingTheDesignKeepsShopGlobals()
{
    ScriptedPrompter prompter;
    const QString globals = ReadTextFile(m_workspace->path() + QStringLiteral("/shops/1/globals.dat"));
    QVERIFY(globals.contains(QStringLiteral("ShopTitel=Teehaus Lindenblatt")));
    const QString standardBody = GetDesignValue(QStringLiteral("FontBeschreibung"));

    const auto choose = [](int row) {
        QTimer::singleShot(0, qApp, [row] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QWidget* form = QApplication::activeModalWidget();
            list(form)->setCurrentRow(row);
            form->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
    };
    choose(1);
    QVERIFY(ChangeDesignCommand(nullptr));
    QCOMPARE(CurrentDesignName(), QStringLiteral("Nordwind"));
    QCOMPARE(prompter.lastText(), QStringLiteral("Erfolgreich nach Design 'Nordwind' gewechselt."));
    QVERIFY(GetDesignValue(QStringLiteral("FontBeschreibung")) != standardBody);
    QCOMPARE(GetDesignValue(QStringLiteral("ShopTitel")), QStringLiteral("Teehaus Lindenblatt"));

    choose(0);
    QVERIFY(ChangeDesignCommand(nullptr));
    QCOMPARE(CurrentDesignName(), QStringLiteral("!Standard"));
    QCOMPARE(GetDesignValue(QStringLiteral("FontBeschreibung")), standardBody);
    QCOMPARE(ReadTextFile(m_workspace->path() + QStringLiteral("/shops/1/globals.dat")), globals);

    // Choosing the design in use changes nothing.
    choose(0);
    QVERIFY(!ChangeDesignCommand(nullptr));
}

QTEST_MAIN(TestDesignSelector)
#include "tst_designselector.moc"
