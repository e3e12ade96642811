/*
 * Parses element descriptors, which are lists of name/value pairs searched without regard to case
 * where the first match wins, and derives from their entries the design keys that the page and
 * window designers edit. PageKey and WindowKey read an entry's key and append suffixes chosen by
 * the descriptor's flags and the current view.
 */
#include "design/elementdescriptor.h"

namespace velmora {

namespace {

// Indexed by DesignerSection value in both directions, so the order must stay that of the enum.
constexpr const char16_t* SectionNames[] = {u"Top",    u"Bottom", u"Left", u"Right", u"Header",
                                            u"Footer", u"Tree",   u"Main", u"Cart",  u"Window"};

/// Entries whose keys follow the view: the others (texts, links, positions, scrollbars) never do.
bool IsComposedEntry(QStringView entry)
{
    static const char16_t* const names[] = {u"FontName",   u"HGColorName", u"ImageName", u"HGRepeatName",
                                            u"BorderName", u"AlignName",   u"WidthName", u"HeightName"};
    for (const char16_t* name : names)
        if (entry.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Unknown or empty names fall back to Main.
DesignerSection SectionFromName(const QString& name)
{
    for (size_t i = 0; i < std::size(SectionNames); ++i)
        if (name.compare(QStringView(SectionNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<DesignerSection>(i);
    return DesignerSection::Main;
}

QString SectionName(DesignerSection section)
{
    return QString::fromUtf16(SectionNames[static_cast<size_t>(section)]);
}

ElementDescriptor::ElementDescriptor(const QStringList& lines)
{
    // Blank lines are skipped, and a line without '=' becomes a bare flag. Only the first '='
    // splits, so "Caption=a=b" stores "a=b"; the name is trimmed but the value keeps its spaces.
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            m_entries.append({line.trimmed(), QString()});
        else
            m_entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
}

ElementDescriptor ElementDescriptor::FromText(const QString& text, QChar separator)
{
    // Empty segments, as in "A;;B", are dropped before parsing.
    return ElementDescriptor(text.split(separator, Qt::SkipEmptyParts));
}

bool ElementDescriptor::has(QStringView name) const
{
    for (const auto& [key, value] : m_entries)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ElementDescriptor::value(QStringView name) const
{
    for (const auto& [key, value] : m_entries)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ElementDescriptor::flag(QStringView name) const
{
    // A bare flag has an empty value, which is not "0", so it holds; "Flag= 0 " does not hold,
    // while "Flag=00" does.
    return has(name) && value(name).trimmed() != QLatin1String("0");
}

int ElementDescriptor::number(QStringView name, int fallback) const
{
    bool ok = false;
    // An absent entry reads as empty, which fails toInt, so both absent and non-numeric values
    // give the fallback.
    const int n = value(name).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

void ElementDescriptor::set(const QString& name, const QString& value)
{
    for (auto& entry : m_entries)
        if (name.compare(entry.first, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    m_entries.append({name, value});
}

QStringList ElementDescriptor::lines() const
{
    QStringList out;
    // An empty value is written as a bare name, so a line "Name=" read in comes back out as
    // "Name".
    for (const auto& [key, value] : m_entries)
        out << (value.isEmpty() ? key : key + u'=' + value);
    return out;
}

QString PageKey(const ElementDescriptor& element, QStringView entry, const PageViewState& state)
{
    QString key = element.value(entry);
    // Texts, links and the other entries that are not composed are returned as written, whatever
    // the flags.
    if (key.isEmpty() || !IsComposedEntry(entry))
        return key;
    const bool cart = state.view == MainView::Cart;
    // CanSide wins on the cart view; off it, CanFree may still apply. Example: ImageName=Logo with
    // CanFree in the additional design on the product view gives "Logo_Free", and with CanSide on
    // the cart view it gives "LogoBasket".
    if (element.flag(u"CanSide") && cart)
        key += QStringLiteral("Basket");
    else if (element.flag(u"CanFree") && state.additionalDesign && !cart)
        key += QStringLiteral("_Free");
    return key;
}

const QList<WindowKindInfo>& WindowKinds()
{
    // WindowKindInfoOf indexes this list by WindowKind value, so the entries must stay in enum
    // order.
    static const QList<WindowKindInfo> kinds = {
        {WindowKind::Service, QStringLiteral("Service"), 0, 0, QStringLiteral("Service"),
         QStringLiteral("TextButtonClose")},
        {WindowKind::Kontakt, QStringLiteral("Kontakt"), 1, 1, QStringLiteral("Kontakt"),
         QStringLiteral("TextButtonSend")},
        {WindowKind::Impressum, QStringLiteral("Impressum"), 3, 3, QStringLiteral("Impressum"),
         QStringLiteral("TextButtonClose")},
        {WindowKind::Eigene, QStringLiteral("Eigene"), 2, 6, QString(), QStringLiteral("TextButtonClose")},
        {WindowKind::Produkteintrag, QStringLiteral("Produkteintrag"), 70, 1000, QStringLiteral("BasketOk"),
         QStringLiteral("TextButtonContinue")},
    };
    return kinds;
}

const WindowKindInfo& WindowKindInfoOf(WindowKind kind)
{
    return WindowKinds().at(static_cast<qsizetype>(kind));
}

QString WindowKey(const ElementDescriptor& element, QStringView entry, WindowKind kind, bool additionalDesign)
{
    QString key = element.value(entry);
    if (key.isEmpty())
        return key;
    const bool font = entry.compare(u"FontName", Qt::CaseInsensitive) == 0;
    // Example: "TextColor" with AddKennung for Kontakt becomes "TextColorKontakt". Own pages have
    // no table suffix and get "Eigen" only on keys holding "Bezeichnung" or "More" in any case.
    if (element.flag(u"AddKennung") && !(font && element.flag(u"FontNoKennung"))) {
        if (kind == WindowKind::Eigene) {
            if (key.contains(QStringLiteral("Bezeichnung"), Qt::CaseInsensitive) ||
                key.contains(QStringLiteral("More"), Qt::CaseInsensitive))
                key += QStringLiteral("Eigen");
        } else {
            key += WindowKindInfoOf(kind).suffix;
        }
    }
    if (element.flag(u"CanFree") && additionalDesign)
        key += QStringLiteral("_Free");
    return key;
}

bool ShownForWindowKind(const QString& elementName, WindowKind kind)
{
    // Because of this order, a name holding both words is shown only for Kontakt.
    if (elementName.contains(QStringLiteral("Kontakt"), Qt::CaseInsensitive))
        return kind == WindowKind::Kontakt;
    if (elementName.contains(QStringLiteral("Impressum"), Qt::CaseInsensitive))
        return kind == WindowKind::Impressum;
    return true;
}

SelectionRule SelectionRuleOf(int behaviour)
{
    // Behaviours 0 and 4 behave alike; every unlisted number gives a rule where nothing holds, not
    // even selection.
    switch (behaviour) {
    case 0:
    case 4:
        return {true, false, false, false};
    case 1:
        return {true, false, true, false};
    case 2:
        return {true, true, true, false};
    case 3:
        return {true, true, false, true};
    case 5:
        return {true, true, false, false};
    default:
        return {};
    }
}

} // namespace velmora
