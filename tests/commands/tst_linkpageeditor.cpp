/*
 * Tests editing link pages and categories against a fresh temporary shop for each test. It covers
 * loading and saving link rows of each kind, the contact page with its two result pages, adding,
 * moving and deleting own links, and refused rows with their message and field. It also covers
 * picture and imprint warnings, the question on leaving a changed row, presentation records, the
 * category editor's columns and refusals, and a generation run. The Shop fixture builds a
 * workspace, a session and the loaded tree; dump renders the whole link table so a refused save
 * can be shown to change nothing. ScriptedPrompter supplies queued answers and records each
 * message for the checks.
 */
#include "commands/categoryeditor.h"
#include "commands/linkpageeditor.h"

#include "core/colors.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

// A fresh shop named "Teststube" in its own temporary workspace, with its category tree already
// loaded.
struct Shop
{
    Shop()
    {
        session = std::make_unique<ShopSession>(workspace.addShop(QStringLiteral("Teststube")));
        // No error pointer is passed and the result is not checked; later tests rely on the tree
        // being loaded.
        session->tree().LoadTree(session->shop().treeFile(), nullptr);
    }
    QSqlDatabase db() const { return session->database(); }
    QVariant value(const QString& sql) const { return QueryValue(db(), sql); }
    /// Every row of the link table as text, to show that a refused save changed nothing.
    QString dump() const
    {
        // Ordering by id makes two dumps comparable line by line. Each line is the row's fields
        // joined by '|'.
        QSqlQuery q = RunStatement(db(), QStringLiteral("select * from link order by id"));
        QStringList lines;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            lines << fields.join(u'|');
        }
        return lines.join(u'\n');
    }
    CategoryNode* category(const QString& text) const { return session->tree().findByText(text); }

    // Members are destroyed in reverse order, so the session goes before the workspace it was
    // built from.
    TempWorkspace workspace;
    std::unique_ptr<ShopSession> session;
};

using RowChange = std::function<void(LinkRow&)>;
/// Saves "weg.jpg" as the picture of a page and gives back what is stored then.
using PictureSave = std::function<QString(Shop&)>;

/// Texts of every page the run wrote.
QString ExportText(const QString& folder)
{
    // Walks the folder recursively and joins all .html and .js files. A file that cannot be opened
    // is skipped. The joined order follows the iterator, which is why callers only test with
    // contains.
    QString all;
    QDirIterator it(folder, {QStringLiteral("*.html"), QStringLiteral("*.js")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

} // namespace

// Registering these types lets std::function values and Answer be used as QTest columns and
// fetched with QFETCH.
Q_DECLARE_METATYPE(RowChange)
Q_DECLARE_METATYPE(PictureSave)
Q_DECLARE_METATYPE(velmora::Answer)

class TestLinkPages : public QObject
{
    Q_OBJECT

private slots:
    void eachPageKindLoadsAndSavesItsRow_data()
    {
        QTest::addColumn<int>("kennung");
        QTest::newRow("the service page") << int(LinkKind::Service);
        QTest::newRow("the cart entry") << int(LinkKind::Warenkorb);
        QTest::newRow("the imprint") << int(LinkKind::Impressum);
        QTest::newRow("the homepage") << int(LinkKind::Homepage);
        QTest::newRow("the sitemap") << int(LinkKind::Sitemap);
    }
    // Changes every edited field, toggling rahmen so it differs whatever was stored. The whole row
    // must then reload equal, and every row of other kinds must stay byte for byte the same.
    void eachPageKindLoadsAndSavesItsRow()
    {
        QFETCH(int, kennung);
        Shop shop;
        ScriptedPrompter prompter;
        // Keeps the dump lines whose second field is not the kind under test, that is, the rows
        // the save must not touch.
        const QString othersBefore =
            shop.dump()
                .split(u'\n')
                .filter(QRegularExpression(QStringLiteral("^\\d+\\|(?!%1\\|)").arg(kennung)))
                .join(u'\n');
        LinkRow row = LoadFirstLinkRow(shop.db(), kennung);
        QVERIFY(row.id > 0);
        QCOMPARE(row.kennung, kennung);
        row.linktext = QStringLiteral("Neu & anders");
        row.bezeichnung = QStringLiteral("Überschrift neu");
        row.beschreibung = QStringLiteral("<b>Zeile 1</b>\nZeile 2");
        row.sichtbar = false;
        row.rahmen = !row.rahmen;
        row.ausrichtung = AlignmentValue(1);
        QVERIFY(SaveLinkRow(*shop.session, row));
        // Comparing the whole row shows that every field survives the round trip, including the
        // markup and line break in beschreibung.
        QCOMPARE(LoadFirstLinkRow(shop.db(), kennung), row);
        const QString othersAfter =
            shop.dump()
                .split(u'\n')
                .filter(QRegularExpression(QStringLiteral("^\\d+\\|(?!%1\\|)").arg(kennung)))
                .join(u'\n');
        QCOMPARE(othersAfter, othersBefore);
    }

    // A homepage save also copies values into the tree's home node: linktext to its text,
    // untertitel to Subtitle, noHinweise to HideFooter as "Y", and metatagId to MetaSource as a
    // number.
    void theHomepageRowAlsoRewritesTheHomeNode()
    {
        Shop shop;
        ScriptedPrompter prompter;
        LinkRow row = LoadFirstLinkRow(shop.db(), LinkKind::Homepage);
        row.linktext = QStringLiteral("Willkommen");
        row.untertitel = QStringLiteral("Unser Laden");
        row.noHinweise = true;
        QVERIFY(SaveLinkRow(*shop.session, row));
        const CategoryNode* home = shop.session->tree().homeNode();
        QCOMPARE(home->text, QStringLiteral("Willkommen"));
        QCOMPARE(home->column(NodeColumn::Subtitle), QStringLiteral("Unser Laden"));
        QCOMPARE(home->column(NodeColumn::HideFooter), QStringLiteral("Y"));
        QCOMPARE(home->column(NodeColumn::MetaSource), QString::number(row.metatagId));
    }

    // The contact page bundles the contact row with a success and a failure row, loaded with kinds
    // 50 and 60 and saved together.
    void theContactResultPagesFollowTheContactPage()
    {
        Shop shop;
        ScriptedPrompter prompter;
        ContactPage page = LoadContactPage(shop.db());
        QCOMPARE(page.success.kennung, 50);
        QCOMPARE(page.failure.kennung, 60);
        page.contact.email = QStringLiteral("post@laden.example");
        page.success.bezeichnung = QStringLiteral("Angekommen!");
        page.failure.beschreibung = QStringLiteral("Leider schiefgegangen.");
        QVERIFY(SaveContactPage(*shop.session, page));
        const ContactPage reloaded = LoadContactPage(shop.db());
        QCOMPARE(reloaded.contact.email, QStringLiteral("post@laden.example"));
        QCOMPARE(reloaded.success.bezeichnung, QStringLiteral("Angekommen!"));
        QCOMPARE(reloaded.failure.beschreibung, QStringLiteral("Leider schiefgegangen."));
        QCOMPARE(reloaded.success.kennung, 50); // the kind and id of a result page never change
        QCOMPARE(reloaded.failure.id, page.failure.id);

        // A contact row that is refused takes its result pages with it: nothing is written.
        const QString before = shop.dump();
        // Only the contact e-mail is invalid, yet the edited success heading must not be written
        // either.
        page.contact.email = QStringLiteral("keine-adresse");
        page.success.bezeichnung = QStringLiteral("verloren");
        QVERIFY(!SaveContactPage(*shop.session, page));
        QCOMPARE(shop.dump(), before);
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Die E-Mail-Adresse \"keine-adresse\" ist keine gültige E-Mail-Adresse!"));
    }

    // An own link is added, moved into the menu, refused a combined place, and deleted only after
    // a confirmed question.
    void ownLinksAreAddedMovedAndDeleted()
    {
        Shop shop;
        ScriptedPrompter prompter;
        const int before = LoadLinkRows(shop.db(), LinkKind::Eigene).size();
        LinkRow link = NewOwnLink();
        link.linktext = QStringLiteral("Rezepte");
        link.bezeichnung = QStringLiteral("Unsere Rezepte");
        QVERIFY(SaveLinkRow(*shop.session, link));
        // The save assigns the new row its id through the row passed in.
        QVERIFY(link.id > 0);
        QList<LinkRow> rows = LoadLinkRows(shop.db(), LinkKind::Eigene);
        QCOMPARE(rows.size(), before + 1);
        const auto stored =
            std::find_if(rows.cbegin(), rows.cend(), [&](const LinkRow& r) { return r.id == link.id; });
        QVERIFY(stored != rows.cend());
        QCOMPARE(*stored, link); // kind 6 and the values as typed
        // Reads one sort column of the new link by its id.
        const auto sortOf = [&](const char* column) {
            return shop
                .value(
                    QStringLiteral("select %1 from link where id=%2").arg(QLatin1String(column)).arg(link.id))
                .toInt();
        };
        // The new link counts among these rows itself, so the maximum equals its value only if it
        // was placed last below.
        const int lastBelow =
            shop.value(QStringLiteral("select max(sort_tree_unten) from link where kennung<10 and "
                                      "posi=4"))
                .toInt();
        QCOMPARE(sortOf("sort_tree_unten"), lastBelow);

        // Moved into the menu it stands last there.
        const int lastMenu =
            shop.value(QStringLiteral("select max(sort_menu) from link where kennung<10 and posi=1")).toInt();
        QVERIFY(MoveLinkRow(shop.db(), link, LinkPosition::Menu));
        QCOMPARE(shop.value(QStringLiteral("select posi from link where id=%1").arg(link.id)).toInt(), 1);
        QCOMPARE(sortOf("sort_menu"), lastMenu + 1);
        QVERIFY(!MoveLinkRow(shop.db(), link, 3)); // never a combination of places

        // The false answer refuses the deletion. The caption, the text with its \r line breaks,
        // and the unchanged count are checked before true deletes the link.
        prompter.answer(false);
        QVERIFY(!DeleteOwnLink(shop.db(), link));
        QCOMPARE(prompter.records().last().caption, QStringLiteral("Link löschen"));
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Link 'Rezepte' soll gelöscht werden!\r\rWirklich fortfahren?"));
        QCOMPARE(LoadLinkRows(shop.db(), LinkKind::Eigene).size(), before + 1);
        prompter.answer(true);
        QVERIFY(DeleteOwnLink(shop.db(), link));
        QCOMPARE(LoadLinkRows(shop.db(), LinkKind::Eigene).size(), before);
    }

    // Each row gives the kind to load, a change that makes the row invalid, the expected message,
    // and the name of the field reported as failed.
    void aRefusedRowKeepsWhatIsStored_data()
    {
        QTest::addColumn<int>("kennung");
        QTest::addColumn<RowChange>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QString linkMessage =
            QStringLiteral("Geben Sie einen Link in Form: http://... bzw. https://... an!");
        // Builds the refusal message with the rejected address quoted inside.
        const auto unsafe = [](const QString& address) {
            return QStringLiteral(
                       "Die Adresse \"%1\" ist nicht erlaubt: ein Link darf nur auf eine Webadresse "
                       "(http://... bzw. https://...) oder eine Seite des Shops zeigen!")
                .arg(address);
        };
        // Sets both the address and the external flag, since the expected check depends on the two
        // together.
        const auto address = [](const QString& value, bool external) {
            return RowChange([=](LinkRow& r) {
                r.link = value;
                r.extern_ = external;
            });
        };
        QTest::newRow("a link text of blanks")
            << 0 << RowChange([](LinkRow& r) { r.linktext = QStringLiteral("  "); })
            << QStringLiteral("Geben Sie einen Linktext an!") << QStringLiteral("Linktext");
        QTest::newRow("an external service page without address")
            << 0 << address(QString(), true) << linkMessage << QStringLiteral("Link");
        QTest::newRow("an external page on ftp") << 5 << address(QStringLiteral("ftp://x.example/a"), true)
                                                 << linkMessage << QStringLiteral("Link");
        QTest::newRow("an own link up out of the export")
            << 6 << address(QStringLiteral("../x.html"), false) << unsafe(QStringLiteral("../x.html"))
            << QStringLiteral("Link");
        QTest::newRow("an own link to a system file")
            << 6 << address(QStringLiteral("/etc/passwd"), false) << unsafe(QStringLiteral("/etc/passwd"))
            << QStringLiteral("Link");
        QTest::newRow("an own link that runs script")
            << 6 << address(QStringLiteral("javascript:alert(1)"), false)
            << unsafe(QStringLiteral("javascript:alert(1)")) << QStringLiteral("Link");
        // The dot segments are percent-encoded, and the row still expects a refusal.
        QTest::newRow("an own link up out behind an encoding")
            << 6 << address(QStringLiteral("a/%2e%2e/%2e%2e/x.html"), false)
            << unsafe(QStringLiteral("a/%2e%2e/%2e%2e/x.html")) << QStringLiteral("Link");
        QTest::newRow("an entry without a place")
            << 6 << RowChange([](LinkRow& r) { r.posi = 0; }) << QStringLiteral("Keine Position gesetzt!")
            << QStringLiteral("posi");
        // The optional <p>, the void <br> and the closed <b> are not reported; only the <div> that
        // is left open is named.
        QTest::newRow("a page text with an unclosed tag")
            << 0 << RowChange([](LinkRow& r) {
                   r.beschreibung = QStringLiteral("<b>Fett<br><p>frei</b> <div>offen");
               })
            << QStringLiteral(
                   "Beschreibung: das HTML-Tag <div> wird nicht geschlossen. Ergänzen Sie </div>, sonst "
                   "gerät die Seite durcheinander!")
            << QStringLiteral("Beschreibung");
        // </i> arrives while <b> is still open, so the message names <b>.
        QTest::newRow("a page text whose tags cross")
            << 6 << RowChange([](LinkRow& r) { r.beschreibung = QStringLiteral("<i><b>kursiv</i>"); })
            << QStringLiteral(
                   "Beschreibung: das HTML-Tag <b> wird nicht geschlossen. Ergänzen Sie </b>, sonst "
                   "gerät die Seite durcheinander!")
            << QStringLiteral("Beschreibung");
        QTest::newRow("an imprint e-mail that is none")
            << 3 << RowChange([](LinkRow& r) { r.email = QStringLiteral("info at laden"); })
            << QStringLiteral("Die E-Mail-Adresse \"info at laden\" ist keine gültige E-Mail-Adresse!")
            << QStringLiteral("EMail");
        QTest::newRow("a contact e-mail that is none")
            << 1 << RowChange([](LinkRow& r) { r.email = QStringLiteral("kontakt@"); })
            << QStringLiteral("Die E-Mail-Adresse \"kontakt@\" ist keine gültige E-Mail-Adresse!")
            << QStringLiteral("EMail");
    }
    // Validation alone must fail with the expected field and message. The prompter is cleared
    // before the save, which must also fail and leave the table as dumped.
    void aRefusedRowKeepsWhatIsStored()
    {
        QFETCH(int, kennung);
        QFETCH(RowChange, change);
        QFETCH(QString, message);
        QFETCH(QString, field);
        Shop shop;
        ScriptedPrompter prompter;
        const QString before = shop.dump();
        LinkRow row = LoadFirstLinkRow(shop.db(), kennung);
        change(row);
        QString failed;
        QVERIFY(!ValidateLinkRow(row, shop.session->designName(), &failed));
        QCOMPARE(failed, field);
        QCOMPARE(prompter.lastText(), message);
        prompter.clear();
        QVERIFY(!SaveLinkRow(*shop.session, row));
        QCOMPARE(shop.dump(), before);
    }

    void anExternalAddressIsFreeWhileTheCheckIsCleared()
    {
        Shop shop;
        ScriptedPrompter prompter;
        LinkRow row = LoadFirstLinkRow(shop.db(), LinkKind::Service);
        // With the external flag cleared, any text is accepted as the link; once it is set, an
        // https address passes.
        row.extern_ = false;
        row.link = QStringLiteral("irgendwas");
        QVERIFY(SaveLinkRow(*shop.session, row));
        row.extern_ = true;
        row.link = QStringLiteral("https://www.example.com/hilfe");
        QVERIFY(SaveLinkRow(*shop.session, row));
        QCOMPARE(LoadFirstLinkRow(shop.db(), LinkKind::Service).link, row.link);
    }

    void closedAndOptionalTagsPass()
    {
        // An empty result means no complaint. The text has optional <p> and <li> closings, void
        // tags, a <b> inside an HTML comment and a stray closing </i>.
        QCOMPARE(UnclosedHtmlMessage(QStringLiteral("<p>Eins<p>Zwei<br><img src=\"a.gif\"><ul><li>x</ul>"
                                                    "<!-- <b> --><a href=\"x.html\">Link</a></i>"),
                                     QStringLiteral("Beschreibung")),
                 QString());
    }

    // Both paths store "weg.jpg", which the shop does not have. A failed save returns an empty
    // string, so the comparison in the test fails.
    void aVanishedPictureIsSavedAndNamed_data()
    {
        QTest::addColumn<PictureSave>("save");
        QTest::newRow("on a link page") << PictureSave([](Shop& shop) {
            LinkRow row = LoadFirstLinkRow(shop.db(), LinkKind::Sitemap);
            row.abbildung = QStringLiteral("weg.jpg");
            if (!SaveLinkRow(*shop.session, row))
                return QString();
            return LoadFirstLinkRow(shop.db(), LinkKind::Sitemap).abbildung;
        });
        QTest::newRow("on a category") << PictureSave([](Shop& shop) {
            CategoryNode* node = shop.category(QStringLiteral("Kaffee"));
            CategoryEdit edit = ReadCategoryEdit(shop.session->tree(), node);
            edit.picture = QStringLiteral("weg.jpg");
            if (!ApplyCategoryEdit(*shop.session, node, edit))
                return QString();
            return node->columns.value(NodeColumn::Picture);
        });
    }
    void aVanishedPictureIsSavedAndNamed()
    {
        QFETCH(PictureSave, save);
        Shop shop;
        ScriptedPrompter prompter;
        // The name is kept and the same notice appears for a link page and for a category.
        QCOMPARE(save(shop), QStringLiteral("weg.jpg"));
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Die Abbildung \"weg.jpg\" wurde nicht gefunden. Die Seite wird "
                                "ohne sie erzeugt, bis Sie eine andere wählen."));
    }

    // Missing imprint details do not stop the save. The row reloads as edited, and exactly one
    // prompt of kind "warning" lists what is missing.
    void anIncompleteImprintIsSavedAndTheUserToldWhatIsMissing()
    {
        Shop shop;
        ScriptedPrompter prompter;
        LinkRow row = LoadFirstLinkRow(shop.db(), LinkKind::Impressum);
        row.firmenname.clear();
        row.name.clear();
        row.email.clear();
        QVERIFY(SaveLinkRow(*shop.session, row));
        QCOMPARE(LoadFirstLinkRow(shop.db(), LinkKind::Impressum), row);
        QCOMPARE(prompter.records().size(), 1);
        QCOMPARE(prompter.records().first().kind, QStringLiteral("warning"));
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Das Impressum wurde gespeichert, es fehlen aber noch Angaben, "
                                "die ein Impressum enthalten muss: Name, E-Mail."));
    }

    void leavingAChangedRowAsks_data()
    {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes saves and goes on") << Answer::Yes << true << "Hilfe";
        QTest::newRow("no drops the change and goes on") << Answer::No << true << "Service";
        QTest::newRow("cancel stays with the change") << Answer::Cancel << false << "Service";
    }
    // The first call has no answer queued and must not ask, because nothing changed. After the
    // edit, Yes saves and proceeds, No proceeds with the row reset to the original, and Cancel
    // stays with the edit kept.
    void leavingAChangedRowAsks()
    {
        QFETCH(Answer, reply);
        QFETCH(bool, proceeds);
        QFETCH(QString, stored);
        Shop shop;
        ScriptedPrompter prompter;
        const LinkRow original = LoadFirstLinkRow(shop.db(), LinkKind::Service);
        LinkRow row = original;
        QCOMPARE(AskToSaveLinkRow(*shop.session, row, original),
                 LinkLeave::Proceed); // unchanged: no question
        row.linktext = QStringLiteral("Hilfe");
        prompter.answer(reply);
        QCOMPARE(AskToSaveLinkRow(*shop.session, row, original) == LinkLeave::Proceed, proceeds);
        QCOMPARE(prompter.lastText(), QStringLiteral("Aktuelle Änderungen übernehmen?"));
        QCOMPARE(LoadFirstLinkRow(shop.db(), LinkKind::Service).linktext, stored);
        QCOMPARE(row.linktext, reply == Answer::No ? QStringLiteral("Service") : QStringLiteral("Hilfe"));
    }

    void presentationRecords()
    {
        // A default presentation writes no record at all.
        QCOMPARE(WritePresentation(QStringLiteral("lcss7"), Presentation{}), QString());
        Presentation colourOnly;
        colourOnly.color = RgbColor(0x2E, 0x5E, 0x1E);
        const QString record = WritePresentation(QStringLiteral("lcss7"), colourOnly);
        // The record is the class name followed by fields separated by \r, with the colour last as
        // uppercase hex.
        QCOMPARE(record, QStringLiteral("lcss7\r0\r0\r0\r0\r0\r2E5E1E"));
        const Presentation back = ReadPresentation(record);
        QCOMPARE(back.color, colourOnly.color);
        Presentation styled;
        styled.bold = true;
        styled.italic = true;
        styled.sizeIndex = 3;
        QCOMPARE(ReadPresentation(WritePresentation(QStringLiteral("tcss17"), styled)).sizeIndex, 3);
    }

    // Fills every column up to NodeColumn::Count and sets Scratch and SortName, which the editor
    // does not handle. Comparing the whole column list then shows that the editor writes only its
    // own columns.
    void theCategoryEditorWritesExactlyItsColumns()
    {
        Shop shop;
        ScriptedPrompter prompter;
        CategoryTree& tree = shop.session->tree();
        CategoryNode* node = shop.category(QStringLiteral("Grüner Tee"));
        QVERIFY(node);
        QStringList columns = node->columns;
        while (columns.size() < NodeColumn::Count)
            columns.append(QString());
        columns[NodeColumn::Scratch] = QStringLiteral("frei");
        columns[NodeColumn::SortName] = QStringLiteral("1");
        for (int c = 0; c < NodeColumn::Count; ++c)
            tree.setNodeColumn(node, c, columns[c]);

        CategoryEdit edit = ReadCategoryEdit(tree, node);
        edit.text = QStringLiteral("Grüntee");
        edit.shown = !edit.shown;
        edit.subtitle = QStringLiteral("Sencha & Co.");
        edit.description = QStringLiteral("Zeile 1\nZeile 2");
        edit.picture = QStringLiteral("gruen.jpg");
        edit.metaTags = QStringLiteral("<META NAME=\"keywords\" CONTENT=\"Tee\">");
        edit.metaSource = MetaSource::Defined;
        edit.presentation = QStringLiteral("blatt.gif");
        // The format record begins with the category's class name, "tcss" followed by the node id.
        edit.format = QStringLiteral("tcss") + node->id() + QStringLiteral("\r1\r0\r0\r0\r0\r");
        edit.alignment = 1;
        edit.external = true;
        edit.infoWindow = true;
        edit.address = QStringLiteral("https://www.example.com/gruen");
        edit.heading = QStringLiteral("Grüne Tees");
        edit.target = 1;
        edit.popup = QStringLiteral("1\r300\r200\r0\r0\r1");
        edit.hideFooter = true;
        QVERIFY(ValidateCategoryEdit(tree, node, edit, shop.session->designName()));
        WriteCategoryEdit(tree, node, edit);

        QStringList expected = columns;
        expected[NodeColumn::Shown] = edit.shown ? QStringLiteral("Y") : QString();
        expected[NodeColumn::Subtitle] = edit.subtitle;
        expected[NodeColumn::Description] = edit.description;
        expected[NodeColumn::Picture] = edit.picture;
        expected[NodeColumn::MetaTags] = edit.metaTags;
        // The editor's values are written as column text: metaSource Defined as "2", alignment 1
        // as "center", target 1 as "_top", and flags as "Y" or empty.
        expected[NodeColumn::MetaSource] = QStringLiteral("2");
        expected[NodeColumn::Presentation] = edit.presentation;
        expected[NodeColumn::Format] = edit.format;
        expected[NodeColumn::Alignment] = QStringLiteral("center");
        expected[NodeColumn::External] = QStringLiteral("Y");
        expected[NodeColumn::InfoWindow] = QStringLiteral("Y");
        expected[NodeColumn::Address] = edit.address;
        expected[NodeColumn::Heading] = edit.heading;
        expected[NodeColumn::Target] = QStringLiteral("_top");
        expected[NodeColumn::Popup] = edit.popup;
        expected[NodeColumn::HideFooter] = QStringLiteral("Y");
        QCOMPARE(node->columns, expected);
        QCOMPARE(node->text, QStringLiteral("Grüntee"));

        // And so it is in the tree file.
        QVERIFY(tree.SaveTree(shop.session->shop().treeFile(), nullptr));
        CategoryTree reloaded;
        QVERIFY(reloaded.LoadTree(shop.session->shop().treeFile(), nullptr));
        const CategoryNode* stored = reloaded.findById(node->id());
        QCOMPARE(stored->text, QStringLiteral("Grüntee"));
        expected[NodeColumn::Scratch].clear(); // a working column, emptied whenever the tree is read
        QCOMPARE(stored->columns, expected);
    }

    void theCategoryEditorReadsAndKeepsOddValues()
    {
        Shop shop;
        CategoryTree& tree = shop.session->tree();
        CategoryNode* node = shop.category(QStringLiteral("Kaffee"));
        // "Zentriert" reads as alignment 1 and is written back as "center", and the unreadable
        // MetaSource "x" reads as 0.
        tree.setNodeColumn(node, NodeColumn::Alignment, QStringLiteral("Zentriert"));
        tree.setNodeColumn(node, NodeColumn::MetaSource, QStringLiteral("x"));
        CategoryEdit edit = ReadCategoryEdit(tree, node);
        QCOMPARE(edit.alignment, 1);
        QCOMPARE(edit.metaSource, 0);
        WriteCategoryEdit(tree, node, edit);
        QCOMPARE(node->column(NodeColumn::Alignment), QStringLiteral("center"));
        // An alignment the editor has no index for reads as -1 and is written back unchanged.
        tree.setNodeColumn(node, NodeColumn::Alignment, QStringLiteral("justify"));
        edit = ReadCategoryEdit(tree, node);
        QCOMPARE(edit.alignment, -1);
        WriteCategoryEdit(tree, node, edit);
        QCOMPARE(node->column(NodeColumn::Alignment), QStringLiteral("justify"));
        // The home node reads as MetaSource Defined.
        QCOMPARE(ReadCategoryEdit(tree, tree.homeNode()).metaSource, int(MetaSource::Defined));
        QCOMPARE(CategoryClassName(node), QStringLiteral("tcss") + node->id());
    }

    // An empty message column means the edit must be accepted without any prompt.
    void theCategoryEditorRefuses_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString linkMessage =
            QStringLiteral("Geben Sie einen Link in Form: http://... bzw. https://... an!");
        // A sibling's name in other capitals counts as taken, while the same name elsewhere in the
        // tree and the node's own name pass.
        QTest::newRow("the name of a sibling in other capitals")
            << "Grüner Tee"
            << "schwarzer tee" << false << ""
            << ""
            << "Eine Kategorie mit dem Namen 'schwarzer tee' gibt es auf dieser Ebene schon!";
        QTest::newRow("the name of a category elsewhere is fine") << "Grüner Tee"
                                                                  << "Gemahlen" << false << ""
                                                                  << ""
                                                                  << "";
        QTest::newRow("its own name is fine") << "Grüner Tee"
                                              << "Grüner Tee" << false << ""
                                              << ""
                                              << "";
        QTest::newRow("an empty name") << "Grüner Tee"
                                       << " " << false << ""
                                       << ""
                                       << "Geben Sie einen Kategorienamen an!";
        // A non-web address is refused only when the page is marked external; the next row keeps
        // the same address unmarked and passes.
        QTest::newRow("an external page without a web address") << "Kaffee"
                                                                << "Kaffee" << true << "kaffee.txt"
                                                                << "" << linkMessage;
        QTest::newRow("an address kept while not external") << "Kaffee"
                                                            << "Kaffee" << false << "kaffee.txt"
                                                            << ""
                                                            << "";
        QTest::newRow("an address up out of the export")
            << "Kaffee"
            << "Kaffee" << false << "../../x.html"
            << ""
            << "Die Adresse \"../../x.html\" ist nicht erlaubt: ein Link darf nur auf eine Webadresse "
               "(http://... bzw. https://...) oder eine Seite des Shops zeigen!";
        QTest::newRow("a description with an unclosed tag")
            << "Kaffee"
            << "Kaffee" << false << ""
            << "<p>Frisch <b>geröstet</p>"
            << "Beschreibung: das HTML-Tag <b> wird nicht geschlossen. Ergänzen Sie </b>, sonst gerät die "
               "Seite durcheinander!";
    }
    // The validation result must equal whether a message is expected. A refused edit must also
    // fail in ApplyCategoryEdit and leave the node's columns untouched.
    void theCategoryEditorRefuses()
    {
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(bool, external);
        QFETCH(QString, address);
        QFETCH(QString, description);
        QFETCH(QString, message);
        Shop shop;
        ScriptedPrompter prompter;
        CategoryNode* node = shop.category(category);
        const QStringList columns = node->columns;
        CategoryEdit edit = ReadCategoryEdit(shop.session->tree(), node);
        edit.text = name;
        edit.external = external;
        edit.address = address;
        // The description is replaced only when the row gives one, so the other rows keep the
        // stored text.
        if (!description.isEmpty())
            edit.description = description;
        QCOMPARE(ValidateCategoryEdit(shop.session->tree(), node, edit, shop.session->designName()),
                 message.isEmpty());
        QCOMPARE(prompter.lastText(), message);
        if (!message.isEmpty()) {
            prompter.clear();
            QVERIFY(!ApplyCategoryEdit(*shop.session, node, edit));
            QCOMPARE(node->columns, columns);
        }
    }

    // Saves an imprint and writes a category edit after validating it, then runs a full generation
    // and looks for each edited text in the exported pages.
    void theGeneratedShopShowsTheEditedTexts()
    {
        Shop shop;
        ScriptedPrompter prompter;
        LinkRow imprint = LoadFirstLinkRow(shop.db(), LinkKind::Impressum);
        imprint.linktext = QStringLiteral("Anbieterkennzeichnung");
        imprint.beschreibung = QStringLiteral("Vertreten durch Frieda Blattgrün");
        QVERIFY(SaveLinkRow(*shop.session, imprint));
        CategoryTree& tree = shop.session->tree();
        CategoryNode* node = shop.category(QStringLiteral("Gemahlen"));
        CategoryEdit edit = ReadCategoryEdit(tree, node);
        edit.text = QStringLiteral("Fein gemahlen");
        edit.subtitle = QStringLiteral("Für Filter und French Press");
        QVERIFY(ValidateCategoryEdit(tree, node, edit, shop.session->designName()));
        WriteCategoryEdit(tree, node, edit);

        SilentProgress progress;
        // On failure the run's error text is shown by QVERIFY2.
        const GenerationResult result = GenerateShop(*shop.session, progress);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString pages = ExportText(shop.session->shop().exportFolder());
        QVERIFY(pages.contains(QStringLiteral("Anbieterkennzeichnung")));
        QVERIFY(pages.contains(QStringLiteral("Vertreten durch Frieda Blattgrün")));
        QVERIFY(pages.contains(QStringLiteral("Fein gemahlen")));
        QVERIFY(pages.contains(QStringLiteral("Für Filter und French Press")));
    }
};

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestLinkPages)
#include "tst_linkpageeditor.moc"
