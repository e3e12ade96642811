/*
 * Converts product pictures and shows the run in a dialog. The constructor restores the last
 * settings from the INI file and wires the buttons. BuildList fills m_entries from
 * ListProductPictures, and ShowList puts them in the tree. Run passes copies of the entries and
 * settings, plus a worker session, to ConvertProductPictures on a separate thread. During a run,
 * SetRunning locks the controls and reject and closeEvent refuse to close, while a local event
 * loop keeps the window responsive until the thread ends. The destructor writes the settings back.
 */
#include "ui/editors/pictureconvertdialog.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/generator/runwindow.h"
#include "ui/settingskeys.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"
#include "ui_pictureconvertdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QThread>

namespace velmora {

PictureConvertDialog::PictureConvertDialog(ShopSession& session, const QString& caption,
                                           const QString& categoryId, QWidget* parent)
    : QDialog(parent), m_session(session), m_categoryId(categoryId),
      ui(std::make_unique<Ui::PictureConvertDialog>()), m_preview(new PicturePreview(this))
{
    ui->setupUi(this);
    new MinimisableModal(this);
    InstallGuideKey(this, GuidePage::Products);
    KeepPlacement(this, settingskeys::ImageConvertPlacement);
    setWindowTitle(caption);
    QSettings stored(SettingsFileName(), QSettings::IniFormat);
    ui->ShortWidthEdit->setValue(stored.value(settingskeys::ConvertShortWidth, 200).toInt());
    ui->DetailWidthEdit->setValue(stored.value(settingskeys::ConvertDetailWidth, 350).toInt());
    // Any stored type other than Jpg or Png, including a number it does not know, selects the
    // source-type radio.
    const int type = stored.value(settingskeys::ConvertType, 0).toInt();
    (type == ConvertSettings::Jpg   ? ui->JpgRadio
     : type == ConvertSettings::Png ? ui->PngRadio
                                    : ui->SourceTypeRadio)
        ->setChecked(true);
    ui->QualityEdit->setValue(stored.value(settingskeys::ConvertJpegQuality, 75).toInt());
    ui->GifCheckBox->setChecked(stored.value(settingskeys::ConvertIncludeGif, false).toBool());
    // Called once for the restored state and again on every PNG toggle, so the quality field is
    // enabled exactly when PNG is not chosen.
    const auto qualityState = [this] { ui->QualityEdit->setEnabled(!ui->PngRadio->isChecked()); };
    qualityState();
    connect(ui->PngRadio, &QRadioButton::toggled, this, qualityState);
    ui->PictureList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->PictureList->header()->setStretchLastSection(false);
    ui->ProgressBar->setVisible(false);
    ui->StopBtn->setVisible(false);
    // Only the real run asks first, because it rewrites the product pictures in place; the test
    // button below starts at once.
    connect(ui->StartBtn, &QPushButton::clicked, this, [this] {
        if (WarnYesNo(QStringLiteral("Warnung"),
                      QStringLiteral(
                          "Produktbilder sollen verkleinert / konvertiert werden\n\nA C H T U N G\nDieser "
                          "Vorgang kann nicht rückgängig gemacht werden!\n\nSind Sie sicher?")))
            Run(false);
    });
    connect(ui->TestBtn, &QPushButton::clicked, this, [this] { Run(true); });
    // Stop only asks the running conversion to cancel. m_progress is set only inside Run, so a
    // click at any other time does nothing.
    connect(ui->StopBtn, &QPushButton::clicked, this, [this] {
        if (m_progress)
            m_progress->requestCancel();
    });
    connect(ui->CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    m_preview->setDelay(120);
    // Tree rows match m_entries by index because ShowList adds one item per entry in order. During
    // a run the preview is closed and no new one is opened.
    connect(ui->PictureList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int index = item ? ui->PictureList->indexOfTopLevelItem(item) : -1;
        if (!m_running && index >= 0 && index < m_entries.size())
            m_preview->Show(m_entries.at(index).file);
    });
    connect(this, &QDialog::finished, m_preview, &PicturePreview::Close);
}

// Saving here keeps the settings however the dialog ends, whether by Close, Escape or after a run.
PictureConvertDialog::~PictureConvertDialog()
{
    QSettings stored(SettingsFileName(), QSettings::IniFormat);
    const ConvertSettings current = settings();
    stored.setValue(settingskeys::ConvertShortWidth, current.shortWidth);
    stored.setValue(settingskeys::ConvertDetailWidth, current.detailWidth);
    stored.setValue(settingskeys::ConvertType, current.type);
    stored.setValue(settingskeys::ConvertJpegQuality, current.jpegQuality);
    stored.setValue(settingskeys::ConvertIncludeGif, current.includeGif);
}

ConvertSettings PictureConvertDialog::settings() const
{
    ConvertSettings current;
    current.shortWidth = ui->ShortWidthEdit->value();
    current.detailWidth = ui->DetailWidthEdit->value();
    current.type = ui->JpgRadio->isChecked()   ? ConvertSettings::Jpg
                   : ui->PngRadio->isChecked() ? ConvertSettings::Png
                                               : ConvertSettings::SourceType;
    current.jpegQuality = ui->QualityEdit->value();
    current.includeGif = ui->GifCheckBox->isChecked();
    return current;
}

bool PictureConvertDialog::BuildList()
{
    // The wait cursor is restored on both paths; a failure in the listing is rethrown to the
    // caller after the cursor is reset.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_entries = ListProductPictures(m_session, m_categoryId);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    if (m_entries.isEmpty()) {
        ShowMessageOk(QStringLiteral("Keine Produktbilder gefunden"), MessageKind::Information);
        return false;
    }
    ShowList();
    return true;
}

// The size column shows bytes in thousands with three decimals in German format: 123456 bytes
// gives "123,456". The third column marks detail pictures with "x".
void PictureConvertDialog::ShowList()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    ui->PictureList->clear();
    for (const ConvertEntry& entry : std::as_const(m_entries)) {
        auto* item = new QTreeWidgetItem(ui->PictureList, {QDir::toNativeSeparators(entry.file),
                                                           german.toString(double(entry.size) / 1000, 'f', 3),
                                                           entry.detail ? QStringLiteral("x") : QString()});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    ui->PictureList->resizeColumnToContents(1);
    ui->PictureList->resizeColumnToContents(2);
    // Setting the first row current fires currentItemChanged, so the preview opens for that
    // picture.
    if (ui->PictureList->topLevelItemCount() > 0)
        ui->PictureList->setCurrentItem(ui->PictureList->topLevelItem(0));
    ui->CountLabel->setText(QStringLiteral("( %1 )").arg(m_entries.size()));
}

void PictureConvertDialog::SetRunning(bool running)
{
    m_running = running;
    if (running)
        m_preview->Close();
    ui->PageControl->setEnabled(!running);
    ui->StartBtn->setEnabled(!running);
    ui->TestBtn->setEnabled(!running);
    ui->CloseBtn->setEnabled(!running);
    ui->StopBtn->setVisible(running);
    ui->ProgressBar->setVisible(running);
}

// A test run writes into the "mysimg" folder inside the temporary folder, emptied first so an
// earlier test leaves nothing behind. A real run started with Ctrl held targets the source folder;
// otherwise the target keeps its default kind.
void PictureConvertDialog::Run(bool test)
{
    ConvertTarget target;
    if (test) {
        target.kind = ConvertTarget::TestFolder;
        target.testFolder = m_testFolder.filePath(QStringLiteral("mysimg"));
        QDir(target.testFolder).removeRecursively();
    } else if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) {
        target.kind = ConvertTarget::SourceFolder;
    }
    // the worker converts on its own copies; the window keeps answering and shows where it is
    SignalProgress progress;
    connect(&progress, &SignalProgress::maximumChanged, ui->ProgressBar, &QProgressBar::setMaximum);
    connect(&progress, &SignalProgress::positionChanged, ui->ProgressBar, &QProgressBar::setValue);
    connect(&progress, &SignalProgress::item, ui->ProgressBar,
            [this](const QString& file) { ui->ProgressBar->setFormat(QDir::toNativeSeparators(file)); });
    // Questions the converter asks while on the worker thread are routed to CurrentPrompter with
    // this window as parent.
    ThreadPrompter asksHere(CurrentPrompter(), this);
    const std::unique_ptr<ShopSession> session = m_session.copyForWorker();
    const ConvertSettings current = settings();
    // The worker gets its own copy of the list; the list as it stands after the run is copied back
    // below.
    QList<ConvertEntry> entries = m_entries;
    ConvertReport report;
    QString error;
    m_progress = &progress;
    SetRunning(true);
    QEventLoop loop;
    // The thread captures these locals by reference. This holds because Run does not return until
    // worker->wait() has joined the thread.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const ScopedPrompter asks(asksHere);
        try {
            report = ConvertProductPictures(*session, entries, current, target, progress);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        // the worker's connection must not outlive its thread
        CloseShopDatabases();
    }));
    // loop.exec keeps handling events, including the progress signals queued from the worker
    // thread, until the thread's finished signal quits it. wait then makes sure the thread has
    // ended before its unique_ptr destroys it.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    // Cleared before `progress` goes out of scope, so the Stop button can never reach an object
    // that no longer exists.
    m_progress = nullptr;
    m_entries = entries;
    SetRunning(false);
    if (!error.isEmpty())
        ShowError(error);
    else
        ShowMessageOk(report.message(test), MessageKind::Information);
    // A real run reads the list anew because the files changed; if nothing is left, BuildList
    // shows its message and the old rows stay. A test run only redraws the returned entries.
    if (!test)
        BuildList();
    else
        ShowList();
}

// Escape and the Close button both come here; refusing while m_running keeps the dialog, and the
// locals Run's thread uses, alive until the worker ends.
void PictureConvertDialog::reject()
{
    if (!m_running)
        QDialog::reject();
}

// The window's own close button is refused the same way during a run.
void PictureConvertDialog::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Returns false without showing the window when there is no picture to convert. The form lives on
// the stack, so its destructor saves the settings once exec returns.
bool RunImageConvert(ShopSession& session, const QString& caption, const QString& categoryId, QWidget* parent)
{
    PictureConvertDialog form(session, caption, categoryId, parent);
    if (!form.BuildList())
        return false;
    form.exec();
    return true;
}

} // namespace velmora
