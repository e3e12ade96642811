/*
 * Edits the link stored under one design key: an address, a hint, a kind and popup window
 * settings, read from and written back as a single formatted value. The popup box appears only for
 * the new-window kind, and the popup panel only when that box is also checked. IsLinkTarget, given
 * the design name, decides whether the address is accepted. Both the open button and storing
 * depend on that check. EditDesignHyperlink runs the dialog modally and reports acceptance.
 */
#include "ui/design/designhyperlinkdialog.h"

#include "ui_designhyperlinkdialog.h"

#include "core/documents.h"
#include "core/messages.h"
#include "design/shopsession.h"
#include "generator/linkvalue.h"
#include "generator/templatemarkup.h"
#include "ui/design/designdialogs.h"

#include <QStyle>

namespace velmora {

namespace {

// The index in the kind list that stands for opening in a new window.
constexpr int NewWindowKind = 2;

} // namespace

DesignHyperlinkDialog::DesignHyperlinkDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                             const QString& key)
    : DesignPropertyDialog(parent), m_session(session), m_key(key),
      ui(std::make_unique<Ui::DesignHyperlinkDialog>())
{
    ui->setupUi(this);
    ui->OpenLinkBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    connect(ui->DefaultsBtn, &QPushButton::clicked, this, &DesignHyperlinkDialog::fillPopupDefaults);
    connect(ui->OpenLinkBtn, &QToolButton::clicked, this, &DesignHyperlinkDialog::openLink);
    initFrame(caption);
}

DesignHyperlinkDialog::~DesignHyperlinkDialog() = default;

void DesignHyperlinkDialog::loadValues()
{
    const LinkValue link = ReadLinkValue(m_session, m_session.values().get(m_key));
    ui->LinkUrlLineEdit->setText(link.address);
    ui->HintLineEdit->setText(link.hint);
    // The stored kind is clamped to the three list entries, so 5 selects index 2 and -1 selects
    // index 0.
    ui->KindComboBox->setCurrentIndex(qBound(0, link.kind, 2));
    ui->PopupCheckBox->setChecked(link.popup.popup);
    ui->PopupWidthSpinBox->setValue(link.popup.width);
    ui->PopupHeightSpinBox->setValue(link.popup.height);
    ui->NavigationCheckBox->setChecked(link.popup.toolbar);
    ui->ResizableCheckBox->setChecked(link.popup.resizable);
    ui->ScrollbarsCheckBox->setChecked(link.popup.scrollbars);
}

void DesignHyperlinkDialog::inputsChanged()
{
    const bool newWindow = ui->KindComboBox->currentIndex() == NewWindowKind;
    ui->PopupCheckBox->setVisible(newWindow);
    ui->PopupPanel->setVisible(newWindow && ui->PopupCheckBox->isChecked());
    ui->OpenLinkBtn->setEnabled(IsLinkTarget(m_session.designName(), ui->LinkUrlLineEdit->text()));
}

void DesignHyperlinkDialog::fillPopupDefaults()
{
    // The defaults depend on the design values and on whether the popup box is checked.
    const PopupParams defaults = DefaultPopupParams(m_session.values(), ui->PopupCheckBox->isChecked());
    ui->PopupWidthSpinBox->setValue(defaults.width);
    ui->PopupHeightSpinBox->setValue(defaults.height);
    ui->NavigationCheckBox->setChecked(defaults.toolbar);
    ui->ResizableCheckBox->setChecked(defaults.resizable);
    ui->ScrollbarsCheckBox->setChecked(defaults.scrollbars);
}

void DesignHyperlinkDialog::openLink()
{
    const QString address = ui->LinkUrlLineEdit->text();
    // The address is checked again here and passed through LinkHref with the design name before it
    // is opened.
    if (IsLinkTarget(m_session.designName(), address))
        OpenDocument(LinkHref(m_session.designName(), address));
}

bool DesignHyperlinkDialog::storeValues()
{
    const QString address = ui->LinkUrlLineEdit->text();
    // An unaccepted address writes nothing. The user is told, the address field gets the focus and
    // false is returned.
    if (!IsLinkTarget(m_session.designName(), address)) {
        ShowMessageOk(QString::fromUtf8(LinkAddressMessage), MessageKind::Information);
        ui->LinkUrlLineEdit->setFocus();
        return false;
    }
    LinkValue link;
    link.address = address;
    link.hint = ui->HintLineEdit->text();
    // The popup settings are stored whatever the kind, even when their inputs are hidden.
    link.kind = ui->KindComboBox->currentIndex();
    link.popup.popup = ui->PopupCheckBox->isChecked();
    link.popup.width = ui->PopupWidthSpinBox->value();
    link.popup.height = ui->PopupHeightSpinBox->value();
    link.popup.toolbar = ui->NavigationCheckBox->isChecked();
    link.popup.resizable = ui->ResizableCheckBox->isChecked();
    link.popup.scrollbars = ui->ScrollbarsCheckBox->isChecked();
    m_session.values().set(m_key, FormatLinkValue(link));
    return true;
}

bool EditDesignHyperlink(QWidget* owner, const QString& caption, ShopSession& session, const QString& key)
{
    DesignHyperlinkDialog form(owner, caption, session, key);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
