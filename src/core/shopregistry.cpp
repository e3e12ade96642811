#include "core/shopregistry.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/files.h"
#include "core/lockfiles.h"
#include "core/messages.h"
#include "core/stringlistcrypt.h"
#include "core/textfields.h"
#include "core/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStringDecoder>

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

// Long enough for any other program's change of the file, short enough that a hung one is reported.
constexpr int LockWaitMilliseconds = 20000;

enum class FileState
{
    Missing,
    Good,
    Damaged
};

// A registry file holds whole lines "number;name[;kill]" in UTF-8, each ended by CR LF; an empty list is
// never written. Anything else (garbage, an empty file, a file cut short) is damage, and its lines must not
// be taken for shops. `tidy` tells whether the file holds exactly the lines, without padding.
FileState ReadRegistryFile(const QString& path, QStringList* lines, bool* tidy = nullptr)
{
    QFile file(path);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("Die Shopliste %1 kann nicht gelesen werden!\n\nDetails: %2")
                               .arg(path, file.errorString()));
    const QByteArray plain = StringListCrypt::Scramble(file.readAll());
    if (!plain.endsWith("\r\n"))
        return FileState::Damaged;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(plain);
    if (decoder.hasError())
        return FileState::Damaged;
    const QString trimmed = text.trimmed();
    const QStringList found = trimmed.isEmpty() ? QStringList() : SplitLines(trimmed);
    static const QRegularExpression lineRule(
        QStringLiteral("^[1-9][0-9]{0,8};[^;\\x00-\\x1f\\x7f]+(;kill)?$"));
    for (const QString& line : found) {
        if (!lineRule.match(line).hasMatch())
            return FileState::Damaged;
    }
    *lines = found;
    if (tidy)
        *tidy = SplitLines(text) == found;
    return FileState::Good;
}

void RemoveFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw VelmoraError(QStringLiteral("Datei %1 kann nicht gelöscht werden!").arg(path));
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

// The lock is held by this object once; the steps of one change take it again without waiting for
// themselves.
class ShopRegistry::Lock
{
public:
    explicit Lock(ShopRegistry& registry)
        : m_registry(registry), m_file(registry.m_file + QStringLiteral(".lock"))
    {
        if (m_registry.m_lockDepth++ > 0)
            return;
        ForceFolders(QFileInfo(m_registry.m_file).absolutePath());
        // A lock is stale only when its program has ended; removing deleted shops at a start may take
        // longer than any fixed age.
        m_file.setStaleLockTime(0);
        RemoveBrokenLockFile(m_file.fileName());
        if (!m_file.tryLock(LockWaitMilliseconds)) {
            --m_registry.m_lockDepth;
            throw VelmoraError(
                QStringLiteral("Die Shopliste %1 ist von einem anderen Programm gesperrt und kann "
                               "nicht gelesen oder geändert werden!")
                    .arg(m_registry.m_file));
        }
    }
    ~Lock()
    {
        if (--m_registry.m_lockDepth == 0)
            m_file.unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    ShopRegistry& m_registry;
    QLockFile m_file;
};

QString ShopRegistry::backupFile() const
{
    return m_file + QStringLiteral(".bak");
}

void ShopRegistry::readLocked(bool* tidy)
{
    QStringList lines;
    const FileState state = ReadRegistryFile(m_file, &lines, tidy);
    if (state != FileState::Damaged) {
        m_lines = lines;
        return;
    }
    // The damaged file is kept for whoever wants to look at it; the shop folders are not touched.
    const QString damaged = m_file + QStringLiteral(".defekt");
    RemoveFile(damaged);
    if (!QFile::rename(m_file, damaged))
        throw VelmoraError(
            QStringLiteral("Die Shopliste %1 ist beschädigt und kann nicht beiseitegelegt werden!")
                .arg(m_file));
    if (tidy)
        *tidy = true;
    QStringList saved;
    if (ReadRegistryFile(backupFile(), &saved) == FileState::Good && !saved.isEmpty()) {
        StringListCrypt::Save(m_file, saved);
        m_lines = saved;
        ShowMessageOk(
            QStringLiteral("Die Shopliste %1 ist beschädigt und wurde aus der Sicherung %2 "
                           "wiederhergestellt.\n\nDie beschädigte Datei liegt als %3 daneben. Shops, die "
                           "nach der Sicherung angelegt wurden, können wieder aufgenommen werden.")
                .arg(m_file, backupFile(), damaged),
            MessageKind::Warning);
        return;
    }
    m_lines.clear();
    ShowMessageOk(
        QStringLiteral("Die Shopliste %1 ist beschädigt und kann nicht gelesen werden; eine "
                       "brauchbare Sicherung gibt es nicht.\n\nDie beschädigte Datei liegt als %2 "
                       "daneben. Die Shops selbst sind erhalten und können wieder aufgenommen werden.")
            .arg(m_file, damaged),
        MessageKind::Warning);
}

void ShopRegistry::writeLocked()
{
    // The backup is always the state before this save: with no good file to replace, an older backup
    // would name folders that belong to other shops by now.
    QStringList current;
    if (ReadRegistryFile(m_file, &current) == FileState::Good && !current.isEmpty()) {
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly))
            throw VelmoraError(
                QStringLiteral("Datei %1 kann nicht gelesen werden: %2").arg(m_file, file.errorString()));
        WriteBinaryFile(backupFile(), file.readAll());
    } else {
        RemoveFile(backupFile());
    }
    if (m_lines.isEmpty())
        RemoveFile(m_file);
    else
        StringListCrypt::Save(m_file, m_lines);
}

bool ShopRegistry::load()
{
    try {
        const Lock lock(*this);
        bool tidy = true;
        readLocked(&tidy);
        const QStringList read = m_lines;
        clean();
        if (m_lines != read || !tidy)
            writeLocked();
        return true;
    } catch (const VelmoraError& error) {
        FatalStop = true;
        ShowError(error);
        return false;
    }
}

bool ShopRegistry::refresh()
{
    try {
        const Lock lock(*this);
        readLocked();
        return true;
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
}

bool ShopRegistry::update(const std::function<bool(QStringList& lines)>& change)
{
    try {
        const Lock lock(*this);
        readLocked();
        const QStringList read = m_lines;
        try {
            if (!change(m_lines)) {
                m_lines = read;
                return false;
            }
            writeLocked();
            return true;
        } catch (...) {
            m_lines = read;
            throw;
        }
    } catch (const VelmoraError& error) {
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

QString ShopRegistry::folderOfNumber(int number) const
{
    return m_shopsFolder + QLatin1Char('/') + QString::number(number);
}

bool ShopRegistry::hasNumber(int number) const
{
    for (const QString& line : m_lines) {
        if (FieldIntOf(0, line, Separator) == number)
            return true;
    }
    return false;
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
    int number = lastNumber() + 1;
    while (hasNumber(number) || QFileInfo::exists(folderOfNumber(number)))
        ++number;
    return number;
}

bool ShopRegistry::rename(const QString& oldName, const QString& newName)
{
    return update([&](QStringList& lines) {
        const auto at = FindLiveLine(lines, oldName);
        if (!at) {
            ShowMessageOk(QStringLiteral("Shop '%1' nicht gefunden!").arg(oldName), MessageKind::Error);
            return false;
        }
        const auto taken = FindLiveLine(lines, newName);
        if ((taken && *taken != *at) || IsDemoShopName(newName)) {
            ShopExists(*this, newName);
            return false;
        }
        lines[*at] = SetField(1, newName, lines.at(*at), Separator);
        return true;
    });
}

bool ShopRegistry::markDeleted(const QString& name)
{
    return update([&](QStringList& lines) {
        const auto at = FindLiveLine(lines, name);
        if (!at)
            return false;
        lines[*at] = SetField(2, KillMark, lines.at(*at), Separator);
        return true;
    });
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

std::optional<QString> TextProblem(const QString& text, const QString& label)
{
    QString offending;
    if (CheckCharacters(text, QStringLiteral(" !#$&'()+,-./:;<=>?[]_{}") + QChar(0xA7) + QChar(0xB0),
                        &offending))
        return std::nullopt;
    return QStringLiteral("%1 unzulässig!\n\n").arg(label) + OffendingCharacterMessage(offending);
}

bool ValidateText(const QString& text, const QString& label)
{
    const std::optional<QString> problem = TextProblem(text, label);
    if (problem)
        ShowMessageOk(*problem, MessageKind::Information);
    return !problem;
}

bool CheckNewShopName(const ShopRegistry& registry, const QString& name, const QString& renamedShop)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Namen an!"), MessageKind::Information);
        return false;
    }
    if (trimmed.size() > MaxShopNameLength) {
        ShowMessageOk(
            QStringLiteral("Der Shopname darf höchstens %1 Zeichen lang sein!").arg(MaxShopNameLength),
            MessageKind::Information);
        return false;
    }
    if (!ValidateShopName(trimmed, QStringLiteral("Shopname unzulässig!")))
        return false;
    const bool sameShop = !renamedShop.isEmpty() && trimmed.compare(renamedShop, Qt::CaseInsensitive) == 0 &&
                          !IsDemoShopName(trimmed);
    return sameShop || !ShopExists(registry, trimmed);
}

} // namespace velmora
