/*
 * Builds PNG and JPEG files in memory, both well-formed ones and ones whose headers disagree with
 * their contents. pngFile and jpegFile run libpng and libjpeg over a spec and turn a library error
 * into a std::runtime_error. The misleading PNGs are put together by hand from single chunks,
 * while the misleading JPEGs start from a finished file whose bytes are changed at or before the
 * frame header.
 */
#include "tests/support/PictureFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <stdexcept>
#include <string>
#include <zlib.h>
// jpeglib.h needs stdio first.
#include <csetjmp>
#include <jpeglib.h>

namespace testing_support {
namespace {

void appendPngBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Big-endian, as PNG stores its numbers: 0x7FFFFFF0 goes out as 7F FF FF F0.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The length field counts the data alone, while the CRC covers type and data, so the start is
    // taken after the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::vector<uint8_t> ihdr(uint32_t width, uint32_t height) {
    std::vector<uint8_t> data;
    put32(data, width);
    put32(data, height);
    data.insert(data.end(), {8, kPngRgba, 0, 0, 0});
    return data;
}

// mgr must stay the first member: the error handler gets a pointer to it and casts that back to
// the whole struct.
struct JpegFailure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

} // namespace

std::vector<uint8_t> pngFile(const PngSpec& spec) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("test PNG could not be made");
    }
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.bitDepth,
                 spec.colour, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // A leftover of one or two bytes is ignored: 7 bytes give two colours.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_color_16 grey{};
    if (spec.transparentGrey >= 0) {
        grey.gray = static_cast<png_uint_16>(spec.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    // The row length comes from the data, not from width and depth: 6 bytes in 3 rows make 2 a
    // row. The data must therefore divide evenly by height, and height must not be 0.
    const size_t stride = spec.rows.size() / static_cast<size_t>(spec.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(const_cast<png_bytep>(spec.rows.data() + static_cast<size_t>(y) * stride));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> jpegFile(const JpegSpec& spec) {
    jpeg_compress_struct cinfo;
    JpegFailure failure;
    cinfo.err = jpeg_std_error(&failure.mgr);
    // libjpeg's error_exit must not return, and its default ends the process, so this one jumps
    // back to the setjmp below.
    failure.mgr.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
    };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw std::runtime_error("test JPEG could not be made");
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(spec.width);
    cinfo.image_height = static_cast<JDIMENSION>(spec.height);
    const bool cmyk = spec.colour == JpegColour::Cmyk || spec.colour == JpegColour::Ycck;
    cinfo.input_components = spec.colour == JpegColour::Grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = spec.colour == JpegColour::Grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the YCCK choice and the quality
    // come after, or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    // Adobe's marker comes with both four-channel spaces.
    if (spec.colour == JpegColour::Ycck) jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, spec.quality, TRUE);
    if (spec.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(spec.width) * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(spec.samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    // jpeg_mem_dest was given a null buffer, so the library allocated one and leaves freeing it to
    // the caller.
    std::free(buffer);
    return out;
}

std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out(kPngSignature, kPngSignature + 8);
    chunk(out, "IHDR", ihdr(width, height));
    // 64 zero bytes make a valid zlib stream whatever size the header declares; compressBound
    // gives room enough, and the vector is then cut to the packed length.
    std::vector<uint8_t> row(64, 0), packed(compressBound(row.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, row.data(), row.size());
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> pngWithHugeTextChunk() {
    std::vector<uint8_t> out(kPngSignature, kPngSignature + 8);
    chunk(out, "IHDR", ihdr(1, 1));
    put32(out, 0x7FFFFFF0u);
    // Only the chunk type and three bytes follow the claimed length, with no CRC: 8 + 25 + 4 + 7 =
    // 44 bytes.
    out.insert(out.end(), {'t', 'E', 'X', 't', 'a', 'b', 'c'});
    return out;
}

std::vector<uint8_t> jpegDeclaring(uint16_t width, uint16_t height, bool progressive) {
    JpegSpec spec;
    spec.width = spec.height = 16;
    spec.samples.assign(16 * 16 * 3, 128);
    spec.progressive = progressive;
    spec.quality = 50;
    std::vector<uint8_t> out = jpegFile(spec);
    // Frame header: FF C0 (baseline) or FF C2 (progressive), length, precision, height, width.
    for (size_t i = 2; i + 9 < out.size(); ++i)
        if (out[i] == 0xFF && (out[i + 1] == 0xC0 || out[i + 1] == 0xC2)) {
            // Two marker bytes, two of length and one of precision put the height at i + 5, high
            // byte first: 300 becomes 01 2C.
            out[i + 5] = static_cast<uint8_t>(height >> 8), out[i + 6] = static_cast<uint8_t>(height);
            out[i + 7] = static_cast<uint8_t>(width >> 8), out[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    return out;
}

std::vector<uint8_t> withStrayBytesBeforeFrame(std::vector<uint8_t> jpeg, size_t count) {
    // The search starts past the two-byte start-of-image marker; a JPEG without either frame
    // marker is returned unchanged.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg.insert(jpeg.begin() + static_cast<long>(i), count, 0x00);
            break;
        }
    return jpeg;
}

} // namespace testing_support
