#include "generator/generationcontext.h"

#include <QVariant>

namespace velmora {

QString GenerationContext::shopText(const char* field) const
{
    return shop.value(QLatin1String(field)).toString();
}

bool GenerationContext::shopFlag(const char* field) const
{
    return shop.value(QLatin1String(field)).toBool();
}

} // namespace velmora
