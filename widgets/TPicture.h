// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture holder: nothing, a bitmap, an icon, or a graphic of another kind
// (a compressed JPEG or PNG image, a metafile) that a button does not draw.
// A bitmap is an opaque image; an icon is an image whose alpha channel is its
// mask.
#include <QImage>
#include <QString>

class TPicture {
public:
    enum Kind { pkNone, pkBitmap, pkIcon, pkOther };

    TPicture() = default;
    static TPicture Bitmap(const QImage &image);
    static TPicture Icon(const QImage &image);
    static TPicture Other(const QString &kindName, const QImage &image = {});

    Kind kind() const { return m_kind; }
    const QImage &image() const { return m_image; }
    QString kindName() const { return m_kindName; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // True when nothing would be drawn: no graphic, or one without pixels.
    bool isEmpty() const { return m_kind == pkNone || m_image.isNull(); }

    bool operator==(const TPicture &other) const = default;

private:
    Kind m_kind = pkNone;
    QImage m_image;
    QString m_kindName;
};
