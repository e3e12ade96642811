/*
 * Declares the dialog that shows and edits the pool pictures a shop uses, working on a PicturePool
 * copy held in m_pool against the session. Pictures are inserted and removed there, with a preview
 * alongside, and accept() is overridden for the closing step.
 */
#pragma once

#include "commands/picturetools.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPoolSelectorForm;
}

namespace velmora {

class PicturePreview;

class ShopSession;

/// The pool pictures the shop uses; the rules are PicturePool's.
class TPoolSelectorForm final : public QDialog
{
    Q_OBJECT
public:
    TPoolSelectorForm(ShopSession& session, const QString& caption, QWidget* parent = nullptr);
    ~TPoolSelectorForm() override;

    void accept() override;

private:
    void ShowNames(int current);
    void InsertPicture();
    void RemovePicture();

    ShopSession& m_session;
    std::unique_ptr<Ui::TPoolSelectorForm> ui;
    PicturePool m_pool;
    PicturePreview* m_preview;
};

} // namespace velmora
