/*
 * Turns a list of lines into a scrambled file and back. Save joins the lines as UTF-8, each ended
 * by CR LF, and scrambles the bytes; Load scrambles them again, then decodes and splits them into
 * lines. XOR undoes itself, so Scramble serves both directions.
 */
#include "core/stringlistcrypt.h"

#include "core/error.h"
#include "core/files.h"
#include "core/textfields.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

constexpr unsigned char ScrambleConstant = 0xA7;
constexpr char ScrambleKey[] = "Velmora#Laden!Kasse7Regal&Preis%2026";
static_assert(sizeof(ScrambleKey) - 1 == 36, "the key has 36 characters");

} // namespace

QByteArray StringListCrypt::Scramble(const QByteArray& bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Byte i is combined with the constant and key byte i % 36, so the key repeats every 36
        // bytes and the output keeps the input's length.
        const auto key = static_cast<unsigned char>(ScrambleKey[i % 36]);
        out[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ ScrambleConstant ^ key);
    }
    return out;
}

bool StringListCrypt::Load(const QString& fileName, QStringList& list)
{
    if (!QFileInfo::exists(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(
            QStringLiteral("Datei %1 kann nicht gelesen werden: %2").arg(fileName, file.errorString()));
    list = SplitLines(DecodeText(Scramble(file.readAll())));
    return true;
}

bool StringListCrypt::Save(const QString& fileName, const QStringList& list)
{
    if (list.isEmpty())
        return true;
    QByteArray plain;
    for (const QString& line : list)
        plain += line.toUtf8() + QByteArrayLiteral("\r\n");
    if (QFileInfo::exists(fileName))
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::WriteOwner);
    WriteBinaryFile(fileName, Scramble(plain));
    return true;
}

} // namespace velmora
