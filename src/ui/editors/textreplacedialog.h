#pragma once

#include "ui/editors/searchoptions.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TextReplaceDialog;
}

namespace velmora {

/// "Text ersetzen": search and replace texts with their histories, the options and the confirmation.
/// exec() gives Accepted for "OK" (the next occurrence) and ReplaceAll for "&Alles ersetzen".
class TextReplaceDialog final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ReplaceAll = 2;

    TextReplaceDialog(QWidget* parent, const SearchOptions& options, const QString& searchText);
    ~TextReplaceDialog() override;

    SearchOptions options() const;

private:
    std::unique_ptr<Ui::TextReplaceDialog> ui;
    SearchOptions m_options;
};

} // namespace velmora
