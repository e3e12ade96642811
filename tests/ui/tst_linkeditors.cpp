/*
 * Opens the link editor, the category editor and the presentation dialog on a copy of a shop. It
 * checks how they load, ask before saving, write the shop database or the category nodes, and
 * refuse input. Each test function and data row gets a fresh workspace with the shop "Teststube",
 * whose design and category tree are loaded in init; cleanup drops the session before the
 * workspace. Save questions go to a ScriptedPrompter whose answers are queued before the click
 * that asks. Results are read back through LoadFirstLinkRow, LoadLinkRows or QueryValue, and the
 * field and button helpers find widgets by object name.
 */
#include "commands/linkpageeditor.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "ui/design/colorbutton.h"
#include "ui/editors/categoryeditordialog.h"
#include "ui/editors/entrypresentationdialog.h"
#include "ui/editors/linkeditordialog.h"
#include "ui/editors/linkpositionwindow.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/settingskeys.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

/// Opens one of the editors on the shop, not yet shown.
using EditorFactory = std::function<std::unique_ptr<QDialog>(ShopSession&)>;

// Lets Answer and EditorFactory serve as data columns fetched with QFETCH.
Q_DECLARE_METATYPE(velmora::Answer)
Q_DECLARE_METATYPE(EditorFactory)

class TestLinkEditors : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_workspace = std::make_unique<TempWorkspace>();
        m_session = std::make_unique<ShopSession>(m_workspace->addShop(QStringLiteral("Teststube")));
        // Design and tree must load before any editor opens. A failure here fails the test
        // function before an editor meets missing data.
        QVERIFY(LoadDesign(*m_session));
        QVERIFY(m_session->tree().LoadTree(m_session->shop().treeFile(), nullptr));
    }
    void cleanup()
    {
        // Released in reverse order of creation, because the session was made from a shop of the
        // workspace.
        m_session.reset();
        m_workspace.reset();
    }

    void eachTabLoadsAndSavesItsRow_data()
    {
        // The kind is both the dialog's start tab and, as compared below, the tab index, so the
        // tab order follows the LinkKind values.
        QTest::addColumn<int>("kennung");
        QTest::newRow("service") << int(LinkKind::Service);
        QTest::newRow("contact") << int(LinkKind::Kontakt);
        QTest::newRow("cart") << int(LinkKind::Warenkorb);
        QTest::newRow("imprint") << int(LinkKind::Impressum);
        QTest::newRow("homepage") << int(LinkKind::Homepage);
        QTest::newRow("sitemap") << int(LinkKind::Sitemap);
        QTest::newRow("own links") << int(LinkKind::Eigene);
    }
    void eachTabLoadsAndSavesItsRow()
    {
        QFETCH(int, kennung);
        ScriptedPrompter prompter;
        // Read before the dialog opens, so the expected row can be built from it.
        const LinkRow before = LoadFirstLinkRow(db(), kennung);
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), kennung);
        form.show();
        QCOMPARE(form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->currentIndex(), kennung);
        QCOMPARE(field("DBLinktext", form)->text(), before.linktext);
        // Shown and confirmed unchanged, the row is not even asked about.
        QCOMPARE(form.shownRow(), before);

        field("DBLinktext", form)->setText(QStringLiteral("Geändert"));
        // The cart is tested without a subtitle change, so its expected row differs from the
        // stored one only in the link text.
        if (kennung != LinkKind::Warenkorb)
            field("DBUntertitel", form)->setText(QStringLiteral("Neuer Untertitel"));
        // Queued before OK, which asks whether to take the changes.
        prompter.answer(Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        LinkRow expected = before;
        expected.linktext = QStringLiteral("Geändert");
        if (kennung != LinkKind::Warenkorb)
            expected.untertitel = QStringLiteral("Neuer Untertitel");
        // Whole rows are compared, so a change to any column beyond the typed ones fails the test.
        QCOMPARE(LoadFirstLinkRow(db(), kennung), expected);
    }

    void switchingTabsAsksAndCancelStays()
    {
        ScriptedPrompter prompter;
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Service);
        form.show();
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        field("DBLinktext", form)->setText(QStringLiteral("Hilfe"));
        // Cancel on the tab question keeps the Service tab and the typed text.
        prompter.answer(Answer::Cancel);
        tabs->setCurrentIndex(LinkKind::Sitemap);
        QCOMPARE(tabs->currentIndex(), int(LinkKind::Service));
        QCOMPARE(field("DBLinktext", form)->text(), QStringLiteral("Hilfe"));
        // Cancel on OK's question keeps the dialog open.
        prompter.answer(Answer::Cancel);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QVERIFY(form.isVisible());
        // No drops the change and lets the tab switch, so the stored Service row keeps its link
        // text "Service".
        prompter.answer(Answer::No);
        tabs->setCurrentIndex(LinkKind::Sitemap);
        QCOMPARE(form.currentKind(), int(LinkKind::Sitemap));
        QCOMPARE(LoadFirstLinkRow(db(), LinkKind::Service).linktext, QStringLiteral("Service"));
    }

    void theContactResultPagesFollowTheContactPage()
    {
        ScriptedPrompter prompter;
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Kontakt);
        form.show();
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("KontaktPages"));
        // Page 1 holds the success row and page 2 the failure row, each with its own description
        // field; page 0 is the contact row itself.
        pages->setCurrentIndex(1);
        QCOMPARE(field("DBBezeichnung", form)->text(), QStringLiteral("Vielen Dank!"));
        field("DBBezeichnung", form)->setText(QStringLiteral("Danke sehr!"));
        pages->setCurrentIndex(2);
        field("DBBezeichnung", form)->setText(QStringLiteral("Das ging schief."));
        pages->setCurrentIndex(0);
        QCOMPARE(field("DBBezeichnung", form)->text(), QStringLiteral("Kontakt"));
        // One Yes on OK saves all three rows together.
        prompter.answer(Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(LoadFirstLinkRow(db(), LinkKind::KontaktErfolg).bezeichnung, QStringLiteral("Danke sehr!"));
        QCOMPARE(LoadFirstLinkRow(db(), LinkKind::KontaktFehler).bezeichnung,
                 QStringLiteral("Das ging schief."));
        QCOMPARE(LoadFirstLinkRow(db(), LinkKind::Kontakt).bezeichnung, QStringLiteral("Kontakt"));
    }

    void aRefusedAddressKeepsTheDialogOnIt()
    {
        ScriptedPrompter prompter;
        const QString before = LoadFirstLinkRow(db(), LinkKind::Eigene).link;
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Eigene);
        form.show();
        field("DBLink", form)->setText(QStringLiteral("javascript:alert(1)"));
        prompter.answer(Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QVERIFY(form.isVisible());
        QVERIFY(prompter.lastText().startsWith(
            QStringLiteral("Die Adresse \"javascript:alert(1)\" ist nicht erlaubt")));
        // The dialog switches to the sub page that holds the link field, index 1, so the refused
        // value is in view.
        QCOMPARE(form.findChild<QTabWidget*>(QStringLiteral("SubPages"))->currentIndex(), 1);
        QCOMPARE(field("DBLink", form)->text(),
                 QStringLiteral("javascript:alert(1)")); // nothing typed is lost
        // The refused address never reaches the database.
        QCOMPARE(LoadFirstLinkRow(db(), LinkKind::Eigene).link, before);
    }

    void cancelOnTheContactTabDropsTheResultPagesToo()
    {
        ScriptedPrompter prompter;
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Kontakt);
        form.show();
        form.findChild<QTabWidget*>(QStringLiteral("KontaktPages"))->setCurrentIndex(2);
        field("DBBezeichnung", form)->setText(QStringLiteral("verworfen"));
        // CancelRowBtn reverts the failure page to its stored "Fehler".
        button("CancelRowBtn", form)->click();
        QCOMPARE(field("DBBezeichnung", form)->text(), QStringLiteral("Fehler"));
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // After the revert nothing is left to save, so OK asks nothing.
        QVERIFY(prompter.records().isEmpty());
        QCOMPARE(LoadFirstLinkRow(db(), LinkKind::KontaktFehler).bezeichnung, QStringLiteral("Fehler"));
    }

    void ownLinksAreAddedMovedAndDeleted()
    {
        ScriptedPrompter prompter;
        // Own links hold several rows, so the count before insertion is the baseline.
        const int before = LoadLinkRows(db(), LinkKind::Eigene).size();
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Eigene);
        form.show();
        button("InsertBtn", form)->click();
        field("DBLinktext", form)->setText(QStringLiteral("Rezepte"));
        // The position window's menu button puts the new link into the menu before it is saved.
        form.positionWindow()->findChild<QToolButton*>(QStringLiteral("MenuBtn"))->click();
        prompter.answer(Answer::Yes);
        // PostBtn saves the row once the Yes is given, and the new row gets an id above 0.
        button("PostBtn", form)->click();
        QList<LinkRow> rows = LoadLinkRows(db(), LinkKind::Eigene);
        QCOMPARE(rows.size(), before + 1);
        const LinkRow added = form.shownRow();
        QVERIFY(added.id > 0);
        QCOMPARE(added.posi, int(LinkPosition::Menu));
        // LinkPosition::Menu is stored as posi 1.
        QCOMPARE(QueryValue(db(), QStringLiteral("select posi from link where id=?"), {added.id}).toInt(), 1);

        // Moved below the tree through the position window, then deleted.
        form.positionWindow()->findChild<QToolButton*>(QStringLiteral("BelowTreeBtn"))->click();
        // The move is saved like any edit, and posi becomes 4.
        prompter.answer(Answer::Yes);
        button("PostBtn", form)->click();
        QCOMPARE(QueryValue(db(), QStringLiteral("select posi from link where id=?"), {added.id}).toInt(), 4);
        // Delete asks with the link's text and goes on after the true answer; the count returns to
        // the baseline.
        prompter.answer(true);
        button("DeleteBtn", form)->click();
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Link 'Rezepte' soll gelöscht werden!\r\rWirklich fortfahren?"));
        QCOMPARE(LoadLinkRows(db(), LinkKind::Eigene).size(), before);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void ownLinksAreReadAnewAndEditedAfterTheSaveQuestion()
    {
        ScriptedPrompter prompter;
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Eigene);
        form.show();
        // Own links show the edit and refresh buttons, which the single-row tabs hide.
        QVERIFY(button("EditBtn", form)->isVisible());
        QVERIFY(button("RefreshBtn", form)->isVisible());
        // NextBtn moves to a second row, whose id the later checks follow.
        button("NextBtn", form)->click();
        const int shownId = form.shownRow().id;
        // another program (the command line, a second window) changed the row meanwhile
        RunStatement(db(), QStringLiteral("update link set Linktext=? where id=?"),
                     {QStringLiteral("Rezepte"), shownId});
        // With nothing unsaved, Refresh reloads the same row without asking and shows the changed
        // text.
        button("RefreshBtn", form)->click();
        QCOMPARE(form.shownRow().id, shownId);
        QCOMPARE(field("DBLinktext", form)->text(), QStringLiteral("Rezepte"));
        QVERIFY(prompter.records().isEmpty());
        test::SaveScreenshot(&form, QStringLiteral("linkeditor-own.png"));

        // an unsaved change is asked about first, and Cancel keeps it on screen
        field("DBLinktext", form)->setText(QStringLiteral("Rezepte und Tipps"));
        // Cancel on the question keeps the typed text on screen, and nothing is reloaded.
        prompter.answer(Answer::Cancel);
        button("RefreshBtn", form)->click();
        QCOMPARE(prompter.lastText(), QStringLiteral("Aktuelle Änderungen übernehmen?"));
        QCOMPARE(field("DBLinktext", form)->text(), QStringLiteral("Rezepte und Tipps"));

        // "Link bearbeiten" saves on Yes and hands the link text to the keyboard
        prompter.answer(Answer::Yes);
        button("EditBtn", form)->click();
        // The row is written before editing starts, with the text kept from the cancelled refresh.
        QCOMPARE(
            QueryValue(db(), QStringLiteral("select Linktext from link where id=?"), {shownId}).toString(),
            QStringLiteral("Rezepte und Tipps"));
        // Focus plus a full selection in the link text field let typing replace it at once.
        QCOMPARE(form.focusWidget(), field("DBLinktext", form));
        QCOMPARE(field("DBLinktext", form)->selectedText(), QStringLiteral("Rezepte und Tipps"));
    }

    void singleRowTabsHaveNoRowNavigation()
    {
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Service);
        form.show();
        // Service has a single row, so the row buttons are hidden while CancelRowBtn stays to
        // revert typing.
        for (const char* name : {"EditBtn", "RefreshBtn", "InsertBtn"})
            QVERIFY2(!button(name, form)->isVisible(), name);
        QVERIFY(button("CancelRowBtn", form)->isVisible());
    }

    void theImprintFitsTheScreenAndThePositionWindowOpensWhenAskedFor()
    {
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Impressum);
        form.show();
        // Waiting until the window is exposed makes its final size known before the height check.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY2(form.height() <= form.screen()->availableGeometry().height(),
                 qPrintable(QString::number(form.height())));
        // The position window stays hidden until PositionBtn asks for it.
        QVERIFY(!form.positionWindow()->isVisible());
        form.findChild<QPushButton*>(QStringLiteral("PositionBtn"))->click();
        QVERIFY(form.positionWindow()->isVisible());
    }

    void theImprintTab()
    {
        ScriptedPrompter prompter;
        LinkEditorDialog form(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Impressum);
        // A fixed size gives a repeatable screenshot.
        form.resize(760, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(field("DBFirmenname", form)->text(), QStringLiteral("Teehaus Lindenblatt GmbH"));
        test::SaveScreenshot(&form, QStringLiteral("linkeditor-imprint.png"));
        field("DBEMail_Impressum", form)->clear();
        form.findChild<QPlainTextEdit*>(QStringLiteral("DBBeschreibung"))
            ->setPlainText(QStringLiteral("HRB 1"));
        prompter.answer(Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // A missing e-mail raises a message but does not block saving. The dialog is accepted, and
        // the empty address is stored with the new description.
        QVERIFY(prompter.lastText().endsWith(QStringLiteral("enthalten muss: E-Mail.")));
        const LinkRow stored = LoadFirstLinkRow(db(), LinkKind::Impressum);
        QCOMPARE(stored.email, QString());
        QCOMPARE(stored.beschreibung, QStringLiteral("HRB 1"));
    }

    void theCategoryEditorWritesItsColumnsOnlyWhenConfirmed_data()
    {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes writes the node") << Answer::Yes << true;
        QTest::newRow("no leaves the node as it was") << Answer::No << false;
    }
    void theCategoryEditorWritesItsColumnsOnlyWhenConfirmed()
    {
        QFETCH(Answer, reply);
        QFETCH(bool, written);
        ScriptedPrompter prompter;
        // Found by its text in the loaded tree. The text and columns are copied to compare against
        // after OK.
        CategoryNode* node = m_session->tree().findByText(QStringLiteral("Grüner Tee"));
        const QString text = node->text;
        const QStringList columns = node->columns;
        CategoryEditorDialog form(*m_session, node, true);
        form.resize(720, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Kategorie bearbeiten [Grüner Tee]"));
        if (written)
            test::SaveScreenshot(&form, QStringLiteral("categoryeditor.png"));
        field("DBLinktext", form)->setText(QStringLiteral("Grüntee"));
        field("DBUntertitel", form)->setText(QStringLiteral("Sencha und Matcha"));
        prompter.answer(reply);
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(prompter.lastText(), QStringLiteral("Aktuelle Änderungen übernehmen?"));
        // Yes accepts the dialog and writes the node; No rejects it and leaves the node untouched.
        QCOMPARE(form.result(), written ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(node->text, written ? QStringLiteral("Grüntee") : text);
        QStringList expected = columns;
        // Only the link text and the Subtitle column change; every other column must stay as
        // copied.
        if (written)
            expected[NodeColumn::Subtitle] = QStringLiteral("Sencha und Matcha");
        QCOMPARE(node->columns, expected);
    }

    void theCategoryEditorClosesUnchangedWithoutAQuestion()
    {
        ScriptedPrompter prompter;
        CategoryNode* node = m_session->tree().findByText(QStringLiteral("Kaffee"));
        const QStringList columns = node->columns;
        CategoryEditorDialog form(*m_session, node, false);
        form.show();
        // Unchanged, OK accepts without a question and leaves the columns as they were.
        form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(prompter.records().isEmpty());
        QCOMPARE(node->columns, columns);
    }

    void eachEditorHasTheFloatingPreviewAndKeepsItsPlace_data()
    {
        // Each row opens one editor through a factory and names the settings key under which that
        // editor keeps its placement.
        QTest::addColumn<EditorFactory>("open");
        QTest::addColumn<QString>("placementKey");
        QTest::newRow("the link editor on an own link")
            << EditorFactory([](ShopSession& session) -> std::unique_ptr<QDialog> {
                   return std::make_unique<LinkEditorDialog>(session, QStringLiteral("Links bearbeiten"),
                                                             LinkKind::Eigene);
               })
            << QString(settingskeys::LinkEditorPlacement);
        QTest::newRow("the category editor")
            << EditorFactory([](ShopSession& session) -> std::unique_ptr<QDialog> {
                   return std::make_unique<CategoryEditorDialog>(
                       session, session.tree().findByText(QStringLiteral("Kaffee")), true);
               })
            << QString(settingskeys::CategoryEditorPlacement);
    }
    void eachEditorHasTheFloatingPreviewAndKeepsItsPlace()
    {
        QFETCH(EditorFactory, open);
        QFETCH(QString, placementKey);
        // A 40 by 30 picture in the shop's image folder gives the preview a real file to show.
        const QString picture = m_session->shop().imagesFolder() + QStringLiteral("/vorschau.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(QDir().mkpath(m_session->shop().imagesFolder()));
        QVERIFY(image.save(picture));
        // Offset from the top left of the available area, so the place lies on screen.
        const QPoint place = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(30, 40);
        {
            // The editor lives only in this block. Its placement must be in the settings once it
            // has been cancelled and destroyed.
            const std::unique_ptr<QDialog> form = open(*m_session);
            const auto preview = [&form] { return form->findChild<PicturePreviewWindow*>(); };
            // the in-dialog picture gave way to the floating window
            QVERIFY(!form->findChild<QLabel*>(QStringLiteral("PicturePreview")));
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->move(place);
            auto* external = form->findChild<QCheckBox*>(QStringLiteral("DBExtern"));
            // The preview is expected only while the box is unchecked, so it is cleared first.
            external->setChecked(false);

            field("DBAbbildung", *form)->setText(picture);
            // QTRY because the preview appears only after the field change has been handled.
            QTRY_VERIFY(preview() && preview()->isVisible());
            QCOMPARE(QFileInfo(preview()->file()).fileName(), QStringLiteral("vorschau.png"));
            // A file name that does not exist removes the preview; the real path brings it back.
            field("DBAbbildung", *form)->setText(QStringLiteral("verschwunden.png"));
            QTRY_VERIFY(!preview());
            field("DBAbbildung", *form)->setText(picture);
            QTRY_VERIFY(preview());
            // Checking the external box removes the preview, and unchecking it restores it.
            external->setChecked(true);
            QTRY_VERIFY(!preview());
            external->setChecked(false);
            QTRY_VERIFY(preview());

            form->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
            // Cancel closes the preview at once, without waiting.
            QVERIFY(!preview());
        }
        // The top left of the stored rectangle must be where the dialog was moved.
        QCOMPARE(QSettings(SettingsFileName(), QSettings::IniFormat).value(placementKey).toRect().topLeft(),
                 place);
        const std::unique_ptr<QDialog> again = open(*m_session);
        // A new editor opens at the stored place.
        QCOMPARE(again->pos(), place);
    }

    void thePresentationDialog()
    {
        ScriptedPrompter prompter;
        QString format, picture;
        // OK without a change hands nothing back.
        test::WhenModal(
            [](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click(); });
        // OK without a change returns false and leaves format and picture untouched.
        QVERIFY(!EditPresentation(nullptr, *m_session, QStringLiteral("Darstellung bearbeiten [Kaffee]"),
                                  QStringLiteral("tcss17"), format, picture));
        // Only a colour chosen: the whole record with the class name.
        test::WhenModal([](QWidget* dialog) {
            dialog->findChild<ColorButton*>(QStringLiteral("FontColorBtn"))
                ->setColor(RgbColor(0x12, 0x34, 0x56));
            dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        QVERIFY(EditPresentation(nullptr, *m_session, QStringLiteral("Darstellung bearbeiten [Kaffee]"),
                                 QStringLiteral("tcss17"), format, picture));
        // The colour 0x12, 0x34, 0x56 comes back as 123456 after the class name "tcss17" and five
        // zero fields, all separated by carriage returns.
        QCOMPARE(format, QStringLiteral("tcss17\r0\r0\r0\r0\r0\r123456"));
        // Everything taken back stores no record at all.
        test::WhenModal([](QWidget* dialog) {
            dialog->findChild<ColorButton*>(QStringLiteral("FontColorBtn"))->setColor(ColorNone);
            dialog->findChild<QLineEdit*>(QStringLiteral("LinkimageEdit"))
                ->setText(QStringLiteral("pfeil.gif"));
            dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        QVERIFY(EditPresentation(nullptr, *m_session, QStringLiteral("Darstellung bearbeiten [Kaffee]"),
                                 QStringLiteral("tcss17"), format, picture));
        // With the colour removed again the format record is empty. The call still returns true
        // because the picture changed to "pfeil.gif".
        QCOMPARE(format, QString());
        QCOMPARE(picture, QStringLiteral("pfeil.gif"));
    }

private:
    // The session's connection, through which the tests read rows back.
    QSqlDatabase db() const { return m_session->database(); }
    static QLineEdit* field(const char* name, const QWidget& form)
    {
        auto* edit = form.findChild<QLineEdit*>(QLatin1String(name));
        // Q_ASSERT acts only in debug builds, where a wrong name stops at once instead of failing
        // later on null.
        Q_ASSERT(edit);
        return edit;
    }
    static QToolButton* button(const char* name, const QWidget& form)
    {
        auto* b = form.findChild<QToolButton*>(QLatin1String(name));
        Q_ASSERT(b);
        return b;
    }

    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
};

QTEST_MAIN(TestLinkEditors)
#include "tst_linkeditors.moc"
