/*
 * Edits the shop options as check boxes on a copy taken from the category tree; only
 * SaveShopOptionsAsked writes them back to the tree. OptionFields pairs each check box's object
 * name with its ShopOptions member, so ShowOptions, ReadOptions and the toggle connections all
 * loop over one table. m_saved holds the last saved state, m_edited records a user change since
 * then, and RefreshStates derives every button state from these two and the current boxes.
 * m_loading mutes the toggle handler while ShowOptions sets boxes from code.
 */
#include "ui/editors/shopoptionsdialog.h"

#include "ui_shopoptionsdialog.h"

#include "commands/shopoptions.h"
#include "ui/settingskeys.h"
#include "ui/widgets/windowplacement.h"

#include <QApplication>

namespace velmora {

namespace {

/// The check boxes are named after the options.
QList<std::pair<const char*, bool ShopOptions::*>> OptionFields()
{
    // Each name must equal the object name of a check box in the form, because the boxes are
    // looked up with findChild by that name.
    return {{"bSearchKategorie", &ShopOptions::bSearchKategorie},
            {"bSearchLink", &ShopOptions::bSearchLink},
            {"bSearchExtern", &ShopOptions::bSearchExtern},
            {"bSearchNoDouble", &ShopOptions::bSearchNoDouble},
            {"bPriorKategorie", &ShopOptions::bPriorKategorie},
            {"bPriorProdukt", &ShopOptions::bPriorProdukt},
            {"bTreeAutomatik", &ShopOptions::bTreeAutomatik},
            {"bTreeBranch", &ShopOptions::bTreeBranch},
            {"bSearchBestellNr", &ShopOptions::bSearchBestellNr},
            {"bSearchArtikelNr", &ShopOptions::bSearchArtikelNr},
            {"bProduktFeeds", &ShopOptions::bProduktFeeds}};
}

} // namespace

ShopOptionsDialog::ShopOptionsDialog(CategoryTree& tree, const QString& caption, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ShopOptionsDialog>()), m_tree(tree),
      m_saved(tree.shopOptions())
{
    ui->setupUi(this);
    KeepPlacement(this, settingskeys::ShopOptionsPlacement);
    setWindowTitle(caption);
    ShowOptions(m_saved);
    for (const auto& [name, field] : OptionFields())
        connect(findChild<QCheckBox*>(QLatin1String(name)), &QCheckBox::toggled, this, [this] {
            if (m_loading)
                return;
            m_edited = true;
            RefreshStates();
        });
    connect(ui->DefaultsBtn, &QPushButton::clicked, this, [this] {
        // Defaults only shows the default options, parsed from their text form, and marks them as
        // an edit; nothing is saved here.
        ShowOptions(ShopOptions::FromText(ShopOptions::DefaultText()));
        m_edited = true;
        RefreshStates();
    });
    connect(ui->PostBtn, &QPushButton::clicked, this, [this] {
        QApplication::beep();
        // Saves without closing. Saved makes the shown options the new baseline, and Discarded
        // restores the baseline. Stay and Failed leave the boxes and m_edited as they are.
        switch (SaveShopOptionsAsked(m_tree, ReadOptions(), m_edited, false)) {
        case OptionsSaveResult::Saved:
            m_saved = ReadOptions();
            m_edited = false;
            break;
        case OptionsSaveResult::Discarded:
            ShowOptions(m_saved);
            m_edited = false;
            break;
        case OptionsSaveResult::Stay:
        case OptionsSaveResult::Failed:
            break;
        }
        RefreshStates();
    });
    connect(ui->DiscardBtn, &QPushButton::clicked, this, [this] {
        ShowOptions(m_saved);
        m_edited = false;
        RefreshStates();
    });
    connect(ui->OkBtn, &QPushButton::clicked, this, &ShopOptionsDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    RefreshStates();
}

ShopOptionsDialog::~ShopOptionsDialog() = default;

void ShopOptionsDialog::ShowOptions(const ShopOptions& options)
{
    // The flag is raised around the whole loop so that none of the toggles it causes reaches the
    // edit handler.
    m_loading = true;
    for (const auto& [name, field] : OptionFields())
        findChild<QCheckBox*>(QLatin1String(name))->setChecked(options.*field);
    m_loading = false;
}

ShopOptions ShopOptionsDialog::ReadOptions() const
{
    ShopOptions options;
    for (const auto& [name, field] : OptionFields())
        options.*field = findChild<QCheckBox*>(QLatin1String(name))->isChecked();
    return options;
}

void ShopOptionsDialog::RefreshStates()
{
    // bPriorKategorie can be changed only while bSearchKategorie is checked.
    ui->bPriorKategorie->setEnabled(ui->bSearchKategorie->isChecked());
    ui->OkBtn->setEnabled(m_edited);
    ui->PostBtn->setEnabled(m_edited);
    ui->DiscardBtn->setEnabled(m_edited);
    // Defaults is enabled only while the shown options differ from the defaults.
    ui->DefaultsBtn->setEnabled(!IsDefaultShopOptions(ReadOptions()));
}

void ShopOptionsDialog::accept()
{
    // OK without an edit closes at once, with no question and no save.
    if (m_edited) {
        QApplication::beep();
        // Stay and Failed keep the dialog open; Saved and Discarded both let it close.
        const OptionsSaveResult result = SaveShopOptionsAsked(m_tree, ReadOptions(), true, true);
        // after a failed save the user may try again or leave with "Abbruch"
        if (result == OptionsSaveResult::Stay || result == OptionsSaveResult::Failed)
            return;
    }
    QDialog::accept();
}

bool EditShopOptions(CategoryTree& tree, const QString& caption, QWidget* parent)
{
    ShopOptionsDialog form(tree, caption, parent);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
