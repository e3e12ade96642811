/*
 * Holds the user-facing message, with a UTF-8 copy kept so that what() stays valid.
 */
#include "core/error.h"

namespace velmora {

VelmoraError::VelmoraError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

VelmoraError VelmoraError::withContext(const QString& context) const
{
    return VelmoraError(context + QStringLiteral(": ") + m_message);
}

} // namespace velmora
