/*
 * Implements the lookups of the run context that take more than one line: shop record fields read
 * by name, templates read once per run and cached by sub-folder and name, and picture names
 * resolved through the session, with those lying outside the picture folders logged.
 */
#include "generator/generationcontext.h"

#include "core/files.h"
#include "design/templatelookup.h"

#include <QVariant>

namespace velmora {

QString GenerationContext::shopText(const char* field) const
{
    return shop.value(QLatin1String(field)).toString();
}

QString GenerationContext::templateText(const QString& subfolder, const QString& name) const
{
    // The key joins sub-folder and name, so a template in "css" and one of the same name at the
    // top level stay apart. A template that is not found is cached as empty too, so it is searched
    // for only once per run.
    const QString key = subfolder + u'/' + name;
    const auto known = templates.constFind(key);
    if (known != templates.cend())
        return *known;
    const QString path = FindTemplate(design(), subfolder, name);
    return *templates.insert(key, path.isEmpty() ? QString() : ReadTextFile(path));
}

QString GenerationContext::picturePath(const QString& value, const QString& owner)
{
    if (value.trimmed().isEmpty())
        return {};
    const PictureLookup lookup = LookUpPicture(session, value);
    if (lookup.path.isEmpty() && !lookup.outside.isEmpty())
        log << QStringLiteral("%1: Die Grafik „%2“ liegt außerhalb der Ordner des Shops und wurde nicht "
                              "übernommen.")
                   .arg(owner, value.trimmed());
    return lookup.path;
}

bool GenerationContext::shopFlag(const char* field) const
{
    return shop.value(QLatin1String(field)).toBool();
}

} // namespace velmora
