#pragma once

#include "commands/metatagfields.h"

#include <QDialog>

#include <memory>

class QCheckBox;

namespace Ui {
class MetaTagsDialog;
}

namespace velmora {

/// The meta tags of a page as a form; the text it gives back is built by metatagfields.h.
class MetaTagsDialog final : public QDialog
{
    Q_OBJECT

public:
    MetaTagsDialog(const QString& caption, const QString& text, bool withAutoTexts,
                   QWidget* parent = nullptr);
    ~MetaTagsDialog() override;

    /// The text the form builds now.
    QString builtText() const;

private:
    void ShowFields(const MetaTagFields& fields);
    MetaTagFields ReadFields() const;
    /// The field of an "Auto" box shows its placeholder while checked.
    void AutoChanged(QCheckBox* box);
    void Changed();

    std::unique_ptr<Ui::MetaTagsDialog> ui;
    QString m_text;
    bool m_withAutoTexts;
    bool m_loading = false;
    QStringList m_otherLines;
};

/// Edits a meta tags text; true with the new text when the user took it.
bool EditMetaTags(QWidget* parent, const QString& caption, QString& text, bool withAutoTexts);

} // namespace velmora
