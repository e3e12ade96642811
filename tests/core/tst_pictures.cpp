/*
 * Checks the picture helpers: finding a picture type from the file extension, shrinking a picture
 * in place to a maximum width and height, converting a file to another type and size, writing GIFs
 * with transparency, and skipping a conversion that would leave the file as it was. The conversion
 * tests write real files into a temporary folder and read them back through Qt's image classes, so
 * they rely on the Qt image format plugins for each type.
 */
#include "core/pictures.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictureTypeOf_data();
    void pictureTypeOf();
    void scalePicture_data();
    void scalePicture();
    void convertBetweenFormats();
    void gifKeepsTransparency();
    void skipUnchangedPicture();
};

void TestPictures::pictureTypeOf_data()
{
    // The extension is matched regardless of case, and only ".jpg" counts as JPEG, not ".jpeg".
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::newRow("upper-case JPG") << "BILD.JPG" << int(PictureType::Jpeg);
    QTest::newRow("png") << "a.png" << int(PictureType::Png);
    QTest::newRow("gif") << "a.gif" << int(PictureType::Gif);
    QTest::newRow("bmp") << "a.bmp" << int(PictureType::Bitmap);
    QTest::newRow("jpeg is not a picture type") << "a.jpeg" << int(PictureType::None);
    QTest::newRow("no extension") << "bild" << int(PictureType::None);
}

void TestPictures::pictureTypeOf()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    QCOMPARE(int(PictureTypeOf(file)), type);
}

void TestPictures::scalePicture_data()
{
    // A maximum of 0 means no limit on that side; scaled is the expected return value, true only
    // when the size changed.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("a wide picture to a maximum width")
        << QSize(400, 300) << 200 << 0 << QSize(200, 150) << true;
    QTest::newRow("a tall picture to a maximum height")
        << QSize(300, 600) << 0 << 200 << QSize(100, 200) << true;
    // 1000×800 first goes to width 500, giving 500×400, then to height 100, giving 125×100: the
    // aspect ratio holds through both steps.
    QTest::newRow("width first, then height") << QSize(1000, 800) << 500 << 100 << QSize(125, 100) << true;
    QTest::newRow("a small picture is never enlarged")
        << QSize(50, 40) << 200 << 200 << QSize(50, 40) << false;
    // 100 × 100 / 333 = 30.03, so the height becomes 30.
    QTest::newRow("rounding of the other side") << QSize(333, 100) << 100 << 0 << QSize(100, 30) << true;
}

void TestPictures::scalePicture()
{
    QFETCH(QSize, size);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    QFETCH(QSize, expected);
    QFETCH(bool, scaled);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // ScalePicture changes the image in place and reports whether it did.
    QCOMPARE(ScalePicture(picture, maxWidth, maxHeight), scaled);
    QCOMPARE(picture.size(), expected);
}

void TestPictures::convertBetweenFormats()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("quelle.png"));
    QImage picture(120, 80, QImage::Format_RGB32);
    // A known colour lets the check after each conversion find it again in the written file.
    picture.fill(QColor(0x1F, 0x5F, 0x8B));
    QVERIFY(picture.save(png));

    for (const auto& [name, type] :
         {std::pair{"ziel.jpg", PictureType::Jpeg}, std::pair{"ziel.bmp", PictureType::Bitmap},
          std::pair{"ziel.gif", PictureType::Gif}, std::pair{"ziel.png", PictureType::Png}}) {
        const QString target = dir.filePath(QString::fromLatin1(name));
        // 120×80 with a maximum width of 60 must become 60×40 in every type.
        QVERIFY2(ConvertPicture(png, target, type, 60, 0), name);
        QSize size;
        // PictureSize reads the dimensions from the file written.
        QVERIFY(PictureSize(target, size));
        QCOMPARE(size, QSize(60, 40));
        const QImage back(target);
        // JPEG and GIF may shift the colour, so a blue within 12 of 0x8B is accepted.
        QVERIFY(qAbs(QColor(back.pixel(30, 20)).blue() - 0x8B) < 12);
    }
    // A source that does not exist makes the conversion fail and leaves no target file.
    QVERIFY(!ConvertPicture(dir.filePath(QStringLiteral("text.txt")), dir.filePath(QStringLiteral("x.png")),
                            PictureType::Png, 0, 0));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

void TestPictures::gifKeepsTransparency()
{
    QTemporaryDir dir;
    // ARGB32 gives the picture an alpha channel for the transparent background.
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 5; x < 15; ++x)
        picture.setPixel(x, 10, qRgb(200, 0, 0));
    const QString gif = dir.filePath(QStringLiteral("t.gif"));
    WriteGif(picture, gif);
    const QImage back(gif);
    QVERIFY(!back.isNull());
    // The untouched corner must stay fully transparent and the drawn line opaque and red.
    QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(back.pixel(10, 10)), 255);
    QVERIFY(qRed(back.pixel(10, 10)) > 150);
}

void TestPictures::skipUnchangedPicture()
{
    QTemporaryDir dir;
    const QString jpg = dir.filePath(QStringLiteral("klein.jpg"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(jpg));
    const QString target = dir.filePath(QStringLiteral("ziel.jpg"));
    // The trailing true asks to skip unchanged pictures: same type and 40×30 already inside
    // 100×100, so false is returned and nothing is written.
    QVERIFY(!ConvertPicture(jpg, target, PictureType::Jpeg, 100, 100, 90, true));
    QVERIFY(!QFile::exists(target));
    // Another type is always written, and so is a picture that had to be scaled.
    QVERIFY(
        ConvertPicture(jpg, dir.filePath(QStringLiteral("ziel.png")), PictureType::Png, 100, 100, 90, true));
    // A maximum width of 20 forces scaling, so the JPEG is written although the type stays the
    // same.
    QVERIFY(ConvertPicture(jpg, target, PictureType::Jpeg, 20, 0, 0, true));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
