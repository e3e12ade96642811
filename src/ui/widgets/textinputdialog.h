#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TextInputDialog;
}

namespace velmora {

/// Asks for one line of text. OK with a text that is empty after trimming shows the empty message and
/// keeps the dialog open; without an empty message an empty text is accepted.
class TextInputDialog final : public QDialog
{
    Q_OBJECT

public:
    TextInputDialog(const QString& caption, const QString& label, const QString& initial,
                    const QString& emptyMessage, int maxLength, QWidget* parent = nullptr);
    ~TextInputDialog() override;

    QString text() const;
    void accept() override;

    /// Runs the dialog; the entered text, or nothing on cancel. Help contexts are not used without a help
    /// file.
    static std::optional<QString> Execute(const QString& caption, const QString& label, int helpContext,
                                          const QString& initial, const QString& emptyMessage, int maxLength,
                                          QWidget* parent = nullptr);

private:
    std::unique_ptr<Ui::TextInputDialog> ui;
    QString m_emptyMessage;
};

} // namespace velmora
