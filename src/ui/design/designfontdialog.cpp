/*
 * Edits the bold, italic, underline, colour, family and size of one font element held in the
 * session's design values. Loading reads the stored choice into three style buttons, a colour
 * button and two entry lists. Storing reads the stored choice again and overwrites it only from
 * the inputs, so a value the inputs cannot show survives. A contrast warning beside the colour is
 * refreshed whenever the colour changes and after loading. EditDesignFont runs the dialog modally
 * and reports whether it was accepted.
 */
#include "ui/design/designfontdialog.h"

#include "ui_designfontdialog.h"

#include "design/colourcontrast.h"
#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

DesignFontDialog::DesignFontDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                   const QString& element)
    : DesignPropertyDialog(parent), m_session(session), m_element(element),
      ui(std::make_unique<Ui::DesignFontDialog>())
{
    ui->setupUi(this);
    // Each style button is drawn in its own style, so the bold button shows bold text, the italic
    // one italic text and the underline one underlined text.
    QFont bold = ui->BoldBtn->font();
    bold.setBold(true);
    ui->BoldBtn->setFont(bold);
    QFont italic = ui->ItalicBtn->font();
    italic.setItalic(true);
    ui->ItalicBtn->setFont(italic);
    QFont underline = ui->UnderlineBtn->font();
    underline.setUnderline(true);
    ui->UnderlineBtn->setFont(underline);
    ui->FontFamilyComboBox->addItems(FontFamilyEntries());
    ui->FontSizeComboBox->addItems(FontSizeEntries());
    // The trader may keep a weak pair; the window only says so beside the colour.
    connect(ui->FontColorBtn, &ColorButton::colorChanged, this, &DesignFontDialog::showContrast);
    initFrame(caption);
}

void DesignFontDialog::showContrast()
{
    // The warning is worked out for the key made of "FontColor" and the element name. It uses the
    // colour in its stored text form, so it reflects the choice before it is saved.
    ui->contrastWarningLabel->setText(ContrastWarningForKey(m_session.values(),
                                                            QStringLiteral("FontColor") + m_element,
                                                            DesignColorText(ui->FontColorBtn->color())));
}

DesignFontDialog::~DesignFontDialog() = default;

void DesignFontDialog::loadValues()
{
    const FontChoice font = ReadFontChoice(m_session.values(), m_element);
    ui->BoldBtn->setChecked(font.bold);
    ui->ItalicBtn->setChecked(font.italic);
    ui->UnderlineBtn->setChecked(font.underline);
    ui->FontColorBtn->setColor(font.color);
    ui->FontFamilyComboBox->setCurrentIndex(FontEntryIndex(FontFamilyEntries(), font.family));
    ui->FontSizeComboBox->setCurrentIndex(FontEntryIndex(FontSizeEntries(), font.size));
    // Called here as well, so the warning matches the loaded colour as soon as the dialog shows.
    showContrast();
}

bool DesignFontDialog::storeValues()
{
    // A family or size that is not among the entries stays as stored while another attribute changes.
    FontChoice font = ReadFontChoice(m_session.values(), m_element);
    font.bold = ui->BoldBtn->isChecked();
    font.italic = ui->ItalicBtn->isChecked();
    font.underline = ui->UnderlineBtn->isChecked();
    font.color = ui->FontColorBtn->color();
    if (ui->FontFamilyComboBox->currentIndex() >= 0)
        font.family = ui->FontFamilyComboBox->currentText();
    if (ui->FontSizeComboBox->currentIndex() >= 0)
        font.size = ui->FontSizeComboBox->currentText();
    WriteFontChoice(m_session.values(), m_element, font);
    return true;
}

bool EditDesignFont(QWidget* owner, const QString& caption, ShopSession& session, const QString& element)
{
    DesignFontDialog form(owner, caption, session, element);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
