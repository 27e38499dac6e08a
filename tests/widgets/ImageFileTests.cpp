// SPDX-License-Identifier: GPL-3.0-or-later
// ImageFile with real picture files written into a temporary folder.
#include "widgets/QvErrors.h"
#include "widgets/TqvButton.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads picture files by name into a button and checks the stored name, the picture and the error.
// Each test writes its files into its own temporary folder, so nothing is shared between tests.
// Three outcomes are told apart: a loaded picture, a quiet reset for an unsupported extension or
// empty name, and an exception that leaves the old picture in place.
class ImageFileTest : public ::testing::Test {
protected:
    // The format is passed separately from the name, so a file's content can disagree with its
    // extension.
    QString Write(const QString &name, const char *format)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QTemporaryDir dir;
    TqvButton button;
};

} // namespace

TEST_F(ImageFileTest, LoadsByExtensionInAnyCase)
{
    struct Case { const char *name; const char *format; };
    const Case cases[] = {{"a.png", "png"}, {"b.BMP", "bmp"}, {"c.Jpeg", "jpeg"}, {"d.jpg", "jpeg"}};
    for (const Case &c : cases) {
        const QString path = Write(c.name, c.format);
        button.SetImageFile(path);
        EXPECT_EQ(button.ImageFile(), path);
        const TPicture &picture = button.Image()->Picture();
        EXPECT_EQ(picture.kind(), TPicture::pkBitmap) << c.name;
        EXPECT_EQ(picture.image().size(), QSize(8, 6)) << c.name;
        // JPEG is lossy, so the red value may drift a little from 200.
        EXPECT_NEAR(picture.image().pixelColor(4, 3).red(), 200, 8) << c.name;
    }
}

TEST_F(ImageFileTest, OtherExtensionOrEmptyName)
{
    button.SetImageFile(Write("a.png", "png"));
    button.Image()->SetTop(3);
    const QString gif = dir.filePath("anim.gif");
    Write("anim.gif", "png"); // the content does not matter: the extension decides
    button.SetImageFile(gif);
    EXPECT_TRUE(button.ImageFile().isEmpty());
    EXPECT_EQ(button.Image()->Picture().kind(), TPicture::pkBitmap);
    // An unsupported extension leaves an empty bitmap, while an empty name, further down, leaves
    // no picture kind at all.
    EXPECT_TRUE(button.Image()->Picture().isEmpty());
    EXPECT_EQ(button.Image()->Top(), 3); // placement stays

    button.SetImageFile(Write("b.png", "png"));
    button.SetImageFile(QString());
    EXPECT_EQ(button.Image()->Picture().kind(), TPicture::pkNone);
    // This file does not exist, yet nothing is thrown: the extension is judged before the file is
    // opened.
    button.SetImageFile(dir.filePath("noextension"));
    EXPECT_TRUE(button.ImageFile().isEmpty());
}

TEST_F(ImageFileTest, FailuresThrowAndKeepThePicture)
{
    button.SetImageFile(Write("good.png", "png"));
    // A copy, not a reference, so it still holds the good picture after the failed loads.
    const TPicture before = button.Image()->Picture();

    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a picture");
    // Closing flushes the bytes, so the loader finds the junk on disk.
    junk.close();
    // a PNG file named .bmp: the extension decides, so it does not decode
    QFile::copy(dir.filePath("good.png"), dir.filePath("disguised.bmp"));

    for (const QString &name : {dir.filePath("missing.jpg"), dir.filePath("junk.png"),
                                dir.filePath("disguised.bmp")}) {
        try {
            button.SetImageFile(name);
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const EqvImageError &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(name + ": ")) << e.what();
        }
        // A failed load still records the new name, unlike an unsupported extension, which clears
        // it.
        EXPECT_EQ(button.ImageFile(), name);
        EXPECT_EQ(button.Image()->Picture(), before);
    }
}
