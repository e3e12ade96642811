/*
 * Tests the import's field lists and settings. It checks the shipped list against the known field
 * names, and that the active list replaces the defaults only when it holds something. It also
 * checks that a list needs at least one checked field, that settings survive an INI file and
 * invalid settings are refused, and how a preview maps file columns to fields. The slots share no
 * state.
 */
#include "import/importfields.h"
#include "import/importsettings.h"
#include "import/productimport.h"

#include "core/error.h"
#include "core/files.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TstImportFields : public QObject
{
    Q_OBJECT

private slots:
    void theShippedListNamesEveryFieldOnce()
    {
        // The resources folder comes from the environment. If the variable is unset, the path
        // starts at the root.
        const QString shipped =
            qEnvironmentVariable("VELMORA_RESOURCES") + QStringLiteral("/workspace/global/listen");
        const QList<ImportField> fields = LoadImportFields(shipped);
        QStringList names;
        for (const ImportField& field : fields) {
            QVERIFY2(!KnownImportFieldName(field.name).isEmpty(), qPrintable(field.name));
            QVERIFY(field.checked && !field.caption.isEmpty());
            names << KnownImportFieldName(field.name);
        }
        // Comparing the sorted mapped names with all known names shows that no field is missing
        // and none appears twice.
        names.sort();
        QStringList all = ImportFieldNames();
        all.sort();
        QCOMPARE(names, all);
    }

    void theActiveListWinsOnlyWhenItHoldsSomething()
    {
        QTemporaryDir dir;
        const QList<ImportField> defaults = {{"ArtikelNr", "Nr.", true},
                                             {"Produktbezeichnung", "Name", true}};
        const QList<ImportField> active = {{"Produktbezeichnung", "Name; lang", true},
                                           {"ArtikelNr", "Nr.", false}};
        WriteTextFile(dir.filePath(QLatin1String(DefaultImportFieldsFile)), ImportFieldsText(defaults));
        // An active file that holds only a blank and a line break counts as empty, so the defaults
        // are loaded.
        WriteTextFile(dir.filePath(QLatin1String(ActiveImportFieldsFile)), QStringLiteral(" \n"));
        QCOMPARE(LoadImportFields(dir.path()), defaults);

        // The active list, with its unchecked entry and a caption that contains a semicolon, reads
        // back unchanged. Resetting returns to the defaults.
        SaveImportFields(dir.path(), active);
        QCOMPARE(LoadImportFields(dir.path()), active);
        QVERIFY(HasActiveImportFields(dir.path()));
        ResetImportFields(dir.path());
        QCOMPARE(LoadImportFields(dir.path()), defaults);
    }

    void aListWithoutACheckedFieldIsRefused()
    {
        QCOMPARE(CheckImportFields({{"ArtikelNr", "Nr.", false}}).value_or(QString()),
                 QStringLiteral("Kein Datenfeld angewählt!"));
        QVERIFY(!CheckImportFields({{"ArtikelNr", "Nr.", false}, {"Betrag", "Preis", true}}));
    }

    void settingsSurviveTheSettingsFileAndRefuseWhatCannotWork()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("velmora.ini")), QSettings::IniFormat);
        QCOMPARE(LoadImportSettings(store), ImportSettings());
        // A tab separator, a null second character and a start line of 3 must survive the save and
        // the load.
        const ImportSettings changed{u'\t', QChar(), 3, true, true, true};
        SaveImportSettings(store, changed);
        QCOMPARE(LoadImportSettings(store), changed);

        ImportSettings wrong;
        wrong.separator = QChar();
        QCOMPARE(CheckImportSettings(wrong).value_or(QString()),
                 QStringLiteral("Kein Trennzeichen eingegeben!"));
        wrong = ImportSettings();
        // A start line of 101 is refused. The test only checks that some message comes back.
        wrong.startLine = 101;
        QVERIFY(CheckImportSettings(wrong).has_value());
    }

    void propertyColumnsArePassedOverWithoutShiftingTheOthers()
    {
        const QList<ImportField> fields = {{"ArtikelNr", "Nr.", true},
                                           {"OPTIONEN", "Optionen", true},
                                           {"Produktbezeichnung", "Name", false},
                                           {"Betrag", "Preis", true}};
        // The OPTIONEN column is dropped, leaving three columns. The unchecked name column keeps
        // its place, so column 1 has no field and its title is "?". The cells keep their values:
        // "rot" is gone, while "Tee" and "2,50" stay at 1 and 2.
        const ImportPreview preview =
            BuildImportPreview({{1, {"1", "rot", "Tee", "2,50"}}}, fields, ImportSettings());
        QCOMPARE(preview.columns.size(), 3);
        QCOMPARE(preview.title(1), QStringLiteral("?"));
        QCOMPARE(preview.cell(0, 1), QStringLiteral("Tee"));
        QCOMPARE(preview.cell(0, 2), QStringLiteral("2,50"));
    }

    void aFileOfOneColumnPointsAtTheSeparator()
    {
        try {
            // The whole line stays one field because the default separator does not appear in it.
            BuildImportPreview({{1, {"1,Tee,2.50"}}}, {{"ArtikelNr", "Nr.", true}}, ImportSettings());
            QFAIL("no error");
        } catch (const VelmoraError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Die Importdatei hat nur eine Spalte!")),
                     qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TstImportFields)
#include "tst_importfields.moc"
