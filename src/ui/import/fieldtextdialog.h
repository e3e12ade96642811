#pragma once

#include <QColor>
#include <QDialog>

#include <memory>

namespace Ui {
class FieldTextDialog;
}

namespace velmora {

/// Edits one text value of at most `maxSize` characters; loads it from and saves it to a file. Word wrap,
/// font and colour of the text are kept in the settings file.
class FieldTextDialog final : public QDialog
{
    Q_OBJECT

public:
    /// The caption names the field: "Feld: <title> bearbeiten".
    FieldTextDialog(const QString& fieldTitle, const QString& value, int maxSize, QWidget* parent = nullptr);
    ~FieldTextDialog() override;

    QString text() const;
    int maxSize() const { return m_maxSize; }
    /// Loads a file into the text unless it is larger than the maximum size.
    bool LoadFile(const QString& path);

private:
    void MemoChanged();
    void UpdateStatus();
    void WordWrapClick(bool wrap);
    void LoadBtnClick();
    void SaveBtnClick();
    void ClearBtnClick();
    void MemoContextMenu(const QPoint& position);
    void ChooseFont();
    void ChooseColour();
    void ApplyColour(const QColor& colour);
    void StoreLook() const;

    std::unique_ptr<Ui::FieldTextDialog> ui;
    int m_maxSize;
    QString m_lastText; ///< the text before the latest change, to take back a change beyond the maximum
    int m_lastCursor = 0;
    bool m_restoring = false;
    QColor m_colour; ///< the chosen background; invalid while the style's own applies
};

} // namespace velmora
