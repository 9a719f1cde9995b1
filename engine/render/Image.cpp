#include "engine/render/Image.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <png.h>
// jpeglib.h needs stdio first.
#include <csetjmp>
#include <jerror.h>
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "engine";
// Pixels the engine makes itself (screens, render targets) may be as large as a frame.
constexpr int kMaxDimension = 16384;
// Largest chunk libpng may reserve memory for, and largest text or profile it may inflate. The
// game reads no metadata; colour profiles, the largest such chunks in real files, stay far below.
constexpr png_alloc_size_t kMaxPngChunkBytes = 4u << 20;
// libjpeg's own working memory: a progressive or multi-scan file keeps every coefficient of the
// picture, 2 bytes per sample, 4 samples a pixel for CMYK; what fits a picture of the largest size.
constexpr long kMaxJpegWorkingBytes =
    static_cast<long>(Image::kMaxDecodedDimension) * Image::kMaxDecodedDimension * 4 * 2 + (16l << 20);

bool tooLarge(unsigned long width, unsigned long height) {
    return width > static_cast<unsigned long>(Image::kMaxDecodedDimension) ||
           height > static_cast<unsigned long>(Image::kMaxDecodedDimension);
}

void logTooLarge(const std::string& name, const char* kind, unsigned long width, unsigned long height) {
    ELOGE(kTag, "image %s: %s of %lu x %lu pixels, larger than the %d x %d a picture may be; refused", name.c_str(),
          kind, width, height, Image::kMaxDecodedDimension, Image::kMaxDecodedDimension);
}

struct PngReadState {
    const uint8_t* data;
    size_t size;
    size_t offset;
    char error[160];
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (count > s->size - s->offset) png_error(png, "truncated");
    std::memcpy(out, s->data + s->offset, count);
    s->offset += count;
}

void pngReadError(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngReadState*>(png_get_error_ptr(png));
    std::snprintf(s->error, sizeof s->error, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void pngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool full = false;
    try {
        out->insert(out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    // No exception may cross libpng; its own error path unwinds it.
    if (full) png_error(png, "out of memory");
}

void pngFlush(png_structp) {}

void pngWarning(png_structp, png_const_charp) {}

// Frees libpng's structures on every way out, exceptions included.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

uint32_t bigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Walks the chunk list in memory before libpng sees it: a chunk may not claim more bytes than
// the file holds, nor more than kMaxPngChunkBytes unless it is image data, and the size the
// header declares must be acceptable. libpng would reserve a chunk's declared length before
// reading it (its own length check only warns), and the whole picture before its first row.
bool checkPngLayout(const uint8_t* data, size_t size, const std::string& name) {
    size_t at = 8;
    for (bool first = true;; first = false) {
        if (size - at < 12) {
            ELOGE(kTag, "image %s: corrupt PNG (truncated)", name.c_str());
            return false;
        }
        const uint32_t length = bigEndian32(data + at);
        const char type[5] = {static_cast<char>(data[at + 4]), static_cast<char>(data[at + 5]),
                              static_cast<char>(data[at + 6]), static_cast<char>(data[at + 7]), 0};
        if (length > size - at - 12) {
            ELOGE(kTag, "image %s: corrupt PNG (chunk %s claims %u bytes, %zu are left)", name.c_str(), type, length,
                  size - at - 12);
            return false;
        }
        const bool imageData = std::strcmp(type, "IDAT") == 0;
        if (!imageData && length > kMaxPngChunkBytes) {
            ELOGE(kTag, "image %s: PNG chunk %s of %u bytes, more than a picture may carry; refused", name.c_str(),
                  type, length);
            return false;
        }
        if (first && std::strcmp(type, "IHDR") == 0 && length >= 8) {
            const uint32_t width = bigEndian32(data + at + 8), height = bigEndian32(data + at + 12);
            if (tooLarge(width, height)) {
                logTooLarge(name, "PNG", width, height);
                return false;
            }
        }
        at += 12 + static_cast<size_t>(length);
        if (std::strcmp(type, "IEND") == 0) return true;
    }
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool endOfData = false; // the file ended before its pictures did
    char firstWarning[JMSG_LENGTH_MAX] = "";
    char error[JMSG_LENGTH_MAX] = "";
};

void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    err->mgr.format_message(info, err->error);
    std::longjmp(err->jump, 1);
}

// Warnings (negative levels) are counted and kept; traces are dropped.
void jpegEmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* err = reinterpret_cast<JpegError*>(info->err);
    if (err->mgr.msg_code == JWRN_JPEG_EOF)
        err->endOfData = true;
    else if (err->mgr.num_warnings == 0)
        err->mgr.format_message(info, err->firstWarning);
    ++err->mgr.num_warnings;
}

struct JpegReader {
    jpeg_decompress_struct* cinfo;
    ~JpegReader() { jpeg_destroy_decompress(cinfo); }
};

// CMYK as Adobe writes it is inverted (255 means no ink); without its marker, plain.
void cmykRowToRgba(uint8_t* row, int width, bool inverted) {
    for (int x = 0; x < width; ++x) {
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        int c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        p[0] = static_cast<uint8_t>((c * k + 127) / 255);
        p[1] = static_cast<uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<uint8_t>((y * k + 127) / 255);
        p[3] = 255;
    }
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
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        ELOGE(kTag, "image %s: cannot be read", path.c_str());
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        ELOGE(kTag, "image %s: %ju bytes, more than a picture may have; refused", path.c_str(), size);
        return nullptr;
    }
    try {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            ELOGE(kTag, "image %s: cannot be read", path.c_str());
            return nullptr;
        }
        return createFromMemory(bytes.data(), bytes.size(), path);
    } catch (const std::bad_alloc&) {
        ELOGE(kTag, "image %s: out of memory", path.c_str());
        return nullptr;
    }
}

RefPtr<Image> Image::createFromMemory(const uint8_t* data, size_t size, const std::string& name) {
    static const uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    try {
        RefPtr<Image> image(new Image());
        bool ok = false;
        if (data && size >= 8 && std::memcmp(data, pngSig, 8) == 0)
            ok = image->decodePng(data, size, name);
        else if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
            ok = image->decodeJpeg(data, size, name);
        else
            ELOGE(kTag, "image %s: neither PNG nor JPEG", name.c_str());
        return ok ? image : nullptr;
    } catch (const std::bad_alloc&) {
        ELOGE(kTag, "image %s: out of memory", name.c_str());
        return nullptr;
    }
}

RefPtr<Image> Image::createFromRGBA(const uint8_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        ELOGE(kTag, "image of %dx%d pixels refused", width, height);
        return nullptr;
    }
    try {
        RefPtr<Image> image(new Image());
        image->width_ = width;
        image->height_ = height;
        image->pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
        return image;
    } catch (const std::bad_alloc&) {
        ELOGE(kTag, "image of %dx%d pixels: out of memory", width, height);
        return nullptr;
    }
}

bool Image::decodePng(const uint8_t* data, size_t size, const std::string& name) {
    if (!checkPngLayout(data, size, name)) return false;
    PngReadState state{data, size, 0, "unknown error"};
    PngReader reader;
    std::vector<png_bytep> rows;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngReadError, pngWarning);
    if (!reader.png) return false;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return false;
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) {
        pixels_.clear();
        ELOGE(kTag, "image %s: corrupt PNG (%s)", name.c_str(), state.error);
        return false;
    }
    // The library's own guards behind the walk above: sizes, and what it may inflate from chunks.
    png_set_user_limits(png, kMaxDecodedDimension, kMaxDecodedDimension);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_read_fn(png, &state, pngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || tooLarge(w, h)) png_error(png, "size");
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
    // May throw std::bad_alloc: the reader frees libpng on the way out.
    pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = pixels_.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size, const std::string& name) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmitMessage;
    JpegReader reader{&cinfo};
    if (setjmp(err.jump)) {
        pixels_.clear();
        ELOGE(kTag, "image %s: corrupt JPEG (%s)", name.c_str(), err.error);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxJpegWorkingBytes;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Known from the header; nothing of the picture's size is reserved yet.
    if (tooLarge(cinfo.image_width, cinfo.image_height)) {
        logTooLarge(name, "JPEG", cinfo.image_width, cinfo.image_height);
        return false;
    }
    // libjpeg turns YCCK into CMYK but neither into RGB: that is done row by row below.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || tooLarge(cinfo.output_width, cinfo.output_height) ||
        cinfo.output_components != 4)
        ERREXIT(&cinfo, JERR_BAD_J_COLORSPACE);
    width_ = static_cast<int>(cinfo.output_width);
    height_ = static_cast<int>(cinfo.output_height);
    hasAlpha_ = false;
    // May throw std::bad_alloc: the reader frees libjpeg on the way out.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels_.data() + static_cast<size_t>(cinfo.output_scanline) * width_ * 4;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
        if (cmyk) cmykRowToRgba(row, width_, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    // The library pads a file that ends early and only warns; a picture with rows missing is refused.
    if (err.endOfData) {
        pixels_.clear();
        ELOGE(kTag, "image %s: truncated JPEG", name.c_str());
        return false;
    }
    // Other warnings (stray bytes before a marker, say) leave a whole picture.
    if (err.mgr.num_warnings > 0)
        ELOGW(kTag, "image %s: damaged JPEG decoded anyway (%s)", name.c_str(), err.firstWarning);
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
    jpeg_destroy_compress(&cinfo);
    try {
        result.assign(buffer, buffer + bufferSize);
    } catch (const std::bad_alloc&) {
        result.clear();
    }
    std::free(buffer);
    return result;
}

bool Image::saveToFile(const std::string& path, bool keepAlpha) const {
    std::vector<uint8_t> bytes;
    try {
        bytes = formatForPath(path) == ImageFormat::Jpeg ? encodeJpeg() : encodePng(keepAlpha);
    } catch (const std::bad_alloc&) {
        bytes.clear();
    }
    if (bytes.empty()) {
        ELOGE(kTag, "image %s: encoding failed", path.c_str());
        return false;
    }
    std::string reason;
    bool ok = AtomicFile::replace(path, bytes.data(), bytes.size(), reason);
    if (!ok)
        ELOGE(kTag, "image %s: cannot be written (%s); a file already there is kept", path.c_str(), reason.c_str());
    // Whatever the cache held for this path is stale now.
    TextureCache::getInstance()->removeTextureForKey(path);
    return ok;
}

} // namespace engine
