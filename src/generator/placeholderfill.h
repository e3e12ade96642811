#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace velmora {

/// The values of a template's placeholders, put in by one pass over the template. A page of many products
/// fills the same row templates thousands of times; replacing one placeholder after the other would walk
/// and copy each row some twenty times. The values themselves are not searched again, so a shop text that
/// holds "{INDEX}" stays as written.
class PlaceholderFill
{
public:
    /// The first occurrence of the placeholder ("{NAME}") gets the value; later ones stay.
    PlaceholderFill& first(QStringView placeholder, const QString& value);
    /// Every occurrence gets the value.
    PlaceholderFill& all(QStringView placeholder, const QString& value);
    /// The first occurrence gets `firstValue`, every later one `value`.
    PlaceholderFill& firstThenAll(QStringView placeholder, const QString& firstValue, const QString& value);

    /// Appends the template with its placeholders filled to `out`. Placeholders without a value stay. One
    /// that stands alone on its line leaves no empty line: filled with nothing, it goes with its line break,
    /// and a value of whole lines (ending in a line break) ends the line itself.
    void appendTo(QString& out, QStringView text) const;
    QString apply(QStringView text) const;

private:
    struct Entry
    {
        QStringView placeholder;
        QString firstValue;
        QString value;
        bool all = false;
    };
    std::vector<Entry> m_entries;
};

} // namespace velmora
