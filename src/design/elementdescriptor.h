#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

namespace velmora {

/// The areas of the page mock-up that are drawn again as a whole after a change.
enum class DesignerSection
{
    Top,
    Bottom,
    Left,
    Right,
    Header,
    Footer,
    Tree,
    Main,
    Cart,
    Window
};

/// "Top", "Header", ... as written in descriptors; nullopt-like Main for an unknown name.
DesignerSection SectionFromName(const QString& name);
QString SectionName(DesignerSection section);

/// What an element of the mock-up stands for: lines "Name=Value" or a bare flag name. Entry names are
/// compared without regard to case; the first line of a name counts.
class ElementDescriptor
{
public:
    ElementDescriptor() = default;
    explicit ElementDescriptor(const QStringList& lines);
    /// Shorthand for building the built-in tables: "Caption=Logo;ImageName=Logo;CanFree".
    static ElementDescriptor FromText(const QString& text, QChar separator = u';');

    bool isEmpty() const { return m_entries.isEmpty(); }
    bool has(QStringView name) const;
    QString value(QStringView name) const;
    /// A flag holds when it is present bare or with a value other than "0".
    bool flag(QStringView name) const;
    int number(QStringView name, int fallback) const;
    void set(const QString& name, const QString& value = QString());
    QStringList lines() const;

    QString caption() const { return value(u"Caption"); }
    DesignerSection section() const { return SectionFromName(value(u"Section")); }

private:
    QList<std::pair<QString, QString>> m_entries;
};

/// What the main area of the page designer shows.
enum class MainView
{
    Category,
    Product,
    Cart
};

struct PageViewState
{
    MainView view = MainView::Category;
    bool additionalDesign = false; ///< "Zusatzdesign"; never on with the cart view
};

/// The key an entry of the descriptor names, as the page designer edits it: font, colour, picture, repeat,
/// border, alignment and size keys get "Basket" with CanSide on the cart view and "_Free" with CanFree in
/// the additional design off the cart view; every other entry is used as written. Empty when absent.
QString PageKey(const ElementDescriptor& element, QStringView entry, const PageViewState& state);

/// The pop-up windows the window designer draws.
enum class WindowKind
{
    Service,
    Kontakt,
    Impressum,
    Eigene,
    Produkteintrag
};

struct WindowKindInfo
{
    WindowKind kind;
    QString caption;       ///< "Service", ...
    int kennung;           ///< link record kind; own pages use the record of the cart link
    int number;            ///< the number the page designer passes (1000 for "Produkteintrag")
    QString suffix;        ///< appended to keys with AddKennung
    QString buttonTextKey; ///< text of the window's button
};
const QList<WindowKindInfo>& WindowKinds();
const WindowKindInfo& WindowKindInfoOf(WindowKind kind);

/// The key as the window designer edits it: with AddKennung the kind's suffix (own pages: "Eigen" on
/// heading and "more" keys, nothing else), not on font keys with FontNoKennung; then "_Free" with CanFree
/// in the additional design.
QString WindowKey(const ElementDescriptor& element, QStringView entry, WindowKind kind,
                  bool additionalDesign);
/// Whether an element named so is shown for the kind: "Kontakt" ones only for contact, "Impressum" ones only
/// for the imprint.
bool ShownForWindowKind(const QString& elementName, WindowKind kind);

/// What a click on an element with this selection behaviour does.
struct SelectionRule
{
    bool selectable = false;
    bool selectsParent = false;
    bool movable = false;
    bool sizable = false;
};
SelectionRule SelectionRuleOf(int behaviour);

} // namespace velmora
