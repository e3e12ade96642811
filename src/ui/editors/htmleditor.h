#pragma once

#include "ui/editors/searchoptions.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QsciPrinter;
class QsciScintilla;

namespace Ui {
class HtmlEditor;
}

namespace velmora {

/// The HTML text editor: syntax colouring, line numbers, find and replace with histories, go to line or
/// column, printing, saving a copy and a preview in the browser. Embedded, it edits one design text and hands
/// it back with "&Nehmen"; in file mode it edits files and saves them itself.
class HtmlEditor final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Embedded,
        File,
    };

    HtmlEditor(QWidget* parent, const QString& caption, Mode mode = Mode::Embedded);
    ~HtmlEditor() override;

    /// Puts the text into the editor, unmodified.
    void setEditText(const QString& text);
    /// The editor's lines joined with CR LF.
    QString editText() const;
    QsciScintilla* editor() const;
    /// File mode: loads the file into the editor; false (after a message) when it cannot be read.
    bool openPath(const QString& path);
    /// The file the editor holds, "unbenannt" before one was opened or saved.
    const QString& fileName() const { return m_fileName; }

    /// The find and replace options of this run of the program.
    static SearchOptions& Options();

    /// Searches with the options as a search from the find dialog does; false when nothing was found.
    bool findWithOptions();
    /// "Weitersuchen": the last search again, forwards from the caret.
    bool findNext();
    /// Replaces as the replace dialog does, closed with OK or, with `all`, with "&Alles ersetzen".
    /// The number of replacements.
    int replaceWithOptions(bool all);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Match
    {
        long start;
        long end;
    };
    void buildMenus();
    void updateCommands();
    void updateStatus();
    std::optional<Match> searchRange(const SearchOptions& options, long from, long to);
    void select(long start, long end);
    bool searchProblem(const SearchOptions& options);
    QString searchSeed() const;
    void findDialog();
    void replaceDialog();
    void gotoLine();
    void gotoColumn();
    void newText();
    void openFile();
    /// "Speichern": to the file, or through "Speichern unter..." while it is unnamed. True when saved.
    bool save();
    bool saveAs();
    bool writeTo(const QString& path);
    /// File mode: asks whether a changed file is saved before it is left; false when it must stay.
    bool leaveFile();
    void print();
    void printerSetup();
    void preview();
    void setWordWrap(bool on);

    std::unique_ptr<Ui::HtmlEditor> ui;
    /// Kept while the window is open, so the printer setup holds for the next print.
    std::unique_ptr<QsciPrinter> m_printer;
    QString m_caption;
    Mode m_mode;
    QString m_fileName;
    std::optional<std::pair<long, long>> m_scope;
    bool m_activated = false;
    QLabel* m_caretLabel;
    QLabel* m_modifiedLabel;
    QLabel* m_totalLabel;
    QLabel* m_topLabel;
    QLabel* m_bytesLabel;
    QLabel* m_modeLabel;
};

/// Edits a design text in the HTML text editor; true with the edited text when the user took it.
bool EditHtmlText(QWidget* parent, const QString& caption, QString& text);
/// Edits the file at `path` in file mode until the user closes the editor.
void EditHtmlFile(QWidget* parent, const QString& caption, const QString& path);

} // namespace velmora
