// SPDX-License-Identifier: GPL-3.0-or-later
// ImageFile: loading a picture file by the extension of its name.
#include "widgets/QvErrors.h"
#include "widgets/TqvButton.h"
#include <QImageReader>

namespace {

// The decoder for an extension (from the last dot on, any letter case), or
// an empty name for a file that is not a picture.
QByteArray FormatForName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString ext = name.mid(dot).toUpper();
    if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG"))
        return "jpeg";
    if (ext == QLatin1String(".PNG"))
        return "png";
    if (ext == QLatin1String(".BMP"))
        return "bmp";
    return {};
}

} // namespace

void TqvButton::SetImageFile(const QString &value)
{
    m_imageFile = value;
    if (value.isEmpty()) {
        m_image->ReplacePicture(TPicture());
        return;
    }
    const QByteArray format = FormatForName(value);
    if (format.isEmpty()) {
        m_imageFile.clear();
        m_image->ReplacePicture(TPicture::Bitmap(QImage()));
        return;
    }
    // The extension decides the decoder, as it stands: a file whose content
    // is of another format is an error, not a guess.
    QImageReader reader(value, format);
    reader.setAutoDetectImageFormat(false);
    QImage decoded;
    if (!reader.read(&decoded))
        throw EqvImageError(value + QStringLiteral(": ") + reader.errorString());
    m_image->ReplacePicture(TPicture::Bitmap(decoded));
}
