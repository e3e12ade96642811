#pragma once

#include <QDialog>

class QAbstractButton;

namespace velmora {

/// The frame every design property dialog shares: "&Nehmen" (OkBtn), "Abbruch" (CancelBtn) and the discard
/// button (DiscardBtn), whose enabled state is the dialog's only change flag. A change of any input enables
/// it; filling the inputs from the store does not. Confirming stores only when something changed.
class DesignPropertyDialog : public QDialog
{
    Q_OBJECT

public:
    /// True once the user changed an input since the last fill.
    bool changed() const;

protected:
    explicit DesignPropertyDialog(QWidget* parent);

    /// Call after setupUi: captions the window, wires the frame buttons, watches every input and fills them.
    void initFrame(const QString& caption);
    /// Fills every input from the store; the change flag is cleared.
    void reload();

    virtual void loadValues() = 0;
    /// Writes the inputs into the store; false keeps the dialog open.
    virtual bool storeValues() = 0;
    /// After every fill and every change: enabled states, samples.
    virtual void inputsChanged() {}

    void accept() override;

private:
    void inputChanged();

    QAbstractButton* m_discard = nullptr;
    bool m_loading = false;
};

} // namespace velmora
