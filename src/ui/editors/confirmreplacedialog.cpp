/*
 * Asks whether to replace one match, in a modal dialog placed next to that match. Each button
 * stores its answer and closes the dialog. ask() positions the window, runs it and returns the
 * stored answer, which stays Cancel when the window is closed any other way.
 */
#include "ui/editors/confirmreplacedialog.h"

#include "ui_confirmreplacedialog.h"

namespace velmora {

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ConfirmReplaceDialog>())
{
    ui->setupUi(this);
    // Builds one slot per answer; Cancel rejects and the others accept, but callers read m_answer
    // rather than exec()'s result.
    const auto answer = [this](ReplaceAnswer a) {
        return [this, a] {
            m_answer = a;
            a == ReplaceAnswer::Cancel ? reject() : accept();
        };
    };
    connect(ui->YesBtn, &QPushButton::clicked, this, answer(ReplaceAnswer::Yes));
    connect(ui->NoBtn, &QPushButton::clicked, this, answer(ReplaceAnswer::No));
    connect(ui->CancelBtn, &QPushButton::clicked, this, answer(ReplaceAnswer::Cancel));
    connect(ui->YesToAllBtn, &QPushButton::clicked, this, answer(ReplaceAnswer::YesToAll));
}

ConfirmReplaceDialog::~ConfirmReplaceDialog() = default;

ReplaceAnswer ConfirmReplaceDialog::ask(const QRect& occurrence, const QRect& window)
{
    adjustSize();
    // Below the occurrence, or above it when it lies in the lower third, so the text stays readable.
    const bool lowerThird = occurrence.top() > window.top() + window.height() * 2 / 3;
    const int y = lowerThird ? occurrence.top() - frameGeometry().height() - 4 : occurrence.bottom() + 4;
    int x = occurrence.left();
    // Keeps the dialog's right edge inside the window; when the dialog is wider than the window,
    // the left edge wins through qMax.
    x = qMax(window.left(), qMin(x, window.right() - frameGeometry().width()));
    move(x, y);
    m_answer = ReplaceAnswer::Cancel;
    exec();
    return m_answer;
}

} // namespace velmora
