/*
 * Adjusts hue, saturation and brightness of RGBA pixels in integers. The public methods turn
 * saturation and brightness from percent into −255 … 255, leave hue in degrees, and run
 * applyHueSaturation and then applyBrightness over a copy of an image or on a single colour. The
 * texture variants go through imageWithHSB, and the path variants load the picture first.
 */
#include "framework/ImageColorSpace.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

constexpr const char* kTag = "ImageColorSpace";

int clamp255(int value) { return std::clamp(value, 0, 255); }

// Percent (−100 … 100) to −255 … 255, truncating toward zero.
int toByteRange(int percent) { return percent * 255 / 100; }

// Hue shift h0 (degrees) and saturation s (−255 … 255) of one pixel, in place.
void applyHueSaturation(int& r, int& g, int& b, int h0, int s) {
    int max = std::max({r, g, b});
    int min = std::min({r, g, b});
    int d = max - min;
    if (d == 0) return; // grey: no hue, no saturation
    int sum = max + min;
    int lightness = sum / 2;
    // Saturation on a 0 … 255 scale. As d is above 0 here, sum lies in 1 … 509 and neither divisor
    // can be 0. For (200, 100, 50), d is 150, sum 250, lightness 125 and the result 38250 / 250 =
    // 153.
    int pixelSaturation = lightness <= 127 ? d * 255 / sum : d * 255 / (510 - sum);

    if (h0 != 0) {
        int hue;
        if (r == max)
            hue = (g - b) * 60 / d;
        else if (g == max)
            hue = (b - r) * 60 / d + 120;
        else
            hue = (r - g) * 60 / d + 240;
        // Wrapped fully, so any shift lands in one of the six sectors.
        hue = ((hue + h0) % 360 + 360) % 360;
        int sector = hue / 60;
        int f = hue - 60 * sector;
        // The middle channel rises through even sectors and falls through odd ones, so the offset
        // is mirrored there. A hue of 20 shifted by 120 gives 140, sector 2 and offset 20, which
        // is then scaled to 5130 / 60 = 85.
        if (sector % 2 == 1) f = 60 - f;
        f = (f * 255 + 30) / 60;
        // The middle channel is pulled towards 128 as saturation drops, then towards 255 or 0 by
        // lightness. For (200, 100, 50) shifted by 120, 85 becomes 102 and then 100, giving (50,
        // 200, 100).
        int m = f - (f - 128) * (255 - pixelSaturation) / 255;
        int t = lightness - 128;
        if (t > 0)
            m += ((255 - m) * t + 64) / 128;
        else if (t < 0)
            m += m * t / 128;
        m = clamp255(m);
        switch (sector) {
        case 0:
            r = max, g = m, b = min;
            break;
        case 1:
            r = m, g = max, b = min;
            break;
        case 2:
            r = min, g = max, b = m;
            break;
        case 3:
            r = min, g = m, b = max;
            break;
        case 4:
            r = m, g = min, b = max;
            break;
        default:
            r = max, g = min, b = m;
            break;
        }
    }

    if (s != 0) {
        // A positive s becomes a gain on each channel's distance from lightness, capped at about
        // full saturation. With s 127 and pixelSaturation 153 the sum exceeds 254, so s is 425 −
        // 255 = 170 and (200, 100, 50) turns into (250, 84, 0). A negative s is used as it is, and
        // −255 gives plain grey.
        if (s > 0) s = s + pixelSaturation <= 254 ? 65025 / (255 - s) - 255 : 65025 / pixelSaturation - 255;
        r = clamp255(r + (r - lightness) * s / 255);
        g = clamp255(g + (g - lightness) * s / 255);
        b = clamp255(b + (b - lightness) * s / 255);
    }
}

// Brightness bright (−255 … 255) of one pixel scaled by v, in place.
void applyBrightness(int& r, int& g, int& b, int bright, int v) {
    for (int* c : {&r, &g, &b}) {
        // Brightening moves the channel towards 255, and only this branch applies v; darkening
        // moves it towards 0. With v 255, a channel of 100 becomes 177 at bright 127 and 51 at
        // −127.
        if (bright > 0)
            *c = ((255 - *c) * bright / 255 + *c) * v / 255;
        else if (bright < 0)
            *c = *c + bright * *c / 255;
        *c = clamp255(*c);
    }
}

RefPtr<Image> loadImage(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? nullptr : Image::createFromFile(fullPath);
}

} // namespace

RefPtr<Image> ImageColorSpace::imageWithHSB(Image* image, int hue, int saturation, int brightness) {
    // The result is the caller's own image here, so writing to it would change the source.
    if (hue == 0 && saturation == 0 && brightness == 0) return image;
    int s = toByteRange(saturation);
    int bright = toByteRange(brightness);
    if (!image || image->getDataLength() == 0) {
        ELOGE(kTag, "Create PixelData error!");
        return nullptr;
    }
    ELOGD(kTag, "lLen %ld", static_cast<long>(image->getDataLength()));
    RefPtr<Image> copy = Image::createFromRGBA(image->getData(), image->getWidth(), image->getHeight());
    if (!copy) return nullptr;
    uint8_t* p = copy->getData();
    for (size_t i = 0; i + 3 < copy->getDataLength(); i += 4) {
        int r = p[i], g = p[i + 1], b = p[i + 2], a = p[i + 3];
        if (a <= 99 || (r == 0 && g == 0 && b == 0)) continue;
        applyHueSaturation(r, g, b, hue, s);
        applyBrightness(r, g, b, bright, a);
        p[i] = static_cast<uint8_t>(r);
        p[i + 1] = static_cast<uint8_t>(g);
        p[i + 2] = static_cast<uint8_t>(b);
    }
    return copy;
}

RefPtr<Texture2D> ImageColorSpace::textureWithHSB(Image* image, int hue, int saturation, int brightness) {
    RefPtr<Image> adjusted = imageWithHSB(image, hue, saturation, brightness);
    return Texture2D::createWithImage(adjusted.get());
}

RefPtr<Texture2D> ImageColorSpace::textureWithHSB(const std::string& path, int hue, int saturation, int brightness) {
    RefPtr<Image> image = loadImage(path);
    if (!image) {
        ELOGE(kTag, "Create PixelData error!");
        return nullptr;
    }
    return textureWithHSB(image.get(), hue, saturation, brightness);
}

// White has no hue or saturation to change, so only a negative brightness shows: −50 percent
// becomes −127 and gives (128, 128, 128, 255).
Color4B ImageColorSpace::getRGBA(int hue, int saturation, int brightness) {
    int r = 255, g = 255, b = 255;
    int s = toByteRange(saturation);
    int bright = toByteRange(brightness);
    if (hue != 0 || s != 0 || bright != 0) {
        applyHueSaturation(r, g, b, hue, s);
        applyBrightness(r, g, b, bright, 255);
    }
    return Color4B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
}

Color4B ImageColorSpace::getRGBA(const std::string& path, int hue, int saturation, int brightness) {
    RefPtr<Image> image = loadImage(path);
    if (!image || image->getDataLength() == 0) {
        ELOGE(kTag, "Create PixelData error!");
        return Color4B(0, 0, 0, 0);
    }
    const uint8_t* p = image->getData();
    size_t i = 0;
    // Ends on the first pixel with alpha 255 or past the last whole pixel; the check below tells
    // the two apart.
    while (i + 3 < image->getDataLength() && p[i + 3] != 255)
        i += 4;
    if (i + 3 >= image->getDataLength()) {
        ELOGW(kTag, "%s has no fully opaque pixel", path.c_str());
        return Color4B(0, 0, 0, 0);
    }
    int r = p[i], g = p[i + 1], b = p[i + 2], a = p[i + 3];
    int s = toByteRange(saturation);
    int bright = toByteRange(brightness);
    if (hue == 0 && s == 0 && bright == 0)
        return Color4B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                       static_cast<uint8_t>(a));
    applyHueSaturation(r, g, b, hue, s);
    applyBrightness(r, g, b, bright, a);
    return Color4B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}
