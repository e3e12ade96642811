#pragma once

#include "ui/editors/searchoptions.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TextSearchDialog;
}

namespace velmora {

/// "Text suchen": the search text with its history and the options.
class TextSearchDialog final : public QDialog
{
    Q_OBJECT

public:
    TextSearchDialog(QWidget* parent, const SearchOptions& options, const QString& searchText);
    ~TextSearchDialog() override;

    /// The options as entered, the search text on top of its history.
    SearchOptions options() const;

private:
    std::unique_ptr<Ui::TextSearchDialog> ui;
    SearchOptions m_options;
};

/// Fills the controls both search dialogs share (found by name) from the options.
void FillSearchControls(QDialog* dialog, const SearchOptions& options, const QString& searchText);
/// Reads those controls into the options; the search text goes on top of its history.
void ReadSearchControls(const QDialog* dialog, SearchOptions& options);

} // namespace velmora
