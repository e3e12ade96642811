/*
 * Edits a border value stored under one design key. loadValues parses it into colour, width and
 * line and fills the inputs. inputsChanged restyles the sample panel as a CSS border from the
 * current inputs. storeValues writes the inputs back, formatted as one value. The edit function
 * only reports whether the user accepted.
 */
#include "ui/design/designborderdialog.h"

#include "ui_designborderdialog.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

namespace {

const char* CssLine(BorderLine line)
{
    // Any line other than dotted or dashed is written as solid.
    return line == BorderLine::Dotted ? "dotted" : line == BorderLine::Dashed ? "dashed" : "solid";
}

} // namespace

DesignBorderDialog::DesignBorderDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                       const QString& key)
    : DesignPropertyDialog(parent), m_session(session), m_key(key),
      ui(std::make_unique<Ui::DesignBorderDialog>())
{
    ui->setupUi(this);
    initFrame(caption);
}

DesignBorderDialog::~DesignBorderDialog() = default;

void DesignBorderDialog::loadValues()
{
    const BorderValue border = ParseBorder(m_session.values().get(m_key));
    ui->BorderColorBtn->setColor(border.color);
    ui->BorderWidthSpinBox->setValue(border.width);
    ui->SolidRadio->setChecked(border.line == BorderLine::Solid);
    ui->DottedRadio->setChecked(border.line == BorderLine::Dotted);
    ui->DashedRadio->setChecked(border.line == BorderLine::Dashed);
}

void DesignBorderDialog::inputsChanged()
{
    const BorderLine line = ui->DottedRadio->isChecked()   ? BorderLine::Dotted
                            : ui->DashedRadio->isChecked() ? BorderLine::Dashed
                                                           : BorderLine::Solid;
    const QString color = DesignColorText(ui->BorderColorBtn->color());
    // An empty colour text, meaning no colour, becomes transparent, so the sample keeps its width
    // and style without a visible line; the selector targets the panel by its object name.
    ui->SamplePanel->setStyleSheet(
        QStringLiteral(
            "#SamplePanel { border-width: %1px; border-style: %2; border-color: %3; background: white; }")
            .arg(ui->BorderWidthSpinBox->value())
            .arg(QLatin1String(CssLine(line)), color.isEmpty() ? QStringLiteral("transparent") : color));
}

bool DesignBorderDialog::storeValues()
{
    // The same choice as for the sample, so the stored line matches what the sample showed.
    const BorderLine line = ui->DottedRadio->isChecked()   ? BorderLine::Dotted
                            : ui->DashedRadio->isChecked() ? BorderLine::Dashed
                                                           : BorderLine::Solid;
    m_session.values().set(m_key,
                           FormatBorder(line, ui->BorderWidthSpinBox->value(), ui->BorderColorBtn->color()));
    return true;
}

bool EditDesignBorderStyle(QWidget* owner, const QString& caption, ShopSession& session, const QString& key)
{
    DesignBorderDialog form(owner, caption, session, key);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
