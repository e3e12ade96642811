/*
 * Edits an entry's presentation record and picture name. The constructor fills the controls from
 * the format text through ReadPresentation, every control reports edits to Changed, and format()
 * writes the controls back through WritePresentation with the class name. EditPresentation runs
 * the dialog and copies both values out only on a real change. ChooseShopPicture loops over the
 * picture file dialog until a picture is taken or the user cancels, and ShowStoredPicture resolves
 * a stored name to a file and shows it, scaled down, in a label.
 */
#include "ui/editors/entrypresentationdialog.h"

#include "core/colors.h"
#include "db/picturechoice.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/windowplacement.h"
#include "ui_entrypresentationdialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>

namespace velmora {

EntryPresentationDialog::EntryPresentationDialog(ShopSession& session, const QString& caption,
                                                 const QString& className, const QString& format,
                                                 const QString& picture, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::EntryPresentationDialog>()), m_session(session),
      m_className(className), m_format(format), m_picture(picture)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    KeepPlacement(this, settingskeys::PresentationPlacement);
    ui->FontColorBtn->setAllowNone(true);
    ui->FontFamilyComboBox->addItems(FontFamilyChoices());
    ui->FontSizeComboBox->addItems(FontSizeChoices());
    // Fill runs before any signal is connected, so loading the first values does not enable
    // "Verwerfen".
    Fill();
    for (QToolButton* b : {ui->BoldBtn, ui->ItalicBtn, ui->UnderlineBtn})
        connect(b, &QToolButton::toggled, this, &EntryPresentationDialog::Changed);
    connect(ui->FontColorBtn, &ColorButton::colorChanged, this, &EntryPresentationDialog::Changed);
    for (QComboBox* c : {ui->FontFamilyComboBox, ui->FontSizeComboBox})
        connect(c, &QComboBox::currentIndexChanged, this, &EntryPresentationDialog::Changed);
    // Every change of the name refreshes the preview, including changes made by ChoosePicture and
    // by Fill; during Fill, Changed ignores it.
    connect(ui->LinkimageEdit, &QLineEdit::textChanged, this, [this] {
        ShowStoredPicture(ui->LinkimagePreview, m_session, ui->LinkimageEdit->text());
        Changed();
    });
    connect(ui->ChoosePictureBtn, &QPushButton::clicked, this, &EntryPresentationDialog::ChoosePicture);
    // Discard reloads the values the dialog was opened with, because the controls never change
    // m_format or m_picture.
    connect(ui->DiscardBtn, &QPushButton::clicked, this, &EntryPresentationDialog::Fill);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui->OkBtn->setDefault(true);
}

EntryPresentationDialog::~EntryPresentationDialog() = default;

void EntryPresentationDialog::Fill()
{
    // While m_filling is set, the signals raised by setting the controls do not mark the dialog as
    // changed.
    m_filling = true;
    const Presentation p = ReadPresentation(m_format);
    ui->UnderlineBtn->setChecked(p.underline);
    ui->BoldBtn->setChecked(p.bold);
    ui->ItalicBtn->setChecked(p.italic);
    // An index past the list leaves the combo box with no selection (-1); for example, sizeIndex
    // 12 with 10 sizes selects nothing.
    ui->FontSizeComboBox->setCurrentIndex(p.sizeIndex < ui->FontSizeComboBox->count() ? p.sizeIndex : -1);
    ui->FontFamilyComboBox->setCurrentIndex(p.familyIndex < ui->FontFamilyComboBox->count() ? p.familyIndex
                                                                                            : -1);
    ui->FontColorBtn->setColor(p.color);
    ui->LinkimageEdit->setText(m_picture);
    ShowStoredPicture(ui->LinkimagePreview, m_session, m_picture);
    ui->DiscardBtn->setEnabled(false);
    m_filling = false;
}

void EntryPresentationDialog::Changed()
{
    if (!m_filling)
        ui->DiscardBtn->setEnabled(true);
}

void EntryPresentationDialog::ChoosePicture()
{
    if (const std::optional<QString> chosen =
            ChooseShopPicture(this, m_session, ui->LinkimageEdit->text(), true))
        ui->LinkimageEdit->setText(*chosen);
}

QString EntryPresentationDialog::format() const
{
    Presentation p;
    p.underline = ui->UnderlineBtn->isChecked();
    p.bold = ui->BoldBtn->isChecked();
    p.italic = ui->ItalicBtn->isChecked();
    p.sizeIndex = ui->FontSizeComboBox->currentIndex();
    p.familyIndex = ui->FontFamilyComboBox->currentIndex();
    p.color = ui->FontColorBtn->color();
    return WritePresentation(m_className, p);
}

QString EntryPresentationDialog::picture() const
{
    return ui->LinkimageEdit->text();
}

bool EditPresentation(QWidget* owner, ShopSession& session, const QString& caption, const QString& className,
                      QString& format, QString& picture)
{
    EntryPresentationDialog form(session, caption, className, format, picture, owner);
    if (form.exec() != QDialog::Accepted)
        return false;
    // An OK without a change is treated like Cancel: the caller's values stay as they are, and
    // false is returned.
    if (form.format() == format && form.picture() == picture)
        return false;
    format = form.format();
    picture = form.picture();
    return true;
}

std::optional<QString> ChooseShopPicture(QWidget* parent, ShopSession& session, const QString& value,
                                         bool iconMode)
{
    // The setup chooses the title, folder, filter and preselected file from the current value and
    // its resolved path.
    const PictureDialogSetup setup = ChoosePictureSetup(value, ResolveImagePath(session, value), iconMode);
    const auto makeRelative = [&session](const QString& path) {
        return MakeRelativeImageName(session, path, false);
    };
    // Only an empty file name, which means the user cancelled, or an accepted picture ends the
    // loop.
    for (;;) {
        const QString chosen =
            GetOpenPictureFileName(parent, setup.title, setup.folder, setup.filter, setup.fileName);
        if (chosen.isEmpty())
            return std::nullopt;
        // A refused icon has been explained; the dialog opens again.
        if (const std::optional<QString> stored = AcceptChosenPicture(chosen, iconMode, makeRelative)) {
            // A picture from outside the picture folders would never reach a page: it is always copied in.
            const bool copy = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ||
                              !IsInsidePictureFolders(session, chosen);
            // The file-name callback always yields the chosen path, and any copy goes into the
            // shop's images folder.
            return TakePictureIntoFolder(
                *stored, session.shop().imagesFolder(), copy, [&chosen](const QString&) { return chosen; },
                makeRelative);
        }
    }
}

void ShowStoredPicture(QLabel* label, const ShopSession& session, const QString& value)
{
    // A blank value is never resolved, so an empty or all-space name clears the label.
    const QString path = value.trimmed().isEmpty() ? QString() : ResolveImagePath(session, value);
    QPixmap pixmap;
    if (!path.isEmpty())
        pixmap.load(path);
    if (pixmap.isNull()) {
        label->clear();
        return;
    }
    // A picture that fits the label's maximum size is shown as it is; a larger one is shrunk
    // keeping its aspect ratio, so 200x100 in a 64x64 limit becomes 64x32.
    label->setPixmap(
        pixmap.size().boundedTo(label->maximumSize()) == pixmap.size()
            ? pixmap
            : pixmap.scaled(label->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace velmora
