/*
 * Widget tests for the design dialogs and the colour picker. init() gives each test a fresh
 * TempWorkspace and ShopSession, and cleanup() destroys them in reverse order. The dialogs run
 * modally, so a test first registers a WhenModal action that inspects and clicks the form by
 * object name, and only then opens the dialog; the dialog's return value says whether it was
 * confirmed. The table-driven test seeds the session's value store and snapshots every design key.
 * After each pass it compares the store against that snapshot to see exactly which keys a dialog
 * wrote.
 */
#include "design/designdialogvalues.h"
#include "design/designkeys.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "ui/design/colorbutton.h"
#include "ui/design/colorpickerdialog.h"
#include "ui/design/designdialogs.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

using Values = QMap<QString, QString>;
using FormAction = std::function<void(QWidget*)>;

/// One dialog: how it opens, what the store holds first, what the inputs must show, a change of the user
/// and the values that change must store.
struct DialogCase
{
    // Opens the dialog on the session; it must return true when confirmed with OK and false when
    // cancelled.
    std::function<bool(ShopSession&)> open;
    // Key/value pairs set in the store before the first pass, so the dialog starts from known
    // values.
    Values seed;
    // Checks that the form shows the seed; it runs on the first pass and again after Discard has
    // reset the form.
    FormAction shows;
    // Edits the form. It runs on the cancel pass and twice on the last pass, so it must give the
    // same result on a freshly reset form.
    FormAction change;
    // Values expected after the confirmed change. Every changed key must appear here, but a listed
    // key may also keep its seeded value, as FontSizeTree keeps 12px.
    Values stored;
};

// Ends the whole test program with qFatal when the name is missing, because callers use the result
// at once.
template <typename T> T* child(QWidget* form, const char* name)
{
    T* widget = form->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

QAbstractButton* button(QWidget* form, const char* name)
{
    return child<QAbstractButton>(form, name);
}

/// Clicks a colour button and types the colour into the picker that drops down; an empty text picks the
/// palette's "Keine Farbe".
void PickColor(QWidget* form, const char* name, const QString& hex)
{
    // The picker is itself modal, so its handler is queued before the click that opens it. Row 0
    // of the list is the entry checked in pickerKeepsOkDisabledUntilAColourIsChosen, and the hex
    // text is given without a leading #.
    test::WhenModal([hex](QWidget* picker) {
        if (hex.isEmpty())
            child<QListWidget>(picker, "ColorListBox")->setCurrentRow(0);
        else
            child<QLineEdit>(picker, "hexLineEdit")->setText(hex);
        button(picker, "OkBtn")->click();
    });
    button(form, name)->click();
}

ColorValue ColorOf(QWidget* form, const char* name)
{
    return child<ColorButton>(form, name)->color();
}

// Reads every key of the design key table by index, so positions in the vector line up with the
// indices Changes walks later.
std::vector<QString> Snapshot(const DesignValueStore& store)
{
    std::vector<QString> values;
    for (int i = 0; i < DesignKeyTable::instance().count(); ++i)
        values.push_back(store.value(i));
    return values;
}

/// Keys whose value differs from the snapshot, with their new values.
Values Changes(const DesignValueStore& store, const std::vector<QString>& before)
{
    Values changes;
    for (int i = 0; i < DesignKeyTable::instance().count(); ++i) {
        // Compares by index and reports under the key's name: a seed of WidthTableMain 98% changed
        // to 75% gives the single entry WidthTableMain 75%.
        if (store.value(i) != before[static_cast<size_t>(i)])
            changes.insert(DesignKeyTable::instance().at(i).name, store.value(i));
    }
    return changes;
}

// Title passed to every dialog; the first pass checks that the form shows it as its window title.
const QString Caption = QStringLiteral("Element");

} // namespace

// QTest::addColumn and QFETCH need DialogCase registered as a meta-type to carry it as row data.
Q_DECLARE_METATYPE(DialogCase)

class TestDesignDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogShowsStoresDiscardsAndCancels_data();
    void dialogShowsStoresDiscardsAndCancels();
    void linkDialogRefusesAnAddressThatIsNoLinkTarget();
    void linkDialogShowsPopupSettingsOnlyForANewWindow();
    void fontDialogWarnsBesideAWeakTextColour();
    void alignmentIntoATextVariable();
    void pickerKeepsOkDisabledUntilAColourIsChosen();
    void pickerTakesHexLettersInUpperCaseAndRefusesOthers();
    void pickerDropsDownWithinTheScreen_data();
    void pickerDropsDownWithinTheScreen();

private:
    // Made anew by init() for each test; the session is created after the workspace and destroyed
    // before it.
    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
};

void TestDesignDialogs::init()
{
    // The workspace comes first, so the temporary workspace is already open when the session is
    // made.
    m_workspace = std::make_unique<TempWorkspace>();
    m_session = std::make_unique<ShopSession>();
}

void TestDesignDialogs::cleanup()
{
    // Reverse order of init(); the workspace's destructor then closes the shop databases and
    // resets process state.
    m_session.reset();
    m_workspace.reset();
}

void TestDesignDialogs::dialogShowsStoresDiscardsAndCancels_data()
{
    QTest::addColumn<DialogCase>("dialog");

    // The family stored in capitals shows in lower case, and #3d3d3d shows as 0x3D3D3D. After the
    // change the family is written back in lower case and the picked colour as #FF0000. Italic
    // becomes normal because the italic button showed unchecked, and underline is switched on.
    QTest::newRow("the font dialog on a family in capitals and a lower-case colour") << DialogCase{
        [](ShopSession& s) { return EditDesignFont(nullptr, Caption, s, QStringLiteral("Tree")); },
        {{"FontTree", "ARIAL,HELVETICA,SANS-SERIF"},
         {"FontColorTree", "#3d3d3d"},
         {"FontSizeTree", "12px"},
         {"FontWeightTree", "bold"},
         {"FontStyleTree", "Italic"},
         {"FontUnderlineTree", "none"}},
        [](QWidget* f) {
            QVERIFY(button(f, "BoldBtn")->isChecked());
            QVERIFY(!button(f, "ItalicBtn")->isChecked());
            QVERIFY(!button(f, "UnderlineBtn")->isChecked());
            QCOMPARE(ColorOf(f, "FontColorBtn"), ColorValue(0x3D3D3D));
            QCOMPARE(child<QComboBox>(f, "FontFamilyComboBox")->currentText(),
                     QStringLiteral("arial,helvetica,sans-serif"));
            QCOMPARE(child<QComboBox>(f, "FontSizeComboBox")->currentText(), QStringLiteral("12px"));
        },
        [](QWidget* f) {
            button(f, "UnderlineBtn")->click();
            PickColor(f, "FontColorBtn", QStringLiteral("FF0000"));
        },
        {{"FontTree", "arial,helvetica,sans-serif"},
         {"FontColorTree", "#FF0000"},
         {"FontSizeTree", "12px"},
         {"FontWeightTree", "bold"},
         {"FontStyleTree", "normal"},
         {"FontUnderlineTree", "underline"}}};

    // The value is tab-separated: address, hint, kind index, then a |-separated popup part. Kind 2
    // makes the popup checkbox usable, DefaultsBtn sets 630 by 510, and the two last checkboxes
    // fill the last two fields, giving 1|630|510||1|1.
    QTest::newRow("the link dialog storing a new window with a popup") << DialogCase{
        [](ShopSession& s) {
            return EditDesignHyperlink(nullptr, Caption, s, QStringLiteral("HyperlinkLogo"));
        },
        {{"HyperlinkLogo", "http://example.org/alt\tAlt\t0\t|700|400|||"}},
        [](QWidget* f) {
            QCOMPARE(child<QLineEdit>(f, "LinkUrlLineEdit")->text(),
                     QStringLiteral("http://example.org/alt"));
            QCOMPARE(child<QLineEdit>(f, "HintLineEdit")->text(), QStringLiteral("Alt"));
            QCOMPARE(child<QComboBox>(f, "KindComboBox")->currentIndex(), 0);
            QCOMPARE(child<QSpinBox>(f, "PopupWidthSpinBox")->value(), 700);
            QCOMPARE(child<QSpinBox>(f, "PopupHeightSpinBox")->value(), 400);
        },
        [](QWidget* f) {
            child<QLineEdit>(f, "LinkUrlLineEdit")->setText(QStringLiteral("https://example.org/"));
            child<QLineEdit>(f, "HintLineEdit")->setText(QStringLiteral("Info"));
            child<QComboBox>(f, "KindComboBox")->setCurrentIndex(2);
            button(f, "PopupCheckBox")->click();
            button(f, "DefaultsBtn")->click();
            button(f, "ResizableCheckBox")->click();
            button(f, "ScrollbarsCheckBox")->click();
        },
        {{"HyperlinkLogo", "https://example.org/\tInfo\t2\t1|630|510||1|1"}}};

    // With no height key, the height spin box is disabled and its percent box hidden. The width is
    // stored with a percent sign, so 75 becomes 75%.
    QTest::newRow("the size dialog on a width percentage without a height key")
        << DialogCase{[](ShopSession& s) {
                          SizeDialogKeys keys;
                          keys.widthKey = QStringLiteral("WidthTableMain");
                          keys.widthPercent = true;
                          keys.minWidth = 10;
                          return EditDesignSize(nullptr, Caption, s, keys);
                      },
                      {{"WidthTableMain", "98%"}},
                      [](QWidget* f) {
                          QCOMPARE(child<QSpinBox>(f, "WidthSpinBox")->value(), 98);
                          QVERIFY(child<QCheckBox>(f, "WidthPercentCheckBox")->isChecked());
                          QVERIFY(!child<QSpinBox>(f, "HeightSpinBox")->isEnabled());
                          QVERIFY(child<QCheckBox>(f, "HeightPercentCheckBox")->isHidden());
                      },
                      [](QWidget* f) { child<QSpinBox>(f, "WidthSpinBox")->setValue(75); },
                      {{"WidthTableMain", "75%"}}};

    // A width of * is no number and shows as 0. Setting 5000 stores 1000, so that is the spin
    // box's maximum; the unchanged height keeps 510.
    QTest::newRow("the size dialog refusing a width above its bound")
        << DialogCase{[](ShopSession& s) {
                          return EditDesignSize(nullptr, Caption, s,
                                                {QStringLiteral("HeightWindow"),
                                                 QStringLiteral("WidthWindow"), 0, 0, false, false});
                      },
                      {{"HeightWindow", "510"}, {"WidthWindow", "*"}},
                      [](QWidget* f) {
                          QCOMPARE(child<QSpinBox>(f, "HeightSpinBox")->value(), 510);
                          QCOMPARE(child<QSpinBox>(f, "WidthSpinBox")->value(), 0);
                      },
                      [](QWidget* f) { child<QSpinBox>(f, "WidthSpinBox")->setValue(5000); },
                      {{"HeightWindow", "510"}, {"WidthWindow", "1000"}}};

    // A leftMin of 0 becomes the left spin box's minimum, so -5 is raised and 0 stored. A topMin
    // that is no number leaves the minimum at -1000, which lets -3 show and 40 be stored.
    QTest::newRow("the position dialog with other labels and bounds")
        << DialogCase{[](ShopSession& s) {
                          PosDialogKeys keys;
                          keys.stem = QStringLiteral("PosWerbung");
                          keys.leftPart = QStringLiteral("Right");
                          keys.topPart = QStringLiteral("Bottom");
                          keys.leftLabel = QStringLiteral("Von rechts:");
                          keys.topLabel = QStringLiteral("Von unten:");
                          keys.leftMin = QStringLiteral("0");
                          keys.topMin = QStringLiteral("keine Zahl");
                          return EditDesignPos(nullptr, Caption, s, keys);
                      },
                      {{"PosWerbungRight", "12"}, {"PosWerbungBottom", "-3"}},
                      [](QWidget* f) {
                          QCOMPARE(child<QSpinBox>(f, "LeftSpinBox")->value(), 12);
                          QCOMPARE(child<QSpinBox>(f, "TopSpinBox")->value(), -3);
                          QCOMPARE(child<QSpinBox>(f, "LeftSpinBox")->minimum(), 0);
                          QCOMPARE(child<QSpinBox>(f, "TopSpinBox")->minimum(), -1000);
                      },
                      [](QWidget* f) {
                          child<QSpinBox>(f, "LeftSpinBox")->setValue(-5);
                          child<QSpinBox>(f, "TopSpinBox")->setValue(40);
                      },
                      {{"PosWerbungRight", "0"}, {"PosWerbungBottom", "40"}}};

    // OK without a change writes nothing. A confirmed change rewrites every key of the dialog in
    // normal form, which is why an untouched #ffffff comes back as #FFFFFF and a width that is no
    // number comes back as 0. An empty colour reads as ColorNone and stays empty.
    QTest::newRow("the menu dialog with widths that are no numbers")
        << DialogCase{[](ShopSession& s) { return EditDesignMenu(nullptr, Caption, s); },
                      {{"FontColorMenu", "#000000"},
                       {"FontColorOverMenu", ""},
                       {"ColorMenuButton", "#ffffff"},
                       {"ColorMenuButtonOver", "#3D3D3D"},
                       {"ColorMenuBorder", "#808080"},
                       {"ColorMenuShadow", ""},
                       {"WidthMenuBorder", "zwei"},
                       {"WidthMenuShadow", "3"}},
                      [](QWidget* f) {
                          QCOMPARE(ColorOf(f, "FontColorMenuBtn"), ColorValue(0));
                          QCOMPARE(ColorOf(f, "FontColorOverMenuBtn"), ColorNone);
                          QCOMPARE(child<QSpinBox>(f, "WidthMenuBorderSpinBox")->value(), 0);
                          QCOMPARE(child<QSpinBox>(f, "WidthMenuShadowSpinBox")->value(), 3);
                      },
                      [](QWidget* f) {
                          PickColor(f, "ColorMenuShadowBtn", QStringLiteral("A0A0A0"));
                          PickColor(f, "ColorMenuButtonOverBtn", QString());
                      },
                      {{"FontColorMenu", "#000000"},
                       {"FontColorOverMenu", ""},
                       {"ColorMenuButton", "#FFFFFF"},
                       {"ColorMenuButtonOver", ""},
                       {"ColorMenuBorder", "#808080"},
                       {"ColorMenuShadow", "#A0A0A0"},
                       {"WidthMenuBorder", "0"},
                       {"WidthMenuShadow", "3"}}};

    // Only the background-repeat declaration changes. The scrollbar declaration keeps its place
    // after it but comes back in lower case, #AABBCC as #aabbcc.
    QTest::newRow("the repeat dialog putting repeat-y before a scrollbar colour") << DialogCase{
        [](ShopSession& s) { return EditDesignRepeat(nullptr, Caption, s, QStringLiteral("StyleBodyMain")); },
        {{"StyleBodyMain", "background-repeat:no-repeat;scrollbar-arrow-color:#AABBCC;"}},
        [](QWidget* f) {
            QVERIFY(!button(f, "RepeatXCheckBox")->isChecked());
            QVERIFY(!button(f, "RepeatYCheckBox")->isChecked());
        },
        [](QWidget* f) { button(f, "RepeatYCheckBox")->click(); },
        {{"StyleBodyMain", "background-repeat:repeat-y;scrollbar-arrow-color:#aabbcc;"}}};

    // The true argument gives the vertical labels. MIDDLE selects the second button, and the
    // choice is stored in lower case as bottom.
    QTest::newRow("the vertical alignment dialog") << DialogCase{
        [](ShopSession& s) {
            return EditDesignAlign(nullptr, Caption, s, QStringLiteral("TreeFolderAlign"), true);
        },
        {{"TreeFolderAlign", "MIDDLE"}},
        [](QWidget* f) {
            QVERIFY(button(f, "SecondBtn")->isChecked());
            QCOMPARE(button(f, "ThirdBtn")->text(), QStringLiteral("Unten"));
        },
        [](QWidget* f) { button(f, "ThirdBtn")->click(); },
        {{"TreeFolderAlign", "bottom"}}};

    // Left visible and right hidden select StartBtn, and the left width x shows as 50. Choosing
    // centred makes both sides visible and writes that 50; the other widths stay as seeded.
    QTest::newRow("the width layout from left to centred")
        << DialogCase{[](ShopSession& s) { return EditDesignFrameCenter(nullptr, Caption, s); },
                      {{"VisibleFrameCenter", "1"},
                       {"VisibleFrameCenterLeft", "1"},
                       {"VisibleFrameCenterRight", "0"},
                       {"WidthFrameCenter", "700"},
                       {"WidthFrameCenterLeft", "x"},
                       {"WidthFrameCenterRight", "80"}},
                      [](QWidget* f) {
                          QVERIFY(button(f, "StartBtn")->isChecked());
                          QVERIFY(child<QSpinBox>(f, "MiddleSpinBox")->isEnabled());
                          QVERIFY(child<QSpinBox>(f, "StartSpinBox")->isEnabled());
                          QVERIFY(!child<QSpinBox>(f, "EndSpinBox")->isEnabled());
                          QCOMPARE(child<QSpinBox>(f, "StartSpinBox")->value(), 50);
                      },
                      [](QWidget* f) { button(f, "CenteredBtn")->click(); },
                      {{"VisibleFrameCenter", "1"},
                       {"VisibleFrameCenterLeft", "1"},
                       {"VisibleFrameCenterRight", "1"},
                       {"WidthFrameCenter", "700"},
                       {"WidthFrameCenterLeft", "50"},
                       {"WidthFrameCenterRight", "80"}}};

    // A hidden middle with both edges visible selects FullBtn, and the middle spin box stays
    // disabled even after StartBtn. StartBtn shows the middle and hides the bottom, and a start
    // height of 1 is stored as 5, the spin box's minimum.
    QTest::newRow("the height layout keeps the middle disabled with top")
        << DialogCase{[](ShopSession& s) { return EditDesignFrameMiddle(nullptr, Caption, s); },
                      {{"VisibleFrameMiddle", "0"},
                       {"VisibleFrameMiddleTop", "1"},
                       {"VisibleFrameMiddleBottom", "1"},
                       {"HeightFrameMiddle", "600"},
                       {"HeightFrameMiddleTop", "40"},
                       {"HeightFrameMiddleBottom", "30"}},
                      [](QWidget* f) {
                          QVERIFY(button(f, "FullBtn")->isChecked());
                          QCOMPARE(button(f, "StartBtn")->text(), QStringLiteral("Oben"));
                          QVERIFY(!child<QSpinBox>(f, "MiddleSpinBox")->isEnabled());
                      },
                      [](QWidget* f) {
                          button(f, "StartBtn")->click();
                          QVERIFY(!child<QSpinBox>(f, "MiddleSpinBox")->isEnabled());
                          QVERIFY(child<QSpinBox>(f, "StartSpinBox")->isEnabled());
                          child<QSpinBox>(f, "StartSpinBox")->setValue(1);
                      },
                      {{"VisibleFrameMiddle", "1"},
                       {"VisibleFrameMiddleTop", "1"},
                       {"VisibleFrameMiddleBottom", "0"},
                       {"HeightFrameMiddle", "600"},
                       {"HeightFrameMiddleTop", "5"},
                       {"HeightFrameMiddleBottom", "30"}}};

    // The test expects the stored #FF0000 to show as ColorValue 0x0000FF, so red sits in the
    // lowest byte. Changing only the width writes the value back without the trailing semicolon.
    QTest::newRow("the border dialog changing only the width of a dashed border")
        << DialogCase{[](ShopSession& s) {
                          return EditDesignBorderStyle(nullptr, Caption, s, QStringLiteral("BorderProdukt"));
                      },
                      {{"BorderProdukt", "dashed 2px #FF0000;"}},
                      [](QWidget* f) {
                          QVERIFY(child<QRadioButton>(f, "DashedRadio")->isChecked());
                          QCOMPARE(child<QSpinBox>(f, "BorderWidthSpinBox")->value(), 2);
                          QCOMPARE(ColorOf(f, "BorderColorBtn"), ColorValue(0x0000FF));
                      },
                      [](QWidget* f) { child<QSpinBox>(f, "BorderWidthSpinBox")->setValue(3); },
                      {{"BorderProdukt", "dashed 3px #FF0000"}}};

    // Only the arrow colour is stored, so the other buttons show their defaults. Picking a
    // foreground writes the other six scrollbar colours, two per button, before the arrow colour,
    // with the defaults spelled out.
    QTest::newRow("the scrollbar dialog changing the foreground")
        << DialogCase{[](ShopSession& s) {
                          return EditDesignScrollbar(nullptr, Caption, s, QStringLiteral("StyleBodyTree"));
                      },
                      {{"StyleBodyTree", "background-repeat:no-repeat;scrollbar-arrow-color:#000000;"}},
                      [](QWidget* f) {
                          QCOMPARE(ColorOf(f, "ArrowsBtn"), ColorValue(0));
                          QCOMPARE(ColorOf(f, "ForegroundBtn"), SystemButtonFaceColor);
                          QCOMPARE(ColorOf(f, "BackgroundBtn"), RgbColor(0xE3, 0xE0, 0xDB));
                          QCOMPARE(ColorOf(f, "BorderBtn"), RgbColor(0x80, 0x80, 0x80));
                      },
                      [](QWidget* f) { PickColor(f, "ForegroundBtn", QStringLiteral("3D3D3D")); },
                      {{"StyleBodyTree", "background-repeat:no-repeat;"
                                         "scrollbar-base-color:#3D3D3D;scrollbar-face-color:#3D3D3D;"
                                         "scrollbar-darkshadow-color:#E3E0DB;scrollbar-track-color:#E3E0DB;"
                                         "scrollbar-3dlight-color:#808080;scrollbar-shadow-color:#808080;"
                                         "scrollbar-arrow-color:#000000;"}}};
}

void TestDesignDialogs::dialogShowsStoresDiscardsAndCancels()
{
    QFETCH(DialogCase, dialog);
    DesignValueStore& store = m_session->values();
    // Seeds go in before the snapshot, so only what the dialog writes counts as a change.
    for (auto it = dialog.seed.cbegin(); it != dialog.seed.cend(); ++it)
        store.set(it.key(), it.value());
    const std::vector<QString> before = Snapshot(store);

    // Confirming without a change stores nothing and still confirms.
    test::WhenModal([&dialog](QWidget* form) {
        QCOMPARE(form->windowTitle(), Caption);
        dialog.shows(form);
        // Discard starts disabled because nothing differs from the store yet.
        QVERIFY(!button(form, "DiscardBtn")->isEnabled());
        button(form, "OkBtn")->click();
    });
    QVERIFY(dialog.open(*m_session));
    QCOMPARE(Changes(store, before), Values());

    // Cancelling a change stores nothing.
    test::WhenModal([&dialog](QWidget* form) {
        dialog.change(form);
        QVERIFY(button(form, "DiscardBtn")->isEnabled());
        button(form, "CancelBtn")->click();
    });
    QVERIFY(!dialog.open(*m_session));
    QCOMPARE(Changes(store, before), Values());

    // Discarding shows the stored values again; a confirmed change stores the dialog's keys only.
    test::WhenModal([&dialog](QWidget* form) {
        dialog.change(form);
        // After Discard, shows() runs again to prove the form went back to the seed, and change()
        // is repeated on that reset form.
        button(form, "DiscardBtn")->click();
        QVERIFY(!button(form, "DiscardBtn")->isEnabled());
        dialog.shows(form);
        dialog.change(form);
        button(form, "OkBtn")->click();
    });
    QVERIFY(dialog.open(*m_session));
    const Values changes = Changes(store, before);
    QVERIFY(!changes.isEmpty());
    // Every changed key must be one the case lists, and every listed key must hold its value
    // afterwards.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        QVERIFY2(dialog.stored.contains(it.key()), qPrintable(it.key()));
    for (auto it = dialog.stored.cbegin(); it != dialog.stored.cend(); ++it)
        QCOMPARE(store.get(it.key()), it.value());
}

void TestDesignDialogs::linkDialogRefusesAnAddressThatIsNoLinkTarget()
{
    // No answers are scripted, so any question from the dialog would fail the test; messages are
    // only recorded.
    ScriptedPrompter prompter;
    const QString old = QStringLiteral("http://example.org/\tAlt\t0\t|630|510|||");
    m_session->values().set(QStringLiteral("HyperlinkBanner"), old);
    test::WhenModal([this](QWidget* form) {
        auto* address = child<QLineEdit>(form, "LinkUrlLineEdit");
        // An ftp: address disables the open-link button. OK then keeps the dialog open, shows a
        // message and puts the focus back on the address field.
        address->setText(QStringLiteral("ftp:/kein-link"));
        QVERIFY(!button(form, "OpenLinkBtn")->isEnabled());
        button(form, "OkBtn")->click();
        QVERIFY(form->isVisible());
        // QTRY_VERIFY keeps processing events until the condition holds or its time-out passes.
        QTRY_VERIFY(address->hasFocus());
        QCOMPARE(m_session->values().get(QStringLiteral("HyperlinkBanner")).left(19),
                 QStringLiteral("http://example.org/"));
        // An empty address is refused too, which is why the same text is recorded twice.
        address->clear();
        button(form, "OkBtn")->click();
        QVERIFY(form->isVisible());
        button(form, "CancelBtn")->click();
    });
    QVERIFY(!EditDesignHyperlink(nullptr, Caption, *m_session, QStringLiteral("HyperlinkBanner")));
    QCOMPARE(prompter.texts(),
             QStringList(2, QStringLiteral("Geben Sie einen Link in Form: http://... bzw. https://... an!")));
    QCOMPARE(prompter.records().first().kind, QStringLiteral("information"));
    QCOMPARE(m_session->values().get(QStringLiteral("HyperlinkBanner")), old);
}

void TestDesignDialogs::linkDialogShowsPopupSettingsOnlyForANewWindow()
{
    test::WhenModal([](QWidget* form) {
        auto* kind = child<QComboBox>(form, "KindComboBox");
        auto* popup = button(form, "PopupCheckBox");
        auto* panel = child<QWidget>(form, "PopupPanel");
        QVERIFY(popup->isHidden());
        // Kind index 2 shows the popup checkbox; the panel appears only once that box is checked,
        // and index 1 hides both again.
        kind->setCurrentIndex(2);
        QVERIFY(!popup->isHidden());
        QVERIFY(panel->isHidden());
        popup->click();
        QVERIFY(!panel->isHidden());
        kind->setCurrentIndex(1);
        QVERIFY(popup->isHidden() && panel->isHidden());
        button(form, "CancelBtn")->click();
    });
    EditDesignHyperlink(nullptr, Caption, *m_session, QStringLiteral("HyperlinkLogo"));
}

void TestDesignDialogs::fontDialogWarnsBesideAWeakTextColour()
{
    // Headings stand on the page colour; light grey on light grey is named, the trader may keep it.
    m_session->values().set(QStringLiteral("ColorMain"), QStringLiteral("#CCCCCC"));
    // The heading colour starts dark, so the warning label starts empty.
    m_session->values().set(QStringLiteral("FontColorKategorie"), QStringLiteral("#333333"));
    test::WhenModal([](QWidget* form) {
        auto* warning = child<QLabel>(form, "contrastWarningLabel");
        QCOMPARE(warning->text(), QString());
        // The grey picked here raises the warning, but OK still stores it as #999999.
        PickColor(form, "FontColorBtn", QStringLiteral("999999"));
        QVERIFY2(warning->text().startsWith(QStringLiteral("Kontrast 1,")), qPrintable(warning->text()));
        button(form, "OkBtn")->click();
    });
    QVERIFY(EditDesignFont(nullptr, Caption, *m_session, QStringLiteral("Kategorie")));
    QCOMPARE(m_session->values().get(QStringLiteral("FontColorKategorie")), QStringLiteral("#999999"));
}

void TestDesignDialogs::alignmentIntoATextVariable()
{
    // This overload edits the string in place: Right selects the third button, and picking the
    // second stores center in lower case.
    QString alignment = QStringLiteral("Right");
    test::WhenModal([](QWidget* form) {
        QVERIFY(button(form, "ThirdBtn")->isChecked());
        QCOMPARE(button(form, "FirstBtn")->text(), QStringLiteral("Links"));
        button(form, "SecondBtn")->click();
        button(form, "OkBtn")->click();
    });
    QVERIFY(EditDesignAlign(nullptr, Caption, alignment));
    QCOMPARE(alignment, QStringLiteral("center"));
}

void TestDesignDialogs::pickerKeepsOkDisabledUntilAColourIsChosen()
{
    // Without allowing no colour, OK stays disabled until the list or the hex field gives a
    // colour. Row 7 is one palette entry, whose hex form with a leading # fills the field;
    // clearing the field sets the choice back to ColorNone.
    ColorPickerDialog picker(nullptr, Caption, ColorNone, false);
    picker.show();
    auto* ok = button(&picker, "OkBtn");
    auto* list = child<QListWidget>(&picker, "ColorListBox");
    QVERIFY(!ok->isEnabled());
    list->setCurrentRow(7);
    QVERIFY(ok->isEnabled());
    QCOMPARE(child<QLineEdit>(&picker, "hexLineEdit")->text(), u'#' + ColorToHtml(picker.choice()));
    child<QLineEdit>(&picker, "hexLineEdit")->clear();
    QVERIFY(!ok->isEnabled());
    QCOMPARE(picker.choice(), ColorNone);

    // With the last argument true, ColorNone is a valid choice, so OK starts enabled.
    ColorPickerDialog noneAllowed(nullptr, Caption, ColorNone, true);
    QVERIFY(button(&noneAllowed, "OkBtn")->isEnabled());
    QCOMPARE(child<QListWidget>(&noneAllowed, "ColorListBox")->item(0)->text(),
             QStringLiteral("Keine Farbe"));
}

void TestDesignDialogs::pickerTakesHexLettersInUpperCaseAndRefusesOthers()
{
    // The hex field starts empty even with an initial colour. Typed letters other than hex digits
    // are refused and the rest upper-cased, so axbgc leaves ABC. A short entry reads as a
    // right-aligned number: ABC is 0x000ABC, and after a backspace AB is 0x0000AB.
    ColorPickerDialog picker(nullptr, Caption, RgbColor(1, 2, 3), false);
    picker.show();
    auto* hex = child<QLineEdit>(&picker, "hexLineEdit");
    QVERIFY(hex->text().isEmpty());
    QCOMPARE(picker.choice(), RgbColor(1, 2, 3));
    hex->setFocus();
    QTest::keyClicks(hex, QStringLiteral("axbgc"));
    QCOMPARE(hex->text(), QStringLiteral("ABC"));
    QCOMPARE(picker.choice(), RgbColor(0x00, 0x0A, 0xBC));
    QTest::keyClick(hex, Qt::Key_Backspace);
    QCOMPARE(picker.choice(), RgbColor(0x00, 0x00, 0xAB));
}

void TestDesignDialogs::pickerDropsDownWithinTheScreen_data()
{
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QRect>("expected");
    // The picker is 412 by 314 on a 1024 by 768 screen. It normally opens at the control's
    // bottom-left: 100,100 with height 20 gives 100,120. At y 700 it would end at 1034, past 768,
    // so it goes above at 700-314=386. At x 900 it would end at 1312, past 1024, so its right edge
    // meets the control's at 940, putting its left at 528.
    const QSize size(412, 314);
    QTest::newRow("below the control") << QRect(100, 100, 40, 20) << QRect(QPoint(100, 120), size);
    QTest::newRow("above it near the bottom of the screen")
        << QRect(100, 700, 40, 20) << QRect(QPoint(100, 700 - 314), size);
    QTest::newRow("right edges aligned near the right of the screen")
        << QRect(900, 100, 40, 20) << QRect(QPoint(940 - 412, 120), size);
}

void TestDesignDialogs::pickerDropsDownWithinTheScreen()
{
    QFETCH(QRect, control);
    // QTEST compares the result with the expected column of the current row.
    QTEST(ColorPickerDialog::DropDownGeometry(control, QSize(412, 314), QRect(0, 0, 1024, 768)), "expected");
}

// QTEST_MAIN creates the application object that the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestDesignDialogs)
#include "tst_designdialogs.moc"
