/*
 * Qt Test suite that drives the page designer and the window designer against a demo shop in a
 * temporary workspace, then checks the session's value store, the canvas selection and the shop's
 * files on disk. Every test builds its own Shop fixture, so no state carries over between tests.
 * Each test shows a form and works it through synthesized mouse events on the canvas viewport,
 * triggered commands, WhenModal handlers for dialogs and ScriptedPrompter answers for questions.
 * Most page designer tests end by clicking Cancel while a ScriptedPrompter is alive, so any
 * closing question goes to it.
 */
#include "core/files.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designerlayout.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "ui/design/designcanvas.h"
#include "ui/design/pagedesigner.h"
#include "ui/design/windowdesigner.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// The demo shop in a temporary workspace, opened as the main window opens it.
struct Shop
{
    Shop()
    {
        session = std::make_unique<ShopSession>(workspace.addShop(QStringLiteral("Teststube")));
        // The designer draws the framed shop window: the tests work on the framed standard design.
        RunStatement(session->database(), QStringLiteral("update shop set design=?"),
                     {QStringLiteral("!Standard")});
        session->tree().LoadTree(session->shop().treeFile(), nullptr);
        LoadDesign(*session);
    }
    // Resolves a name inside the shop's own folder; tests use it to inspect design.dat,
    // globals.dat, vars.dat and the .old files next to them.
    QString file(const QString& name) const { return QDir(session->shop().folder).filePath(name); }
    // Resolves a name inside the export folder, which is where the generated pages read back by
    // the generation test are written.
    QString exportFile(const QString& name) const
    {
        return QDir(session->shop().exportFolder()).filePath(name);
    }

    // The workspace is declared before the session, and members are destroyed in reverse order, so
    // the session built from the workspace's shop goes first; swapping the two fields would
    // reverse that.
    TempWorkspace workspace;
    std::unique_ptr<ShopSession> session;
};

// Reads the whole file, or returns the marker "<missing>" when it cannot be opened, so a file that
// vanished never compares equal to an empty one; two missing files do compare equal.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// findChild searches all descendants by object name; qFatal ends the whole run when the widget is
// absent, instead of letting the test dereference null.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// `at` is in viewport coordinates and the global position is mapped from it; the changing button
// is always LeftButton, while `buttons` is the held state, which is why release passes NoButton.
// sendEvent delivers synchronously, so the effects exist when this returns.
void SendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

/// Drags with the left button from `from` (scene coordinates) by `delta`.
void Drag(DesignCanvas* canvas, QPointF from, QPoint delta)
{
    // mapFromScene turns the scene point into viewport pixels, which is where the mouse events
    // must land.
    const QPoint start = canvas->mapFromScene(from);
    QWidget* viewport = canvas->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Two move events, half way and then full. With delta (30, 12) the moves go to start+(15, 6)
    // and start+(30, 12). A zero delta gives press, two moves on the spot and release, which the
    // tests use as a plain click.
    SendMouse(viewport, QEvent::MouseMove, start + delta / 2, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, start + delta, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, start + delta, Qt::NoButton);
}

// Scene position of the item's bounding-rect centre, so a press there lands on the item itself
// rather than on a neighbour.
QPointF CentreOf(const DesignElementItem* item)
{
    return item->mapToScene(item->boundingRect().center());
}

// On failure QVERIFY returns only from this helper, not from the calling test, which then carries
// on with an unexposed form.
void ShowForm(QWidget* form)
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

} // namespace

// Each private slot is a test function run by QTEST_MAIN; a slot ending in _data supplies the rows
// for the slot of the same name.
class TestPageDesigner : public QObject
{
    Q_OBJECT

private slots:
    void draggingAPictureSlotStoresItsPosition_data();
    void draggingAPictureSlotStoresItsPosition();
    void sizingTheTreeStoresItsWidthAndMovesTheMainArea();
    void aClickSelectsByTheElementsBehaviour();
    void aVanishedPictureLeavesAnEmptySlot();
    void sizingTheMainTableByDialogKeepsItSelected();
    void editingAOneLineTextRedrawsIt_data();
    void editingAOneLineTextRedrawsIt();
    void cancelLeavesBothFilesByteForByte();
    void closingWithChangesAsksFirst();
    void aNewDesignShowsInTheDesignList();
    void theGeneratedShopCarriesTheDesignersValues();
    void theCartViewEditsTheBasketKeys();
    void eachWindowKindDrawsWithItsKeys_data();
    void eachWindowKindDrawsWithItsKeys();
    void cancellingTheWindowDesignerRestoresItsValues();
    void screenshots();
};

// Rows hold the drag delta and the expected stored left and top. The start is 400/2, so (30, 12)
// gives 430/14. (-600, -50) would give -200/-48, which the designer is expected to store as 0/0.
void TestPageDesigner::draggingAPictureSlotStoresItsPosition_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::newRow("a slot moved right and down stores its new place") << QPoint(30, 12) << "430"
                                                                      << "14";
    QTest::newRow("a slot dragged past the top left corner stores zero") << QPoint(-600, -50) << "0"
                                                                         << "0";
}

void TestPageDesigner::draggingAPictureSlotStoresItsPosition()
{
    QFETCH(QPoint, delta);
    Shop shop;
    shop.session->values().set(QStringLiteral("PosHeaderImage1Left"), QStringLiteral("400"));
    shop.session->values().set(QStringLiteral("PosHeaderImage1Top"), QStringLiteral("2"));
    // An empty picture name makes this an empty slot, drawn only once Details is on.
    shop.session->values().set(QStringLiteral("HeaderImage1"), QString());
    // Saved first because the designer loads its values from the files, not from the session in
    // memory.
    SaveDesign(*shop.session);
    PageDesigner form(*shop.session, QStringLiteral("[Teststube] Design"));
    ShowForm(&form);
    form.command(QStringLiteral("Details"))->trigger(); // empty slots show only with the details
    DesignElementItem* slot = form.canvas()->findElement(QStringLiteral("Abbildung 1 - Bereich Kopf"));
    QVERIFY(slot);
    // Dragging from the slot's centre moves the slot itself instead of selecting something under
    // it.
    Drag(form.canvas(), CentreOf(slot), delta);
    QTEST(shop.session->values().get(QStringLiteral("PosHeaderImage1Left")), "left");
    QTEST(shop.session->values().get(QStringLiteral("PosHeaderImage1Top")), "top");
    QVERIFY(form.isModified());
    QVERIFY(child<QPushButton>(&form, "OkBtn")->isEnabled());
    // the slot was drawn again from the values and is selected again
    QVERIFY(form.canvas()->selected());
    QCOMPARE(form.canvas()->selected()->caption(), QStringLiteral("Abbildung 1 - Bereich Kopf"));
    // After the move the item is drawn again from the stored values, so its position must match
    // them exactly.
    QCOMPARE(form.canvas()->selected()->pos().toPoint(),
             QPoint(shop.session->values().get(QStringLiteral("PosHeaderImage1Left")).toInt(),
                    shop.session->values().get(QStringLiteral("PosHeaderImage1Top")).toInt()));
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

void TestPageDesigner::sizingTheTreeStoresItsWidthAndMovesTheMainArea()
{
    Shop shop;
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    const int before = shop.session->values().get(QStringLiteral("WidthFrameTree")).toInt();
    // The tree rectangle is taken before the drag; the later checks measure from its unchanged
    // left edge.
    const QRect tree = form.pageLayout().tree;
    // Pressing 2 pixels inside the tree's bottom right corner and moving 40 to the right sizes the
    // tree rather than moving it.
    Drag(form.canvas(), QPointF(tree.right() - 2, tree.bottom() - 2), QPoint(40, 0));
    QCOMPARE(shop.session->values().get(QStringLiteral("WidthFrameTree")), QString::number(before + 40));
    // The main area starts right where the widened tree ends: tree left plus the new width.
    QCOMPARE(form.pageLayout().main.left(), tree.left() + before + 40);
    QCOMPARE(form.canvas()->selected()->caption(), QStringLiteral("Bereich - Navigation"));
    QCOMPARE(int(form.canvas()->selected()->size().width()), before + 40);
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
    // Cancel puts the session value back to what it was before the designer opened.
    QCOMPARE(shop.session->values().get(QStringLiteral("WidthFrameTree")), QString::number(before));
}

void TestPageDesigner::aClickSelectsByTheElementsBehaviour()
{
    Shop shop;
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    DesignCanvas* canvas = form.canvas();
    // A zero-length drag serves as a click; it returns the selected caption, or an empty string
    // when nothing is selected.
    const auto click = [canvas](QPointF at) {
        Drag(canvas, at, QPoint(0, 0));
        return canvas->selected() ? canvas->selected()->caption() : QString();
    };
    DesignElementItem* menu = canvas->findElement(QStringLiteral("Menü"));
    QVERIFY(menu);
    QVERIFY(!menu->childItems().isEmpty());
    // a menu entry stands for the whole menu
    QCOMPARE(click(CentreOf(static_cast<DesignElementItem*>(menu->childItems().first()))),
             QStringLiteral("Menü"));
    QVERIFY(form.command(QStringLiteral("Menü"))->isEnabled());
    QVERIFY(!form.command(QStringLiteral("Füllfarbe"))->isEnabled());
    QCOMPARE(click(CentreOf(canvas->findElement(QStringLiteral("Unterkategorie")))),
             QStringLiteral("Unterkategorie"));
    // For a subcategory the Position command is relabelled "Abstand".
    QCOMPARE(form.command(QStringLiteral("Position"))->text(), QStringLiteral("Abstand"));
    const QRect main = form.pageLayout().main;
    // A point 5 pixels inside the main area's bottom right corner lies on no element, so the area
    // itself is selected.
    QCOMPARE(click(QPointF(main.right() - 5, main.bottom() - 5)), QStringLiteral("Bereich - Aktionen"));
    QVERIFY(form.command(QStringLiteral("Rollbalken"))->isEnabled());
    QVERIFY(!form.command(QStringLiteral("Bearbeiten"))->isEnabled());
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

void TestPageDesigner::aVanishedPictureLeavesAnEmptySlot()
{
    Shop shop;
    // A picture name with no file behind it; the value is saved so the designer loads it.
    shop.session->values().set(QStringLiteral("Logo"), QStringLiteral("verschwunden.png"));
    QVERIFY(SaveDesign(*shop.session)); // the designer loads the values from the files
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    // Without Details the missing picture is not drawn at all.
    QVERIFY(!form.canvas()->findElement(QStringLiteral("Logo")));
    form.command(QStringLiteral("Details"))->trigger();
    DesignElementItem* logo = form.canvas()->findElement(QStringLiteral("Logo"));
    QVERIFY(logo);
    QVERIFY(logo->picture.isNull());
    QVERIFY(logo->placeholder);
    // Drawing the placeholder leaves the stored name as it was.
    QCOMPARE(shop.session->values().get(QStringLiteral("Logo")), QStringLiteral("verschwunden.png"));
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

void TestPageDesigner::sizingTheMainTableByDialogKeepsItSelected()
{
    Shop shop;
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    // The second argument picks the "Main" section, since the same caption can occur elsewhere.
    DesignElementItem* table =
        form.canvas()->findElement(QStringLiteral("Bereich - Aktion"), QStringLiteral("Main"));
    QVERIFY(table);
    form.canvas()->select(table);
    // Registered before the command, because the dialog blocks while open; the handler sets the
    // width to 60 and confirms.
    test::WhenModal([](QWidget* dialog) {
        child<QSpinBox>(dialog, "WidthSpinBox")->setValue(60);
        child<QPushButton>(dialog, "OkBtn")->click();
    });
    form.command(QStringLiteral("Abmessung"))->trigger();
    // The width is stored as a percentage string.
    QCOMPARE(shop.session->values().get(QStringLiteral("WidthTableMain")), QStringLiteral("60%"));
    QVERIFY(form.canvas()->selected());
    QCOMPARE(form.canvas()->selected()->caption(), QStringLiteral("Bereich - Aktion"));
    // Drawn width is main width × 60 / 100 in integers; a 700-pixel main area would give 420.
    QCOMPARE(int(form.canvas()->selected()->size().width()), form.pageLayout().main.width() * 60 / 100);
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

// "typed" is the stored text and "shown" the drawn one. "&amp;" is kept as typed but drawn as "&";
// a products-per-page value of 12 is drawn as a sample row of page links.
void TestPageDesigner::editingAOneLineTextRedrawsIt_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the shop's title in the header")
        << QStringLiteral("Überschrift") << QStringLiteral("Header") << QStringLiteral("ShopTitel")
        << QStringLiteral("Teehaus &amp; Kaffee") << QStringLiteral("Teehaus & Kaffee");
    QTest::newRow("the products per page of a long category")
        << QStringLiteral("Seitenlinks - Produkte pro Seite (0 = alle auf einer Seite)")
        << QStringLiteral("Main") << QStringLiteral("ProdukteProSeite") << QStringLiteral("12")
        << QStringLiteral("Seite 1 2 3 … Weiter (12 Produkte pro Seite)");
}

void TestPageDesigner::editingAOneLineTextRedrawsIt()
{
    QFETCH(QString, caption);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Shop shop;
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    form.canvas()->select(form.canvas()->findElement(caption, section));
    QVERIFY(form.command(QStringLiteral("Bearbeiten"))->isEnabled());
    {
        ScriptedPrompter prompter;
        prompter.answerText(typed);
        form.command(QStringLiteral("Bearbeiten"))->trigger();
        QCOMPARE(prompter.records().first().caption, QStringLiteral("Bearbeiten"));
        // The edit prompt carries the element's caption as its text.
        QCOMPARE(prompter.records().first().text, caption);
    }
    QCOMPARE(shop.session->values().get(key), typed);
    QCOMPARE(form.canvas()->selected()->text, shown);
    QVERIFY(form.isModified());
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

void TestPageDesigner::cancelLeavesBothFilesByteForByte()
{
    Shop shop;
    // A known colour is saved so the files hold a distinct state to compare against after Cancel.
    shop.session->values().set(QStringLiteral("ColorHeader"), QStringLiteral("#010203"));
    QVERIFY(SaveDesign(*shop.session));
    const QByteArray design = Bytes(shop.file(QStringLiteral("design.dat")));
    const QByteArray globals = Bytes(shop.file(QStringLiteral("globals.dat")));
    {
        PageDesigner form(*shop.session, QStringLiteral("Design"));
        ShowForm(&form);
        // Opening the designer already leaves a globals.old beside globals.dat.
        QVERIFY(QFile::exists(shop.file(QStringLiteral("globals.old"))));
        auto* standard = child<QPushButton>(&form, "StandardBtn");
        QVERIFY(standard->isEnabled());
        // Standard resets the design: the button disables itself and design.dat is removed from
        // the shop folder.
        standard->click();
        QVERIFY(!standard->isEnabled());
        QVERIFY(!QFile::exists(shop.file(QStringLiteral("design.dat"))));
        const QRect tree = form.pageLayout().tree;
        Drag(form.canvas(), QPointF(tree.right() - 2, tree.bottom() - 2), QPoint(25, 0));
        child<QPushButton>(&form, "CancelBtn")->click();
        QVERIFY(form.isHidden());
    }
    // After Cancel both files match the snapshots byte for byte, and both .old files are gone.
    QCOMPARE(Bytes(shop.file(QStringLiteral("design.dat"))), design);
    QCOMPARE(Bytes(shop.file(QStringLiteral("globals.dat"))), globals);
    QVERIFY(!QFile::exists(shop.file(QStringLiteral("globals.old"))));
    QVERIFY(!QFile::exists(shop.file(QStringLiteral("design.old"))));
    // The in-memory value is restored too, not only the files.
    QCOMPARE(shop.session->values().get(QStringLiteral("ColorHeader")), QStringLiteral("#010203"));
}

void TestPageDesigner::closingWithChangesAsksFirst()
{
    Shop shop;
    // The snapshot comes straight from the fixture, with no extra save.
    const QByteArray design = Bytes(shop.file(QStringLiteral("design.dat")));
    const QString before = shop.session->values().get(QStringLiteral("WidthFrameTree"));
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    const QRect tree = form.pageLayout().tree;
    Drag(form.canvas(), QPointF(tree.right() - 2, tree.bottom() - 2), QPoint(20, 0));
    QVERIFY(form.isModified());
    {
        ScriptedPrompter prompter;
        // Answering Cancel to the question keeps the form open and makes close() return false.
        prompter.answer(Answer::Cancel);
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(prompter.lastText(), QStringLiteral("Aktuelle Änderungen übernehmen?"));
    }
    {
        ScriptedPrompter prompter;
        // Answering No closes the form as rejected and discards the change, both in memory and in
        // design.dat.
        prompter.answer(Answer::No);
        QVERIFY(form.close());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
    QCOMPARE(shop.session->values().get(QStringLiteral("WidthFrameTree")), before);
    QCOMPARE(Bytes(shop.file(QStringLiteral("design.dat"))), design);
}

void TestPageDesigner::aNewDesignShowsInTheDesignList()
{
    Shop shop;
    const QString design = shop.session->designName();
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    {
        ScriptedPrompter prompter;
        // Only when the current design has a folder and is not "!Standard" is a No queued ahead of
        // the name; with the fixture's "!Standard" only the name is answered.
        if (DesignFolderOf(design).size() &&
            design.compare(QStringLiteral("!Standard"), Qt::CaseInsensitive) != 0)
            prompter.answer(Answer::No);
        prompter.answerText(QStringLiteral("Sommer 2027"));
        child<QPushButton>(&form, "SaveAsBtn")->click();
        QCOMPARE(prompter.lastText(), QStringLiteral("Design 'Sommer 2027' erfolgreich gespeichert."));
    }
    QStringList designs;
    ListDesigns(designs);
    QVERIFY(designs.contains(QStringLiteral("Sommer 2027")));
    // Saving writes a 600 × 400 preview.jpg into the new design's folder.
    const QImage preview(DesignFolderOf(QStringLiteral("Sommer 2027")) + QStringLiteral("/preview.jpg"));
    QCOMPARE(preview.size(), QSize(600, 400));
    // Save As leaves the session on the design it was using.
    QCOMPARE(shop.session->designName(), design);
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

void TestPageDesigner::theGeneratedShopCarriesTheDesignersValues()
{
    Shop shop;
    SilentProgress progress;
    GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY2(result.success, qPrintable(result.error));
    const int tree = shop.session->values().get(QStringLiteral("WidthFrameTree")).toInt();
    // The first number in data-cols is the tree width; with a width of 180 the page would contain
    // data-cols="180,.
    QVERIFY(ReadTextFile(shop.exportFile(QStringLiteral("index.html")))
                .contains(QStringLiteral("data-cols=\"%1,").arg(tree)));
    // The header must not contain the colour yet, or the later check would prove nothing.
    QVERIFY(!ReadTextFile(shop.exportFile(QStringLiteral("index_header.html")))
                 .contains(QStringLiteral("#2A7F3C")));

    {
        PageDesigner form(*shop.session, QStringLiteral("Design"));
        ShowForm(&form);
        DesignElementItem* header = form.canvas()->findElement(QStringLiteral("Bereich - Kopf"));
        QVERIFY(header);
        // a click on an empty spot of the header selects the area; the colour goes through the picker
        const QRect area = form.pageLayout().header;
        // A point 3 pixels left of the header's right edge and 20 above its bottom hits no element
        // in the header.
        Drag(form.canvas(), QPointF(area.right() - 3, area.bottom() - 20), QPoint(0, 0));
        QCOMPARE(form.canvas()->selected()->caption(), QStringLiteral("Bereich - Kopf"));
        test::WhenModal([](QWidget* picker) {
            child<QLineEdit>(picker, "hexLineEdit")->setText(QStringLiteral("#2A7F3C"));
            child<QPushButton>(picker, "OkBtn")->click();
        });
        // The picker handler set up just above answers this command's dialog.
        form.command(QStringLiteral("Füllfarbe"))->trigger();
        QCOMPARE(form.canvas()->findElement(QStringLiteral("Bereich - Kopf"))->fill,
                 QColor(0x2A, 0x7F, 0x3C));
        const QRect treeArea = form.pageLayout().tree;
        Drag(form.canvas(), QPointF(treeArea.right() - 2, treeArea.bottom() - 2), QPoint(-60, 0));
        ScriptedPrompter prompter;
        // A Yes is ready in case OK asks before closing.
        prompter.answer(Answer::Yes);
        child<QPushButton>(&form, "OkBtn")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    // The new width and colour appear only after OK, so OK is what writes the values that
    // generation reads.
    result = GenerateShop(*shop.session, progress);
    QVERIFY2(result.success, qPrintable(result.error));
    QVERIFY(ReadTextFile(shop.exportFile(QStringLiteral("index.html")))
                .contains(QStringLiteral("data-cols=\"%1,").arg(tree - 60)));
    QVERIFY(ReadTextFile(shop.exportFile(QStringLiteral("index_header.html")))
                .contains(QStringLiteral("#2A7F3C")));
}

void TestPageDesigner::theCartViewEditsTheBasketKeys()
{
    Shop shop;
    PageDesigner form(*shop.session, QStringLiteral("Design"));
    ShowForm(&form);
    // Switching to the cart view turns off the Zusatzdesign command.
    child<QRadioButton>(&form, "cartRadioButton")->click();
    QCOMPARE(form.mainView(), MainView::Cart);
    QVERIFY(!form.command(QStringLiteral("Zusatzdesign"))->isEnabled());
    DesignElementItem* heading =
        form.canvas()->findElement(QStringLiteral("Überschrift"), QStringLiteral("Main"));
    QVERIFY(heading);
    QCOMPARE(heading->text, QStringLiteral("Warenkorb"));
    // The heading takes font and colour from the Basket keys, not from the category keys.
    QCOMPARE(heading->font.pixelSize(),
             DesignFont(shop.session->values(), QStringLiteral("BezeichnungBasket")).pixelSize());
    QCOMPARE(heading->fill, DesignColor(shop.session->values(), QStringLiteral("ColorBezeichnungBasket")));
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

// Each kind has its own colour key, set below to a distinct value, so the window's fill shows
// which key was read.
void TestPageDesigner::eachWindowKindDrawsWithItsKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("the service window uses the Service keys")
        << int(WindowKind::Service) << "#000011" << QStringList{"Schließen"}
        << QStringList{"Firmenname", "Eingabe"};
    QTest::newRow("the contact window shows its form")
        << int(WindowKind::Kontakt) << "#000022" << QStringList{"Eingabe", "Schalter"}
        << QStringList{"Firmenname"};
    QTest::newRow("the imprint shows the address lines")
        << int(WindowKind::Impressum) << "#000033" << QStringList{"Schließen"} << QStringList{"Eingabe"};
    QTest::newRow("own pages use the keys without suffix")
        << int(WindowKind::Eigene) << "#000044" << QStringList{"Schließen", "Beschreibung"}
        << QStringList{"Eingabe"};
    QTest::newRow("the cart confirmation has no close link")
        << int(WindowKind::Produkteintrag) << "#000055" << QStringList{"Schalter"}
        << QStringList{"Schließen"};
}

void TestPageDesigner::eachWindowKindDrawsWithItsKeys()
{
    QFETCH(int, kind);
    QFETCH(QString, colour);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    Shop shop;
    DesignValueStore& values = shop.session->values();
    // Five distinct colours, one per key, so a kind reading another kind's key fails the fill
    // check.
    values.set(QStringLiteral("ColorWindowService"), QStringLiteral("#000011"));
    values.set(QStringLiteral("ColorWindowKontakt"), QStringLiteral("#000022"));
    values.set(QStringLiteral("ColorWindowImpressum"), QStringLiteral("#000033"));
    values.set(QStringLiteral("ColorWindow"), QStringLiteral("#000044"));
    values.set(QStringLiteral("ColorWindowBasketOk"), QStringLiteral("#000055"));
    WindowLinkRecords records;
    records.load(*shop.session);
    // The imprint row checks that this field's text is drawn under the caption Firmenname.
    records.setField(3, QStringLiteral("firmenname"), QStringLiteral("Teehaus GmbH"));
    WindowDesigner form(*shop.session, records, static_cast<WindowKind>(kind));
    ShowForm(&form);
    QCOMPARE(form.canvas()->findElement(QStringLiteral("Bereich - Fenster"))->fill, QColor(colour));
    for (const QString& caption : shown)
        QVERIFY2(form.canvas()->findElement(caption), qPrintable(caption));
    for (const QString& caption : hidden)
        QVERIFY2(!form.canvas()->findElement(caption), qPrintable(caption));
    if (static_cast<WindowKind>(kind) == WindowKind::Impressum)
        QCOMPARE(form.canvas()->findElement(QStringLiteral("Firmenname"))->text,
                 QStringLiteral("Teehaus GmbH"));
    child<QPushButton>(&form, "CancelBtn")->click();
}

void TestPageDesigner::cancellingTheWindowDesignerRestoresItsValues()
{
    Shop shop;
    WindowLinkRecords records;
    records.load(*shop.session);
    const QString before = shop.session->values().get(QStringLiteral("WidthWindowImpressum"));
    const QString text = QStringLiteral("Zeile 1\r\nZeile 2");
    // The text has a CR LF line break, so the restore must keep the exact bytes.
    shop.session->values().set(QStringLiteral("TextWkOk"), text);
    {
        WindowDesigner form(*shop.session, records, WindowKind::Impressum);
        ShowForm(&form);
        // vars.dat exists only while the window designer is open; it is gone after Cancel.
        QVERIFY(QFile::exists(shop.file(QStringLiteral("vars.dat"))));
        QVERIFY(form.canvas()->findElement(QStringLiteral("Firmenname")) ||
                records.field(3, QStringLiteral("firmenname")).isEmpty());
        DesignElementItem* window = form.canvas()->findElement(QStringLiteral("Bereich - Fenster"));
        QVERIFY(window);
        // The window's box in scene coordinates; the drag starts 2 pixels inside its bottom right
        // corner.
        const QRectF box = window->mapRectToScene(window->boundingRect());
        Drag(form.canvas(), box.bottomRight() - QPointF(2, 2), QPoint(-100, -50));
        // Width shrinks by the horizontal delta; a stored 500 would become 400.
        QCOMPARE(shop.session->values().get(QStringLiteral("WidthWindowImpressum")),
                 QString::number(before.toInt() - 100));
        // Changed directly in the store, not through the designer; Cancel still brings back the
        // value held when the designer opened.
        shop.session->values().set(QStringLiteral("TextWkOk"), QStringLiteral("anders"));
        child<QPushButton>(&form, "CancelBtn")->click();
    }
    QCOMPARE(shop.session->values().get(QStringLiteral("WidthWindowImpressum")), before);
    QCOMPARE(shop.session->values().get(QStringLiteral("TextWkOk")), text);
    QVERIFY(!QFile::exists(shop.file(QStringLiteral("vars.dat"))));
}

void TestPageDesigner::screenshots()
{
    Shop shop;
    PageDesigner form(*shop.session, QStringLiteral("[Teststube] %1").arg(shop.session->designName()));
    form.resize(1400, 900);
    ShowForm(&form);
    test::SaveScreenshot(&form, QStringLiteral("designer-category.png"));
    child<QRadioButton>(&form, "cartRadioButton")->click();
    test::SaveScreenshot(&form, QStringLiteral("designer-cart.png"));
    // The handler runs once the contact window opens modally: it sizes it, takes a picture and
    // cancels it.
    test::WhenModal([](QWidget* window) {
        window->resize(760, 640);
        test::SaveScreenshot(window, QStringLiteral("designer-contact-window.png"));
        child<QPushButton>(window, "CancelBtn")->click();
    });
    child<QPushButton>(&form, "contactButton")->click();
    // Opening and cancelling the contact window does not mark the page design as modified.
    QVERIFY(!form.isModified());
    ScriptedPrompter prompter;
    child<QPushButton>(&form, "CancelBtn")->click();
}

// Generates main with an application object and runs each test slot; the .moc include after it is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPageDesigner)
#include "tst_pagedesigner.moc"
