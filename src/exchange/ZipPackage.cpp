/*
 * Collects named parts and packs them into one zip file held in memory. The add methods only queue
 * parts in parts_, in call order; bytes() hands them to libzip, closes the archive so that the
 * packing takes place, then reads the result back from a buffer. It leaves parts_ unchanged, so it
 * can be called again.
 */
#include "exchange/ZipPackage.h"

#include <zip.h>

#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace valembra {

namespace {

// Deflating fast: packing is most of the time a workbook takes to write,
// and the fastest level takes much less of it than the default one, for a
// file about a third larger.
constexpr zip_uint32_t compressionLevel = 1;

}  // namespace

void ZipPackage::add(std::string name, std::string_view bytes, bool stored) {
    std::vector<XmlText> pieces;
    pieces.emplace_back(bytes);
    parts_.push_back({std::move(name), std::move(pieces), stored});
}

void ZipPackage::addXml(std::string name, XmlText xml) {
    std::vector<XmlText> pieces;
    pieces.push_back(std::move(xml));
    addPieces(std::move(name), std::move(pieces));
}

void ZipPackage::addPieces(std::string name, std::vector<XmlText> pieces) {
    parts_.push_back({std::move(name), std::move(pieces), false});
}

std::string ZipPackage::bytes() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!target) {
        throw std::bad_alloc();
    }
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        // When the open fails, the source still belongs to this method; once it succeeds, the
        // archive owns it.
        zip_source_free(target);
        throw std::bad_alloc();
    }
    // The archive drops its own reference when it is closed or discarded; the one taken here is
    // released by the last zip_source_free.
    zip_source_keep(target);  // the zip file's bytes are read from it once it is closed
    bool packed = true;
    for (const Part& part : parts_) {
        if (!packed) {
            break;
        }
        std::vector<zip_buffer_fragment_t> fragments;
        for (const XmlText& piece : part.pieces) {
            if (piece.empty()) {
                continue;
            }
            fragments.push_back(
                {reinterpret_cast<zip_uint8_t*>(const_cast<char*>(piece.data())), piece.size()});
        }
        // The source only reads the pieces, which outlive it.
        zip_source_t* source =
            zip_source_buffer_fragment(archive, fragments.data(), fragments.size(), 0);
        // Part names must differ: without ZIP_FL_OVERWRITE, adding the same name twice fails. A
        // successful add gives the source to the archive, so it is freed here only after a
        // failure.
        const zip_int64_t index =
            source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            packed = false;
            break;
        }
        packed = zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                          part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                          part.stored ? 0 : compressionLevel) == 0;
    }
    if (!packed) {
        zip_discard(archive);
    } else {
        // libzip reads and deflates the pieces during this call, so they must stay in place until
        // it returns. A failed close leaves the archive open, hence the discard.
        packed = zip_close(archive) == 0;
        if (!packed) {
            zip_discard(archive);
        }
    }
    std::string bytes;
    zip_stat_t stat;
    if (packed && zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        zip_source_open(target) == 0) {
        bytes.resize(stat.size);
        // A short read, or -1 for an error, differs from the size and counts as a failure, so no
        // partial file is returned.
        packed = zip_source_read(target, bytes.data(), bytes.size()) ==
                 static_cast<zip_int64_t>(bytes.size());
        zip_source_close(target);
    } else {
        packed = false;
    }
    zip_source_free(target);
    if (!packed) {
        throw std::bad_alloc();
    }
    return bytes;
}

// Counts the pieces alone, without names or zip headers: pieces of 10 and 5 bytes give 15.
std::uint64_t ZipPackage::unpackedSize() const {
    std::uint64_t size = 0;
    for (const Part& part : parts_) {
        for (const XmlText& piece : part.pieces) {
            size += piece.size();
        }
    }
    return size;
}

}  // namespace valembra
