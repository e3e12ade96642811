/*
 * Fills and reads the controls both search dialogs share, finding them by object name, so any
 * dialog whose form uses these names and types can use the two functions. TextSearchDialog is the
 * plain search built on them: the constructor fills the controls from the given options, and
 * options() overwrites a copy of those options with only what the controls show.
 */
#include "ui/editors/textsearchdialog.h"

#include "ui_textsearchdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velmora {

namespace {

// findChild searches all descendants and returns null when no child of that type and name exists;
// every caller here dereferences the result at once, so each of these controls must exist in the
// dialog.
template <typename T> T* Control(const QDialog* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

} // namespace

void FillSearchControls(QDialog* dialog, const SearchOptions& o, const QString& searchText)
{
    auto* search = Control<QComboBox>(dialog, "SearchTextComboBox");
    search->addItems(o.searchHistory);
    search->setEditText(searchText);
    // The prefilled search text is selected, so typing replaces it and the arrow keys keep it.
    search->lineEdit()->selectAll();
    Control<QCheckBox>(dialog, "CaseSensitiveCheckBox")->setChecked(o.caseSensitive);
    Control<QCheckBox>(dialog, "WholeWordsCheckBox")->setChecked(o.wholeWords);
    Control<QCheckBox>(dialog, "RegularExpressionCheckBox")->setChecked(o.regularExpression);
    (o.backwards ? Control<QRadioButton>(dialog, "BackwardRadio")
                 : Control<QRadioButton>(dialog, "ForwardRadio"))
        ->setChecked(true);
    (o.selectionOnly ? Control<QRadioButton>(dialog, "SelectionRadio")
                     : Control<QRadioButton>(dialog, "WholeRangeRadio"))
        ->setChecked(true);
    (o.fromCaret ? Control<QRadioButton>(dialog, "FromCaretRadio")
                 : Control<QRadioButton>(dialog, "FromStartRadio"))
        ->setChecked(true);
    // Focus goes to the search field last, after all the other controls are set.
    search->setFocus();
}

void ReadSearchControls(const QDialog* dialog, SearchOptions& o)
{
    // The search text is read before PushHistory, so the history receives the text as the user
    // left it.
    o.searchText = Control<QComboBox>(dialog, "SearchTextComboBox")->currentText();
    PushHistory(o.searchHistory, o.searchText);
    o.caseSensitive = Control<QCheckBox>(dialog, "CaseSensitiveCheckBox")->isChecked();
    o.wholeWords = Control<QCheckBox>(dialog, "WholeWordsCheckBox")->isChecked();
    o.regularExpression = Control<QCheckBox>(dialog, "RegularExpressionCheckBox")->isChecked();
    o.backwards = Control<QRadioButton>(dialog, "BackwardRadio")->isChecked();
    o.selectionOnly = Control<QRadioButton>(dialog, "SelectionRadio")->isChecked();
    o.fromCaret = Control<QRadioButton>(dialog, "FromCaretRadio")->isChecked();
}

TextSearchDialog::TextSearchDialog(QWidget* parent, const SearchOptions& options, const QString& searchText)
    : QDialog(parent), ui(std::make_unique<Ui::TextSearchDialog>()), m_options(options)
{
    ui->setupUi(this);
    FillSearchControls(this, options, searchText);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TextSearchDialog::~TextSearchDialog() = default;

SearchOptions TextSearchDialog::options() const
{
    // The copy keeps the options this dialog shows no control for, such as the replace fields, as
    // they were passed in.
    SearchOptions o = m_options;
    ReadSearchControls(this, o);
    return o;
}

} // namespace velmora
