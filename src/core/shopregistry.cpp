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

QString FolderOfLine(const QString& line)
{
    // Only a plain number names a folder: a hand-edited line must never lead a delete out of ShopsFolder().
    const QString number = FieldOf(0, line, Separator).trimmed();
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok || value < 1 || number != QString::number(value))
        return {};
    return ShopsFolder() + QLatin1Char('/') + number;
}

std::optional<qsizetype> FindLiveLine(const QString& name)
{
    for (qsizetype i = 0; i < ShopRegistry.size(); ++i) {
        const QString& line = ShopRegistry.at(i);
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
    return QStringLiteral("Zeichnen %1 ist unzulässig").arg(character);
}

} // namespace

bool IsDemoShopName(const QString& name)
{
    return name.compare(QLatin1String(DemoShopName), Qt::CaseInsensitive) == 0;
}

bool SaveShopRegistry()
{
    try {
        if (ShopRegistry.isEmpty()) {
            if (QFileInfo::exists(ShopRegistryFile()) && !QFile::remove(ShopRegistryFile()))
                throw VelmoraError(QStringLiteral("Datei %1 kann nicht gelöscht werden!").arg(ShopRegistryFile()));
            return true;
        }
        ForceFolders(DllFolder());
        return TStringListCrypt::Save(ShopRegistryFile(), ShopRegistry);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
}

bool LoadShopRegistry()
{
    try {
        QStringList lines;
        if (!TStringListCrypt::Load(ShopRegistryFile(), lines)) {
            ShopRegistry.clear();
            return true;
        }
        const QString trimmed = lines.join(QLatin1Char('\n')).trimmed();
        ShopRegistry = trimmed.isEmpty() ? QStringList() : trimmed.split(QLatin1Char('\n'));
        CleanShopRegistry();
        if (ShopRegistry.isEmpty()) {
            if (QFileInfo::exists(ShopRegistryFile()) && !QFile::remove(ShopRegistryFile()))
                throw VelmoraError(QStringLiteral("Datei %1 kann nicht gelöscht werden!").arg(ShopRegistryFile()));
        } else {
            TStringListCrypt::Save(ShopRegistryFile(), ShopRegistry);
        }
        return true;
    } catch (const VelmoraError& error) {
        FatalStop = true;
        ShowError(error);
        return false;
    }
}

QString ShopNumberOf(const QString& name)
{
    if (IsDemoShopName(name))
        return QString::fromLatin1(DemoShopName);
    const auto at = FindLiveLine(name);
    return at ? FieldOf(0, ShopRegistry.at(*at), Separator).trimmed() : QString();
}

QString ShopNameOf(int number)
{
    if (number == 0)
        return QString::fromLatin1(DemoShopName);
    for (const QString& line : std::as_const(ShopRegistry)) {
        if (IsLive(line) && FieldIntOf(0, line, Separator) == number)
            return FieldOf(1, line, Separator);
    }
    return {};
}

int LastShopNumber()
{
    return ShopRegistry.isEmpty() ? 0 : FieldIntOf(0, ShopRegistry.last(), Separator);
}

int NextShopNumber()
{
    const auto taken = [](int number) {
        for (const QString& line : std::as_const(ShopRegistry)) {
            if (FieldIntOf(0, line, Separator) == number)
                return true;
        }
        return QFileInfo::exists(ShopsFolder() + QLatin1Char('/') + QString::number(number));
    };
    int number = LastShopNumber() + 1;
    while (taken(number))
        ++number;
    return number;
}

bool AddShopToRegistry(const QString& name, int number)
{
    ShopRegistry.append(QString::number(number) + Separator + name);
    if (SaveShopRegistry())
        return true;
    FatalStop = true;
    return false;
}

bool RenameShopInRegistry(const QString& oldName, const QString& newName)
{
    const auto at = FindLiveLine(oldName);
    if (!at)
        return false;
    ShopRegistry[*at] = SetField(1, newName, ShopRegistry.at(*at), Separator);
    return SaveShopRegistry();
}

bool MarkShopDeleted(const QString& name)
{
    const auto at = FindLiveLine(name);
    if (!at)
        return false;
    ShopRegistry[*at] = SetField(2, KillMark, ShopRegistry.at(*at), Separator);
    return SaveShopRegistry();
}

QStringList ListShops()
{
    QStringList names;
    for (const QString& line : std::as_const(ShopRegistry)) {
        const QString folder = FolderOfLine(line);
        if (IsLive(line) && !folder.isEmpty() && QFileInfo(folder).isDir())
            names.append(FieldOf(1, line, Separator));
    }
    return names;
}

bool ShopExists(const QString& name)
{
    if (ShopNumberOf(name).isEmpty())
        return false;
    // Message texts are shown as they are (no accelerator marks), so "&" is not doubled here.
    ShowMessageOk(QStringLiteral("Shop '%1' existiert bereits!").arg(name), MessageKind::Warning);
    return true;
}

void CleanShopRegistry()
{
    // Each line is judged by its own folder: a hand-edited registry may repeat a name or a number, and a
    // deleted line must never take a live shop's folder with it.
    QStringList liveFolders;
    for (const QString& line : std::as_const(ShopRegistry)) {
        const QString folder = FolderOfLine(line);
        if (IsLive(line) && !folder.isEmpty() && QFileInfo(folder).isDir())
            liveFolders.append(folder);
    }
    QStringList kept;
    for (const QString& line : std::as_const(ShopRegistry)) {
        const QString folder = FolderOfLine(line);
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
    ShopRegistry = kept;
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

bool CheckNewShopName(const QString& name)
{
    if (name.trimmed().isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Namen an!"), MessageKind::Information);
        return false;
    }
    return ValidateShopName(name, QStringLiteral("Shopname unzulässig!")) && !ShopExists(name);
}

} // namespace velmora
