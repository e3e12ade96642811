#include "core/shopregistry.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/stringlistcrypt.h"
#include "core/textfields.h"
#include "core/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace velmora {

namespace {

const QString Separator = QStringLiteral(";");
const QString KillMark = QStringLiteral("kill");

bool IsLive(const QString& line)
{
    return FieldOf(2, line, Separator) != KillMark;
}

std::optional<qsizetype> FindLiveLine(const QStringList& lines, const QString& name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (IsLive(line) && FieldOf(1, line, Separator).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

// Walks code points and lower-cases each on its own: lower-casing the whole text can change its length
// ("İ" becomes two code units) and so name the wrong character, and a character outside the basic plane
// must be named whole.
bool CheckCharacters(const QString& text, const QString& allowedPunctuation, QString* offending)
{
    for (const char32_t code : text.toUcs4()) {
        const char32_t c = QChar::toLower(code);
        const bool allowed = (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'ß' || c == U'ä' ||
                             c == U'ö' || c == U'ü' || (c < 0x10000 && allowedPunctuation.contains(QChar(c)));
        if (!allowed) {
            *offending = QString::fromUcs4(&code, 1);
            return false;
        }
    }
    return true;
}

QString OffendingCharacterMessage(const QString& character)
{
    return QStringLiteral("Zeichen %1 ist unzulässig").arg(character);
}

} // namespace

ShopRegistry::ShopRegistry() : ShopRegistry(ShopRegistryFile(), ShopsFolder()) {}

ShopRegistry::ShopRegistry(QString file, QString shopsFolder)
    : m_file(std::move(file)), m_shopsFolder(std::move(shopsFolder))
{
}

QString ShopRegistry::folderOfLine(const QString& line) const
{
    // Only a plain number names a folder: a hand-edited line must never lead a delete out of the shops
    // folder.
    const QString number = FieldOf(0, line, Separator).trimmed();
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok || value < 1 || number != QString::number(value))
        return {};
    return m_shopsFolder + QLatin1Char('/') + number;
}

bool ShopRegistry::save()
{
    try {
        if (m_lines.isEmpty()) {
            if (QFileInfo::exists(m_file) && !QFile::remove(m_file))
                throw VelmoraError(QStringLiteral("Datei %1 kann nicht gelöscht werden!").arg(m_file));
            return true;
        }
        ForceFolders(QFileInfo(m_file).absolutePath());
        return TStringListCrypt::Save(m_file, m_lines);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
}

bool ShopRegistry::load()
{
    try {
        QStringList lines;
        if (!TStringListCrypt::Load(m_file, lines)) {
            m_lines.clear();
            return true;
        }
        const QString trimmed = lines.join(QLatin1Char('\n')).trimmed();
        m_lines = trimmed.isEmpty() ? QStringList() : trimmed.split(QLatin1Char('\n'));
        clean();
        if (m_lines.isEmpty()) {
            if (QFileInfo::exists(m_file) && !QFile::remove(m_file))
                throw VelmoraError(QStringLiteral("Datei %1 kann nicht gelöscht werden!").arg(m_file));
        } else {
            TStringListCrypt::Save(m_file, m_lines);
        }
        return true;
    } catch (const VelmoraError& error) {
        FatalStop = true;
        ShowError(error);
        return false;
    }
}

QString ShopRegistry::numberOf(const QString& name) const
{
    if (IsDemoShopName(name))
        return QString::fromLatin1(DemoShopName);
    const auto at = FindLiveLine(m_lines, name);
    return at ? FieldOf(0, m_lines.at(*at), Separator).trimmed() : QString();
}

QString ShopRegistry::nameOf(int number) const
{
    if (number == 0)
        return QString::fromLatin1(DemoShopName);
    for (const QString& line : m_lines) {
        if (IsLive(line) && FieldIntOf(0, line, Separator) == number)
            return FieldOf(1, line, Separator);
    }
    return {};
}

QString ShopRegistry::folderOf(const QString& name) const
{
    const QString number = numberOf(name);
    return number.isEmpty() ? QString() : m_shopsFolder + QLatin1Char('/') + number;
}

ShopLocation ShopRegistry::location(const QString& name) const
{
    if (IsDemoShopName(name))
        return {QString::fromLatin1(DemoShopName), 0, folderOf(name)};
    const auto at = FindLiveLine(m_lines, name);
    if (!at)
        return {};
    const QString& line = m_lines.at(*at);
    return {FieldOf(1, line, Separator), FieldIntOf(0, line, Separator), folderOf(name)};
}

int ShopRegistry::lastNumber() const
{
    return m_lines.isEmpty() ? 0 : FieldIntOf(0, m_lines.last(), Separator);
}

int ShopRegistry::nextNumber() const
{
    const auto taken = [this](int number) {
        for (const QString& line : m_lines) {
            if (FieldIntOf(0, line, Separator) == number)
                return true;
        }
        return QFileInfo::exists(m_shopsFolder + QLatin1Char('/') + QString::number(number));
    };
    int number = lastNumber() + 1;
    while (taken(number))
        ++number;
    return number;
}

bool ShopRegistry::add(const QString& name, int number)
{
    m_lines.append(QString::number(number) + Separator + name);
    if (save())
        return true;
    FatalStop = true;
    return false;
}

bool ShopRegistry::rename(const QString& oldName, const QString& newName)
{
    const auto at = FindLiveLine(m_lines, oldName);
    if (!at)
        return false;
    m_lines[*at] = SetField(1, newName, m_lines.at(*at), Separator);
    return save();
}

bool ShopRegistry::markDeleted(const QString& name)
{
    const auto at = FindLiveLine(m_lines, name);
    if (!at)
        return false;
    m_lines[*at] = SetField(2, KillMark, m_lines.at(*at), Separator);
    return save();
}

QStringList ShopRegistry::shops() const
{
    QStringList names;
    for (const QString& line : m_lines) {
        const QString folder = folderOfLine(line);
        if (IsLive(line) && !folder.isEmpty() && QFileInfo(folder).isDir())
            names.append(FieldOf(1, line, Separator));
    }
    return names;
}

void ShopRegistry::clean()
{
    // Each line is judged by its own folder: a hand-edited registry may repeat a name or a number, and a
    // deleted line must never take a live shop's folder with it.
    QStringList liveFolders;
    for (const QString& line : std::as_const(m_lines)) {
        const QString folder = folderOfLine(line);
        if (IsLive(line) && !folder.isEmpty() && QFileInfo(folder).isDir())
            liveFolders.append(folder);
    }
    QStringList kept;
    for (const QString& line : std::as_const(m_lines)) {
        const QString folder = folderOfLine(line);
        if (IsLive(line)) {
            if (liveFolders.contains(folder))
                kept.append(line);
            continue;
        }
        if (folder.isEmpty() || liveFolders.contains(folder))
            continue;
        DeleteFolder(folder, true);
        if (QFileInfo::exists(folder))
            kept.append(line); // try again at the next start
    }
    m_lines = kept;
}

bool ShopExists(const ShopRegistry& registry, const QString& name)
{
    if (!registry.contains(name))
        return false;
    // Message texts are shown as they are (no accelerator marks), so "&" is not doubled here.
    ShowMessageOk(QStringLiteral("Shop '%1' existiert bereits!").arg(name), MessageKind::Warning);
    return true;
}

bool ValidateShopName(const QString& name, const QString& title)
{
    QString offending;
    if (CheckCharacters(name, QStringLiteral(" &()+-.[]_"), &offending))
        return true;
    ShowMessageOk(title + QStringLiteral("\n\n") + OffendingCharacterMessage(offending),
                  MessageKind::Information);
    return false;
}

bool ValidateText(const QString& text, const QString& label)
{
    QString offending;
    if (CheckCharacters(text, QStringLiteral(" !#$&'()+,-./:;<=>?[]_{}") + QChar(0xA7) + QChar(0xB0),
                        &offending))
        return true;
    ShowMessageOk(QStringLiteral("%1 unzulässig!\n\n").arg(label) + OffendingCharacterMessage(offending),
                  MessageKind::Information);
    return false;
}

bool CheckNewShopName(const ShopRegistry& registry, const QString& name)
{
    if (name.trimmed().isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Namen an!"), MessageKind::Information);
        return false;
    }
    return ValidateShopName(name, QStringLiteral("Shopname unzulässig!")) && !ShopExists(registry, name);
}

} // namespace velmora
