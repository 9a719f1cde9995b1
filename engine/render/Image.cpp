#include "engine/render/Image.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <png.h>
// jpeglib.h needs stdio first.
#include <csetjmp>
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "engine";
constexpr int kMaxDimension = 16384;

struct PngReadState {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (s->offset + count > s->size) png_error(png, "truncated");
    std::memcpy(out, s->data + s->offset, count);
    s->offset += count;
}

void pngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void pngFlush(png_structp) {}

void pngWarning(png_structp, png_const_charp) {}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

} // namespace

ImageFormat Image::formatForPath(const std::string& path) {
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return ImageFormat::Unknown;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") return ImageFormat::Png;
    if (ext == "jpg" || ext == "jpeg") return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

RefPtr<Image> Image::createFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ELOGE(kTag, "image %s: cannot be read", path.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return createFromMemory(bytes.data(), bytes.size(), path);
}

RefPtr<Image> Image::createFromMemory(const uint8_t* data, size_t size, const std::string& name) {
    RefPtr<Image> image(new Image());
    static const uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool ok = false;
    if (data && size >= 8 && std::memcmp(data, pngSig, 8) == 0)
        ok = image->decodePng(data, size, name);
    else if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        ok = image->decodeJpeg(data, size, name);
    else
        ELOGE(kTag, "image %s: neither PNG nor JPEG", name.c_str());
    return ok ? image : nullptr;
}

RefPtr<Image> Image::createFromRGBA(const uint8_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        ELOGE(kTag, "image of %dx%d pixels refused", width, height);
        return nullptr;
    }
    RefPtr<Image> image(new Image());
    image->width_ = width;
    image->height_ = height;
    image->pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    return image;
}

bool Image::decodePng(const uint8_t* data, size_t size, const std::string& name) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngReadState state{data, size, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        pixels_.clear();
        ELOGE(kTag, "image %s: corrupt PNG", name.c_str());
        return false;
    }
    png_set_read_fn(png, &state, pngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) png_error(png, "size");
    int colorType = png_get_color_type(png, info);
    hasAlpha_ = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = pixels_.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size, const std::string& name) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.output_message = [](j_common_ptr) {};
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        pixels_.clear();
        ELOGE(kTag, "image %s: corrupt JPEG", name.c_str());
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > kMaxDimension ||
        cinfo.output_height > kMaxDimension)
        jpegErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    width_ = static_cast<int>(cinfo.output_width);
    height_ = static_cast<int>(cinfo.output_height);
    hasAlpha_ = false;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels_.data() + static_cast<size_t>(cinfo.output_scanline) * width_ * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // A truncated file gets padded by the library with a warning; count it as corrupt.
    bool truncated = err.mgr.num_warnings > 0;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (truncated) {
        pixels_.clear();
        ELOGE(kTag, "image %s: truncated JPEG", name.c_str());
        return false;
    }
    return true;
}

std::vector<uint8_t> Image::encodePng(bool keepAlpha) const {
    std::vector<uint8_t> out;
    if (pixels_.empty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Speed over size: these are hand-over pictures and screenshots, written often.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    if (!keepAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height_; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels_.data() + static_cast<size_t>(y) * width_ * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> Image::encodeJpeg(int quality) const {
    std::vector<uint8_t> result;
    if (pixels_.empty()) return result;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
    cinfo.image_width = static_cast<JDIMENSION>(width_);
    cinfo.image_height = static_cast<JDIMENSION>(height_);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels_.data() + static_cast<size_t>(cinfo.next_scanline) * width_ * 4);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    result.assign(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return result;
}

bool Image::saveToFile(const std::string& path, bool keepAlpha) const {
    std::vector<uint8_t> bytes = formatForPath(path) == ImageFormat::Jpeg ? encodeJpeg() : encodePng(keepAlpha);
    if (bytes.empty()) {
        ELOGE(kTag, "image %s: encoding failed", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        ELOGE(kTag, "image %s: cannot be written", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) ELOGE(kTag, "image %s: write failed", path.c_str());
    // Whatever the cache held for this path is stale now.
    TextureCache::getInstance()->removeTextureForKey(path);
    return ok;
}

} // namespace engine
