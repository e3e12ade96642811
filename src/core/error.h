#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace velmora {

/// The one exception type of the logic layers; carries the German text the user will read.
class VelmoraError : public std::exception
{
public:
    explicit VelmoraError(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    /// Returns a copy whose message starts with the given context ("beim Schreiben von x: ...").
    VelmoraError withContext(const QString& context) const;

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace velmora
