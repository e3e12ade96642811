#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ConfirmReplaceDialog;
}

namespace velmora {

enum class ReplaceAnswer
{
    Yes,
    No,
    Cancel,
    YesToAll
};

/// "Bestätigung": asks whether to replace one occurrence.
class ConfirmReplaceDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit ConfirmReplaceDialog(QWidget* parent);
    ~ConfirmReplaceDialog() override;

    /// Shows the question beside the occurrence at `occurrence` (in global coordinates) within `window`.
    ReplaceAnswer ask(const QRect& occurrence, const QRect& window);

private:
    std::unique_ptr<Ui::ConfirmReplaceDialog> ui;
    ReplaceAnswer m_answer = ReplaceAnswer::Cancel;
};

} // namespace velmora
