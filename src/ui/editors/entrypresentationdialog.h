#pragma once

#include "commands/linkpageeditor.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;

namespace Ui {
class EntryPresentationDialog;
}

namespace velmora {

class ShopSession;

/// The presentation of a link or category entry: a small picture and the font of the entry's text.
class EntryPresentationDialog final : public QDialog
{
    Q_OBJECT

public:
    EntryPresentationDialog(ShopSession& session, const QString& caption, const QString& className,
                            const QString& format, const QString& picture, QWidget* parent = nullptr);
    ~EntryPresentationDialog() override;

    /// The record and picture as the controls show them.
    QString format() const;
    QString picture() const;

private:
    void Fill();
    void Changed();
    void ChoosePicture();

    std::unique_ptr<Ui::EntryPresentationDialog> ui;
    ShopSession& m_session;
    QString m_className, m_format, m_picture;
    bool m_filling = false;
};

/// Opens the presentation dialog; true only when the user chose OK and the picture or the record differs from
/// its input, and then both hold the new values.
bool EditPresentation(QWidget* owner, ShopSession& session, const QString& caption, const QString& className,
                      QString& format, QString& picture);

/// The picture dialog with favourites for a stored picture name: the chosen picture in its stored form,
/// copied into the shop's images folder when Ctrl is held; nothing when the user cancelled. In icon mode
/// only small GIF pictures are taken.
std::optional<QString> ChooseShopPicture(QWidget* parent, ShopSession& session, const QString& value,
                                         bool iconMode);
/// Shows the stored picture in the label, or clears it when no file is found.
void ShowStoredPicture(QLabel* label, const ShopSession& session, const QString& value);

} // namespace velmora
