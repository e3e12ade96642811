/*
 * Declares the pool picture dialog. It edits a PicturePool copy taken from the session's database,
 * shows a preview beside the list, and writes the pool back only when accept saves it.
 */
#pragma once

#include "commands/picturetools.h"

#include <QDialog>

#include <memory>

namespace Ui {
class PicturePoolDialog;
}

namespace velmora {

class PicturePreview;

class ShopSession;

/// The pool pictures the shop uses; the rules are PicturePool's.
class PicturePoolDialog final : public QDialog
{
    Q_OBJECT
public:
    PicturePoolDialog(ShopSession& session, const QString& caption, QWidget* parent = nullptr);
    ~PicturePoolDialog() override;

    void accept() override;

private:
    void ShowNames(int current);
    void InsertPicture();
    void RemovePicture();

    ShopSession& m_session;
    std::unique_ptr<Ui::PicturePoolDialog> ui;
    PicturePool m_pool;
    PicturePreview* m_preview;
};

} // namespace velmora
