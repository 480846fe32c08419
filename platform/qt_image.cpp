/*
 * Turns encoded pictures into QImage and QIcon values, null when nothing can be decoded. The bytes
 * go to the picture loader or straight to the JPEG decoder, and the decoded pixel buffer then
 * moves into the QImage without a copy. The two icon functions differ in how they choose entries:
 * one by the width byte, the other by size and display depth.
 */
#include "platform/qt_image.h"

#include "platform/geometry.h"
#include "platform/picture/jpeg_decoder.h"
#include "platform/picture/picture_loader.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace lansun::platform {

namespace {

using picture::Bytes;
using picture::Image;

Bytes bytesOf(const Picture& picture)
{
    if (!picture)
        return {};
    return Bytes(picture->data(), picture->size());
}

// QImage calls this when the last image sharing the buffer goes, so it must match the new in
// toQImage.
void freePixels(void* pixels)
{
    delete static_cast<std::vector<std::uint8_t>*>(pixels);
}

// B,G,R,A bytes are QImage::Format_ARGB32 on a little-endian machine. The
// image takes over the decoded buffer instead of copying it.
QImage toQImage(Image&& image, QImage::Format format = QImage::Format_ARGB32)
{
    if (image.empty())
        return {};
    // The vector moves to the heap because the QImage outlives this call. Its data() is taken
    // after the move and it is not resized later, so the pointer holds.
    auto* pixels = new std::vector<std::uint8_t>(std::move(image.pixels));
    return QImage(pixels->data(), image.width, image.height, image.width * 4, format, freePixels,
                  pixels);
}

QImage toQImage(std::optional<Image>&& image, QImage::Format format = QImage::Format_ARGB32)
{
    return image ? toQImage(std::move(*image), format) : QImage();
}

int displayBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

// A null image is skipped, so one size that fails to decode leaves the other usable.
void addImage(QIcon& icon, QImage image)
{
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
}

} // namespace

QImage decodeToQImage(const Picture& picture)
{
    // A JPEG has no transparency (its alpha bytes are all 255): saying so
    // spares every scale and draw the alpha arithmetic.
    const Bytes bytes = bytesOf(picture);
    const bool opaque = picture::detectFormat(bytes) == picture::PictureFormat::Jpeg;
    return toQImage(picture::decodePicture(bytes), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

QImage decodeToFit(const Picture& picture, QSize box, QSize* ownSize)
{
    const Bytes bytes = bytesOf(picture);
    if (picture::detectFormat(bytes) != picture::PictureFormat::Jpeg) {
        QImage image = decodeToQImage(picture);
        *ownSize = image.size();
        return image;
    }
    // The size comes from the header alone, so ownSize stays set even when the decoding below
    // fails.
    const auto size = picture::jpegSize(bytes);
    *ownSize = size ? QSize(size->first, size->second) : QSize();
    if (!size)
        return {};
    const Rect fit = centredFitRect(box.width(), box.height(), size->first, size->second);
    // The fit is a minimum, not the size of the result: for a fit of 250 x 187, an 800 x 600 JPEG
    // is decoded at 3/8, giving 300 x 225.
    return toQImage(picture::decodeJpeg(bytes, fit.width, fit.height), QImage::Format_RGB32);
}

QIcon windowIconFromIco(const Picture& ico)
{
    const Bytes bytes = bytesOf(ico);
    const std::optional<picture::IconDirectory> directory = picture::parseIconDirectory(bytes);
    if (!directory)
        return {};
    QIcon icon;
    for (const std::uint8_t widthByte : {std::uint8_t{32}, std::uint8_t{16}}) {
        if (const auto index = picture::findWindowIconEntry(directory->entries, widthByte))
            addImage(icon, toQImage(picture::decodeIconImage(bytes, directory->entries[*index])));
    }
    return icon.isNull() ? QIcon() : icon;
}

QIcon bestIconFromIco(const Picture& ico)
{
    const Bytes bytes = bytesOf(ico);
    const std::optional<picture::IconDirectory> directory = picture::parseIconDirectory(bytes);
    if (!directory)
        return {};
    QIcon icon;
    const int depth = displayBitsPerPixel();
    for (const int size : {32, 16}) {
        if (const auto index = picture::findBestIconEntry(bytes, *directory, size, depth))
            addImage(icon, toQImage(picture::decodeIconImage(bytes, directory->entries[*index])));
    }
    return icon.isNull() ? QIcon() : icon;
}

} // namespace lansun::platform
