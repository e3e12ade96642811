/*
 * Converts design texts between their stored CR LF form and the LF lines the editor shows, and
 * checks text length and typed go-to numbers.
 */
#include "ui/editors/edittext.h"

#include "core/textfields.h"

#include <QRegularExpression>

namespace velmora {

QString EditorTextOf(const QString& text)
{
    QString editorText = SplitLines(text).join(u'\n');
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        editorText += u'\n';
    return editorText;
}

QString TextOfEditor(const QString& editorText)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return editorText.split(lineEnd).join(QStringLiteral("\r\n"));
}

std::optional<QString> EditTextLengthProblem(const QString& text)
{
    if (text.size() <= MaxEditTextLength)
        return std::nullopt;
    return QStringLiteral("Der Text ist mit %1 Zeichen zu lang. Erlaubt sind höchstens %2 Zeichen.")
        .arg(text.size())
        .arg(MaxEditTextLength);
}

std::optional<int> GoToNumber(const QString& typed, int maximum)
{
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // qMax keeps the upper bound at least 1, so maximum 0 with "7" typed gives 1, and "-3" with
    // maximum 10 gives 1.
    return qBound(1, number, qMax(1, maximum));
}

} // namespace velmora
