#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QTimer;

namespace Ui {
class DesignSelectorDialog;
}

namespace velmora {

/// Lists the designs with a preview of the selected one; deletes designs other than "!Standard".
class DesignSelectorDialog final : public QDialog
{
    Q_OBJECT

public:
    /// `currentDesign` is selected when the list is shown.
    explicit DesignSelectorDialog(const QString& caption, const QString& currentDesign = QString(),
                                  QWidget* parent = nullptr);
    ~DesignSelectorDialog() override;

    QString selectedDesign() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectionChanged();
    void ShowPreview();
    void DeleteBtnClick();
    void SelectCurrentDesign();

    std::unique_ptr<Ui::DesignSelectorDialog> ui;
    QTimer* m_previewTimer;
    QString m_currentDesign;
};

/// Runs the selector; the chosen design's name, or nothing on "Abbruch".
std::optional<QString> SelectDesign(const QString& caption, const QString& currentDesign,
                                    QWidget* parent = nullptr);

} // namespace velmora
