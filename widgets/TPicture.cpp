// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TPicture.h"

// Builds pictures of a given kind and puts bitmaps and icons into a pixel format that suits them;
// a null image keeps the kind but leaves the picture empty.
TPicture TPicture::Bitmap(const QImage &image)
{
    TPicture p;
    p.m_kind = pkBitmap;
    p.m_kindName = QStringLiteral("bitmap");
    // A 1-bit image keeps its format and colour table; every other depth becomes RGB32, which
    // carries no alpha.
    if (!image.isNull())
        p.m_image = image.depth() == 1 ? image : image.convertToFormat(QImage::Format_RGB32);
    return p;
}

TPicture TPicture::Icon(const QImage &image)
{
    TPicture p;
    p.m_kind = pkIcon;
    p.m_kindName = QStringLiteral("icon");
    if (!image.isNull())
        p.m_image = image.convertToFormat(QImage::Format_ARGB32);
    return p;
}

TPicture TPicture::Other(const QString &kindName, const QImage &image)
{
    TPicture p;
    p.m_kind = pkOther;
    p.m_kindName = kindName;
    p.m_image = image;
    return p;
}
